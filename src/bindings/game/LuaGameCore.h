#pragma once
// LuaGameCore: what the ECGameInst and TaskInterface bindings reach of the game core, which sits
// above the bindings (src/app). The start-up installs its implementation before the scripts run;
// without one every call fails with an InvalidOperationException, which the scripts get as the
// two-result error.

#include <cstdint>

#include "net/commands/BinaryReader.h"

namespace LuaGenerated {

class LuaGameCore {
public:
    virtual ~LuaGameCore() = default;

    // The game instance (made on first use).
    virtual float MaxFlyHei() = 0;
    virtual void SetMaxFlyHei(float value) = 0;
    virtual int32_t CurShadowType() = 0;
    virtual void SetCurShadowType(int32_t value) = 0;
    virtual void ChangeTimeScale(float fDestScale, float fInTime, float fKeepTime, float fOutTime) = 0;

    // The quest bridge to the native quest library.
    virtual void TaskInit() = 0;
    virtual void OnCmd_TaskData(VASK::BinaryReader& br) = 0;
    virtual void OnCmd_HostTaskData(VASK::BinaryReader& br) = 0;

    // Not owned; null uninstalls.
    static void Install(LuaGameCore* core);
    static LuaGameCore& Current();
};

}  // namespace LuaGenerated
