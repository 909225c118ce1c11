/*
 * Connects the script bindings to the game instance, the quest interface and ECUtility. Install()
 * registers one static object for the bound calls and a separate handler for server time stamps,
 * which do not pass through that object. Enums cross the boundary as plain integers.
 */
#include "app/startup/LuaGameCoreLink.h"

#include "app/services/ECUtility.h"
#include "app/startup/TaskInterface.h"
#include "app/startup/ECGameInst.h"
#include "script_api/GameLuaInterface.h"

void LuaGameCoreLink::Install() {
    static LuaGameCoreLink s_link;
    LuaGenerated::LuaGameCore::Install(&s_link);
    // Captures nothing and looks the game instance up at each stamp, so no reference to it is
    // kept.
    GameLuaInterface::SetServerTimeStampHandler([](double recvTime, int32_t time, int32_t shutdown) {
        ECGameInst::Instance().TimeMgr.OnCmd_ServerTimeStamp(recvTime, time, shutdown);
    });
}

float LuaGameCoreLink::MaxFlyHei() { return ECUtility::MaxFlyHei(); }
void LuaGameCoreLink::SetMaxFlyHei(float value) { ECUtility::SetMaxFlyHei(value); }
// The number is the enum's own value, so it can be given back to SetCurShadowType unchanged.
int32_t LuaGameCoreLink::CurShadowType() { return static_cast<int32_t>(ECGameInst::CurShadowType()); }
// Stored without a range test, as the scripts give it.
void LuaGameCoreLink::SetCurShadowType(int32_t value) {
    ECGameInst::SetCurShadowType(static_cast<ECGameInst::LightShadows>(value));
}
void LuaGameCoreLink::ChangeTimeScale(float fDestScale, float fInTime, float fKeepTime, float fOutTime) {
    ECGameInst::ChangeTimeScale(fDestScale, fInTime, fKeepTime, fOutTime);
}
void LuaGameCoreLink::TaskInit() { TaskInterface::Init(); }
void LuaGameCoreLink::OnCmd_TaskData(VASK::BinaryReader& br) { TaskInterface::OnCmd_TaskData(br); }
void LuaGameCoreLink::OnCmd_HostTaskData(VASK::BinaryReader& br) { TaskInterface::OnCmd_HostTaskData(br); }
