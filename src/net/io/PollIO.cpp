#include "net/io/PollIO.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "net/io/PollWait.h"
#include "net/threads/ThreadPool.h"

namespace VASK::IO {

namespace {

// Never destroyed: the poll thread may still run while the process exits.
struct PollState {
    std::map<int, Ref<PollIO>> iomap;  // poll thread only (and ShutDown)
    std::map<int, Ref<PollIO>> ionew;  // guarded by ionew_locker
    std::mutex ionew_locker;
    std::recursive_mutex poll_locker;
    std::atomic<bool> threadAdded{false};
    std::atomic<int32_t> poll_count{0};
    Ref<Common::Runnable> task = MakeRef<PollIO::Task>();
    // Reused between cycles.
    std::vector<PollWaitEntry> fds;
    std::vector<Ref<PollIO>> fdChannels;
};

PollState& State() {
    static PollState* s_state = new PollState;
    return *s_state;
}

}  // namespace

PollIO::PollIO(int socket) : channel(socket) {
    if (socket >= 0) {
        const int flags = ::fcntl(socket, F_GETFL, 0);
        if (flags >= 0) ::fcntl(socket, F_SETFL, flags | O_NONBLOCK);
    }
}

PollIO::~PollIO() { CloseSocket(); }

void PollIO::CloseSocket() {
    const int fd = channel.exchange(-1, std::memory_order_acq_rel);
    if (fd >= 0) ::close(fd);
}

Ref<PollIO> PollIO::Register(Ref<PollIO> io) {
    if (!io) return io;
    PollState& s = State();
    std::lock_guard guard(s.ionew_locker);
    s.ionew[io->Channel()] = io;
    return io;
}

void PollIO::Init() {
    PollState& s = State();
    if (s.threadAdded.exchange(true)) return;
    Common::ThreadPool::AddThread();
    Common::ThreadPool::AddTask(GetTask());
}

void PollIO::CloseIO() {
    PollState& s = State();
    if (!s.threadAdded.exchange(false)) return;
    Common::ThreadPool::ShutDown();
}

void PollIO::ShutDown() {
    PollState& s = State();
    std::lock_guard guard(s.poll_locker);
    std::map<int, Ref<PollIO>> forgotten;
    forgotten.swap(s.iomap);
    {
        // Channels still waiting to join are forgotten too: none may join a poll that was shut down.
        std::lock_guard fresh(s.ionew_locker);
        for (auto& [fd, io] : s.ionew) forgotten[fd] = std::move(io);
        s.ionew.clear();
    }
    // Each forgotten channel is closed as a cycle would close it, so its session leaves its
    // manager and nothing is left holding it.
    for (auto& [fd, io] : forgotten) {
        if (!io) continue;
        io->Close();
        io->CloseSocket();
    }
}

Ref<Common::Runnable> PollIO::GetTask() { return State().task; }

bool PollIO::ThreadAdded() { return State().threadAdded.load(); }

int32_t PollIO::PollCount() { return State().poll_count.load(); }

int32_t PollIO::ChannelCount() {
    PollState& s = State();
    std::lock_guard poll(s.poll_locker);
    std::lock_guard fresh(s.ionew_locker);
    return static_cast<int32_t>(s.iomap.size() + s.ionew.size());
}

void PollIO::Task::run() {
    State().poll_count.fetch_add(1);
    Poll(20000);
    Common::ThreadPool::AddTask(GetTask());
}

void PollIO::Poll(int64_t timeout) {
    if (timeout < 0) timeout = 1000;
    PollState& s = State();
    std::lock_guard cycle(s.poll_locker);

    // 1. Channels registered since the last cycle join now.
    {
        std::lock_guard fresh(s.ionew_locker);
        for (auto& [fd, io] : s.ionew) s.iomap[fd] = std::move(io);
        s.ionew.clear();
    }

    // 2. A snapshot of the channels, so that the map may change while they are visited.
    std::vector<std::pair<int, Ref<PollIO>>> channels;
    channels.reserve(s.iomap.size());
    for (const auto& [fd, io] : s.iomap) {
        if (io) channels.emplace_back(fd, io);
    }

    // 3. Each channel's wishes: close now, or take part in the wait.
    s.fds.clear();
    s.fdChannels.clear();
    for (auto& [key, io] : channels) {
        const EventType ev = io->UpdateEvent();
        if (ev.POLLCLOSE()) {
            if (io->Close()) {
                io->CloseSocket();
                auto it = s.iomap.find(key);
                if (it != s.iomap.end() && it->second == io) s.iomap.erase(it);
            }
            continue;
        }
        const int fd = io->Channel();
        if (fd < 0) continue;
        PollWaitEntry entry;
        entry.fd = fd;
        entry.wantIn = ev.POLLIN();
        entry.wantOut = ev.POLLOUT();
        entry.wantErr = ev.POLLERR();
        s.fds.push_back(entry);
        s.fdChannels.push_back(io);
    }

    // 4. Nobody takes part: sleep the cycle away.
    if (s.fds.empty()) {
        std::this_thread::sleep_for(std::chrono::microseconds(timeout));
        return;
    }

    // 5. Wait, then read before write before error, channel by channel.
    const int ms = static_cast<int>((timeout + 999) / 1000);
    if (PollWait(s.fds, ms) > 0) {
        for (size_t i = 0; i < s.fds.size(); ++i) {
            const PollWaitEntry& entry = s.fds[i];
            const Ref<PollIO>& io = s.fdChannels[i];
            if (entry.readyIn) io->PollIn();
            if (entry.readyOut) io->PollOut();
            if (entry.readyErr) io->PollErr();
        }
    }
    s.fdChannels.clear();
}

}  // namespace VASK::IO
