#pragma once
// Receive bookkeeping of a message: the receive time is stamped when the game session queues it. The
// session numbers every socket read and marks each message with the read that brought it, so that the
// messages of one read share one clock reading.

#include <cstdint>

namespace VASK::IO {

struct SyncInfo {
    double RecvTime = 0;  // milliseconds since the epoch
    uint16_t Times = 0;
    uint16_t UserData = 0;
    uint32_t RecvRead = 0;  // the socket read that brought the message; 0 when it came from no socket
};

}  // namespace VASK::IO
