#pragma once
// LuaStopHook: lets a stop request (SIGTERM, SIGINT) end a script that never returns. A count hook
// on the VM checks the request every kPeriod instructions; once a stop is asked for, it raises the
// script error kMessage at every instruction, so a script that catches the error with pcall stops
// at its next instruction and the host call that ran it returns. Clearing the request lets scripts
// run again (the quit handlers after the frame loop).
//
// With Lua 5.1 the hook is installed on the main state when the VM is made; each thread made from
// it inherits the hook. LuaJIT keeps one hook for the whole VM and runs slower with a count hook
// set, so there it is set only when the stop is requested.

#include <atomic>
#include <cstdint>

#include "bridge/LuaDLL.h"

namespace LuaInterface {

class LuaStopHook {
public:
    static constexpr int32_t kPeriod = 1000;
    static constexpr const char* kMessage = "the client is stopping: script interrupted";

    // Called for a new VM's main state; Uninstall before the state is closed.
    static void Install(lua_State* mainState);
    static void Uninstall(lua_State* mainState);

    // Async-signal-safe: an atomic store (and, with LuaJIT, lua_sethook, which may be called from
    // a signal handler).
    static void RequestStop();
    static void ClearStopRequest() {
        s_stopRequested.store(false);
        s_interruptionReported.store(false);
    }
    static bool StopRequested() { return s_stopRequested.load(); }
    // True for the first script error a stop request raised, false for the later ones: one stop is
    // one error in the log, not one for every script the frame still calls before it ends.
    static bool FirstInterruption(const char* errorMessage);

private:
    static void Hook(lua_State* L, lua_Debug* ar);

    static inline std::atomic<bool> s_stopRequested{false};
    static inline std::atomic<bool> s_interruptionReported{false};
    static inline std::atomic<lua_State*> s_mainState{nullptr};
};

}  // namespace LuaInterface
