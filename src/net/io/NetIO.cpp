#include "net/io/NetIO.h"

#include "net/io/NetSession.h"

namespace VASK::IO {

NetIO::NetIO(int socket, Ref<NetSession> s) : PollIO(socket), session(std::move(s)) {}

NetIO::~NetIO() = default;

bool NetIO::Close() {
    if (session) {
        session->OnClose();
        // The session no longer reaches this channel; the channel keeps the session until it goes.
        session->DetachIO(this);
    }
    return true;
}

}  // namespace VASK::IO
