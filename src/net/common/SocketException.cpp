/*
 * Builds a failed socket call's message from operation, strerror text and number, as in "connect
 * failed: Connection refused (111)" on Linux.
 */
#include "net/common/SocketException.h"

#include <cstring>

namespace VASK::Common {

SocketException::SocketException(const std::string& operation, int errorCode)
    : System::IO::IOException(operation + " failed: " + std::strerror(errorCode) + " (" + std::to_string(errorCode) +
                              ")"),
      m_errorCode(errorCode) {}

}  // namespace VASK::Common
