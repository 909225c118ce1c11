/*
 * Keeps a running SHA-256 of a file while something else appends to it, so that the closing pass
 * has little left to read. CatchUp first digests on the caller's thread and, past kHelperFrom,
 * publishes a goal that HelperLoop reads towards. Finish drains and stops the helper, checks that
 * the open file is still the one at the path, and digests the rest. The State has one user at a
 * time: m_lock, m_busy and Drain hand it from one thread to the other.
 */
#include "native/patcher/GrowingFileSha256.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace Velmora::Patcher {

struct GrowingFileSha256::State {
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    int fd = -1;
    // Both the count of bytes hashed and the offset of the next read.
    int64_t digested = 0;
    bool failed = false;
    ~State() {
        EVP_MD_CTX_free(md);
        if (fd >= 0) ::close(fd);
    }
};

GrowingFileSha256::GrowingFileSha256(std::string path) : m_path(std::move(path)) {}

GrowingFileSha256::~GrowingFileSha256() { StopHelper(); }

bool GrowingFileSha256::Restart() {
    m_state = std::make_unique<State>();
    m_state->fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    m_state->failed =
        m_state->fd < 0 || m_state->md == nullptr || EVP_DigestInit_ex(m_state->md, EVP_sha256(), nullptr) != 1;
    return !m_state->failed;
}

bool GrowingFileSha256::Read(int64_t end) {
    State& s = *m_state;
    std::vector<unsigned char> block(1 << 16);
    while (end < 0 || s.digested < end) {
        std::size_t want = block.size();
        if (end >= 0) want = static_cast<std::size_t>(std::min<int64_t>(end - s.digested, int64_t(block.size())));
        // The offset comes from the count digested, so a retry after EINTR neither skips nor
        // repeats bytes.
        const ssize_t n = ::pread(s.fd, block.data(), want, s.digested);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // At the end of the file a bounded read has failed, since the reported length is not
        // there, while a read with -1 is complete.
        if (n == 0) return end < 0;
        EVP_DigestUpdate(s.md, block.data(), static_cast<std::size_t>(n));
        s.digested += n;
    }
    return true;
}

void GrowingFileSha256::HelperLoop() {
    std::unique_lock<std::mutex> guard(m_lock);
    for (;;) {
        m_changed.wait(guard, [this] { return m_stop || (m_goal > m_reached && !m_helperFailed); });
        if (m_stop) return;
        // Copied under the lock, because CatchUp may raise m_goal during the read; the wait then
        // finds the goal ahead of m_reached and lets another round start.
        const int64_t goal = m_goal;
        m_busy = true;
        guard.unlock();
        const bool ok = Read(goal);
        guard.lock();
        m_busy = false;
        m_reached = m_state->digested;
        if (!ok) m_helperFailed = true;
        m_changed.notify_all();
    }
}

void GrowingFileSha256::Drain() {
    if (!m_helper.joinable()) return;
    std::unique_lock<std::mutex> guard(m_lock);
    m_changed.wait(guard, [this] { return !m_busy && (m_reached >= m_goal || m_helperFailed); });
    // Carried into the state so that CatchUp and Finish start again from byte 0.
    if (m_helperFailed) m_state->failed = true;
}

// A read under way is completed first, but a goal not yet begun is dropped, which is why Finish
// calls Drain before this.
void GrowingFileSha256::StopHelper() {
    if (!m_helper.joinable()) return;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stop = true;
    }
    m_changed.notify_all();
    m_helper.join();
}

void GrowingFileSha256::CatchUp(int64_t size) {
    if (size < 0) return;  // no length known: Finish reads the file
    if (m_helper.joinable()) {
        {
            // The usual report: the file grew; the helper's goal moves on and nothing waits.
            std::lock_guard<std::mutex> guard(m_lock);
            if (size >= m_goal && !m_helperFailed) {
                m_goal = size;
                m_changed.notify_all();
                return;
            }
        }
        Drain();  // the file shrank or a read failed: settled here first
    }
    // A hash cannot be wound back, so a report of 3000 bytes after 5000 were digested opens the
    // file anew with a fresh context.
    if (!m_state || m_state->failed || size < m_state->digested) {
        if (!Restart()) return;
    }
    if (!m_helper.joinable() && size <= kHelperFrom) {
        if (!Read(size)) m_state->failed = true;
        return;
    }
    {
        // The helper is idle or not yet made here, so its counters can be reset; a thread started
        // now blocks on m_lock until the goal is in place.
        std::lock_guard<std::mutex> guard(m_lock);
        m_goal = size;
        m_reached = m_state->digested;
        m_helperFailed = false;
        if (!m_helper.joinable()) m_helper = std::thread([this] { HelperLoop(); });
    }
    m_changed.notify_all();
}

std::string GrowingFileSha256::Finish(int64_t& size) {
    size = 0;
    Drain();
    StopHelper();
    // The file read so far must still be the one at the path, else it is digested again whole.
    struct stat held {
    }, current{};
    const bool same = m_state && !m_state->failed && ::fstat(m_state->fd, &held) == 0 &&
                      ::stat(m_path.c_str(), &current) == 0 && held.st_ino == current.st_ino &&
                      held.st_dev == current.st_dev && current.st_size >= m_state->digested;
    if (!same && !Restart()) return {};
    if (!Read(-1)) {
        m_state.reset();
        return {};
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_state->md, digest, &length);
    size = m_state->digested;
    m_state.reset();
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0xA5 gives "a5", so 32 bytes give 64 digits.
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

}  // namespace Velmora::Patcher
