#pragma once
// LuaQProfiler: switches the native script profiler on and off and feeds it the frame number. The
// bootstrap calls Update first thing in every frame; while the profiler is off that costs one flag test.
#include <cstdint>

#include "system/Object.h"

namespace LuaInterface {

// Static only; the type record names the class for the scripts.
class LuaQProfiler : public System::Object {
    SYSTEM_TYPE(LuaQProfiler, System::Object, "LuaQProfiler")
public:
    static constexpr const char* DLL_NAME = "Velmora";

    // Listens on `port`; only a successful listen turns the profiler on.
    static void Start(int32_t port);
    // Tells the running profiler the engine's frame number; nothing while it is off.
    static void Update();
    // Turns it off and tells the library, also when it was not running.
    static void Shutdown();
    static bool IsRunning() { return m_isRunning; }

private:
    static inline bool m_isRunning = false;
};

}  // namespace LuaInterface
