#pragma once
// The codes a client passes to its callback: an event of the connection, or a received message.

#include <cstdint>

namespace VASK {

struct EVENT {
    enum : int32_t {
        EVENT_ADDSESSION = 1,
        EVENT_DELSESSION = 2,
        EVENT_ABORTSESSION = 3,
        EVENT_PINGRETURN = 4,
        EVENT_DISCONNECT = 5,
        EVENT_DECODEERR = 6,
        EVENT_DISCONNECT_ACTIVE = 100,
    };
    // "EVENT_ADDSESSION" for 1 and so on; null for a code that is no event.
    static const char* Name(int32_t code);
};

struct WM {
    enum : int32_t {
        WM_USER = 1024,
        WM_IOEVENT = 1124,
        WM_IOPROTOCOL = 1125,
    };
};

inline const char* EVENT::Name(int32_t code) {
    switch (code) {
        case EVENT_ADDSESSION:
            return "EVENT_ADDSESSION";
        case EVENT_DELSESSION:
            return "EVENT_DELSESSION";
        case EVENT_ABORTSESSION:
            return "EVENT_ABORTSESSION";
        case EVENT_PINGRETURN:
            return "EVENT_PINGRETURN";
        case EVENT_DISCONNECT:
            return "EVENT_DISCONNECT";
        case EVENT_DECODEERR:
            return "EVENT_DECODEERR";
        case EVENT_DISCONNECT_ACTIVE:
            return "EVENT_DISCONNECT_ACTIVE";
        default:
            return nullptr;
    }
}

}  // namespace VASK
