#pragma once
// How the layers of the network library report an error they caught: network errors never leave
// the library as exceptions.

#include <exception>
#include <string>

#include "net/NetLog.h"
#include "net/common/SocketException.h"

namespace VASK::Common {

// The full text of an error: "Kind: message" for the application's own errors.
std::string FullText(const std::exception& e);

// The error's full text (its stack trace stands in) to standard output, its message to the engine
// log at `level`.
void ReportCaught(const std::exception& e, NetLog::Level level);

// Full text, then message, as two engine-log warnings.
void ReportCaughtAsWarnings(const std::exception& e);

// Message, then full text, to standard output only.
void PrintCaught(const std::exception& e);

}  // namespace VASK::Common
