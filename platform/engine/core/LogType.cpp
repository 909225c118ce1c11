/*
 * Turns a log type into a fixed string literal that callers need not free.
 */
#include "engine/core/LogType.h"

namespace VornicEngine {

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Log";
}

}  // namespace VornicEngine
