/*
 * Translates the channels' wishes into one poll() call and its answer back into ready flags for
 * each entry.
 */
#include "net/io/PollWait.h"

#include <poll.h>

#include <cstddef>

namespace VASK::IO {

int PollWait(std::vector<PollWaitEntry>& entries, int timeoutMs) {
    // Kept per thread so that cycles can reuse its storage; every element is rewritten below, so
    // no result of the last cycle survives.
    thread_local std::vector<pollfd> fds;
    fds.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        short events = 0;
        if (entries[i].wantIn) events |= POLLIN;
        if (entries[i].wantOut) events |= POLLOUT;
        if (entries[i].wantErr) events |= POLLPRI;
        fds[i] = pollfd{entries[i].fd, events, 0};
    }
    const int ready = ::poll(fds.data(), fds.size(), timeoutMs);
    if (ready <= 0) return 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const short re = fds[i].revents;
        const bool broken = (re & (POLLHUP | POLLERR)) != 0;
        // Masking with the wish means that a hang-up on a channel that asked only for reading sets
        // readyIn alone.
        entries[i].readyIn = entries[i].wantIn && ((re & POLLIN) || broken);
        entries[i].readyOut = entries[i].wantOut && ((re & POLLOUT) || broken);
        entries[i].readyErr = entries[i].wantErr && ((re & POLLPRI) || (re & POLLERR));
    }
    return ready;
}

}  // namespace VASK::IO
