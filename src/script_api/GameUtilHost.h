#pragma once
// GameUtilHost: what the GameUtil library uses of the start-up and app framework, which is built
// above it: the bootstrap's two global script-timer lists, its routines and release flag, the game
// instance's time manager, the screen-sleep arbiter, the world's geometry queries, static batching
// and the crash test. The start-up installs its implementation before the
// scripts run (GameUtilHostLink); tests install their own. Current() throws
// System::InvalidOperationException while none is installed, which reaches the calling script as a
// script error. Each block below is one app class; a domain that needs more of the app adds a block.
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/render/Texture2D.h"
#include "engine/math/Vector3.h"

namespace VornicEngine {
class GameObject;
class MonoBehaviour;
}  // namespace VornicEngine

class GameUtilHost {
public:
    virtual ~GameUtilHost() = default;

    // ---- the bootstrap's global script timers (EntryPoint) ----
    // Adds to the late-frame list when bLateUpdate, else to the frame list; returns the timer id.
    // A negative callback reference is refused with a host error ("AddTimer, cb is wrong").
    virtual int32_t AddTimer(float ttl, bool bOnce, int32_t cb, int32_t cbparam, bool bLateUpdate) = 0;
    // Each of these acts on both lists.
    virtual void RemoveTimer(int32_t id) = 0;
    virtual void ResetTimer(int32_t id) = 0;
    virtual void SetTimer(int32_t id, float fNextPlayTime) = 0;
    // The report of every timer list of a live scene object and of callbacks held more than once.
    virtual std::string GetAllTimerDebugInfo() const = 0;

    // ---- the game instance's time manager (ECGameInst's TimeMgr, ECTimeManager) ----
    // Server seconds: the time error plus the whole local seconds from the epoch.
    virtual int32_t GetServerGMTTime() const = 0;
    // Server minus local seconds; 0 until the first server time stamp.
    virtual int32_t GetTimeError() const = 0;
    // Seconds from the local epoch of the day (1 Monday .. 7 Sunday), hour and minute of the
    // current server week; converted from local to universal time when asked.
    virtual int32_t GetServerTimeThisWeek(int32_t dayofweek, int32_t hour, int32_t minute,
                                          bool bToUniversalTime) const = 0;
    // Milliseconds: from 1970-01-01 universal time, and from the time manager's start instant.
    virtual double GetMillisecondsFromEpoch() const = 0;
    virtual double GetMillisecondsFromStart() const = 0;
    // The time manager's last server-minus-local millisecond difference (its static ServerDeltaTime).
    virtual double ServerDeltaTime() const = 0;
    virtual void SetServerDeltaTime(double value) = 0;
    virtual void SetTimeZoneBias(int32_t biasInMinutes) = 0;
    // Seconds; the current time is clamped to 0..maximum.
    virtual void SetCoolDownData(int32_t index, float current, float maximum) = 0;
    // False, with both left as they are, when the index has no entry.
    virtual bool GetCoolDownData(int32_t index, float& current, float& maximum) const = 0;

    // ---- the screen-sleep arbiter (SleepTimeoutManager) ----
    virtual int32_t AddSleepTimeoutController() = 0;
    // Unknown ids are ignored.
    virtual void SetSleepTimeoutController(int32_t id, int32_t priority, int32_t sleepTimeoutType) = 0;
    virtual void RemoveSleepTimeoutController(int32_t id) = 0;

    // ---- the bootstrap component (EntryPoint) ----
    // The component that runs the library's routines over several frames (delayed load delivery,
    // unloading); throws while the bootstrap is not awake.
    virtual VornicEngine::MonoBehaviour& RoutineHost() = 0;
    // On the next frame the bootstrap destroys itself and unloads all resources.
    virtual void SetReleaseAllFlag() = 0;

    // ---- the world's geometry (ECUtility) ----
    virtual int32_t SupportPlaneRaycastMask() const = 0;
    virtual void SetSupportPlaneRaycastMask(int32_t mask) = 0;
    // The height of the support plane below vPos (0 below y 0 or without a hit).
    virtual float GetSupportPlaneHeight(const VornicEngine::Vector3& vPos, float fRadius) const = 0;
    virtual float GetPreciseSupportHeiByPos(const VornicEngine::Vector3& curPos, float ext, float fAboveH1,
                                            float fAboveH2, float fAboveFinal) const = 0;
    virtual float GetDestPosHeightFromCurPos(const VornicEngine::Vector3& vDestPos,
                                             const VornicEngine::Vector3& vCurPos, float fSplitDistH, float ext,
                                             float fAboveH1, float fAboveH2, float fAboveFinal) const = 0;
    // The landing point; the three references come back as the rise, the rising time and the time used.
    virtual VornicEngine::Vector3 GetDestJumpPos(const VornicEngine::Vector3& vStart,
                                                 const VornicEngine::Vector3& vSpeedH, float total_time,
                                                 float upward_time, float up_height, float down_height,
                                                 float fSplitTime, float& retUpHei, float& retUpTime,
                                                 float& retTotalTime) const = 0;
    // The stop point's x and z are written.
    virtual bool CheckLinePointAvailable(bool bRealReachable, const VornicEngine::Vector3& vStart,
                                         const VornicEngine::Vector3& vEnd, VornicEngine::Vector3& stoppoint) const = 0;
    virtual bool CheckArcPointAvailable(bool bRealReachable, const VornicEngine::Vector3& vStart,
                                        const VornicEngine::Vector3& vEnd,
                                        const VornicEngine::Vector3& vAxis) const = 0;

    // ---- scene helpers (ECVornicHelper) ----
    // Groups the mesh renderers below the object by material and combines each group.
    virtual void StaticBatching(VornicEngine::GameObject* go) = 0;

    // ---- the crash test (ECGameUtility) ----
    // Asks the native library to simulate a crash.
    virtual void SimuCrash() = 0;

    // The blocks below have bodies that fail with System::NotSupportedException naming the call (the
    // routines start on RoutineHost), so a host (a test's) may serve only the blocks it needs.

    // ---- the bootstrap's routines (EntryPoint) ----
    // Starts the routine on the routine host, running it to its first pause at once.
    virtual void StartRoutine(VornicEngine::Routine routine);

    // ---- the time manager's move stamp (ECTimeManager) ----
    // The sequence byte the host player's next move commands carry.
    virtual void SetMoveStampSn(uint8_t sn);

    // ---- streaming assets (StreamingAssetHelper) ----
    // The streaming-asset debug directory, when one is set.
    virtual std::optional<std::string> StreamingDebugDir() const;
    // A file's text from the debug directory when it is there, else from the installed assets.
    virtual std::string ReadStreamingFileText(const std::string& relativePath) const;

    // ---- the platform configuration (PlatformConfig) ----
    // The "dir_server" element's "address" and "port" attributes.
    struct DirServer {
        std::string address;
        int32_t port = 0;
    };
    virtual DirServer DirServerAddress() const;
    virtual std::string SpecialRegion() const;

    // ---- the bootstrap's modes and platform calls (EntryPoint, ECGameInst, Battery, ECPlatformInfo) ----
    virtual bool IsEvaluation() const;
    virtual void SetForceEvaluation(bool force);
    virtual bool IsForceGuest() const;
    virtual bool IsOfficialEvaluation() const;
    virtual bool IsiOSOfficial() const;
    virtual bool IsMiniPackage() const;
    virtual bool IsNoResourceUpdate() const;
    virtual void DestroyGameUpdateBackgroundDialog();
    virtual void EnableAndroidKeyBoard(bool enable);
    virtual void PlayFullScreenMovie(const std::string& path, bool cancelOnInput);
    // Whether the crash reporter is used: the distribution channel is none of those it is off for.
    virtual bool CrashReporterInUse() const;
    virtual int32_t ExtraPackageLayerIndex() const;
    virtual int32_t BatteryRatio() const;
    virtual int64_t DiskFreeSpace(const std::string& path) const;
    // Hands every log line still queued to the log file, before the process ends.
    virtual void FlushLog();

    // ---- images (ECVornicHelper) ----
    // A texture of the JPEG's pixels with the alpha bytes as their alpha; null when either is
    // missing or they do not fit.
    virtual Ref<VornicEngine::Texture2D> GenAlphaTexFromJPG(const std::vector<uint8_t>* jpg,
                                                            const std::vector<uint8_t>* alpha);

    // ---- the bootstrap's statistics overlay and switches (EntryPoint, ECTimerList) ----
    virtual void ShowFPS(bool bShow);
    virtual void ShowStat(bool bShow);
    virtual void ShowMemAlloc(bool bShow);
    virtual void AddStatInfo(float x, float y, float width, float height, const std::string& text);
    virtual void RemoveAllStatInfo();
    virtual void ToggleUIDebug();
    virtual void SetEnableLuaPrint(bool enable);
    // 0 to 5; other values are clamped into that range.
    virtual void SetWriteLogLevel(int32_t level);
    virtual void SetLuaProfilerState(bool start);
    // The number of script timers alive.
    virtual int32_t TotalTimerCount() const;

    static GameUtilHost& Current() {
        if (s_current == nullptr) ThrowNotInstalled();
        return *s_current;
    }
    static bool Installed() { return s_current != nullptr; }
    // Not owned; null removes it.
    static void Install(GameUtilHost* host) { s_current = host; }

private:
    [[noreturn]] static void ThrowNotInstalled();
    static inline GameUtilHost* s_current = nullptr;
};
