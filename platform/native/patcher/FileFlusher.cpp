#include "native/patcher/FileFlusher.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Velmora::Patcher {

namespace fs = std::filesystem;

FileFlusher::FileFlusher(std::size_t threads) : m_limit(std::max<std::size_t>(1, threads)) {}

FileFlusher::~FileFlusher() {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stop = true;
    }
    m_work.notify_all();
    for (std::thread& thread : m_threads) thread.join();
}

void FileFlusher::Add(fs::path file) {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_queue.push_back(std::move(file));
        // One more thread while some are busy and the limit allows; a thread that cannot be started
        // leaves the work to the others, or to this one when there are none.
        if (m_threads.size() < m_limit && m_busy + m_queue.size() > m_threads.size()) {
            try {
                m_threads.emplace_back([this] { Loop(); });
            } catch (const std::system_error&) {}
        }
        if (m_threads.empty()) {
            const fs::path only = std::move(m_queue.front());
            m_queue.pop_front();
            const std::string failure = Flush(only);
            if (m_error.empty()) m_error = failure;
            return;
        }
    }
    m_work.notify_one();
}

bool FileFlusher::Wait(std::string& error) {
    std::unique_lock<std::mutex> guard(m_lock);
    m_idle.wait(guard, [this] { return m_queue.empty() && m_busy == 0; });
    if (m_error.empty()) return true;
    error = std::move(m_error);
    m_error.clear();
    return false;
}

void FileFlusher::Loop() {
    std::unique_lock<std::mutex> guard(m_lock);
    for (;;) {
        // Queued files are flushed before the thread stops, so no file added is left unflushed.
        m_work.wait(guard, [this] { return m_stop || !m_queue.empty(); });
        if (m_queue.empty()) return;
        const fs::path file = std::move(m_queue.front());
        m_queue.pop_front();
        ++m_busy;
        guard.unlock();
        const std::string failure = Flush(file);
        guard.lock();
        --m_busy;
        if (m_error.empty()) m_error = failure;
        m_idle.notify_all();
    }
}

std::string FileFlusher::Flush(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    int failure = fd < 0 ? errno : 0;
    if (fd >= 0) {
        if (::fdatasync(fd) != 0) failure = errno;
        ::close(fd);
    }
    if (failure == 0) return {};
    return "cannot flush '" + file.string() + "': " + std::strerror(failure);
}

}  // namespace Velmora::Patcher
