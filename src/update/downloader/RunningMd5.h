#pragma once
// Downloader::RunningMd5: the MD5 of a file taken while it is written, so a finished download needs no
// second pass over its bytes. Blocks come in the order they were written, each with the file offset of
// its first byte; a block that does not continue the bytes digested so far (the first block of a
// resumed transfer) first digests the file's bytes before it from disk. Text reads whatever is left on
// disk past the digested bytes, so it always gives the digest of the whole file as it lies there.
//
// Past its first MiB a file's blocks are digested on a helper thread of their own, beside the
// transfer: Add copies the block into a bounded queue (it waits while 1 MiB or more is queued) and
// returns. Text and the destructor wait for the queue to empty. Add and Text are called from one
// thread.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Downloader {

class RunningMd5 {
public:
    explicit RunningMd5(std::string path);
    ~RunningMd5();
    RunningMd5(const RunningMd5&) = delete;
    RunningMd5& operator=(const RunningMd5&) = delete;

    // Digests `count` bytes written at `offset`.
    void Add(int64_t offset, const uint8_t* data, std::size_t count);
    // The digest of the whole file (lower-case hexadecimal) and its length; empty when the file cannot
    // be read.
    std::string Text(int64_t& fileSize);

    static constexpr int64_t kHelperFrom = 1024 * 1024;
    static constexpr std::size_t kMaxQueuedBytes = 1024 * 1024;

private:
    // Digests the file's bytes from the digested length up to `end` (its end with -1); false on an
    // I/O error or a file shorter than `end`.
    bool AddFromFile(int64_t end);
    void Restart();
    void Digest(const uint8_t* data, std::size_t count);
    // Waits until the helper has digested every queued block.
    void Drain();
    void HelperLoop();

    std::string m_path;
    struct Context;
    std::unique_ptr<Context> m_context;
    int64_t m_digested = 0;   // the helper's while it runs; read by Add and Text only after Drain
    int64_t m_queuedEnd = 0;  // the file offset the queued blocks reach
    bool m_failed = false;

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::vector<uint8_t>> m_queue;
    std::size_t m_queuedBytes = 0;              // in m_queue
    std::vector<std::vector<uint8_t>> m_spare;  // emptied blocks, for reuse
    bool m_busy = false;                        // the helper holds a block
    bool m_stop = false;
    std::thread m_helper;
};

}  // namespace Downloader
