#pragma once
// A failed socket call, with the operating system's error code.

#include <string>

#include "system/Exception.h"

namespace VASK::Common {

class SocketException : public System::IO::IOException {
public:
    SocketException(const std::string& operation, int errorCode);

    const char* KindName() const noexcept override { return "System.Net.Sockets.SocketException"; }
    // The operating system's error number (errno).
    int ErrorCode() const noexcept { return m_errorCode; }

private:
    int m_errorCode;
};

// Builds the error for a failed call named `operation` with the given errno.
inline SocketException SocketError(const std::string& operation, int errorCode) {
    return SocketException(operation, errorCode);
}

}  // namespace VASK::Common
