#pragma once
// GameLuaInterface: the game script library, published once at start-up as the global table
// "GameUtil". Its functions are grouped by domain, one file each beside this frame:
//   GameLuaInterface.cpp          the registration of the 223 names, argument errors, cache tables,
//                                 GetCurCodeVersion and Equals
//   GameLuaInterfaceGameData.cpp  the game-data fast path (OnPrtc_GameDataSend, GetProtoStream)
//   GameLuaInterfaceCallbacks.cpp the adapters that turn a script function into a behaviour callback
//   GameLuaInterfaceResources.cpp loads with callbacks or at once, the hold-back, loader switches
//   GameLuaInterfaceCaches.cpp    the instance cache, unloading, resource and file logs
//   GameLuaInterfaceEffects.cpp   effect and sound pools, HUD texts, die-fly, cool-downs, progress
//   GameLuaInterfaceScene.cpp     widget depths, draw calls, tweens, sky box, bones, batching
//   GameLuaInterfaceMovement.cpp  the fifteen movement behaviour functions
//   GameLuaInterfaceGeometry.cpp  vectors, ground heights, jumps, walkability, fences, terrains
//   GameLuaInterfaceTimers.cpp    entity and global script timers
//   GameLuaInterfaceTime.cpp      server time, calendar fields and clocks
//   GameLuaInterfaceWorld.cpp     entity attach, grounding, regions, light and reflection probes,
//                                 screen-sleep requests, test hooks
// Argument checks and object handles go through GameLuaArgs; what the library needs of the app
// framework above it goes through GameUtilHost.
//
// Every library function reads its arguments by 1-based stack position, pushes its results and
// returns their count. A failure of host code inside one reaches the calling script as a script
// error carrying the failure's full text. Main thread only; nothing is locked.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/LuaDLL.h"
#include "bridge/LuaL_Reg.h"
#include "net/security/MD5Hash.h"
#include "system/IO/BinaryReader.h"
#include "system/IO/BinaryWriter.h"
#include "system/IO/FileStream.h"
#include "world/BehaviorCallbacks.h"

namespace VornicEngine {
class Texture2D;
class Transform;
enum class TextureFormat : int32_t;
}  // namespace VornicEngine

class GameLuaInterface {
public:
    static constexpr const char* kLibraryName = "GameUtil";
    // The version of the host code as the scripts see it.
    static constexpr int32_t CUR_CODE_VERSION = 23;

    // Builds the entries in registration order and adds them to the global "GameUtil" (made when
    // missing; an existing table keeps its other fields). Leaves the stack as it found it.
    static void Register(lua_State* L);
    // The registered entries, kept for the life of the process.
    static const std::vector<LuaInterface::LuaL_Reg>& Lua_funcs();

    // ---- the frame ----
    static int GetCurCodeVersion(lua_State* L);
    static int Equals(lua_State* L);

    // ---- game data ----
    static int OnPrtc_GameDataSend(lua_State* L);
    static int GetProtoStream(lua_State* L);

    // ---- timers (entity timers and the bootstrap's global lists) ----
    static int AddTimer(lua_State* L);
    static int DelayTimer(lua_State* L);
    static int RemoveTimer(lua_State* L);
    static int ResetTimer(lua_State* L);
    static int PrintTimer(lua_State* L);
    static int AddGlobalTimer(lua_State* L);
    static int AddGlobalLateTimer(lua_State* L);
    static int RemoveGlobalTimer(lua_State* L);
    static int ResetGlobalTimer(lua_State* L);
    static int SetGlobalTimer(lua_State* L);
    static int GetAllTimerDebugInfo(lua_State* L);

    // ---- time ----
    static int GetServerGMTTime(lua_State* L);
    static int GetServerTimeError(lua_State* L);
    static int GetServerTimeThisWeek(lua_State* L);
    static int GetTimeStampDateTime(lua_State* L);
    static int GetMillisecondsFromEpoch(lua_State* L);
    static int GetTickCount(lua_State* L);
    static int GetServerSendTime(lua_State* L);
    static int GetServerDeltaTime(lua_State* L);
    static int SetTimeZoneBias(lua_State* L);
    static int SystemLocalTime(lua_State* L);

    // ---- resource loading ----
    static int SetDefaultSyncIO(lua_State* L);
    static int SetDefaultCreateImmidiate(lua_State* L);
    static int SetLoadTimeLimit(lua_State* L);
    static int SetCreateImmidiateThreshold(lua_State* L);
    static int EnableCreateImmidiateThreshold(lua_State* L);
    static int SetResDelay(lua_State* L);
    static int GetResDelay(lua_State* L);
    // "AsyncLoad", "SyncLoad" and "UnloadCachedBundleRecursively".
    static int LuaAsyncLoadResource(lua_State* L);
    static int LuaSyncLoadResource(lua_State* L);
    static int LuaUnloadCachedBundleRecursively(lua_State* L);
    static int PrintResourceCache(lua_State* L);
    static int ClearResourceCache(lua_State* L);
    static int SetFileLoaderLowPriority(lua_State* L);
    static int GetResouceVersions(lua_State* L);
    // The uniform random numbers in [0, 1) of the hold-back (a seeded engine by default); tests
    // replace it. An empty source is ignored.
    using RandomSource = std::function<double()>;
    static void SetResDelayRandom(RandomSource source);

    // ---- resource caches, unloading and resource logs ----
    static int EnableIOLog(lua_State* L);
    static int GetIOLog(lua_State* L);
    static int EnableResLog(lua_State* L);
    static int DumpLoadedRes(lua_State* L);
    static int ClearLoadedRes(lua_State* L);
    static int DumpResDepends(lua_State* L);
    static int IsMiniPackRes(lua_State* L);
    static int GetResLog(lua_State* L);
    static int FindResCache(lua_State* L);
    static int AddResCache(lua_State* L);
    static int UpdateResCache(lua_State* L);
    static int RemoveAllResCache(lua_State* L);
    static int GetResCacheCount(lua_State* L);
    static int ReleaseAll(lua_State* L);
    static int UnloadUnusedAssets(lua_State* L);
    static int SetMaxResCacheCount(lua_State* L);
    static int SetMaxResCacheTime(lua_State* L);
    static int DisableBundleAfterAssetReleased(lua_State* L);
    static int getTextureAssetCacheCount(lua_State* L);

    // ---- effects, sound, HUD text and cool-downs ----
    static int PreloadHUDFont(lua_State* L);
    static int SetHudText(lua_State* L);
    static int RequestFx(lua_State* L);
    static int RequestSound(lua_State* L);
    static int GetSoundMute(lua_State* L);
    static int LoadAudioMixer(lua_State* L);
    static int SetSoundMute(lua_State* L);
    static int SetSoundMaxCount(lua_State* L);
    static int AddCoolDownData(lua_State* L);
    static int UpdateCoolDownData(lua_State* L);
    static int GetCoolDownData(lua_State* L);
    static int AddCoolDownComponent(lua_State* L);
    static int AddTimeStampCountDownComponent(lua_State* L);
    static int AddDieFlyEffect(lua_State* L);
    static int SetProgress(lua_State* L);
    static int EnableHudText(lua_State* L);

    // ---- UI and scene objects ----
    static int ChangeTransObject(lua_State* L);
    static int AddSkyBoxBehavior(lua_State* L);
    static int StaticBatching(lua_State* L);
    static int SetSkinRenderBones(lua_State* L);
    static int SetUseFeskGlobalNotify(lua_State* L);
    static int GetMaxFeskDepthRecursively(lua_State* L);
    static int AddFeskDepthRecursively(lua_State* L);
    static int UIReleaseInactive(lua_State* L);
    static int FontRequestCharactersInTexture(lua_State* L);
    static int StopSwayle(lua_State* L);

    // ---- movement behaviours ----
    static int AddMoveBehavior(lua_State* L);
    static int AddHPMoveBehavior(lua_State* L);
    static int ChangeHPMoveBehParam(lua_State* L);
    static int AddTurnBehavior(lua_State* L);
    static int AddJumpBehavior(lua_State* L);
    static int ChangeJumpTargetPos(lua_State* L);
    static int AddChargeBehavior(lua_State* L);
    static int FindChargeBehavior(lua_State* L);
    static int RemoveChargeBehavior(lua_State* L);
    static int ChangeChargeTargetPos(lua_State* L);
    static int AddHPJoystickMoveBehavior(lua_State* L);
    static int AddHPArcMoveBehavior(lua_State* L);
    static int ChangeHPArcMoveSpeed(lua_State* L);
    static int AddHPAutoMoveBehavior(lua_State* L);
    static int RemoveBehavior(lua_State* L);

    // ---- geometry and terrain ----
    static int SetSupportPlaneRaycastMask(lua_State* L);
    static int GetSupportPlaneRaycastMask(lua_State* L);
    static int Distance(lua_State* L);
    static int DistanceH(lua_State* L);
    static int Lerp(lua_State* L);
    static int GetDestJumpPos(lua_State* L);
    static int GetPreciseSupportHeiByPos(lua_State* L);
    static int GetDestPosHeightFromCurPos(lua_State* L);
    static int GetSupportPlaneHeight(lua_State* L);
    static int CheckArcPointAvailable(lua_State* L);
    static int CheckLinePointAvailable(lua_State* L);
    static int CreateFencingMesh(lua_State* L);
    static int RawGetPosition(lua_State* L);
    static int RawGetForward(lua_State* L);
    static int SetTerrainPixelError(lua_State* L);

    // ---- world, scene and device ----
    static int AddECObjectComponent(lua_State* L);
    static int NotifyObjectPos(lua_State* L);
    static int AddRegion(lua_State* L);
    static int ClearRegions(lua_State* L);
    static int SetLightprobes(lua_State* L);
    static int SetReflectionProbe(lua_State* L);
    static int AddSleepTimeoutController(lua_State* L);
    static int SetSleepTimeoutController(lua_State* L);
    static int RemoveSleepTimeoutController(lua_State* L);
    static int SimuCrash(lua_State* L);
    static int PauseTrigger(lua_State* L);

    // Bits of the "extra_flag" byte of a skill perform (command 86).
    enum PERFORM_FLAGS : uint8_t {
        PERFORM_FLAGS_TARGET_LIST = 1,
        PERFORM_FLAGS_MOVE = 2,
        PERFORM_FLAGS_DIR = 4,
        PERFORM_FLAGS_PERSIST_MOVE = 8,
        PERFORM_FLAGS_DISPLAYE = 16,
        PERFORM_FLAGS_TIME_CHANGED = 32,
        PERFORM_FLAGS_1ST_PERFORM = 64,
    };

    // Where a server time stamp (command 31) goes: the receive time (ms since the epoch), the server
    // time and the shutdown time stamp. The start-up points it at the game instance's time manager;
    // unset, the command is dropped.
    using ServerTimeStampHandler = std::function<void(double recvTime, int32_t time, int32_t shutdown_timestamp)>;
    static void SetServerTimeStampHandler(ServerTimeStampHandler handler);

    // ---- files, encodings, hashes and identifiers ----
    // Script paths for the local file system are resolved into the data roots first.
    static int GetAssetsPath(lua_State* L);
    static int IsFileExist(lua_State* L);
    static int ReadFileAllContent(lua_State* L);
    static int GetFileInfoInRealPckFile(lua_State* L);
    static int DeleteFile(lua_State* L);
    static int CreateDirectoryForFile(lua_State* L);
    static int DeleteDirectory(lua_State* L);
    static int SetFileLastAccessTime(lua_State* L);
    static int GetFileLastAccessTime(lua_State* L);
    static int HasDebugPath(lua_State* L);
    static int md5(lua_State* L);
    static int Base64Encode(lua_State* L);
    static int Base64Decode(lua_State* L);
    static int OctetsBase64Encode(lua_State* L);
    static int OctetsBase64Decode(lua_State* L);
    static int Utf8ToUnicode(lua_State* L);
    static int UnicodeToUtf8(lua_State* L);
    static int NewGUID(lua_State* L);
    static int GenRandomSeed(lua_State* L);

    // ---- debug, profiling and memory ----
    static int ShowFPS(lua_State* L);
    static int ShowStat(lua_State* L);
    static int ShowMemAlloc(lua_State* L);
    static int AddStatInfo(lua_State* L);
    static int RemoveAllStatInfo(lua_State* L);
    static int ToggleUIDebug(lua_State* L);
    static int EnableLuaLog(lua_State* L);
    static int SetWriteLogLevel(lua_State* L);
    static int GetTotalTimerCount(lua_State* L);
    static int GC(lua_State* L);
    static int GetMonoTotalMemory(lua_State* L);
    static int GetUsedHeap(lua_State* L);
    static int BeginSamp(lua_State* L);
    static int EndSamp(lua_State* L);
    static int LuaProfilerStart(lua_State* L);
    static int LuaProfilerStop(lua_State* L);
    static int GetObjMapCount(lua_State* L);
    static int PrintObjMapTypesInfo(lua_State* L);
    static int PrintObjTraceInfo(lua_State* L);
    static int UnbindUserData(lua_State* L);
    static int CheckSkillGfx(lua_State* L);
    // The census text of typecount.txt: "objcount: N", then "Type: {0}, count: {1}" per short type
    // name of the held objects, most frequent first, equal counts in ordinal name order.
    static std::string ObjMapTypesInfo();

    // ---- protocol record, replay and statistics ----
    static int RecordProtocolBegin(lua_State* L);
    static int RecordProtocolEnd(lua_State* L);
    static int RecordProtocolFlush(lua_State* L);
    static int RecordProtocol(lua_State* L);
    static int ReplayProtocolBegin(lua_State* L);
    static int ReplayProtocolEnd(lua_State* L);
    static int OnReplayProtocolStart(lua_State* L);
    static int ReadProtocol(lua_State* L);
    static int ReportProtocolRecord(lua_State* L);
    static int ProtocolStatistic(lua_State* L);
    static int CheckIsLinkBroken(lua_State* L);
    static int SetMoveStampSn(lua_State* L);
    static int RestHostComponentInfo(lua_State* L);
    // The text of protolog.txt for the bytes of a protocol file, lines ended by "\r\n". A file that
    // goes on after its end tag logs "wrong proto file"; one cut off inside an entry logs it too and
    // gives the lines before the cut.
    static std::optional<std::string> ProtocolReport(const std::vector<uint8_t>& file);

    // ---- versions, update, directory and platform calls ----
    static int SetShakeDetectorParam(lua_State* L);
    static int IsMiniPackage(lua_State* L);
    static int GetResBaseVersion(lua_State* L);
    static int GetExtraPackageList(lua_State* L);
    static int GetUpdateAddress(lua_State* L);
    static int GetAnnouncementDownloadURL(lua_State* L);
    static int IsRunningInEditor(lua_State* L);
    static int GetProgramCurrentVersionInfo(lua_State* L);
    static int IsEvaluation(lua_State* L);
    static int SetEvaluation(lua_State* L);
    static int IsForceGuest(lua_State* L);
    static int DestroyGameUpdateBackgroundDialog(lua_State* L);
    static int KWQCheckNeedUpdate(lua_State* L);
    static int KWQPopup(lua_State* L);
    static int GetDiskFreeSpace(lua_State* L);
    static int GetSpecialRegion(lua_State* L);
    static int PlayFullScreenMovie(lua_State* L);
    static int Kill(lua_State* L);
    static int GetServerList(lua_State* L);
    static int RequestDirInfo(lua_State* L);
    static int HasGotDirInfo(lua_State* L);
    static int GetDirVersion(lua_State* L);
    static int IsNoResourceUpdate(lua_State* L);
    static int GetLocalResourceVersion(lua_State* L);
    static int IsiOSOfficial(lua_State* L);
    static int IsOfficialEvaluation(lua_State* L);
    static int GetBatteryRatio(lua_State* L);
    static int EnableAndroidKeyBoard(lua_State* L);
    static int IsCurrentServerExp(lua_State* L);
    static int SaveCurrentServerInfo(lua_State* L);
    static int OpenExtraPackage(lua_State* L);
    static int ClearExtraPackageLayer(lua_State* L);
    static int FennickSetUserId(lua_State* L);
    static int FennickSetScene(lua_State* L);
    static int CancelWaitingFunc(lua_State* L);

    // ---- HTTP requests, downloads and uploads ----
    static int downLoadUrl(lua_State* L);
    static int upLoadFile(lua_State* L);
    static int httpPost(lua_State* L);
    static int httpPostForm(lua_State* L);
    static int LoadTexture(lua_State* L);

    // ---- screen capture, image files and texture scaling ----
    static int ScreenShot(lua_State* L);
    static int LuaCutImage(lua_State* L);
    static int SaveTex2D(lua_State* L);
    static int GenAlphaTexFromJPG(lua_State* L);
    static int gifConvertPng(lua_State* L);
    // The source scaled by 0 < s < 1 (sides rounded up; the source's format, mip maps when it has
    // more than one level), bilinear with the last column and row clamped; the source is destroyed.
    static Ref<VornicEngine::Texture2D> ScaleTextureBilinear(const Ref<VornicEngine::Texture2D>& source, float s);
    // The same to keep a side of `maxsize` within 0 < limit < maxsize: no side comes out over `limit`.
    static Ref<VornicEngine::Texture2D> ScaleTextureToLimit(const Ref<VornicEngine::Texture2D>& source, int32_t limit,
                                                            int32_t maxsize);
    // The scaling itself to the sides given, sampling at 1/s steps (s finite and above 0, else
    // System::ArgumentOutOfRangeException).
    static Ref<VornicEngine::Texture2D> Scaled(const Ref<VornicEngine::Texture2D>& source, float s, int32_t nw,
                                               int32_t nh);
    // The rows a scaled screenshot reads at a time: a band of 1280-pixel rows is 320 KiB where the
    // whole screen is 3.5 MiB.
    static constexpr int32_t kScreenBandRows = 64;
    // The screen rectangle scaled to the sides given: the texture Scaled makes of
    // Texture2D::FromScreen(x, y, width, height, format), byte for byte, with its failures (no frame
    // source, a rectangle off the screen). The screen is read a band of `bandRows` rows at a time
    // (VornicEngine::ScreenBands) and each band's rows scaled as they come, so the screen's whole
    // image is never held.
    static Ref<VornicEngine::Texture2D> ScaledScreen(int32_t x, int32_t y, int32_t width, int32_t height,
                                                     VornicEngine::TextureFormat format, float s, int32_t nw,
                                                     int32_t nh, int32_t bandRows = kScreenBandRows);

    // ---- callback adapters ----
    // Each takes a registry reference to the script function at `index` (it must be a function) and
    // calls it later on the VM that made it, only while that VM is still the process's one (otherwise
    // nothing is called). Errors inside the function are logged, never raised.
    // The finish callback runs at most once: Clear releases the reference without a call; Cancel and
    // Success release it and call the function with the state (0 or 1).
    static OnBehaviorFinsh SetBehaviorOnFinishCallback(lua_State* L, int32_t index);
    // Asked with the ended flag: ended releases the reference and answers false; otherwise the function
    // is called without arguments and its one result's truth is the answer (false without a VM).
    static OnBehaviorTick SetBehaviorOnTickCallback(lua_State* L, int32_t index);
    // Runs at most once: releases the reference and calls the function with the position as a 3-vector.
    static OnEntryDisappear SetEntryDisappearCallback(lua_State* L, int32_t index);

    // ---- helpers the domain functions share ----
    // Pushes the registry table of that name, made on first use and never cleared.
    static void CreateCacheTable(lua_State* L, const char* name);
    // The argument errors: "Fn: param {0} must be T(name)" with the position written in. Plain raises
    // the message alone, WithTraceback raises the traceback headed "Lua traceback:" above the message,
    // TracebackOnly (a handle naming no live object) raises that traceback alone. None returns.
    // A script path under the library's path rule (the bridge's ScriptFileRoots: a relative path under
    // the assets path, an absolute one inside a data root); with `file`, what stands there must be a
    // regular file or nothing. A refused one logs the warning "<fn>: <reason>" and gives nullopt.
    static std::optional<std::string> ConfinedPath(std::string_view fn, const std::string& path, bool file = false);
    // The bytes of the byte-array object at `index`; null for another value or an array without bytes.
    static std::shared_ptr<std::vector<uint8_t>> ByteArrayAt(lua_State* L, int32_t index);
    // The assets path joined with a file name of the library's own; with no assets path set, a
    // warning and nullopt (nothing is written at the file system's root).
    static std::optional<std::string> AssetsFile(std::string_view name);
    static std::string ParamMessage(const std::string& fn, int32_t position, const std::string& type,
                                    const std::string& name = {});
    [[noreturn]] static void RaisePlain(lua_State* L, const std::string& message);
    [[noreturn]] static void RaiseWithTraceback(lua_State* L, const std::string& message);
    // `header` heads the traceback: "Lua traceback:" unless a function names its fault there instead.
    [[noreturn]] static void RaiseTracebackOnly(lua_State* L, const std::string& header = kTracebackHeader);
    static constexpr const char* kTracebackHeader = "Lua traceback:";

    // ---- static state ----
    static inline bool m_bDefaultSyncIO = false;
    static inline bool m_bDefaultCreateImmediate = false;
    static inline float m_resDelay = 0;
    static inline bool m_resDelayOnCache = false;
    // The MD5 hasher of the scripts' digests: made on first use by Md5() and kept for the run.
    static inline Ref<VASK::Common::Security::MD5Hash> m_md5;
    static VASK::Common::Security::MD5Hash& Md5();
    static inline bool m_bProtoStaticEnable = false;
    // Per game-data command type: commands seen, and their summed handling time.
    static inline std::map<int32_t, int32_t> protocols;
    static inline std::map<int32_t, double> proto_times;
    // The protocol file while the scripts record or replay protocols (at most one of the two at a
    // time), with the writer over it while recording and the reader of it while replaying; all three
    // are none while idle.
    static inline Ref<System::IO::FileStream> proto_fs;
    static inline Ref<System::IO::BinaryWriter> proto_bw;
    static inline Ref<System::IO::BinaryReader> proto_br;
    // Scratch child transforms by name, and a scratch bone list.
    static inline std::map<std::string, VornicEngine::Transform*> s_child_transmap;
    static inline std::vector<VornicEngine::Transform*> s_bone_list;
};
