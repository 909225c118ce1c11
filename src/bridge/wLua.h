#pragma once
// wLua: the holder of the process-wide script VM. Null until the start-up sets it; the start-up owns
// the LuaState and keeps it for the life of the process. Closing or destroying the published state
// clears it, so a caller finds no VM rather than a closed or freed one.

#include <cstdint>

#include "system/Exception.h"

namespace LuaInterface {

class LuaState;

class wLua {
public:
    static inline LuaState* L = nullptr;

    // The VM, for a caller that cannot go on without one: before the start-up made it, or once it
    // was closed, the call fails with a clear error instead of going through a missing state.
    static LuaState& Open() {
        if (L == nullptr) throw System::InvalidOperationException("no script VM is running");
        return *L;
    }

    // The published VM's serial, 0 when none is published: a holder of a registry reference notes it
    // when it takes the reference.
    static uint64_t Serial();
    // The published VM while it is the one of `serial` (not 0) and still runs, else null: a VM made
    // after another was closed may stand at its address, so only the serial tells them apart.
    static LuaState* Of(uint64_t serial);
};

}  // namespace LuaInterface
