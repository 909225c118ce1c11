/*
 * Turns a caught exception into a long text from FullText and a short one from what(), and sends
 * both to standard output, the engine log or a mix, depending on the reporter.
 */
#include "net/common/NetErrors.h"

#include "system/Exception.h"

namespace VASK::Common {

std::string FullText(const std::exception& e) {
    if (const auto* own = dynamic_cast<const System::Exception*>(&e)) return own->ToString();
    return e.what();
}

void ReportCaught(const std::exception& e, NetLog::Level level) {
    NetLog::Console(FullText(e));
    NetLog::Write(level, e.what());
}

void ReportCaughtAsWarnings(const std::exception& e) {
    NetLog::Warning(FullText(e));
    NetLog::Warning(e.what());
}

void PrintCaught(const std::exception& e) {
    NetLog::Console(e.what());
    NetLog::Console(FullText(e));
}

}  // namespace VASK::Common
