#pragma once
// LuaGameCoreLink: serves the game-instance and quest bindings' interface (LuaGenerated::LuaGameCore)
// with ECGameInst and TaskInterface, and points the game-data fast path's server time stamps at the
// game instance's time manager. The start-up calls Install() once before the scripts run.
#include "bindings/game/LuaGameCore.h"

class LuaGameCoreLink final : public LuaGenerated::LuaGameCore {
public:
    static void Install();

    float MaxFlyHei() override;
    void SetMaxFlyHei(float value) override;
    int32_t CurShadowType() override;
    void SetCurShadowType(int32_t value) override;
    void ChangeTimeScale(float fDestScale, float fInTime, float fKeepTime, float fOutTime) override;
    void TaskInit() override;
    void OnCmd_TaskData(VASK::BinaryReader& br) override;
    void OnCmd_HostTaskData(VASK::BinaryReader& br) override;
};
