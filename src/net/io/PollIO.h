#pragma once
// VASK::IO::PollIO: the base of every channel served by the network poll thread. A channel wraps
// one socket (switched to non-blocking mode when the channel is made). Each poll cycle asks every
// registered channel what it wants (read, write, close), waits on all their sockets at once for at
// most the cycle's time-out, and then lets each ready channel read, write or report an error.
//
// The poll loop's state is class-wide, one set per process. Channels register from any thread and
// join at the start of the next cycle; everything else runs on the poll thread. Each whole cycle
// runs under `poll_locker`, so a pool thread started by a quick CloseIO/Init pair never overlaps
// the cycle of the thread that is retiring.

#include <atomic>
#include <cstdint>

#include "net/threads/Runnable.h"
#include "system/Object.h"
#include "system/Ref.h"

namespace VASK::IO {

class PollIO : public System::Object {
    SYSTEM_TYPE(PollIO, System::Object, "VASK.IO.PollIO")
public:
    // The four wishes of a channel for one cycle. The system's poll header defines macros of the
    // same names; they are set aside here so that either header may come first.
#pragma push_macro("POLLIN")
#pragma push_macro("POLLOUT")
#pragma push_macro("POLLERR")
#undef POLLIN
#undef POLLOUT
#undef POLLERR
    class EventType {
    public:
        bool POLLIN() const { return m_in; }
        bool POLLOUT() const { return m_out; }
        bool POLLCLOSE() const { return m_close; }
        bool POLLERR() const { return m_err; }
        void SetPOLLIN(bool v) { m_in = v; }
        void SetPOLLOUT(bool v) { m_out = v; }
        void SetPOLLCLOSE(bool v) { m_close = v; }
        void SetPOLLERR(bool v) { m_err = v; }
        bool EVENT() const { return m_in || m_out || m_close || m_err; }

    private:
        bool m_in = false, m_out = false, m_close = false, m_err = false;
    };
#pragma pop_macro("POLLERR")
#pragma pop_macro("POLLOUT")
#pragma pop_macro("POLLIN")

    // The single poll task: one cycle of 20 ms, then it queues itself again.
    class Task : public Common::Runnable {
        SYSTEM_TYPE(Task, Common::Runnable, "VASK.IO.PollIO+Task")
    public:
        void run() override;
    };

    // Takes ownership of `socket` and switches it to non-blocking mode; -1 makes a channel with no socket.
    explicit PollIO(int socket);
    ~PollIO() override;

    virtual EventType UpdateEvent() { return {}; }
    virtual void PollIn() {}
    virtual void PollOut() {}
    virtual void PollErr() {}
    // True when the poll loop may close the socket and forget the channel.
    virtual bool Close() { return true; }

    // The socket, or -1 once closed.
    int Channel() const { return channel.load(std::memory_order_acquire); }
    // Closes the socket once; errors are ignored. Safe to call again.
    void CloseSocket();
    // Gives up the socket without closing it; returns it (-1 when there was none).
    int ReleaseSocket() { return channel.exchange(-1, std::memory_order_acq_rel); }

    // Any thread: the channel joins the poll at the start of the next cycle.
    static Ref<PollIO> Register(Ref<PollIO> io);
    // Main thread: starts the poll thread unless it runs.
    static void Init();
    // Main thread: lets the poll thread retire after its current cycle. Channels stay registered.
    static void CloseIO();
    // Forgets every registered channel, closing each as a cycle would (nothing in the client calls it).
    static void ShutDown();
    static Ref<Common::Runnable> GetTask();
    // One cycle, `timeout` in microseconds (negative: 1000). Poll thread only.
    static void Poll(int64_t timeout);

    // Whether the poll thread was started and not yet told to stop.
    static bool ThreadAdded();
    // Cycles run so far.
    static int32_t PollCount();
    // Channels registered (merged or waiting to join).
    static int32_t ChannelCount();

private:
    std::atomic<int> channel;
};

}  // namespace VASK::IO
