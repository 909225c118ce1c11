/*
 * Computes a file's MD5 while the file is being written, so that little needs reading back at the
 * end. Add takes blocks with their offsets: early ones are digested on the calling thread, later
 * ones are copied to a queue that a helper thread digests in order. Gaps are filled from the file,
 * and Text adds whatever the file holds beyond the digested bytes. Once the helper runs, the
 * context and m_digested are its to change, so other methods call Drain before touching them. Add
 * and Text take no lock for m_queuedEnd and m_failed, so calls to them must not overlap.
 */
#include "update/downloader/RunningMd5.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Downloader {

struct RunningMd5::Context {
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(md); }
};

RunningMd5::RunningMd5(std::string path) : m_path(std::move(path)) { Restart(); }

// The helper leaves its loop only with an empty queue, so blocks still waiting are digested before
// the join returns.
RunningMd5::~RunningMd5() {
    if (!m_helper.joinable()) return;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stop = true;
    }
    m_changed.notify_all();
    m_helper.join();
}

void RunningMd5::Restart() {
    m_context = std::make_unique<Context>();
    m_digested = 0;
    m_queuedEnd = 0;
    m_failed = m_context->md == nullptr || EVP_DigestInit_ex(m_context->md, EVP_md5(), nullptr) != 1;
}

void RunningMd5::Digest(const uint8_t* data, std::size_t count) {
    EVP_DigestUpdate(m_context->md, data, count);
    m_digested += static_cast<int64_t>(count);
}

void RunningMd5::Add(int64_t offset, const uint8_t* data, std::size_t count) {
    if (offset != m_queuedEnd || m_failed) {
        // Not the next bytes: settle what is queued, then go on from the file.
        Drain();
        // After a restart at offset 0 nothing is missing; at a later offset the bytes before it
        // are read from the file below.
        if (offset < m_digested) Restart();  // the file was started again
        if (m_failed || (offset > m_digested && !AddFromFile(offset))) {
            m_failed = true;
            return;
        }
        m_queuedEnd = m_digested;
    }
    m_queuedEnd += static_cast<int64_t>(count);
    // Once the helper exists, even small totals go through the queue, which keeps the blocks in
    // order.
    if (!m_helper.joinable() && m_queuedEnd <= kHelperFrom) {
        Digest(data, count);
        return;
    }
    std::unique_lock<std::mutex> guard(m_lock);
    if (!m_helper.joinable()) m_helper = std::thread([this] { HelperLoop(); });
    // The limit is tested before the block is added, so the queue may pass it by one block.
    m_changed.wait(guard, [this] { return m_queuedBytes < kMaxQueuedBytes; });
    std::vector<uint8_t> block;
    // Reuses a digested block's memory instead of allocating anew.
    if (!m_spare.empty()) {
        block = std::move(m_spare.back());
        m_spare.pop_back();
    }
    block.assign(data, data + count);
    m_queue.push_back(std::move(block));
    m_queuedBytes += count;
    guard.unlock();
    m_changed.notify_all();
}

void RunningMd5::HelperLoop() {
    std::unique_lock<std::mutex> guard(m_lock);
    for (;;) {
        m_changed.wait(guard, [this] { return m_stop || !m_queue.empty(); });
        if (m_queue.empty()) return;  // stopping, nothing left
        std::vector<uint8_t> block = std::move(m_queue.front());
        m_queue.pop_front();
        m_queuedBytes -= block.size();
        // Marks the block that has left the queue but is not yet digested; without it Drain would
        // return too early.
        m_busy = true;
        guard.unlock();
        m_changed.notify_all();
        Digest(block.data(), block.size());
        guard.lock();
        m_busy = false;
        m_spare.push_back(std::move(block));
        m_changed.notify_all();
    }
}

void RunningMd5::Drain() {
    if (!m_helper.joinable()) return;
    std::unique_lock<std::mutex> guard(m_lock);
    m_changed.wait(guard, [this] { return m_queue.empty() && !m_busy; });
}

bool RunningMd5::AddFromFile(int64_t end) {
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::vector<unsigned char> block(1 << 16);
    bool ok = true;
    while (end < 0 || m_digested < end) {
        std::size_t want = block.size();
        // A gap of 70000 bytes is read as 65536 and then 4464.
        if (end >= 0) want = static_cast<std::size_t>(std::min<int64_t>(end - m_digested, int64_t(block.size())));
        const ssize_t n = ::pread(fd, block.data(), want, m_digested);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // End of file is success only when reading to the end; before a given `end` it means
            // the gap cannot be filled.
            ok = n == 0 && end < 0;
            break;
        }
        Digest(block.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ok;
}

std::string RunningMd5::Text(int64_t& fileSize) {
    fileSize = 0;
    Drain();
    if (m_failed) Restart();  // a block went astray: the file alone decides
    if (m_failed || !AddFromFile(-1)) return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_context->md, digest, &length);
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // High four bits first: the byte 0xaf becomes "af".
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    fileSize = m_digested;
    m_failed = true;  // finalised: a later Text starts from the file again
    return text;
}

}  // namespace Downloader
