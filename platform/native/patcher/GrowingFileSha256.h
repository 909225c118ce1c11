#pragma once
// The SHA-256 of a file that is being written by appends, read from the file as it grows: each
// progress report of a download lets it digest the bytes written since the last one, fresh in the page
// cache, so the check once the transfer ends reads only what is left. A file that shrinks or is
// replaced by another meanwhile (a transfer started again from zero) is digested again from its start.
//
// Past its first MiB the reading and digesting run on a helper thread of their own, beside the
// transfer: CatchUp only moves the helper's goal. Finish and the destructor wait for the helper.
// CatchUp and Finish are called from one thread.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Velmora::Patcher {

class GrowingFileSha256 {
public:
    explicit GrowingFileSha256(std::string path);
    ~GrowingFileSha256();
    GrowingFileSha256(const GrowingFileSha256&) = delete;
    GrowingFileSha256& operator=(const GrowingFileSha256&) = delete;

    // Digests the file's bytes up to `size` (the length reported written so far).
    void CatchUp(int64_t size);
    // The digest of the whole file as it lies on disk (64 lower-case hexadecimal digits) and its
    // length; empty, with length 0, on an I/O error.
    std::string Finish(int64_t& size);

    static constexpr int64_t kHelperFrom = 1024 * 1024;

private:
    bool Restart();
    // Digests up to `end` (-1: the end of the file); false on an I/O error.
    bool Read(int64_t end);
    // Waits until the helper reached its goal (or failed) and holds no work.
    void Drain();
    void StopHelper();
    void HelperLoop();

    std::string m_path;
    struct State;
    std::unique_ptr<State> m_state;  // the helper's while it works; the caller's after Drain

    std::mutex m_lock;
    std::condition_variable m_changed;
    int64_t m_goal = 0;     // the length the helper digests up to
    int64_t m_reached = 0;  // what it has digested
    bool m_helperFailed = false;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_helper;
};

}  // namespace Velmora::Patcher
