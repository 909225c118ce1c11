#pragma once
// The TCP channel: moves bytes between its socket and the buffers of its session. Received bytes
// go into the session's input buffer and are decoded at once, on the poll thread; queued output is
// written from the session's output buffer.

#include "net/io/NetIO.h"

namespace VASK::IO {

class StreamIO : public NetIO {
    SYSTEM_TYPE(StreamIO, NetIO, "VASK.IO.StreamIO")
public:
    // Binds the channel to the session and opens the session (which joins its manager).
    static Ref<StreamIO> Make(int socket, Ref<NetSession> session);

    EventType UpdateEvent() override;
    void PollIn() override;
    void PollOut() override;

private:
    StreamIO(int socket, Ref<NetSession> session);
    // Remote close or failure: drop what was still to be written and let the next cycle close.
    void Abandon();
};

}  // namespace VASK::IO
