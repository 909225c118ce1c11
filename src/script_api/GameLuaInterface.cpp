#include "script_api/GameLuaInterface.h"

#include "bridge/Funcs.h"
#include "bridge/LuaErrorTransport.h"
#include "bridge/LuaStatic.h"
#include "net/ByteArray.h"

namespace {

using LuaInterface::LuaDLL;
using LuaInterface::LuaErrorTransport;

// Each library function runs inside the protected-call guard: a host failure becomes a script error
// carrying its full text.
template <lua_CFunction F>
int Guarded(lua_State* L) {
    return LuaErrorTransport::Guarded<F>(L);
}

// The library in registration order. A function whose domain is not built yet stands commented out
// at its position; each domain enables its own lines.
std::vector<LuaInterface::LuaL_Reg> MakeEntries() {
    return {
        {"GetCurCodeVersion", &Guarded<&GameLuaInterface::GetCurCodeVersion>},  // 0
        // {"SimuCrash", &Guarded<&GameLuaInterface::SimuCrash>},  // 1 world, scene and device
        {"Equals", &Guarded<&GameLuaInterface::Equals>},  // 2
        // {"PauseTrigger", &Guarded<&GameLuaInterface::PauseTrigger>},  // 3 world, scene and device
        // {"SetDefaultSyncIO", &Guarded<&GameLuaInterface::SetDefaultSyncIO>},  // 4 resource loading
        // {"SetDefaultCreateImmidiate", &Guarded<&GameLuaInterface::SetDefaultCreateImmidiate>},  // 5 resource loading
        // {"SetLoadTimeLimit", &Guarded<&GameLuaInterface::SetLoadTimeLimit>},  // 6 resource loading
        // {"SetCreateImmidiateThreshold", &Guarded<&GameLuaInterface::SetCreateImmidiateThreshold>},  // 7 resource loading
        // {"EnableCreateImmidiateThreshold", &Guarded<&GameLuaInterface::EnableCreateImmidiateThreshold>},  // 8 resource loading
        // {"SetResDelay", &Guarded<&GameLuaInterface::SetResDelay>},  // 9 resource loading
        // {"GetResDelay", &Guarded<&GameLuaInterface::GetResDelay>},  // 10 resource loading
        // {"AsyncLoad", &Guarded<&GameLuaInterface::LuaAsyncLoadResource>},  // 11 resource loading
        // {"SyncLoad", &Guarded<&GameLuaInterface::LuaSyncLoadResource>},  // 12 resource loading
        // {"UnloadCachedBundleRecursively", &Guarded<&GameLuaInterface::LuaUnloadCachedBundleRecursively>},  // 13 resource loading
        // {"PrintResourceCache", &Guarded<&GameLuaInterface::PrintResourceCache>},  // 14 resource loading
        // {"ClearResourceCache", &Guarded<&GameLuaInterface::ClearResourceCache>},  // 15 resource loading
        // {"SetFileLoaderLowPriority", &Guarded<&GameLuaInterface::SetFileLoaderLowPriority>},  // 16 resource loading
        // {"AddMoveBehavior", &Guarded<&GameLuaInterface::AddMoveBehavior>},  // 17 movement behaviours
        // {"AddHPMoveBehavior", &Guarded<&GameLuaInterface::AddHPMoveBehavior>},  // 18 movement behaviours
        // {"ChangeHPMoveBehParam", &Guarded<&GameLuaInterface::ChangeHPMoveBehParam>},  // 19 movement behaviours
        // {"AddTurnBehavior", &Guarded<&GameLuaInterface::AddTurnBehavior>},  // 20 movement behaviours
        // {"AddJumpBehavior", &Guarded<&GameLuaInterface::AddJumpBehavior>},  // 21 movement behaviours
        // {"ChangeJumpTargetPos", &Guarded<&GameLuaInterface::ChangeJumpTargetPos>},  // 22 movement behaviours
        // {"AddChargeBehavior", &Guarded<&GameLuaInterface::AddChargeBehavior>},  // 23 movement behaviours
        // {"FindChargeBehavior", &Guarded<&GameLuaInterface::FindChargeBehavior>},  // 24 movement behaviours
        // {"RemoveChargeBehavior", &Guarded<&GameLuaInterface::RemoveChargeBehavior>},  // 25 movement behaviours
        // {"ChangeChargeTargetPos", &Guarded<&GameLuaInterface::ChangeChargeTargetPos>},  // 26 movement behaviours
        // {"AddHPJoystickMoveBehavior", &Guarded<&GameLuaInterface::AddHPJoystickMoveBehavior>},  // 27 movement behaviours
        // {"AddHPArcMoveBehavior", &Guarded<&GameLuaInterface::AddHPArcMoveBehavior>},  // 28 movement behaviours
        // {"ChangeHPArcMoveSpeed", &Guarded<&GameLuaInterface::ChangeHPArcMoveSpeed>},  // 29 movement behaviours
        // {"AddHPAutoMoveBehavior", &Guarded<&GameLuaInterface::AddHPAutoMoveBehavior>},  // 30 movement behaviours
        // {"RemoveBehavior", &Guarded<&GameLuaInterface::RemoveBehavior>},  // 31 movement behaviours
        // {"AddECObjectComponent", &Guarded<&GameLuaInterface::AddECObjectComponent>},  // 32 world, scene and device
        // {"SetLightprobes", &Guarded<&GameLuaInterface::SetLightprobes>},  // 33 world, scene and device
        // {"SetReflectionProbe", &Guarded<&GameLuaInterface::SetReflectionProbe>},  // 34 world, scene and device
        // {"GetServerGMTTime", &Guarded<&GameLuaInterface::GetServerGMTTime>},  // 35 time
        // {"GetServerTimeError", &Guarded<&GameLuaInterface::GetServerTimeError>},  // 36 time
        // {"GetServerTimeThisWeek", &Guarded<&GameLuaInterface::GetServerTimeThisWeek>},  // 37 time
        // {"GetTimeStampDateTime", &Guarded<&GameLuaInterface::GetTimeStampDateTime>},  // 38 time
        // {"GetMillisecondsFromEpoch", &Guarded<&GameLuaInterface::GetMillisecondsFromEpoch>},  // 39 time
        // {"GetTickCount", &Guarded<&GameLuaInterface::GetTickCount>},  // 40 time
        // {"GetServerSendTime", &Guarded<&GameLuaInterface::GetServerSendTime>},  // 41 time
        // {"GetServerDeltaTime", &Guarded<&GameLuaInterface::GetServerDeltaTime>},  // 42 time
        // {"SetTimeZoneBias", &Guarded<&GameLuaInterface::SetTimeZoneBias>},  // 43 time
        // {"SystemLocalTime", &Guarded<&GameLuaInterface::SystemLocalTime>},  // 44 time
        {"OnPrtc_GameDataSend", &Guarded<&GameLuaInterface::OnPrtc_GameDataSend>},  // 45
        // {"AddSleepTimeoutController", &Guarded<&GameLuaInterface::AddSleepTimeoutController>},  // 46 world, scene and device
        // {"SetSleepTimeoutController", &Guarded<&GameLuaInterface::SetSleepTimeoutController>},  // 47 world, scene and device
        // {"RemoveSleepTimeoutController", &Guarded<&GameLuaInterface::RemoveSleepTimeoutController>},  // 48 world, scene and device
        {"GetProtoStream", &Guarded<&GameLuaInterface::GetProtoStream>},                // 49
        {"SetMoveStampSn", &Guarded<&GameLuaInterface::SetMoveStampSn>},                // 50
        {"RestHostComponentInfo", &Guarded<&GameLuaInterface::RestHostComponentInfo>},  // 51
        // {"NotifyObjectPos", &Guarded<&GameLuaInterface::NotifyObjectPos>},  // 52 world, scene and device
        // {"AddTimer", &Guarded<&GameLuaInterface::AddTimer>},  // 53 timers
        // {"DelayTimer", &Guarded<&GameLuaInterface::DelayTimer>},  // 54 timers
        // {"RemoveTimer", &Guarded<&GameLuaInterface::RemoveTimer>},  // 55 timers
        // {"ResetTimer", &Guarded<&GameLuaInterface::ResetTimer>},  // 56 timers
        // {"PrintTimer", &Guarded<&GameLuaInterface::PrintTimer>},  // 57 timers
        // {"AddGlobalTimer", &Guarded<&GameLuaInterface::AddGlobalTimer>},  // 58 timers
        // {"AddGlobalLateTimer", &Guarded<&GameLuaInterface::AddGlobalLateTimer>},  // 59 timers
        // {"RemoveGlobalTimer", &Guarded<&GameLuaInterface::RemoveGlobalTimer>},  // 60 timers
        // {"ResetGlobalTimer", &Guarded<&GameLuaInterface::ResetGlobalTimer>},  // 61 timers
        // {"SetGlobalTimer", &Guarded<&GameLuaInterface::SetGlobalTimer>},  // 62 timers
        // {"GetAllTimerDebugInfo", &Guarded<&GameLuaInterface::GetAllTimerDebugInfo>},  // 63 timers
        // {"GetResouceVersions", &Guarded<&GameLuaInterface::GetResouceVersions>},  // 64 resource loading
        // {"PreloadHUDFont", &Guarded<&GameLuaInterface::PreloadHUDFont>},  // 65 effects and sound
        // {"SetHudText", &Guarded<&GameLuaInterface::SetHudText>},  // 66 effects and sound
        // {"ChangeTransObject", &Guarded<&GameLuaInterface::ChangeTransObject>},  // 67 UI and scene objects
        // {"AddSkyBoxBehavior", &Guarded<&GameLuaInterface::AddSkyBoxBehavior>},  // 68 UI and scene objects
        // {"SetSupportPlaneRaycastMask", &Guarded<&GameLuaInterface::SetSupportPlaneRaycastMask>},  // 69 geometry
        // {"GetSupportPlaneRaycastMask", &Guarded<&GameLuaInterface::GetSupportPlaneRaycastMask>},  // 70 geometry
        // {"RequestFx", &Guarded<&GameLuaInterface::RequestFx>},  // 71 effects and sound
        // {"RequestSound", &Guarded<&GameLuaInterface::RequestSound>},  // 72 effects and sound
        // {"GetSoundMute", &Guarded<&GameLuaInterface::GetSoundMute>},  // 73 effects and sound
        // {"LoadAudioMixer", &Guarded<&GameLuaInterface::LoadAudioMixer>},  // 74 effects and sound
        // {"SetSoundMute", &Guarded<&GameLuaInterface::SetSoundMute>},  // 75 effects and sound
        // {"SetSoundMaxCount", &Guarded<&GameLuaInterface::SetSoundMaxCount>},  // 76 effects and sound
        // {"Distance", &Guarded<&GameLuaInterface::Distance>},  // 77 geometry
        // {"DistanceH", &Guarded<&GameLuaInterface::DistanceH>},  // 78 geometry
        // {"Lerp", &Guarded<&GameLuaInterface::Lerp>},  // 79 geometry
        {"ShowFPS", &Guarded<&GameLuaInterface::ShowFPS>},                        // 80
        {"ShowStat", &Guarded<&GameLuaInterface::ShowStat>},                      // 81
        {"ShowMemAlloc", &Guarded<&GameLuaInterface::ShowMemAlloc>},              // 82
        {"ProtocolStatistic", &Guarded<&GameLuaInterface::ProtocolStatistic>},    // 83
        {"AddStatInfo", &Guarded<&GameLuaInterface::AddStatInfo>},                // 84
        {"GetTotalTimerCount", &Guarded<&GameLuaInterface::GetTotalTimerCount>},  // 85
        {"GetAssetsPath", &Guarded<&GameLuaInterface::GetAssetsPath>},            // 86
        {"RemoveAllStatInfo", &Guarded<&GameLuaInterface::RemoveAllStatInfo>},    // 87
        // {"StaticBatching", &Guarded<&GameLuaInterface::StaticBatching>},  // 88 UI and scene objects
        {"GenAlphaTexFromJPG", &Guarded<&GameLuaInterface::GenAlphaTexFromJPG>},  // 89
        // {"SetSkinRenderBones", &Guarded<&GameLuaInterface::SetSkinRenderBones>},  // 90 UI and scene objects
        // {"SetUseFeskGlobalNotify", &Guarded<&GameLuaInterface::SetUseFeskGlobalNotify>},  // 91 UI and scene objects
        // {"AddRegion", &Guarded<&GameLuaInterface::AddRegion>},  // 92 world, scene and device
        // {"ClearRegions", &Guarded<&GameLuaInterface::ClearRegions>},  // 93 world, scene and device
        {"GC", &Guarded<&GameLuaInterface::GC>},                                  // 94
        {"GetMonoTotalMemory", &Guarded<&GameLuaInterface::GetMonoTotalMemory>},  // 95
        // {"AddCoolDownData", &Guarded<&GameLuaInterface::AddCoolDownData>},  // 96 effects and sound
        // {"UpdateCoolDownData", &Guarded<&GameLuaInterface::UpdateCoolDownData>},  // 97 effects and sound
        // {"GetCoolDownData", &Guarded<&GameLuaInterface::GetCoolDownData>},  // 98 effects and sound
        // {"AddCoolDownComponent", &Guarded<&GameLuaInterface::AddCoolDownComponent>},  // 99 effects and sound
        // {"AddTimeStampCountDownComponent", &Guarded<&GameLuaInterface::AddTimeStampCountDownComponent>},  // 100 effects and sound
        // {"AddDieFlyEffect", &Guarded<&GameLuaInterface::AddDieFlyEffect>},  // 101 effects and sound
        // {"SetProgress", &Guarded<&GameLuaInterface::SetProgress>},  // 102 effects and sound
        {"SetShakeDetectorParam", &Guarded<&GameLuaInterface::SetShakeDetectorParam>},  // 103
        {"Utf8ToUnicode", &Guarded<&GameLuaInterface::Utf8ToUnicode>},                  // 104
        {"UnicodeToUtf8", &Guarded<&GameLuaInterface::UnicodeToUtf8>},                  // 105
        // {"GetDestJumpPos", &Guarded<&GameLuaInterface::GetDestJumpPos>},  // 106 geometry
        // {"GetPreciseSupportHeiByPos", &Guarded<&GameLuaInterface::GetPreciseSupportHeiByPos>},  // 107 geometry
        // {"GetDestPosHeightFromCurPos", &Guarded<&GameLuaInterface::GetDestPosHeightFromCurPos>},  // 108 geometry
        // {"GetSupportPlaneHeight", &Guarded<&GameLuaInterface::GetSupportPlaneHeight>},  // 109 geometry
        // {"CheckArcPointAvailable", &Guarded<&GameLuaInterface::CheckArcPointAvailable>},  // 110 geometry
        // {"CheckLinePointAvailable", &Guarded<&GameLuaInterface::CheckLinePointAvailable>},  // 111 geometry
        // {"EnableHudText", &Guarded<&GameLuaInterface::EnableHudText>},  // 112 effects and sound
        // {"EnableIOLog", &Guarded<&GameLuaInterface::EnableIOLog>},  // 113 resource caches
        // {"GetIOLog", &Guarded<&GameLuaInterface::GetIOLog>},  // 114 resource caches
        // {"EnableResLog", &Guarded<&GameLuaInterface::EnableResLog>},  // 115 resource caches
        // {"DumpLoadedRes", &Guarded<&GameLuaInterface::DumpLoadedRes>},  // 116 resource caches
        // {"ClearLoadedRes", &Guarded<&GameLuaInterface::ClearLoadedRes>},  // 117 resource caches
        // {"DumpResDepends", &Guarded<&GameLuaInterface::DumpResDepends>},  // 118 resource caches
        // {"IsMiniPackRes", &Guarded<&GameLuaInterface::IsMiniPackRes>},  // 119 resource caches
        {"IsMiniPackage", &Guarded<&GameLuaInterface::IsMiniPackage>},              // 120
        {"GetResBaseVersion", &Guarded<&GameLuaInterface::GetResBaseVersion>},      // 121
        {"GetExtraPackageList", &Guarded<&GameLuaInterface::GetExtraPackageList>},  // 122
        {"GetUpdateAddress", &Guarded<&GameLuaInterface::GetUpdateAddress>},        // 123
        {"EnableLuaLog", &Guarded<&GameLuaInterface::EnableLuaLog>},                // 124
        {"SetWriteLogLevel", &Guarded<&GameLuaInterface::SetWriteLogLevel>},        // 125
        // {"GetResLog", &Guarded<&GameLuaInterface::GetResLog>},  // 126 resource caches
        {"GetAnnouncementDownloadURL", &Guarded<&GameLuaInterface::GetAnnouncementDownloadURL>},  // 127
        {"ToggleUIDebug", &Guarded<&GameLuaInterface::ToggleUIDebug>},                            // 128
        // {"FindResCache", &Guarded<&GameLuaInterface::FindResCache>},  // 129 resource caches
        // {"AddResCache", &Guarded<&GameLuaInterface::AddResCache>},  // 130 resource caches
        // {"UpdateResCache", &Guarded<&GameLuaInterface::UpdateResCache>},  // 131 resource caches
        // {"RemoveAllResCache", &Guarded<&GameLuaInterface::RemoveAllResCache>},  // 132 resource caches
        // {"GetResCacheCount", &Guarded<&GameLuaInterface::GetResCacheCount>},  // 133 resource caches
        // {"CreateFencingMesh", &Guarded<&GameLuaInterface::CreateFencingMesh>},  // 134 geometry
        {"CreateDirectoryForFile", &Guarded<&GameLuaInterface::CreateDirectoryForFile>},  // 135
        {"DeleteDirectory", &Guarded<&GameLuaInterface::DeleteDirectory>},                // 136
        {"IsRunningInEditor", &Guarded<&GameLuaInterface::IsRunningInEditor>},            // 137
        // {"GetMaxFeskDepthRecursively", &Guarded<&GameLuaInterface::GetMaxFeskDepthRecursively>},  // 138 UI and scene objects
        // {"AddFeskDepthRecursively", &Guarded<&GameLuaInterface::AddFeskDepthRecursively>},  // 139 UI and scene objects
        {"NewGUID", &Guarded<&GameLuaInterface::NewGUID>},                                            // 140
        {"GetProgramCurrentVersionInfo", &Guarded<&GameLuaInterface::GetProgramCurrentVersionInfo>},  // 141
        {"IsEvaluation", &Guarded<&GameLuaInterface::IsEvaluation>},                                  // 142
        {"SetEvaluation", &Guarded<&GameLuaInterface::SetEvaluation>},                                // 143
        {"IsForceGuest", &Guarded<&GameLuaInterface::IsForceGuest>},                                  // 144
        // {"ReleaseAll", &Guarded<&GameLuaInterface::ReleaseAll>},  // 145 resource caches
        // {"UnloadUnusedAssets", &Guarded<&GameLuaInterface::UnloadUnusedAssets>},  // 146 resource caches
        // {"SetMaxResCacheCount", &Guarded<&GameLuaInterface::SetMaxResCacheCount>},  // 147 resource caches
        // {"SetMaxResCacheTime", &Guarded<&GameLuaInterface::SetMaxResCacheTime>},  // 148 resource caches
        // {"DisableBundleAfterAssetReleased", &Guarded<&GameLuaInterface::DisableBundleAfterAssetReleased>},  // 149 resource caches
        {"BeginSamp", &Guarded<&GameLuaInterface::BeginSamp>},                                                  // 150
        {"EndSamp", &Guarded<&GameLuaInterface::EndSamp>},                                                      // 151
        {"LuaProfilerStart", &Guarded<&GameLuaInterface::LuaProfilerStart>},                                    // 152
        {"LuaProfilerStop", &Guarded<&GameLuaInterface::LuaProfilerStop>},                                      // 153
        {"DestroyGameUpdateBackgroundDialog", &Guarded<&GameLuaInterface::DestroyGameUpdateBackgroundDialog>},  // 154
        {"KWQCheckNeedUpdate", &Guarded<&GameLuaInterface::KWQCheckNeedUpdate>},                                // 155
        {"KWQPopup", &Guarded<&GameLuaInterface::KWQPopup>},                                                    // 156
        {"GenRandomSeed", &Guarded<&GameLuaInterface::GenRandomSeed>},                                          // 157
        {"GetDiskFreeSpace", &Guarded<&GameLuaInterface::GetDiskFreeSpace>},                                    // 158
        {"md5", &Guarded<&GameLuaInterface::md5>},                                                              // 159
        {"Base64Encode", &Guarded<&GameLuaInterface::Base64Encode>},                                            // 160
        {"Base64Decode", &Guarded<&GameLuaInterface::Base64Decode>},                                            // 161
        {"OctetsBase64Encode", &Guarded<&GameLuaInterface::OctetsBase64Encode>},                                // 162
        {"OctetsBase64Decode", &Guarded<&GameLuaInterface::OctetsBase64Decode>},                                // 163
        {"gifConvertPng", &Guarded<&GameLuaInterface::gifConvertPng>},                                          // 164
        {"GetSpecialRegion", &Guarded<&GameLuaInterface::GetSpecialRegion>},                                    // 165
        // {"getTextureAssetCacheCount", &Guarded<&GameLuaInterface::getTextureAssetCacheCount>},  // 166 resource caches
        {"downLoadUrl", &Guarded<&GameLuaInterface::downLoadUrl>},    // 167
        {"upLoadFile", &Guarded<&GameLuaInterface::upLoadFile>},      // 168
        {"httpPost", &Guarded<&GameLuaInterface::httpPost>},          // 169
        {"httpPostForm", &Guarded<&GameLuaInterface::httpPostForm>},  // 170
        {"LoadTexture", &Guarded<&GameLuaInterface::LoadTexture>},    // 171
        // {"RawGetPosition", &Guarded<&GameLuaInterface::RawGetPosition>},  // 172 geometry
        // {"RawGetForward", &Guarded<&GameLuaInterface::RawGetForward>},  // 173 geometry
        {"PrintObjMapTypesInfo", &Guarded<&GameLuaInterface::PrintObjMapTypesInfo>},  // 174
        {"PrintObjTraceInfo", &Guarded<&GameLuaInterface::PrintObjTraceInfo>},        // 175
        {"GetObjMapCount", &Guarded<&GameLuaInterface::GetObjMapCount>},              // 176
        // {"UIReleaseInactive", &Guarded<&GameLuaInterface::UIReleaseInactive>},  // 177 UI and scene objects
        {"UnbindUserData", &Guarded<&GameLuaInterface::UnbindUserData>},  // 178
        {"GetUsedHeap", &Guarded<&GameLuaInterface::GetUsedHeap>},        // 179
        // {"FontRequestCharactersInTexture", &Guarded<&GameLuaInterface::FontRequestCharactersInTexture>},  // 180 UI and scene objects
        {"CheckSkillGfx", &Guarded<&GameLuaInterface::CheckSkillGfx>},                        // 181
        {"PlayFullScreenMovie", &Guarded<&GameLuaInterface::PlayFullScreenMovie>},            // 182
        {"Kill", &Guarded<&GameLuaInterface::Kill>},                                          // 183
        {"RecordProtocolBegin", &Guarded<&GameLuaInterface::RecordProtocolBegin>},            // 184
        {"RecordProtocolEnd", &Guarded<&GameLuaInterface::RecordProtocolEnd>},                // 185
        {"RecordProtocolFlush", &Guarded<&GameLuaInterface::RecordProtocolFlush>},            // 186
        {"RecordProtocol", &Guarded<&GameLuaInterface::RecordProtocol>},                      // 187
        {"ReplayProtocolBegin", &Guarded<&GameLuaInterface::ReplayProtocolBegin>},            // 188
        {"ReplayProtocolEnd", &Guarded<&GameLuaInterface::ReplayProtocolEnd>},                // 189
        {"OnReplayProtocolStart", &Guarded<&GameLuaInterface::OnReplayProtocolStart>},        // 190
        {"ReadProtocol", &Guarded<&GameLuaInterface::ReadProtocol>},                          // 191
        {"ReportProtocolRecord", &Guarded<&GameLuaInterface::ReportProtocolRecord>},          // 192
        {"ScreenShot", &Guarded<&GameLuaInterface::ScreenShot>},                              // 193
        {"LuaCutImage", &Guarded<&GameLuaInterface::LuaCutImage>},                            // 194
        {"SaveTex2D", &Guarded<&GameLuaInterface::SaveTex2D>},                                // 195
        {"GetFileLastAccessTime", &Guarded<&GameLuaInterface::GetFileLastAccessTime>},        // 196
        {"SetFileLastAccessTime", &Guarded<&GameLuaInterface::SetFileLastAccessTime>},        // 197
        {"IsFileExist", &Guarded<&GameLuaInterface::IsFileExist>},                            // 198
        {"GetServerList", &Guarded<&GameLuaInterface::GetServerList>},                        // 199
        {"RequestDirInfo", &Guarded<&GameLuaInterface::RequestDirInfo>},                      // 200
        {"HasGotDirInfo", &Guarded<&GameLuaInterface::HasGotDirInfo>},                        // 201
        {"GetDirVersion", &Guarded<&GameLuaInterface::GetDirVersion>},                        // 202
        {"IsNoResourceUpdate", &Guarded<&GameLuaInterface::IsNoResourceUpdate>},              // 203
        {"GetLocalResourceVersion", &Guarded<&GameLuaInterface::GetLocalResourceVersion>},    // 204
        {"ReadFileAllContent", &Guarded<&GameLuaInterface::ReadFileAllContent>},              // 205
        {"GetFileInfoInRealPckFile", &Guarded<&GameLuaInterface::GetFileInfoInRealPckFile>},  // 206
        {"DeleteFile", &Guarded<&GameLuaInterface::DeleteFile>},                              // 207
        {"HasDebugPath", &Guarded<&GameLuaInterface::HasDebugPath>},                          // 208
        // {"SetTerrainPixelError", &Guarded<&GameLuaInterface::SetTerrainPixelError>},  // 209 geometry
        {"IsiOSOfficial", &Guarded<&GameLuaInterface::IsiOSOfficial>},                  // 210
        {"IsOfficialEvaluation", &Guarded<&GameLuaInterface::IsOfficialEvaluation>},    // 211
        {"GetBatteryRatio", &Guarded<&GameLuaInterface::GetBatteryRatio>},              // 212
        {"EnableAndroidKeyBoard", &Guarded<&GameLuaInterface::EnableAndroidKeyBoard>},  // 213
        {"CheckIsLinkBroken", &Guarded<&GameLuaInterface::CheckIsLinkBroken>},          // 214
        // {"StopSwayle", &Guarded<&GameLuaInterface::StopSwayle>},  // 215 UI and scene objects
        {"IsCurrentServerExp", &Guarded<&GameLuaInterface::IsCurrentServerExp>},          // 216
        {"SaveCurrentServerInfo", &Guarded<&GameLuaInterface::SaveCurrentServerInfo>},    // 217
        {"OpenExtraPackage", &Guarded<&GameLuaInterface::OpenExtraPackage>},              // 218
        {"ClearExtraPackageLayer", &Guarded<&GameLuaInterface::ClearExtraPackageLayer>},  // 219
        {"FennickSetUserId", &Guarded<&GameLuaInterface::FennickSetUserId>},              // 220
        {"FennickSetScene", &Guarded<&GameLuaInterface::FennickSetScene>},                // 221
        {"CancelWaitingFunc", &Guarded<&GameLuaInterface::CancelWaitingFunc>},            // 222
    };
}

}  // namespace

const std::vector<LuaInterface::LuaL_Reg>& GameLuaInterface::Lua_funcs() {
    static const std::vector<LuaInterface::LuaL_Reg> s_funcs = MakeEntries();
    return s_funcs;
}

void GameLuaInterface::Register(lua_State* L) { LuaInterface::LuaL_Reg::LuaL_SetFuncs(L, kLibraryName, Lua_funcs()); }

int GameLuaInterface::GetCurCodeVersion(lua_State* L) {
    LuaDLL::lua_pushnumber(L, CUR_CODE_VERSION);
    return 1;
}

// The last two arguments as host values, compared by identity: true for one object handle twice or two nils.
int GameLuaInterface::Equals(lua_State* L) {
    const int32_t top = LuaDLL::lua_gettop(L);
    const auto value = [&](int32_t index) { return index >= 1 ? LuaInterface::Funcs::GetObj(L, index) : nullptr; };
    const Ref<System::Object> a = value(top - 1);
    const Ref<System::Object> b = value(top);
    LuaDLL::lua_pushboolean(L, a.Get() == b.Get());
    return 1;
}

void GameLuaInterface::CreateCacheTable(lua_State* L, const char* name) {
    LuaDLL::lua_getfield(L, LuaInterface::LUA_REGISTRYINDEX, name);
    if (!LuaDLL::lua_isnil(L, -1)) return;
    LuaDLL::lua_pop(L, 1);
    LuaDLL::lua_newtable(L);
    LuaDLL::lua_pushvalue(L, -1);
    LuaDLL::lua_setfield(L, LuaInterface::LUA_REGISTRYINDEX, name);
}

std::string GameLuaInterface::ParamMessage(const std::string& fn, int32_t position, const std::string& type,
                                           const std::string& name) {
    return fn + ": param " + std::to_string(position) + " must be " + type + (name.empty() ? "" : "(" + name + ")");
}

void GameLuaInterface::RaisePlain(lua_State* L, const std::string& message) {
    LuaDLL::lua_pushstring(L, message);
    LuaDLL::lua_error(L);
}

void GameLuaInterface::RaiseWithTraceback(lua_State* L, const std::string& message) {
    LuaDLL::lua_pushstring(L, message);
    LuaInterface::LuaStatic::traceback(L, kTracebackHeader);
    LuaDLL::lua_error(L);
}

void GameLuaInterface::RaiseTracebackOnly(lua_State* L, const std::string& header) {
    LuaInterface::LuaStatic::traceback(L, header);
    LuaDLL::lua_error(L);
}

VASK::Common::Security::MD5Hash& GameLuaInterface::Md5() {
    if (!m_md5) m_md5 = MakeRef<VASK::Common::Security::MD5Hash>();
    return *m_md5;
}

std::shared_ptr<std::vector<uint8_t>> GameLuaInterface::ByteArrayAt(lua_State* L, int32_t index) {
    if (!LuaDLL::lua_isuserdata(L, index)) return nullptr;
    Ref<System::Object> obj;
    if (!LuaInterface::LuaStatic::GetObj(LuaDLL::lua_touserdata(L, index), obj)) return nullptr;
    const auto* array = System::As<ByteArray>(obj.Get());
    return array != nullptr ? array->bytes : nullptr;
}
