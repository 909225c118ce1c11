#include "update/downloader/RunningMd5.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace Downloader {

struct RunningMd5::Context {
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(md); }
};

RunningMd5::RunningMd5(std::string path) : m_path(std::move(path)) { Restart(); }

RunningMd5::~RunningMd5() = default;

void RunningMd5::Restart() {
    m_context = std::make_unique<Context>();
    m_digested = 0;
    m_failed = m_context->md == nullptr || EVP_DigestInit_ex(m_context->md, EVP_md5(), nullptr) != 1;
}

void RunningMd5::Add(int64_t offset, const uint8_t* data, std::size_t count) {
    if (offset < m_digested) Restart();  // the file was started again
    if (m_failed || (offset > m_digested && !AddFromFile(offset))) {
        m_failed = true;
        return;
    }
    EVP_DigestUpdate(m_context->md, data, count);
    m_digested += static_cast<int64_t>(count);
}

bool RunningMd5::AddFromFile(int64_t end) {
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::vector<unsigned char> block(1 << 16);
    bool ok = true;
    while (end < 0 || m_digested < end) {
        std::size_t want = block.size();
        if (end >= 0) want = static_cast<std::size_t>(std::min<int64_t>(end - m_digested, int64_t(block.size())));
        const ssize_t n = ::pread(fd, block.data(), want, m_digested);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0 && end < 0;
            break;
        }
        EVP_DigestUpdate(m_context->md, block.data(), static_cast<std::size_t>(n));
        m_digested += n;
    }
    ::close(fd);
    return ok;
}

std::string RunningMd5::Text(int64_t& fileSize) {
    fileSize = 0;
    if (m_failed) Restart();  // a block went astray: the file alone decides
    if (m_failed || !AddFromFile(-1)) return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_context->md, digest, &length);
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    fileSize = m_digested;
    m_failed = true;  // finalised: a later Text starts from the file again
    return text;
}

}  // namespace Downloader
