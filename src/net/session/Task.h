#pragma once
// VASK::IO::Task: the deferred dispatch of one received message. Made with the manager, the session
// and the message, it runs later on a pool thread: it records how long the message waited, lets the
// message process itself (the manager's OnRecvProtocol) and clears the sessions' wake-up flag. A
// protocol error while processing is printed and closes the session through its manager.
// The client dispatches on the poll thread directly (`Dispatch`); a server may queue Tasks.

#include <cstdint>

#include "net/Protocol.h"
#include "net/threads/Runnable.h"
#include "system/Ref.h"

namespace VASK::IO {

class Manager;
class Session;

class Task : public Common::Runnable {
    SYSTEM_TYPE(Task, Common::Runnable, "VASK.IO.Task")
public:
    Task(Ref<Manager> manager, Ref<Session> session, Ref<Protocol> protocol);

    // Hands `protocol` to `manager` at once.
    static void Dispatch(Manager& manager, Session* session, Protocol* protocol);

    void run() override;

    Ref<Manager> manager;
    Ref<Session> session;
    Ref<Protocol> protocol;
    // Whole seconds since 1970-01-01 UTC when the task was made.
    int64_t time_start;
};

}  // namespace VASK::IO
