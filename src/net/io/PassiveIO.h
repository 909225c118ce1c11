#pragma once
// VASK::IO::PassiveIO: the listening channel. Its accept logic serves a stream listener, but its
// opening operation creates nothing: the client never listens.

#include "net/io/PollIO.h"

namespace VASK::IO {

class NetSession;

class PassiveIO : public PollIO {
    SYSTEM_TYPE(PassiveIO, PollIO, "VASK.IO.PassiveIO")
public:
    enum class Type { STREAM = 0, DGRAM = 1 };

    // Creates nothing and returns null.
    static Ref<PassiveIO> Open(const Ref<NetSession>& session);

    // A listener over `socket` for `session` (prepared with InitSession).
    PassiveIO(int socket, Ref<NetSession> session, Type type);

    EventType UpdateEvent() override;
    // Stream listeners: accepts one connection, clones the session for it and registers its channel.
    void PollIn() override;

private:
    Ref<NetSession> assoc_session;
    Type type;
};

}  // namespace VASK::IO
