#pragma once
// The kinds of log messages and their fixed codes, which also reach the scripts.

#include <cstdint>

namespace VornicEngine {

enum class LogType : int32_t {
    Error = 0,
    Assert = 1,
    Warning = 2,
    Log = 3,
    Exception = 4,
};

// "Error", "Assert", "Warning", "Log", "Exception".
const char* LogTypeName(LogType type);

}  // namespace VornicEngine
