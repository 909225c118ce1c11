// The GameUtil name table: every registered name stands at its position of the library's table of
// 223 names, and the world half of the library (resources, movement, timers, world, time, geometry,
// effects, UI and scene objects, caches) is registered in full.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameUtilFixture.h"
#include "GameUtilNames.h"

namespace ScriptApiTest {
namespace {

// Positions 0 to 222: the one list of the library's names, which the services half checks too.
const std::vector<std::string> kTable(kGameUtilNames.begin(), kGameUtilNames.end());

// The world half's names.
const std::vector<std::string> kWorldHalf = {
    // resources
    "SetDefaultSyncIO",
    "SetDefaultCreateImmidiate",
    "SetLoadTimeLimit",
    "SetCreateImmidiateThreshold",
    "EnableCreateImmidiateThreshold",
    "SetResDelay",
    "GetResDelay",
    "AsyncLoad",
    "SyncLoad",
    "UnloadCachedBundleRecursively",
    "PrintResourceCache",
    "ClearResourceCache",
    "SetFileLoaderLowPriority",
    "GetResouceVersions",
    // movement
    "AddMoveBehavior",
    "AddHPMoveBehavior",
    "ChangeHPMoveBehParam",
    "AddTurnBehavior",
    "AddJumpBehavior",
    "ChangeJumpTargetPos",
    "AddChargeBehavior",
    "FindChargeBehavior",
    "RemoveChargeBehavior",
    "ChangeChargeTargetPos",
    "AddHPJoystickMoveBehavior",
    "AddHPArcMoveBehavior",
    "ChangeHPArcMoveSpeed",
    "AddHPAutoMoveBehavior",
    "RemoveBehavior",
    // timers
    "AddTimer",
    "DelayTimer",
    "RemoveTimer",
    "ResetTimer",
    "PrintTimer",
    "AddGlobalTimer",
    "AddGlobalLateTimer",
    "RemoveGlobalTimer",
    "ResetGlobalTimer",
    "SetGlobalTimer",
    "GetAllTimerDebugInfo",
    // world, scene and device
    "SimuCrash",
    "PauseTrigger",
    "AddECObjectComponent",
    "SetLightprobes",
    "SetReflectionProbe",
    "AddSleepTimeoutController",
    "SetSleepTimeoutController",
    "RemoveSleepTimeoutController",
    "NotifyObjectPos",
    "AddRegion",
    "ClearRegions",
    // time
    "GetServerGMTTime",
    "GetServerTimeError",
    "GetServerTimeThisWeek",
    "GetTimeStampDateTime",
    "GetMillisecondsFromEpoch",
    "GetTickCount",
    "GetServerSendTime",
    "GetServerDeltaTime",
    "SetTimeZoneBias",
    "SystemLocalTime",
    // geometry
    "SetSupportPlaneRaycastMask",
    "GetSupportPlaneRaycastMask",
    "Distance",
    "DistanceH",
    "Lerp",
    "GetDestJumpPos",
    "GetPreciseSupportHeiByPos",
    "GetDestPosHeightFromCurPos",
    "GetSupportPlaneHeight",
    "CheckArcPointAvailable",
    "CheckLinePointAvailable",
    "CreateFencingMesh",
    "RawGetPosition",
    "RawGetForward",
    "SetTerrainPixelError",
    // effects, sound, HUD text and cool-downs
    "PreloadHUDFont",
    "SetHudText",
    "RequestFx",
    "RequestSound",
    "GetSoundMute",
    "LoadAudioMixer",
    "SetSoundMute",
    "SetSoundMaxCount",
    "AddCoolDownData",
    "UpdateCoolDownData",
    "GetCoolDownData",
    "AddCoolDownComponent",
    "AddTimeStampCountDownComponent",
    "AddDieFlyEffect",
    "SetProgress",
    "EnableHudText",
    // UI and scene objects
    "ChangeTransObject",
    "AddSkyBoxBehavior",
    "StaticBatching",
    "SetSkinRenderBones",
    "SetUseFeskGlobalNotify",
    "GetMaxFeskDepthRecursively",
    "AddFeskDepthRecursively",
    "UIReleaseInactive",
    "FontRequestCharactersInTexture",
    "StopSwayle",
    // caches, unloading and resource logs
    "EnableIOLog",
    "GetIOLog",
    "EnableResLog",
    "DumpLoadedRes",
    "ClearLoadedRes",
    "DumpResDepends",
    "IsMiniPackRes",
    "GetResLog",
    "FindResCache",
    "AddResCache",
    "UpdateResCache",
    "RemoveAllResCache",
    "GetResCacheCount",
    "ReleaseAll",
    "UnloadUnusedAssets",
    "SetMaxResCacheCount",
    "SetMaxResCacheTime",
    "DisableBundleAfterAssetReleased",
    "getTextureAssetCacheCount",
};

class GameUtilNames : public GameUtilFixture {};

TEST_F(GameUtilNames, EveryRegisteredNameStandsAtItsPosition) {
    ASSERT_EQ(kTable.size(), 223u);
    ASSERT_EQ(kWorldHalf.size(), 121u);
    size_t position = 0;
    for (const auto& entry : GameLuaInterface::Lua_funcs()) {
        const auto at = std::find(kTable.begin() + static_cast<std::ptrdiff_t>(position), kTable.end(), entry.name);
        ASSERT_NE(at, kTable.end()) << entry.name << " is out of order or not in the table";
        position = static_cast<size_t>(at - kTable.begin()) + 1;
        EXPECT_EQ(Eval("type(GameUtil." + std::string(entry.name) + ")"), "function") << entry.name;
    }
}

TEST_F(GameUtilNames, TheWorldHalfIsRegistered) {
    for (const std::string& name : kWorldHalf) EXPECT_EQ(Eval("type(GameUtil." + name + ")"), "function") << name;
}

}  // namespace
}  // namespace ScriptApiTest
