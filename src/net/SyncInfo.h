#pragma once
// Receive bookkeeping of a message: the receive time is stamped when the game session queues it.

#include <cstdint>

namespace VASK::IO {

struct SyncInfo {
    double RecvTime = 0;  // milliseconds since the epoch
    uint16_t Times = 0;
    uint16_t UserData = 0;
};

}  // namespace VASK::IO
