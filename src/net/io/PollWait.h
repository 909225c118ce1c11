#pragma once
// The readiness wait of one poll cycle, kept apart from the channel classes because the system's
// poll header defines POLLIN and its kin as macros, which would clash with the channels' event names.

#include <vector>

namespace VASK::IO {

struct PollWaitEntry {
    int fd = -1;
    bool wantIn = false, wantOut = false, wantErr = false;
    bool readyIn = false, readyOut = false, readyErr = false;
};

// Waits up to `timeoutMs` for any entry to become ready and fills the ready flags. A hang-up or a
// socket error counts as readable and writable, so the read or write sees it. Returns the number
// of ready entries, 0 on time-out or interruption.
int PollWait(std::vector<PollWaitEntry>& entries, int timeoutMs);

}  // namespace VASK::IO
