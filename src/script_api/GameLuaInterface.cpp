/*
 * Publishes the host functions to Lua as one library table and holds the small helpers that their
 * bodies share. MakeEntries pairs script names with guarded wrappers, Lua_funcs builds that list
 * once, and Register hands it to the bridge under the library name, which has to happen before a
 * script can call into it. From then on a script call enters Guarded<F>, which runs F on the
 * calling VM's stack, and F pushes its results and returns how many there are. The raising helpers
 * put a text on that same stack and end the call through lua_error, so nothing after them runs.
 * State that outlives a call sits in three places: the static entry list, the shared MD5 hasher,
 * and named tables in the registry of the VM concerned.
 */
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
    // F is a template argument and not a run-time value, so each library function gets a wrapper
    // of its own with the plain lua_CFunction signature. That is why the wrapper's address can
    // stand in the table below with no closure or upvalue to carry the target. The count F returns
    // is passed on unchanged, as Lua uses it to find the results on the stack.
    return LuaErrorTransport::Guarded<F>(L);
}

// The library in registration order. A function whose domain is not built yet stands commented out
// at its position; each domain enables its own lines.
std::vector<LuaInterface::LuaL_Reg> MakeEntries() {
    // The string is the name scripts call and the template argument is the host function behind
    // it, so renaming a method leaves scripts alone while changing a string breaks their calls.
    // The two differ in three entries: "AsyncLoad", "SyncLoad" and "UnloadCachedBundleRecursively"
    // lead to methods that carry a Lua prefix. The number after an entry is its zero-based
    // position, so 0 to 222 makes 223 entries; one inserted in the middle shifts the numbers after
    // it. A new function should go in through Guarded like the rest, or its host failures bypass
    // the conversion to script errors.
    return {
        {"GetCurCodeVersion", &Guarded<&GameLuaInterface::GetCurCodeVersion>},                                  // 0
        {"SimuCrash", &Guarded<&GameLuaInterface::SimuCrash>},                                                  // 1
        {"Equals", &Guarded<&GameLuaInterface::Equals>},                                                        // 2
        {"PauseTrigger", &Guarded<&GameLuaInterface::PauseTrigger>},                                            // 3
        {"SetDefaultSyncIO", &Guarded<&GameLuaInterface::SetDefaultSyncIO>},                                    // 4
        {"SetDefaultCreateImmidiate", &Guarded<&GameLuaInterface::SetDefaultCreateImmidiate>},                  // 5
        {"SetLoadTimeLimit", &Guarded<&GameLuaInterface::SetLoadTimeLimit>},                                    // 6
        {"SetCreateImmidiateThreshold", &Guarded<&GameLuaInterface::SetCreateImmidiateThreshold>},              // 7
        {"EnableCreateImmidiateThreshold", &Guarded<&GameLuaInterface::EnableCreateImmidiateThreshold>},        // 8
        {"SetResDelay", &Guarded<&GameLuaInterface::SetResDelay>},                                              // 9
        {"GetResDelay", &Guarded<&GameLuaInterface::GetResDelay>},                                              // 10
        {"AsyncLoad", &Guarded<&GameLuaInterface::LuaAsyncLoadResource>},                                       // 11
        {"SyncLoad", &Guarded<&GameLuaInterface::LuaSyncLoadResource>},                                         // 12
        {"UnloadCachedBundleRecursively", &Guarded<&GameLuaInterface::LuaUnloadCachedBundleRecursively>},       // 13
        {"PrintResourceCache", &Guarded<&GameLuaInterface::PrintResourceCache>},                                // 14
        {"ClearResourceCache", &Guarded<&GameLuaInterface::ClearResourceCache>},                                // 15
        {"SetFileLoaderLowPriority", &Guarded<&GameLuaInterface::SetFileLoaderLowPriority>},                    // 16
        {"AddMoveBehavior", &Guarded<&GameLuaInterface::AddMoveBehavior>},                                      // 17
        {"AddHPMoveBehavior", &Guarded<&GameLuaInterface::AddHPMoveBehavior>},                                  // 18
        {"ChangeHPMoveBehParam", &Guarded<&GameLuaInterface::ChangeHPMoveBehParam>},                            // 19
        {"AddTurnBehavior", &Guarded<&GameLuaInterface::AddTurnBehavior>},                                      // 20
        {"AddJumpBehavior", &Guarded<&GameLuaInterface::AddJumpBehavior>},                                      // 21
        {"ChangeJumpTargetPos", &Guarded<&GameLuaInterface::ChangeJumpTargetPos>},                              // 22
        {"AddChargeBehavior", &Guarded<&GameLuaInterface::AddChargeBehavior>},                                  // 23
        {"FindChargeBehavior", &Guarded<&GameLuaInterface::FindChargeBehavior>},                                // 24
        {"RemoveChargeBehavior", &Guarded<&GameLuaInterface::RemoveChargeBehavior>},                            // 25
        {"ChangeChargeTargetPos", &Guarded<&GameLuaInterface::ChangeChargeTargetPos>},                          // 26
        {"AddHPJoystickMoveBehavior", &Guarded<&GameLuaInterface::AddHPJoystickMoveBehavior>},                  // 27
        {"AddHPArcMoveBehavior", &Guarded<&GameLuaInterface::AddHPArcMoveBehavior>},                            // 28
        {"ChangeHPArcMoveSpeed", &Guarded<&GameLuaInterface::ChangeHPArcMoveSpeed>},                            // 29
        {"AddHPAutoMoveBehavior", &Guarded<&GameLuaInterface::AddHPAutoMoveBehavior>},                          // 30
        {"RemoveBehavior", &Guarded<&GameLuaInterface::RemoveBehavior>},                                        // 31
        {"AddECObjectComponent", &Guarded<&GameLuaInterface::AddECObjectComponent>},                            // 32
        {"SetLightprobes", &Guarded<&GameLuaInterface::SetLightprobes>},                                        // 33
        {"SetReflectionProbe", &Guarded<&GameLuaInterface::SetReflectionProbe>},                                // 34
        {"GetServerGMTTime", &Guarded<&GameLuaInterface::GetServerGMTTime>},                                    // 35
        {"GetServerTimeError", &Guarded<&GameLuaInterface::GetServerTimeError>},                                // 36
        {"GetServerTimeThisWeek", &Guarded<&GameLuaInterface::GetServerTimeThisWeek>},                          // 37
        {"GetTimeStampDateTime", &Guarded<&GameLuaInterface::GetTimeStampDateTime>},                            // 38
        {"GetMillisecondsFromEpoch", &Guarded<&GameLuaInterface::GetMillisecondsFromEpoch>},                    // 39
        {"GetTickCount", &Guarded<&GameLuaInterface::GetTickCount>},                                            // 40
        {"GetServerSendTime", &Guarded<&GameLuaInterface::GetServerSendTime>},                                  // 41
        {"GetServerDeltaTime", &Guarded<&GameLuaInterface::GetServerDeltaTime>},                                // 42
        {"SetTimeZoneBias", &Guarded<&GameLuaInterface::SetTimeZoneBias>},                                      // 43
        {"SystemLocalTime", &Guarded<&GameLuaInterface::SystemLocalTime>},                                      // 44
        {"OnPrtc_GameDataSend", &Guarded<&GameLuaInterface::OnPrtc_GameDataSend>},                              // 45
        {"AddSleepTimeoutController", &Guarded<&GameLuaInterface::AddSleepTimeoutController>},                  // 46
        {"SetSleepTimeoutController", &Guarded<&GameLuaInterface::SetSleepTimeoutController>},                  // 47
        {"RemoveSleepTimeoutController", &Guarded<&GameLuaInterface::RemoveSleepTimeoutController>},            // 48
        {"GetProtoStream", &Guarded<&GameLuaInterface::GetProtoStream>},                                        // 49
        {"SetMoveStampSn", &Guarded<&GameLuaInterface::SetMoveStampSn>},                                        // 50
        {"RestHostComponentInfo", &Guarded<&GameLuaInterface::RestHostComponentInfo>},                          // 51
        {"NotifyObjectPos", &Guarded<&GameLuaInterface::NotifyObjectPos>},                                      // 52
        {"AddTimer", &Guarded<&GameLuaInterface::AddTimer>},                                                    // 53
        {"DelayTimer", &Guarded<&GameLuaInterface::DelayTimer>},                                                // 54
        {"RemoveTimer", &Guarded<&GameLuaInterface::RemoveTimer>},                                              // 55
        {"ResetTimer", &Guarded<&GameLuaInterface::ResetTimer>},                                                // 56
        {"PrintTimer", &Guarded<&GameLuaInterface::PrintTimer>},                                                // 57
        {"AddGlobalTimer", &Guarded<&GameLuaInterface::AddGlobalTimer>},                                        // 58
        {"AddGlobalLateTimer", &Guarded<&GameLuaInterface::AddGlobalLateTimer>},                                // 59
        {"RemoveGlobalTimer", &Guarded<&GameLuaInterface::RemoveGlobalTimer>},                                  // 60
        {"ResetGlobalTimer", &Guarded<&GameLuaInterface::ResetGlobalTimer>},                                    // 61
        {"SetGlobalTimer", &Guarded<&GameLuaInterface::SetGlobalTimer>},                                        // 62
        {"GetAllTimerDebugInfo", &Guarded<&GameLuaInterface::GetAllTimerDebugInfo>},                            // 63
        {"GetResouceVersions", &Guarded<&GameLuaInterface::GetResouceVersions>},                                // 64
        {"PreloadHUDFont", &Guarded<&GameLuaInterface::PreloadHUDFont>},                                        // 65
        {"SetHudText", &Guarded<&GameLuaInterface::SetHudText>},                                                // 66
        {"ChangeTransObject", &Guarded<&GameLuaInterface::ChangeTransObject>},                                  // 67
        {"AddSkyBoxBehavior", &Guarded<&GameLuaInterface::AddSkyBoxBehavior>},                                  // 68
        {"SetSupportPlaneRaycastMask", &Guarded<&GameLuaInterface::SetSupportPlaneRaycastMask>},                // 69
        {"GetSupportPlaneRaycastMask", &Guarded<&GameLuaInterface::GetSupportPlaneRaycastMask>},                // 70
        {"RequestFx", &Guarded<&GameLuaInterface::RequestFx>},                                                  // 71
        {"RequestSound", &Guarded<&GameLuaInterface::RequestSound>},                                            // 72
        {"GetSoundMute", &Guarded<&GameLuaInterface::GetSoundMute>},                                            // 73
        {"LoadAudioMixer", &Guarded<&GameLuaInterface::LoadAudioMixer>},                                        // 74
        {"SetSoundMute", &Guarded<&GameLuaInterface::SetSoundMute>},                                            // 75
        {"SetSoundMaxCount", &Guarded<&GameLuaInterface::SetSoundMaxCount>},                                    // 76
        {"Distance", &Guarded<&GameLuaInterface::Distance>},                                                    // 77
        {"DistanceH", &Guarded<&GameLuaInterface::DistanceH>},                                                  // 78
        {"Lerp", &Guarded<&GameLuaInterface::Lerp>},                                                            // 79
        {"ShowFPS", &Guarded<&GameLuaInterface::ShowFPS>},                                                      // 80
        {"ShowStat", &Guarded<&GameLuaInterface::ShowStat>},                                                    // 81
        {"ShowMemAlloc", &Guarded<&GameLuaInterface::ShowMemAlloc>},                                            // 82
        {"ProtocolStatistic", &Guarded<&GameLuaInterface::ProtocolStatistic>},                                  // 83
        {"AddStatInfo", &Guarded<&GameLuaInterface::AddStatInfo>},                                              // 84
        {"GetTotalTimerCount", &Guarded<&GameLuaInterface::GetTotalTimerCount>},                                // 85
        {"GetAssetsPath", &Guarded<&GameLuaInterface::GetAssetsPath>},                                          // 86
        {"RemoveAllStatInfo", &Guarded<&GameLuaInterface::RemoveAllStatInfo>},                                  // 87
        {"StaticBatching", &Guarded<&GameLuaInterface::StaticBatching>},                                        // 88
        {"GenAlphaTexFromJPG", &Guarded<&GameLuaInterface::GenAlphaTexFromJPG>},                                // 89
        {"SetSkinRenderBones", &Guarded<&GameLuaInterface::SetSkinRenderBones>},                                // 90
        {"SetUseFeskGlobalNotify", &Guarded<&GameLuaInterface::SetUseFeskGlobalNotify>},                        // 91
        {"AddRegion", &Guarded<&GameLuaInterface::AddRegion>},                                                  // 92
        {"ClearRegions", &Guarded<&GameLuaInterface::ClearRegions>},                                            // 93
        {"GC", &Guarded<&GameLuaInterface::GC>},                                                                // 94
        {"GetMonoTotalMemory", &Guarded<&GameLuaInterface::GetMonoTotalMemory>},                                // 95
        {"AddCoolDownData", &Guarded<&GameLuaInterface::AddCoolDownData>},                                      // 96
        {"UpdateCoolDownData", &Guarded<&GameLuaInterface::UpdateCoolDownData>},                                // 97
        {"GetCoolDownData", &Guarded<&GameLuaInterface::GetCoolDownData>},                                      // 98
        {"AddCoolDownComponent", &Guarded<&GameLuaInterface::AddCoolDownComponent>},                            // 99
        {"AddTimeStampCountDownComponent", &Guarded<&GameLuaInterface::AddTimeStampCountDownComponent>},        // 100
        {"AddDieFlyEffect", &Guarded<&GameLuaInterface::AddDieFlyEffect>},                                      // 101
        {"SetProgress", &Guarded<&GameLuaInterface::SetProgress>},                                              // 102
        {"SetShakeDetectorParam", &Guarded<&GameLuaInterface::SetShakeDetectorParam>},                          // 103
        {"Utf8ToUnicode", &Guarded<&GameLuaInterface::Utf8ToUnicode>},                                          // 104
        {"UnicodeToUtf8", &Guarded<&GameLuaInterface::UnicodeToUtf8>},                                          // 105
        {"GetDestJumpPos", &Guarded<&GameLuaInterface::GetDestJumpPos>},                                        // 106
        {"GetPreciseSupportHeiByPos", &Guarded<&GameLuaInterface::GetPreciseSupportHeiByPos>},                  // 107
        {"GetDestPosHeightFromCurPos", &Guarded<&GameLuaInterface::GetDestPosHeightFromCurPos>},                // 108
        {"GetSupportPlaneHeight", &Guarded<&GameLuaInterface::GetSupportPlaneHeight>},                          // 109
        {"CheckArcPointAvailable", &Guarded<&GameLuaInterface::CheckArcPointAvailable>},                        // 110
        {"CheckLinePointAvailable", &Guarded<&GameLuaInterface::CheckLinePointAvailable>},                      // 111
        {"EnableHudText", &Guarded<&GameLuaInterface::EnableHudText>},                                          // 112
        {"EnableIOLog", &Guarded<&GameLuaInterface::EnableIOLog>},                                              // 113
        {"GetIOLog", &Guarded<&GameLuaInterface::GetIOLog>},                                                    // 114
        {"EnableResLog", &Guarded<&GameLuaInterface::EnableResLog>},                                            // 115
        {"DumpLoadedRes", &Guarded<&GameLuaInterface::DumpLoadedRes>},                                          // 116
        {"ClearLoadedRes", &Guarded<&GameLuaInterface::ClearLoadedRes>},                                        // 117
        {"DumpResDepends", &Guarded<&GameLuaInterface::DumpResDepends>},                                        // 118
        {"IsMiniPackRes", &Guarded<&GameLuaInterface::IsMiniPackRes>},                                          // 119
        {"IsMiniPackage", &Guarded<&GameLuaInterface::IsMiniPackage>},                                          // 120
        {"GetResBaseVersion", &Guarded<&GameLuaInterface::GetResBaseVersion>},                                  // 121
        {"GetExtraPackageList", &Guarded<&GameLuaInterface::GetExtraPackageList>},                              // 122
        {"GetUpdateAddress", &Guarded<&GameLuaInterface::GetUpdateAddress>},                                    // 123
        {"EnableLuaLog", &Guarded<&GameLuaInterface::EnableLuaLog>},                                            // 124
        {"SetWriteLogLevel", &Guarded<&GameLuaInterface::SetWriteLogLevel>},                                    // 125
        {"GetResLog", &Guarded<&GameLuaInterface::GetResLog>},                                                  // 126
        {"GetAnnouncementDownloadURL", &Guarded<&GameLuaInterface::GetAnnouncementDownloadURL>},                // 127
        {"ToggleUIDebug", &Guarded<&GameLuaInterface::ToggleUIDebug>},                                          // 128
        {"FindResCache", &Guarded<&GameLuaInterface::FindResCache>},                                            // 129
        {"AddResCache", &Guarded<&GameLuaInterface::AddResCache>},                                              // 130
        {"UpdateResCache", &Guarded<&GameLuaInterface::UpdateResCache>},                                        // 131
        {"RemoveAllResCache", &Guarded<&GameLuaInterface::RemoveAllResCache>},                                  // 132
        {"GetResCacheCount", &Guarded<&GameLuaInterface::GetResCacheCount>},                                    // 133
        {"CreateFencingMesh", &Guarded<&GameLuaInterface::CreateFencingMesh>},                                  // 134
        {"CreateDirectoryForFile", &Guarded<&GameLuaInterface::CreateDirectoryForFile>},                        // 135
        {"DeleteDirectory", &Guarded<&GameLuaInterface::DeleteDirectory>},                                      // 136
        {"IsRunningInEditor", &Guarded<&GameLuaInterface::IsRunningInEditor>},                                  // 137
        {"GetMaxFeskDepthRecursively", &Guarded<&GameLuaInterface::GetMaxFeskDepthRecursively>},                // 138
        {"AddFeskDepthRecursively", &Guarded<&GameLuaInterface::AddFeskDepthRecursively>},                      // 139
        {"NewGUID", &Guarded<&GameLuaInterface::NewGUID>},                                                      // 140
        {"GetProgramCurrentVersionInfo", &Guarded<&GameLuaInterface::GetProgramCurrentVersionInfo>},            // 141
        {"IsEvaluation", &Guarded<&GameLuaInterface::IsEvaluation>},                                            // 142
        {"SetEvaluation", &Guarded<&GameLuaInterface::SetEvaluation>},                                          // 143
        {"IsForceGuest", &Guarded<&GameLuaInterface::IsForceGuest>},                                            // 144
        {"ReleaseAll", &Guarded<&GameLuaInterface::ReleaseAll>},                                                // 145
        {"UnloadUnusedAssets", &Guarded<&GameLuaInterface::UnloadUnusedAssets>},                                // 146
        {"SetMaxResCacheCount", &Guarded<&GameLuaInterface::SetMaxResCacheCount>},                              // 147
        {"SetMaxResCacheTime", &Guarded<&GameLuaInterface::SetMaxResCacheTime>},                                // 148
        {"DisableBundleAfterAssetReleased", &Guarded<&GameLuaInterface::DisableBundleAfterAssetReleased>},      // 149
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
        {"getTextureAssetCacheCount", &Guarded<&GameLuaInterface::getTextureAssetCacheCount>},                  // 166
        {"downLoadUrl", &Guarded<&GameLuaInterface::downLoadUrl>},                                              // 167
        {"upLoadFile", &Guarded<&GameLuaInterface::upLoadFile>},                                                // 168
        {"httpPost", &Guarded<&GameLuaInterface::httpPost>},                                                    // 169
        {"httpPostForm", &Guarded<&GameLuaInterface::httpPostForm>},                                            // 170
        {"LoadTexture", &Guarded<&GameLuaInterface::LoadTexture>},                                              // 171
        {"RawGetPosition", &Guarded<&GameLuaInterface::RawGetPosition>},                                        // 172
        {"RawGetForward", &Guarded<&GameLuaInterface::RawGetForward>},                                          // 173
        {"PrintObjMapTypesInfo", &Guarded<&GameLuaInterface::PrintObjMapTypesInfo>},                            // 174
        {"PrintObjTraceInfo", &Guarded<&GameLuaInterface::PrintObjTraceInfo>},                                  // 175
        {"GetObjMapCount", &Guarded<&GameLuaInterface::GetObjMapCount>},                                        // 176
        {"UIReleaseInactive", &Guarded<&GameLuaInterface::UIReleaseInactive>},                                  // 177
        {"UnbindUserData", &Guarded<&GameLuaInterface::UnbindUserData>},                                        // 178
        {"GetUsedHeap", &Guarded<&GameLuaInterface::GetUsedHeap>},                                              // 179
        {"FontRequestCharactersInTexture", &Guarded<&GameLuaInterface::FontRequestCharactersInTexture>},        // 180
        {"CheckSkillGfx", &Guarded<&GameLuaInterface::CheckSkillGfx>},                                          // 181
        {"PlayFullScreenMovie", &Guarded<&GameLuaInterface::PlayFullScreenMovie>},                              // 182
        {"Kill", &Guarded<&GameLuaInterface::Kill>},                                                            // 183
        {"RecordProtocolBegin", &Guarded<&GameLuaInterface::RecordProtocolBegin>},                              // 184
        {"RecordProtocolEnd", &Guarded<&GameLuaInterface::RecordProtocolEnd>},                                  // 185
        {"RecordProtocolFlush", &Guarded<&GameLuaInterface::RecordProtocolFlush>},                              // 186
        {"RecordProtocol", &Guarded<&GameLuaInterface::RecordProtocol>},                                        // 187
        {"ReplayProtocolBegin", &Guarded<&GameLuaInterface::ReplayProtocolBegin>},                              // 188
        {"ReplayProtocolEnd", &Guarded<&GameLuaInterface::ReplayProtocolEnd>},                                  // 189
        {"OnReplayProtocolStart", &Guarded<&GameLuaInterface::OnReplayProtocolStart>},                          // 190
        {"ReadProtocol", &Guarded<&GameLuaInterface::ReadProtocol>},                                            // 191
        {"ReportProtocolRecord", &Guarded<&GameLuaInterface::ReportProtocolRecord>},                            // 192
        {"ScreenShot", &Guarded<&GameLuaInterface::ScreenShot>},                                                // 193
        {"LuaCutImage", &Guarded<&GameLuaInterface::LuaCutImage>},                                              // 194
        {"SaveTex2D", &Guarded<&GameLuaInterface::SaveTex2D>},                                                  // 195
        {"GetFileLastAccessTime", &Guarded<&GameLuaInterface::GetFileLastAccessTime>},                          // 196
        {"SetFileLastAccessTime", &Guarded<&GameLuaInterface::SetFileLastAccessTime>},                          // 197
        {"IsFileExist", &Guarded<&GameLuaInterface::IsFileExist>},                                              // 198
        {"GetServerList", &Guarded<&GameLuaInterface::GetServerList>},                                          // 199
        {"RequestDirInfo", &Guarded<&GameLuaInterface::RequestDirInfo>},                                        // 200
        {"HasGotDirInfo", &Guarded<&GameLuaInterface::HasGotDirInfo>},                                          // 201
        {"GetDirVersion", &Guarded<&GameLuaInterface::GetDirVersion>},                                          // 202
        {"IsNoResourceUpdate", &Guarded<&GameLuaInterface::IsNoResourceUpdate>},                                // 203
        {"GetLocalResourceVersion", &Guarded<&GameLuaInterface::GetLocalResourceVersion>},                      // 204
        {"ReadFileAllContent", &Guarded<&GameLuaInterface::ReadFileAllContent>},                                // 205
        {"GetFileInfoInRealPckFile", &Guarded<&GameLuaInterface::GetFileInfoInRealPckFile>},                    // 206
        {"DeleteFile", &Guarded<&GameLuaInterface::DeleteFile>},                                                // 207
        {"HasDebugPath", &Guarded<&GameLuaInterface::HasDebugPath>},                                            // 208
        {"SetTerrainPixelError", &Guarded<&GameLuaInterface::SetTerrainPixelError>},                            // 209
        {"IsiOSOfficial", &Guarded<&GameLuaInterface::IsiOSOfficial>},                                          // 210
        {"IsOfficialEvaluation", &Guarded<&GameLuaInterface::IsOfficialEvaluation>},                            // 211
        {"GetBatteryRatio", &Guarded<&GameLuaInterface::GetBatteryRatio>},                                      // 212
        {"EnableAndroidKeyBoard", &Guarded<&GameLuaInterface::EnableAndroidKeyBoard>},                          // 213
        {"CheckIsLinkBroken", &Guarded<&GameLuaInterface::CheckIsLinkBroken>},                                  // 214
        {"StopSwayle", &Guarded<&GameLuaInterface::StopSwayle>},                                                // 215
        {"IsCurrentServerExp", &Guarded<&GameLuaInterface::IsCurrentServerExp>},                                // 216
        {"SaveCurrentServerInfo", &Guarded<&GameLuaInterface::SaveCurrentServerInfo>},                          // 217
        {"OpenExtraPackage", &Guarded<&GameLuaInterface::OpenExtraPackage>},                                    // 218
        {"ClearExtraPackageLayer", &Guarded<&GameLuaInterface::ClearExtraPackageLayer>},                        // 219
        {"FennickSetUserId", &Guarded<&GameLuaInterface::FennickSetUserId>},                                    // 220
        {"FennickSetScene", &Guarded<&GameLuaInterface::FennickSetScene>},                                      // 221
        {"CancelWaitingFunc", &Guarded<&GameLuaInterface::CancelWaitingFunc>},                                  // 222
    };
}

}  // namespace

// Gives Register, and anyone else who wants to inspect the library, the same list object on each
// call. The result is a const reference, so a caller can walk the entries but can't add to them; a
// change to the library belongs in MakeEntries.
const std::vector<LuaInterface::LuaL_Reg>& GameLuaInterface::Lua_funcs() {
    // A function-local static is initialised when control first reaches it, so MakeEntries runs
    // once, on the first call, and later calls skip straight to the return. Building it here and
    // not at namespace scope also means that a call made during another file's static
    // initialisation still finds a complete list.
    static const std::vector<LuaInterface::LuaL_Reg> s_funcs = MakeEntries();
    // The reference stays valid after the return because the vector has static storage. With a
    // plain local vector it would dangle, and callers would read freed entries.
    return s_funcs;
}

// The entries hold plain function pointers and nothing tied to a VM, so the one cached list can
// serve whichever state is passed in. The functions become visible in that state alone; another VM
// needs its own call.
void GameLuaInterface::Register(lua_State* L) { LuaInterface::LuaL_Reg::LuaL_SetFuncs(L, kLibraryName, Lua_funcs()); }

// Lets scripts ask which host code they run on, so that they can adapt to it. It reads no
// arguments, and extra ones are ignored because the result is taken from the top of the stack.
int GameLuaInterface::GetCurCodeVersion(lua_State* L) {
    // The int32_t constant is converted to Lua's number type on the way; 23 is small enough to
    // arrive exactly, so a script can compare it with == and not only with < or >.
    LuaDLL::lua_pushnumber(L, CUR_CODE_VERSION);
    // The return value is the count of results and not the version itself. Lua takes that many
    // values from the top of the stack, so returning 0 here would hand the script nothing although
    // the number was pushed.
    return 1;
}

// The last two arguments as host values, compared by identity: true for one object handle twice or two nils.
int GameLuaInterface::Equals(lua_State* L) {
    // On entry the stack holds just the arguments, so top is their count and also the position of
    // the last one. With three arguments top is 3, and positions 2 and 3 are compared while the
    // first is ignored.
    const int32_t top = LuaDLL::lua_gettop(L);
    // Keeps positions that don't exist away from the bridge. With one argument, top - 1 is 0,
    // which is no valid stack position; with none, the two positions are -1 and 0, and Lua would
    // read -1 as relative to the top. Such a position counts as null, so a call without arguments
    // compares null with null and answers true.
    const auto value = [&](int32_t index) { return index >= 1 ? LuaInterface::Funcs::GetObj(L, index) : nullptr; };
    // The second to last argument. Both values are fetched before anything is pushed, since a push
    // would move the top, though positions counted from the bottom, as here, would still name the
    // same slots.
    const Ref<System::Object> a = value(top - 1);
    // The last argument, fetched by a separate conversion. If the bridge makes a fresh host object
    // for a kind of value each time it converts one, two equal values of that kind are two objects
    // here and compare as different.
    const Ref<System::Object> b = value(top);
    // Get() on both sides makes this a comparison of raw addresses, whatever equality the handle
    // or object type may define. Two separate objects with the same contents therefore give false.
    LuaDLL::lua_pushboolean(L, a.Get() == b.Get());
    // One result, the boolean. The arguments still lie below it on the stack, and Lua discards
    // them when the function returns.
    return 1;
}

// Leaves exactly one more value on the stack than it found, whether the table existed or was just
// made, and the caller has to pop it or account for it. From a height of n, the first use runs n+1
// (nil), n (popped), n+1 (table), n+2 (copy) and n+1 (stored); a later use stops at the first n+1.
void GameLuaInterface::CreateCacheTable(lua_State* L, const char* name) {
    // The registry is a table that C code shares within one VM and that ordinary scripts don't
    // see, so what is stored there survives between calls and is kept from the garbage collector.
    // A name with no entry yet pushes nil, which still takes up a slot.
    LuaDLL::lua_getfield(L, LuaInterface::LUA_REGISTRYINDEX, name);
    // Index -1 is the value just pushed. Whatever is not nil is handed back as it stands, without
    // a check that it is a table, so a name passed here must not be used in the registry for
    // anything else.
    if (!LuaDLL::lua_isnil(L, -1)) return;
    // Removes the nil before the new table goes on. Left in place, it would stay beneath the
    // result, and the stack would grow by two on the first use but by one on later uses.
    LuaDLL::lua_pop(L, 1);
    // The fresh table starts out empty and has no metatable, so it holds its contents strongly: an
    // object put in as a key or value stays alive until its entry is removed.
    LuaDLL::lua_newtable(L);
    // Makes a second reference to the same table, not a copy of its contents. lua_setfield takes
    // its value off the stack, so without this line the table would be stored but the caller would
    // be left with nothing on top.
    LuaDLL::lua_pushvalue(L, -1);
    // Consumes the upper reference and leaves the lower one for the caller. Both name one table,
    // so entries the caller writes are there on the next call with the same name and VM.
    LuaDLL::lua_setfield(L, LuaInterface::LUA_REGISTRYINDEX, name);
}

// Only builds the text and touches no Lua state; the caller passes the result to one of the
// raising helpers. The position is printed as given, so it should be the 1-based argument number
// that a script author would count.
std::string GameLuaInterface::ParamMessage(const std::string& fn, int32_t position, const std::string& type,
                                           const std::string& name) {
    // With "AddTimer", 2, "number" and "ttl" this gives "AddTimer: param 2 must be number(ttl)";
    // with an empty name the brackets go too and it ends at "number". The parentheses around the
    // conditional are needed, because + binds tighter than ?: and the text to its left would
    // otherwise become part of the condition.
    return fn + ": param " + std::to_string(position) + " must be " + type + (name.empty() ? "" : "(" + name + ")");
}

// Ends the running library function with the message as the error value and no stack listing, for
// faults where the text says enough by itself. It is declared noreturn, so a caller needs no
// return statement after it, and code placed there is never reached.
void GameLuaInterface::RaisePlain(lua_State* L, const std::string& message) {
    // lua_error has no message parameter and raises whatever is on top of the stack, so the text
    // has to be pushed right before it.
    LuaDLL::lua_pushstring(L, message);
    // Control leaves for the nearest protected call and doesn't come back here, which is what the
    // noreturn promise rests on: running off the end of such a function would be undefined
    // behaviour.
    LuaDLL::lua_error(L);
}

// Differs from RaisePlain by the traceback step between the push and the raise, which shows the
// script author the calls that led to the fault as well as what was wrong. Use it while the Lua
// call stack is still that of the faulty call, since the listing describes the stack at this
// moment.
void GameLuaInterface::RaiseWithTraceback(lua_State* L, const std::string& message) {
    // Goes on before the traceback is made. The traceback call below takes just the state and a
    // header, so the message isn't among its arguments and is present on the stack alone.
    LuaDLL::lua_pushstring(L, message);
    // Has to stand between the push and the raise, because lua_error uses what is on top when it
    // is called. After the raise the frames being listed would already be gone.
    LuaInterface::LuaStatic::traceback(L, kTracebackHeader);
    // Raises the value on top after the traceback step, so a push added between these two lines
    // would replace the error that the script sees.
    LuaDLL::lua_error(L);
}

// Pushes no message of its own, so whatever is to be said about the fault has to be in the header.
// A caller that omits the argument gets the standard heading, and one that passes its own text
// uses the header line to name the fault.
void GameLuaInterface::RaiseTracebackOnly(lua_State* L, const std::string& header) {
    // This is the sole step that provides the error value here, as nothing is pushed beforehand.
    // Arguments of the failing function may still lie on the stack below it.
    LuaInterface::LuaStatic::traceback(L, header);
    // Without the traceback call above, the top of the stack would be the function's last
    // argument, and that would be raised as the error in its place.
    LuaDLL::lua_error(L);
}

// Hands out one hasher for the whole process, so state left in it by one user is there for the
// next. Finish one digest before another is begun, and don't keep a half-fed hasher across a call
// that may hash something itself.
VASK::Common::Security::MD5Hash& GameLuaInterface::Md5() {
    // An empty m_md5 means that no digest has been asked for yet. The check and the assignment are
    // separate steps without a lock, which relies on the main-thread rule: two threads arriving
    // together could each make a hasher, and one would replace the other.
    if (!m_md5) m_md5 = MakeRef<VASK::Common::Security::MD5Hash>();
    // The line above has filled m_md5 by now, so the dereference has an object behind it. The
    // caller gets a reference and no share of ownership, so it holds good only as long as m_md5
    // keeps that same object.
    return *m_md5;
}

// Goes from stack slot to userdata, from userdata to host object, and from there to the byte
// buffer, and answers null at the first step that fails. No script error is raised, so the caller
// has to test the pointer and decide for itself whether a wrong argument is a fault; the null
// doesn't tell which step failed.
std::shared_ptr<std::vector<uint8_t>> GameLuaInterface::ByteArrayAt(lua_State* L, int32_t index) {
    // Turns away nil, numbers, strings, tables and an absent argument before their slot is treated
    // as an object handle. Full and light userdata both pass, so this alone doesn't prove that a
    // host object is behind the value.
    if (!LuaDLL::lua_isuserdata(L, index)) return nullptr;
    // Filled in by the lookup below. It has to live until the end of the function, because the
    // array pointer taken from it further down is a bare one that holds nothing by itself.
    Ref<System::Object> obj;
    // Unlike the lookup in Equals, which takes a stack position, this one takes the userdata
    // pointer and reports by its bool whether it found an object. A false result ends the search
    // here, so obj isn't used unless it was found.
    if (!LuaInterface::LuaStatic::GetObj(LuaDLL::lua_touserdata(L, index), obj)) return nullptr;
    // The handle may name any kind of host object, so the type is checked at run time; an object
    // that isn't a ByteArray gives null, which the next line handles.
    const auto* array = System::As<ByteArray>(obj.Get());
    // Copies the shared pointer and not the bytes. The buffer therefore outlives obj and this
    // call, and a write through the result changes the array that the script holds. A null result
    // and an empty buffer are different answers: an array whose buffer has zero bytes gives a
    // valid pointer to a vector of size 0, so test the pointer first and the size afterwards.
    return array != nullptr ? array->bytes : nullptr;
}
