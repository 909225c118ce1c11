#include "script_api/GameLuaInterface.h"

#include "bridge/Funcs.h"
#include "bridge/LuaErrorTransport.h"
#include "bridge/LuaStatic.h"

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
        {"GetCurCodeVersion", &Guarded<&GameLuaInterface::GetCurCodeVersion>},                             // 0
        {"SimuCrash", &Guarded<&GameLuaInterface::SimuCrash>},                                             // 1
        {"Equals", &Guarded<&GameLuaInterface::Equals>},                                                   // 2
        {"PauseTrigger", &Guarded<&GameLuaInterface::PauseTrigger>},                                       // 3
        {"SetDefaultSyncIO", &Guarded<&GameLuaInterface::SetDefaultSyncIO>},                               // 4
        {"SetDefaultCreateImmidiate", &Guarded<&GameLuaInterface::SetDefaultCreateImmidiate>},             // 5
        {"SetLoadTimeLimit", &Guarded<&GameLuaInterface::SetLoadTimeLimit>},                               // 6
        {"SetCreateImmidiateThreshold", &Guarded<&GameLuaInterface::SetCreateImmidiateThreshold>},         // 7
        {"EnableCreateImmidiateThreshold", &Guarded<&GameLuaInterface::EnableCreateImmidiateThreshold>},   // 8
        {"SetResDelay", &Guarded<&GameLuaInterface::SetResDelay>},                                         // 9
        {"GetResDelay", &Guarded<&GameLuaInterface::GetResDelay>},                                         // 10
        {"AsyncLoad", &Guarded<&GameLuaInterface::LuaAsyncLoadResource>},                                  // 11
        {"SyncLoad", &Guarded<&GameLuaInterface::LuaSyncLoadResource>},                                    // 12
        {"UnloadCachedBundleRecursively", &Guarded<&GameLuaInterface::LuaUnloadCachedBundleRecursively>},  // 13
        {"PrintResourceCache", &Guarded<&GameLuaInterface::PrintResourceCache>},                           // 14
        {"ClearResourceCache", &Guarded<&GameLuaInterface::ClearResourceCache>},                           // 15
        {"SetFileLoaderLowPriority", &Guarded<&GameLuaInterface::SetFileLoaderLowPriority>},               // 16
        {"AddMoveBehavior", &Guarded<&GameLuaInterface::AddMoveBehavior>},                                 // 17
        {"AddHPMoveBehavior", &Guarded<&GameLuaInterface::AddHPMoveBehavior>},                             // 18
        {"ChangeHPMoveBehParam", &Guarded<&GameLuaInterface::ChangeHPMoveBehParam>},                       // 19
        {"AddTurnBehavior", &Guarded<&GameLuaInterface::AddTurnBehavior>},                                 // 20
        {"AddJumpBehavior", &Guarded<&GameLuaInterface::AddJumpBehavior>},                                 // 21
        {"ChangeJumpTargetPos", &Guarded<&GameLuaInterface::ChangeJumpTargetPos>},                         // 22
        {"AddChargeBehavior", &Guarded<&GameLuaInterface::AddChargeBehavior>},                             // 23
        {"FindChargeBehavior", &Guarded<&GameLuaInterface::FindChargeBehavior>},                           // 24
        {"RemoveChargeBehavior", &Guarded<&GameLuaInterface::RemoveChargeBehavior>},                       // 25
        {"ChangeChargeTargetPos", &Guarded<&GameLuaInterface::ChangeChargeTargetPos>},                     // 26
        {"AddHPJoystickMoveBehavior", &Guarded<&GameLuaInterface::AddHPJoystickMoveBehavior>},             // 27
        {"AddHPArcMoveBehavior", &Guarded<&GameLuaInterface::AddHPArcMoveBehavior>},                       // 28
        {"ChangeHPArcMoveSpeed", &Guarded<&GameLuaInterface::ChangeHPArcMoveSpeed>},                       // 29
        {"AddHPAutoMoveBehavior", &Guarded<&GameLuaInterface::AddHPAutoMoveBehavior>},                     // 30
        {"RemoveBehavior", &Guarded<&GameLuaInterface::RemoveBehavior>},                                   // 31
        {"AddECObjectComponent", &Guarded<&GameLuaInterface::AddECObjectComponent>},                       // 32
        {"SetLightprobes", &Guarded<&GameLuaInterface::SetLightprobes>},                                   // 33
        {"SetReflectionProbe", &Guarded<&GameLuaInterface::SetReflectionProbe>},                           // 34
        {"GetServerGMTTime", &Guarded<&GameLuaInterface::GetServerGMTTime>},                               // 35
        {"GetServerTimeError", &Guarded<&GameLuaInterface::GetServerTimeError>},                           // 36
        {"GetServerTimeThisWeek", &Guarded<&GameLuaInterface::GetServerTimeThisWeek>},                     // 37
        {"GetTimeStampDateTime", &Guarded<&GameLuaInterface::GetTimeStampDateTime>},                       // 38
        {"GetMillisecondsFromEpoch", &Guarded<&GameLuaInterface::GetMillisecondsFromEpoch>},               // 39
        {"GetTickCount", &Guarded<&GameLuaInterface::GetTickCount>},                                       // 40
        {"GetServerSendTime", &Guarded<&GameLuaInterface::GetServerSendTime>},                             // 41
        {"GetServerDeltaTime", &Guarded<&GameLuaInterface::GetServerDeltaTime>},                           // 42
        {"SetTimeZoneBias", &Guarded<&GameLuaInterface::SetTimeZoneBias>},                                 // 43
        {"SystemLocalTime", &Guarded<&GameLuaInterface::SystemLocalTime>},                                 // 44
        {"OnPrtc_GameDataSend", &Guarded<&GameLuaInterface::OnPrtc_GameDataSend>},                         // 45
        {"AddSleepTimeoutController", &Guarded<&GameLuaInterface::AddSleepTimeoutController>},             // 46
        {"SetSleepTimeoutController", &Guarded<&GameLuaInterface::SetSleepTimeoutController>},             // 47
        {"RemoveSleepTimeoutController", &Guarded<&GameLuaInterface::RemoveSleepTimeoutController>},       // 48
        {"GetProtoStream", &Guarded<&GameLuaInterface::GetProtoStream>},                                   // 49
        // {"SetMoveStampSn", &Guarded<&GameLuaInterface::SetMoveStampSn>},  // 50 protocol record and replay
        // {"RestHostComponentInfo", &Guarded<&GameLuaInterface::RestHostComponentInfo>},  // 51 protocol record and replay
        {"NotifyObjectPos", &Guarded<&GameLuaInterface::NotifyObjectPos>},            // 52
        {"AddTimer", &Guarded<&GameLuaInterface::AddTimer>},                          // 53
        {"DelayTimer", &Guarded<&GameLuaInterface::DelayTimer>},                      // 54
        {"RemoveTimer", &Guarded<&GameLuaInterface::RemoveTimer>},                    // 55
        {"ResetTimer", &Guarded<&GameLuaInterface::ResetTimer>},                      // 56
        {"PrintTimer", &Guarded<&GameLuaInterface::PrintTimer>},                      // 57
        {"AddGlobalTimer", &Guarded<&GameLuaInterface::AddGlobalTimer>},              // 58
        {"AddGlobalLateTimer", &Guarded<&GameLuaInterface::AddGlobalLateTimer>},      // 59
        {"RemoveGlobalTimer", &Guarded<&GameLuaInterface::RemoveGlobalTimer>},        // 60
        {"ResetGlobalTimer", &Guarded<&GameLuaInterface::ResetGlobalTimer>},          // 61
        {"SetGlobalTimer", &Guarded<&GameLuaInterface::SetGlobalTimer>},              // 62
        {"GetAllTimerDebugInfo", &Guarded<&GameLuaInterface::GetAllTimerDebugInfo>},  // 63
        {"GetResouceVersions", &Guarded<&GameLuaInterface::GetResouceVersions>},      // 64
        // {"PreloadHUDFont", &Guarded<&GameLuaInterface::PreloadHUDFont>},  // 65 effects and sound
        {"SetHudText", &Guarded<&GameLuaInterface::SetHudText>},                                  // 66
        {"ChangeTransObject", &Guarded<&GameLuaInterface::ChangeTransObject>},                    // 67
        {"AddSkyBoxBehavior", &Guarded<&GameLuaInterface::AddSkyBoxBehavior>},                    // 68
        {"SetSupportPlaneRaycastMask", &Guarded<&GameLuaInterface::SetSupportPlaneRaycastMask>},  // 69
        {"GetSupportPlaneRaycastMask", &Guarded<&GameLuaInterface::GetSupportPlaneRaycastMask>},  // 70
        {"RequestFx", &Guarded<&GameLuaInterface::RequestFx>},                                    // 71
        {"RequestSound", &Guarded<&GameLuaInterface::RequestSound>},                              // 72
        {"GetSoundMute", &Guarded<&GameLuaInterface::GetSoundMute>},                              // 73
        {"LoadAudioMixer", &Guarded<&GameLuaInterface::LoadAudioMixer>},                          // 74
        {"SetSoundMute", &Guarded<&GameLuaInterface::SetSoundMute>},                              // 75
        {"SetSoundMaxCount", &Guarded<&GameLuaInterface::SetSoundMaxCount>},                      // 76
        {"Distance", &Guarded<&GameLuaInterface::Distance>},                                      // 77
        {"DistanceH", &Guarded<&GameLuaInterface::DistanceH>},                                    // 78
        {"Lerp", &Guarded<&GameLuaInterface::Lerp>},                                              // 79
        // {"ShowFPS", &Guarded<&GameLuaInterface::ShowFPS>},  // 80 debug
        // {"ShowStat", &Guarded<&GameLuaInterface::ShowStat>},  // 81 debug
        // {"ShowMemAlloc", &Guarded<&GameLuaInterface::ShowMemAlloc>},  // 82 debug
        // {"ProtocolStatistic", &Guarded<&GameLuaInterface::ProtocolStatistic>},  // 83 protocol record and replay
        // {"AddStatInfo", &Guarded<&GameLuaInterface::AddStatInfo>},  // 84 debug
        // {"GetTotalTimerCount", &Guarded<&GameLuaInterface::GetTotalTimerCount>},  // 85 debug
        // {"GetAssetsPath", &Guarded<&GameLuaInterface::GetAssetsPath>},  // 86 files and encodings
        // {"RemoveAllStatInfo", &Guarded<&GameLuaInterface::RemoveAllStatInfo>},  // 87 debug
        {"StaticBatching", &Guarded<&GameLuaInterface::StaticBatching>},  // 88
        // {"GenAlphaTexFromJPG", &Guarded<&GameLuaInterface::GenAlphaTexFromJPG>},  // 89 images
        {"SetSkinRenderBones", &Guarded<&GameLuaInterface::SetSkinRenderBones>},  // 90
        // {"SetUseFeskGlobalNotify", &Guarded<&GameLuaInterface::SetUseFeskGlobalNotify>},  // 91 UI and scene objects
        {"AddRegion", &Guarded<&GameLuaInterface::AddRegion>},        // 92
        {"ClearRegions", &Guarded<&GameLuaInterface::ClearRegions>},  // 93
        // {"GC", &Guarded<&GameLuaInterface::GC>},  // 94 debug
        // {"GetMonoTotalMemory", &Guarded<&GameLuaInterface::GetMonoTotalMemory>},  // 95 debug
        {"AddCoolDownData", &Guarded<&GameLuaInterface::AddCoolDownData>},                                // 96
        {"UpdateCoolDownData", &Guarded<&GameLuaInterface::UpdateCoolDownData>},                          // 97
        {"GetCoolDownData", &Guarded<&GameLuaInterface::GetCoolDownData>},                                // 98
        {"AddCoolDownComponent", &Guarded<&GameLuaInterface::AddCoolDownComponent>},                      // 99
        {"AddTimeStampCountDownComponent", &Guarded<&GameLuaInterface::AddTimeStampCountDownComponent>},  // 100
        {"AddDieFlyEffect", &Guarded<&GameLuaInterface::AddDieFlyEffect>},                                // 101
        {"SetProgress", &Guarded<&GameLuaInterface::SetProgress>},                                        // 102
        // {"SetShakeDetectorParam", &Guarded<&GameLuaInterface::SetShakeDetectorParam>},  // 103 versions and platform
        // {"Utf8ToUnicode", &Guarded<&GameLuaInterface::Utf8ToUnicode>},  // 104 files and encodings
        // {"UnicodeToUtf8", &Guarded<&GameLuaInterface::UnicodeToUtf8>},  // 105 files and encodings
        {"GetDestJumpPos", &Guarded<&GameLuaInterface::GetDestJumpPos>},                          // 106
        {"GetPreciseSupportHeiByPos", &Guarded<&GameLuaInterface::GetPreciseSupportHeiByPos>},    // 107
        {"GetDestPosHeightFromCurPos", &Guarded<&GameLuaInterface::GetDestPosHeightFromCurPos>},  // 108
        {"GetSupportPlaneHeight", &Guarded<&GameLuaInterface::GetSupportPlaneHeight>},            // 109
        {"CheckArcPointAvailable", &Guarded<&GameLuaInterface::CheckArcPointAvailable>},          // 110
        {"CheckLinePointAvailable", &Guarded<&GameLuaInterface::CheckLinePointAvailable>},        // 111
        {"EnableHudText", &Guarded<&GameLuaInterface::EnableHudText>},                            // 112
        {"EnableIOLog", &Guarded<&GameLuaInterface::EnableIOLog>},                                // 113
        {"GetIOLog", &Guarded<&GameLuaInterface::GetIOLog>},                                      // 114
        {"EnableResLog", &Guarded<&GameLuaInterface::EnableResLog>},                              // 115
        {"DumpLoadedRes", &Guarded<&GameLuaInterface::DumpLoadedRes>},                            // 116
        {"ClearLoadedRes", &Guarded<&GameLuaInterface::ClearLoadedRes>},                          // 117
        {"DumpResDepends", &Guarded<&GameLuaInterface::DumpResDepends>},                          // 118
        {"IsMiniPackRes", &Guarded<&GameLuaInterface::IsMiniPackRes>},                            // 119
        // {"IsMiniPackage", &Guarded<&GameLuaInterface::IsMiniPackage>},  // 120 versions and platform
        // {"GetResBaseVersion", &Guarded<&GameLuaInterface::GetResBaseVersion>},  // 121 versions and platform
        // {"GetExtraPackageList", &Guarded<&GameLuaInterface::GetExtraPackageList>},  // 122 versions and platform
        // {"GetUpdateAddress", &Guarded<&GameLuaInterface::GetUpdateAddress>},  // 123 versions and platform
        // {"EnableLuaLog", &Guarded<&GameLuaInterface::EnableLuaLog>},  // 124 debug
        // {"SetWriteLogLevel", &Guarded<&GameLuaInterface::SetWriteLogLevel>},  // 125 debug
        {"GetResLog", &Guarded<&GameLuaInterface::GetResLog>},  // 126
        // {"GetAnnouncementDownloadURL", &Guarded<&GameLuaInterface::GetAnnouncementDownloadURL>},  // 127 versions and platform
        // {"ToggleUIDebug", &Guarded<&GameLuaInterface::ToggleUIDebug>},  // 128 debug
        {"FindResCache", &Guarded<&GameLuaInterface::FindResCache>},            // 129
        {"AddResCache", &Guarded<&GameLuaInterface::AddResCache>},              // 130
        {"UpdateResCache", &Guarded<&GameLuaInterface::UpdateResCache>},        // 131
        {"RemoveAllResCache", &Guarded<&GameLuaInterface::RemoveAllResCache>},  // 132
        {"GetResCacheCount", &Guarded<&GameLuaInterface::GetResCacheCount>},    // 133
        {"CreateFencingMesh", &Guarded<&GameLuaInterface::CreateFencingMesh>},  // 134
        // {"CreateDirectoryForFile", &Guarded<&GameLuaInterface::CreateDirectoryForFile>},  // 135 files and encodings
        // {"DeleteDirectory", &Guarded<&GameLuaInterface::DeleteDirectory>},  // 136 files and encodings
        // {"IsRunningInEditor", &Guarded<&GameLuaInterface::IsRunningInEditor>},  // 137 versions and platform
        {"GetMaxFeskDepthRecursively", &Guarded<&GameLuaInterface::GetMaxFeskDepthRecursively>},  // 138
        {"AddFeskDepthRecursively", &Guarded<&GameLuaInterface::AddFeskDepthRecursively>},        // 139
        // {"NewGUID", &Guarded<&GameLuaInterface::NewGUID>},  // 140 files and encodings
        // {"GetProgramCurrentVersionInfo", &Guarded<&GameLuaInterface::GetProgramCurrentVersionInfo>},  // 141 versions and platform
        // {"IsEvaluation", &Guarded<&GameLuaInterface::IsEvaluation>},  // 142 versions and platform
        // {"SetEvaluation", &Guarded<&GameLuaInterface::SetEvaluation>},  // 143 versions and platform
        // {"IsForceGuest", &Guarded<&GameLuaInterface::IsForceGuest>},  // 144 versions and platform
        {"ReleaseAll", &Guarded<&GameLuaInterface::ReleaseAll>},                                            // 145
        {"UnloadUnusedAssets", &Guarded<&GameLuaInterface::UnloadUnusedAssets>},                            // 146
        {"SetMaxResCacheCount", &Guarded<&GameLuaInterface::SetMaxResCacheCount>},                          // 147
        {"SetMaxResCacheTime", &Guarded<&GameLuaInterface::SetMaxResCacheTime>},                            // 148
        {"DisableBundleAfterAssetReleased", &Guarded<&GameLuaInterface::DisableBundleAfterAssetReleased>},  // 149
        // {"BeginSamp", &Guarded<&GameLuaInterface::BeginSamp>},  // 150 debug
        // {"EndSamp", &Guarded<&GameLuaInterface::EndSamp>},  // 151 debug
        // {"LuaProfilerStart", &Guarded<&GameLuaInterface::LuaProfilerStart>},  // 152 debug
        // {"LuaProfilerStop", &Guarded<&GameLuaInterface::LuaProfilerStop>},  // 153 debug
        // {"DestroyGameUpdateBackgroundDialog", &Guarded<&GameLuaInterface::DestroyGameUpdateBackgroundDialog>},  // 154 versions and platform
        // {"KWQCheckNeedUpdate", &Guarded<&GameLuaInterface::KWQCheckNeedUpdate>},  // 155 versions and platform
        // {"KWQPopup", &Guarded<&GameLuaInterface::KWQPopup>},  // 156 versions and platform
        // {"GenRandomSeed", &Guarded<&GameLuaInterface::GenRandomSeed>},  // 157 files and encodings
        // {"GetDiskFreeSpace", &Guarded<&GameLuaInterface::GetDiskFreeSpace>},  // 158 versions and platform
        // {"md5", &Guarded<&GameLuaInterface::md5>},  // 159 files and encodings
        // {"Base64Encode", &Guarded<&GameLuaInterface::Base64Encode>},  // 160 files and encodings
        // {"Base64Decode", &Guarded<&GameLuaInterface::Base64Decode>},  // 161 files and encodings
        // {"OctetsBase64Encode", &Guarded<&GameLuaInterface::OctetsBase64Encode>},  // 162 files and encodings
        // {"OctetsBase64Decode", &Guarded<&GameLuaInterface::OctetsBase64Decode>},  // 163 files and encodings
        // {"gifConvertPng", &Guarded<&GameLuaInterface::gifConvertPng>},  // 164 images
        // {"GetSpecialRegion", &Guarded<&GameLuaInterface::GetSpecialRegion>},  // 165 versions and platform
        {"getTextureAssetCacheCount", &Guarded<&GameLuaInterface::getTextureAssetCacheCount>},  // 166
        // {"downLoadUrl", &Guarded<&GameLuaInterface::downLoadUrl>},  // 167 HTTP
        // {"upLoadFile", &Guarded<&GameLuaInterface::upLoadFile>},  // 168 HTTP
        // {"httpPost", &Guarded<&GameLuaInterface::httpPost>},  // 169 HTTP
        // {"httpPostForm", &Guarded<&GameLuaInterface::httpPostForm>},  // 170 HTTP
        // {"LoadTexture", &Guarded<&GameLuaInterface::LoadTexture>},  // 171 HTTP
        {"RawGetPosition", &Guarded<&GameLuaInterface::RawGetPosition>},  // 172
        {"RawGetForward", &Guarded<&GameLuaInterface::RawGetForward>},    // 173
        // {"PrintObjMapTypesInfo", &Guarded<&GameLuaInterface::PrintObjMapTypesInfo>},  // 174 debug
        // {"PrintObjTraceInfo", &Guarded<&GameLuaInterface::PrintObjTraceInfo>},  // 175 debug
        // {"GetObjMapCount", &Guarded<&GameLuaInterface::GetObjMapCount>},  // 176 debug
        {"UIReleaseInactive", &Guarded<&GameLuaInterface::UIReleaseInactive>},  // 177
        // {"UnbindUserData", &Guarded<&GameLuaInterface::UnbindUserData>},  // 178 debug
        // {"GetUsedHeap", &Guarded<&GameLuaInterface::GetUsedHeap>},  // 179 debug
        // {"FontRequestCharactersInTexture", &Guarded<&GameLuaInterface::FontRequestCharactersInTexture>},  // 180 UI and scene objects
        // {"CheckSkillGfx", &Guarded<&GameLuaInterface::CheckSkillGfx>},  // 181 debug
        // {"PlayFullScreenMovie", &Guarded<&GameLuaInterface::PlayFullScreenMovie>},  // 182 versions and platform
        // {"Kill", &Guarded<&GameLuaInterface::Kill>},  // 183 versions and platform
        // {"RecordProtocolBegin", &Guarded<&GameLuaInterface::RecordProtocolBegin>},  // 184 protocol record and replay
        // {"RecordProtocolEnd", &Guarded<&GameLuaInterface::RecordProtocolEnd>},  // 185 protocol record and replay
        // {"RecordProtocolFlush", &Guarded<&GameLuaInterface::RecordProtocolFlush>},  // 186 protocol record and replay
        // {"RecordProtocol", &Guarded<&GameLuaInterface::RecordProtocol>},  // 187 protocol record and replay
        // {"ReplayProtocolBegin", &Guarded<&GameLuaInterface::ReplayProtocolBegin>},  // 188 protocol record and replay
        // {"ReplayProtocolEnd", &Guarded<&GameLuaInterface::ReplayProtocolEnd>},  // 189 protocol record and replay
        // {"OnReplayProtocolStart", &Guarded<&GameLuaInterface::OnReplayProtocolStart>},  // 190 protocol record and replay
        // {"ReadProtocol", &Guarded<&GameLuaInterface::ReadProtocol>},  // 191 protocol record and replay
        // {"ReportProtocolRecord", &Guarded<&GameLuaInterface::ReportProtocolRecord>},  // 192 protocol record and replay
        // {"ScreenShot", &Guarded<&GameLuaInterface::ScreenShot>},  // 193 images
        // {"LuaCutImage", &Guarded<&GameLuaInterface::LuaCutImage>},  // 194 images
        // {"SaveTex2D", &Guarded<&GameLuaInterface::SaveTex2D>},  // 195 images
        // {"GetFileLastAccessTime", &Guarded<&GameLuaInterface::GetFileLastAccessTime>},  // 196 files and encodings
        // {"SetFileLastAccessTime", &Guarded<&GameLuaInterface::SetFileLastAccessTime>},  // 197 files and encodings
        // {"IsFileExist", &Guarded<&GameLuaInterface::IsFileExist>},  // 198 files and encodings
        // {"GetServerList", &Guarded<&GameLuaInterface::GetServerList>},  // 199 versions and platform
        // {"RequestDirInfo", &Guarded<&GameLuaInterface::RequestDirInfo>},  // 200 versions and platform
        // {"HasGotDirInfo", &Guarded<&GameLuaInterface::HasGotDirInfo>},  // 201 versions and platform
        // {"GetDirVersion", &Guarded<&GameLuaInterface::GetDirVersion>},  // 202 versions and platform
        // {"IsNoResourceUpdate", &Guarded<&GameLuaInterface::IsNoResourceUpdate>},  // 203 versions and platform
        // {"GetLocalResourceVersion", &Guarded<&GameLuaInterface::GetLocalResourceVersion>},  // 204 versions and platform
        // {"ReadFileAllContent", &Guarded<&GameLuaInterface::ReadFileAllContent>},  // 205 files and encodings
        // {"GetFileInfoInRealPckFile", &Guarded<&GameLuaInterface::GetFileInfoInRealPckFile>},  // 206 files and encodings
        // {"DeleteFile", &Guarded<&GameLuaInterface::DeleteFile>},  // 207 files and encodings
        // {"HasDebugPath", &Guarded<&GameLuaInterface::HasDebugPath>},  // 208 files and encodings
        {"SetTerrainPixelError", &Guarded<&GameLuaInterface::SetTerrainPixelError>},  // 209
        // {"IsiOSOfficial", &Guarded<&GameLuaInterface::IsiOSOfficial>},  // 210 versions and platform
        // {"IsOfficialEvaluation", &Guarded<&GameLuaInterface::IsOfficialEvaluation>},  // 211 versions and platform
        // {"GetBatteryRatio", &Guarded<&GameLuaInterface::GetBatteryRatio>},  // 212 versions and platform
        // {"EnableAndroidKeyBoard", &Guarded<&GameLuaInterface::EnableAndroidKeyBoard>},  // 213 versions and platform
        // {"CheckIsLinkBroken", &Guarded<&GameLuaInterface::CheckIsLinkBroken>},  // 214 protocol record and replay
        {"StopSwayle", &Guarded<&GameLuaInterface::StopSwayle>},  // 215
        // {"IsCurrentServerExp", &Guarded<&GameLuaInterface::IsCurrentServerExp>},  // 216 versions and platform
        // {"SaveCurrentServerInfo", &Guarded<&GameLuaInterface::SaveCurrentServerInfo>},  // 217 versions and platform
        // {"OpenExtraPackage", &Guarded<&GameLuaInterface::OpenExtraPackage>},  // 218 versions and platform
        // {"ClearExtraPackageLayer", &Guarded<&GameLuaInterface::ClearExtraPackageLayer>},  // 219 versions and platform
        // {"FennickSetUserId", &Guarded<&GameLuaInterface::FennickSetUserId>},  // 220 versions and platform
        // {"FennickSetScene", &Guarded<&GameLuaInterface::FennickSetScene>},  // 221 versions and platform
        // {"CancelWaitingFunc", &Guarded<&GameLuaInterface::CancelWaitingFunc>},  // 222 versions and platform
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
