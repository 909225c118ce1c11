/*
 * Computes the SHA-1 text of a file by feeding it to JubSha1Pure in pieces of up to 64 KiB, so
 * memory use does not grow with the file.
 */
#include "update/cloud/SHA1.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/core/Debug.h"
#include "update/cloud/JubSha1Pure.h"

namespace Harnfeld::JubApi::Common {

std::string SHA1::GetFileSHA1(const std::string& filePath) {
    std::string path = filePath;
    path.erase(std::remove(path.begin(), path.end(), '"'), path.end());
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        VornicEngine::Debug::LogWarning("Failed to GetFileSHA1, Could not open \"" + path +
                                        "\": " + std::strerror(errno));
        return {};
    }
    JubSha1Pure hash;
    std::vector<uint8_t> block(1 << 16);
    for (;;) {
        const ssize_t n = ::read(fd, block.data(), block.size());
        // A signal interrupted the read before any data came; nothing was hashed, so trying again
        // is correct.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            VornicEngine::Debug::LogWarning("Failed to GetFileSHA1, " + std::string(std::strerror(error)));
            return {};
        }
        if (n == 0) break;
        // Only the n bytes just read are fed, since a short read leaves older data behind them in
        // the buffer. An empty file never gets here and yields the digest of no data.
        hash.HashCore(block.data(), 0, n);
    }
    ::close(fd);
    return hash.FinalHex();
}

}  // namespace Harnfeld::JubApi::Common
