#pragma once
// Flushes files to disk (fdatasync) on threads of its own, so that the flushes of a patch step's files
// overlap the transfers of the files after them. Wait returns once every file added so far is on disk;
// the patcher calls it before a step's version file may name the files.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Velmora::Patcher {

class FileFlusher {
public:
    // At most `threads` flushes run at once (at least one); the threads start with the first file.
    explicit FileFlusher(std::size_t threads = 2);
    // Finishes the flushes still queued, then stops the threads.
    ~FileFlusher();
    FileFlusher(const FileFlusher&) = delete;
    FileFlusher& operator=(const FileFlusher&) = delete;

    // Queues `file` to be flushed; a file that cannot be opened or flushed fails the next Wait.
    void Add(std::filesystem::path file);
    // Blocks until every file added so far is flushed. False with `error` naming the first file that
    // could not be (a later Wait starts clean); true when nothing was added.
    bool Wait(std::string& error);

private:
    void Loop();
    static std::string Flush(const std::filesystem::path& file);

    const std::size_t m_limit;
    std::mutex m_lock;
    std::condition_variable m_work;  // a file was queued, or the flusher stops
    std::condition_variable m_idle;  // a flush ended
    std::deque<std::filesystem::path> m_queue;
    std::size_t m_busy = 0;
    bool m_stop = false;
    std::string m_error;  // the first failure since the last Wait
    std::vector<std::thread> m_threads;
};

}  // namespace Velmora::Patcher
