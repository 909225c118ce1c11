#pragma once
// VASK::ServerStatus: a ping result. Only `ping` is filled; `attr` stays all zero.

#include <cstdint>

#include "system/Object.h"

namespace VASK {

class Attr {
public:
    struct Mix {
        uint8_t load = 0, lambda = 0, anything = 0, doubleExp = 0, doubleMoney = 0, doubleObject = 0, doubleSP = 0,
                freeZone = 0;
    };
    uint32_t _attr = 0;

private:
    Mix mix;
};

class ServerStatus : public System::Object {
    SYSTEM_TYPE(ServerStatus, System::Object, "VASK.ServerStatus")
public:
    uint32_t ping = 0;  // milliseconds
    Attr attr;
};

}  // namespace VASK
