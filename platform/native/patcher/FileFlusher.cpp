#include "native/patcher/FileFlusher.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

namespace Velmora::Patcher {

namespace fs = std::filesystem;

FileFlusher::FileFlusher(std::size_t threads) : m_threads(std::max<std::size_t>(1, threads)) {}

FileFlusher::~FileFlusher() {
    if (!m_starter.joinable()) return;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stop = true;
        m_toStart.clear();
    }
    m_wake.notify_all();
    m_starter.join();
}

void FileFlusher::Add(fs::path file) {
    m_files.push_back(file);
    if (!m_starter.joinable()) {
        try {
            m_starter = std::thread([this] { StarterLoop(); });
        } catch (const std::system_error&) {
            return;  // no helper: the flushes write the file out themselves
        }
    }
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_toStart.push_back(std::move(file));
    }
    m_wake.notify_one();
}

void FileFlusher::StarterLoop() {
    std::unique_lock<std::mutex> guard(m_lock);
    for (;;) {
        m_wake.wait(guard, [this] { return m_stop || !m_toStart.empty(); });
        if (m_stop) return;
        const fs::path file = std::move(m_toStart.front());
        m_toStart.pop_front();
        guard.unlock();
        StartWriteback(file);
        guard.lock();
    }
}

void FileFlusher::StartWriteback(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return;
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    ::close(fd);
}

bool FileFlusher::FlushAll(std::string& error) {
    {
        // Writebacks not started yet are left to the flushes below, which write the files out anyway.
        std::lock_guard<std::mutex> guard(m_lock);
        m_toStart.clear();
    }
    std::vector<fs::path> files;
    files.swap(m_files);
    std::atomic<std::size_t> next{0};
    std::mutex lock;
    std::string first;  // the failure of the lowest-numbered file that failed
    std::size_t firstAt = files.size();
    const auto work = [&] {
        for (std::size_t i = next.fetch_add(1); i < files.size(); i = next.fetch_add(1)) {
            std::string failure = Flush(files[i]);
            if (failure.empty()) continue;
            std::lock_guard<std::mutex> guard(lock);
            if (i < firstAt) {
                firstAt = i;
                first = std::move(failure);
            }
        }
    };
    std::vector<std::thread> helpers;
    for (std::size_t n = 1; n < std::min(m_threads, files.size()); ++n) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // the threads already running, and this one, share the rest
        }
    }
    work();
    for (std::thread& helper : helpers) helper.join();
    if (first.empty()) return true;
    error = std::move(first);
    return false;
}

std::string FileFlusher::Flush(const fs::path& file) {
    // Never waits on opening a pipe put in the file's place (its flush then fails, as for a device).
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    int failure = fd < 0 ? errno : 0;
    if (fd >= 0) {
        if (::fdatasync(fd) != 0) failure = errno;
        ::close(fd);
    }
    if (failure == 0) return {};
    return "cannot flush '" + file.string() + "': " + std::strerror(failure);
}

}  // namespace Velmora::Patcher
