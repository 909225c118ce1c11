#pragma once
// Flushes the files of a patch step to disk at once, before the step's version file may name them.
// Each file's writeback is started (not waited for) on a helper thread as the file is recorded, off the
// downloading thread, so the flushes find little data left to write; flushing them together at the
// step's end, on a few threads, lets the disk take them in one pass instead of one wait per file during
// the transfers (where each flush also held up the creation of the next file). One flush (fdatasync)
// per file. Starting a writeback promises nothing: only FlushAll's flushes make a file durable.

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
    // At most `threads` flushes run at once (at least one).
    explicit FileFlusher(std::size_t threads = 4);
    // Waits for the helper to finish the writeback it is starting, if any; the rest is left.
    ~FileFlusher();
    FileFlusher(const FileFlusher&) = delete;
    FileFlusher& operator=(const FileFlusher&) = delete;

    // Records `file` to be flushed by the next FlushAll, and has its writeback started.
    void Add(std::filesystem::path file);
    // Flushes every file recorded since the last call and returns once all are on disk (or failed).
    // False with `error` naming the first file that could not be opened or flushed; true when none
    // was recorded.
    bool FlushAll(std::string& error);

private:
    static std::string Flush(const std::filesystem::path& file);
    // Starts the writeback of `file` without waiting; a file that cannot be opened is left to the flush.
    static void StartWriteback(const std::filesystem::path& file);
    void StarterLoop();

    const std::size_t m_threads;
    std::vector<std::filesystem::path> m_files;

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::filesystem::path> m_toStart;  // under m_lock
    bool m_stop = false;                          // under m_lock
    std::thread m_starter;                        // made at the first Add
};

}  // namespace Velmora::Patcher
