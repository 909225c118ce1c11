/*
 * Fills memory from getrandom, looping because one call may deliver fewer bytes than asked.
 */
#include "net/security/Random.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

#include "system/Exception.h"

namespace VASK::Common::Security {

void Random::Fill(uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t got = getrandom(data, size, 0);
        if (got < 0) {
            // A signal arriving before any byte was delivered is no failure: the same remainder is
            // requested again.
            if (errno == EINTR) continue;
            throw System::SystemException(std::string("getrandom failed: ") + std::strerror(errno));
        }
        data += got;
        size -= static_cast<size_t>(got);
    }
}

Octets& Random::Update(Octets& buffer) {
    Fill(buffer.data(), buffer.buffer().size());
    return buffer;
}

}  // namespace VASK::Common::Security
