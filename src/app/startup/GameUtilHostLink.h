/*
 * Declares the one implementation of GameUtilHost that Install() registers. The methods fall into
 * groups by the subsystem that serves them: timers, time and cooldowns, screen sleep, height and
 * path queries, package and platform facts, and the statistics overlay. Because the class has no
 * data members, a new call needs only an override here and a forward in the source file, with its
 * state kept in the serving class.
 */
#pragma once
// GameUtilHostLink: serves the GameUtil library's start-up interface (GameUtilHost) with the
// bootstrap's global timer lists, the game instance's time manager, the screen-sleep arbiter and the
// crash test. The start-up calls Install() once before the scripts run.

#include "script_api/GameUtilHost.h"

// Each method overrides one of GameUtilHost, so a signature changed on one side only fails to
// compile. Methods that rely on the bootstrap component throw System::InvalidOperationException
// while it is not awake.
class GameUtilHostLink : public GameUtilHost {
public:
    // Registers one shared instance. It does not need the bootstrap to be awake; only some of the
    // later calls do.
    static void Install();

    // Adding, removing, resetting and setting a timer all need the awake bootstrap; the debug
    // listing does not.
    int32_t AddTimer(float ttl, bool bOnce, int32_t cb, int32_t cbparam, bool bLateUpdate) override;
    void RemoveTimer(int32_t id) override;
    void ResetTimer(int32_t id) override;
    void SetTimer(int32_t id, float fNextPlayTime) override;
    std::string GetAllTimerDebugInfo() const override;

    int32_t GetServerGMTTime() const override;
    int32_t GetTimeError() const override;
    int32_t GetServerTimeThisWeek(int32_t dayofweek, int32_t hour, int32_t minute,
                                  bool bToUniversalTime) const override;
    double GetMillisecondsFromEpoch() const override;
    double GetMillisecondsFromStart() const override;
    double ServerDeltaTime() const override;
    // Changes a value shared by the whole process, not one held per link.
    void SetServerDeltaTime(double value) override;
    void SetTimeZoneBias(int32_t biasInMinutes) override;
    void SetCoolDownData(int32_t index, float current, float maximum) override;
    // Returns false and leaves both outputs unchanged when the index has no cooldown item.
    bool GetCoolDownData(int32_t index, float& current, float& maximum) const override;

    int32_t AddSleepTimeoutController() override;
    void SetSleepTimeoutController(int32_t id, int32_t priority, int32_t sleepTimeoutType) override;
    void RemoveSleepTimeoutController(int32_t id) override;

    // The component on which the library starts its routines; throws when there is none.
    VornicEngine::MonoBehaviour& RoutineHost() override;
    void SetReleaseAllFlag() override;

    // The mask and the queries after it are all served by static functions of ECUtility.
    int32_t SupportPlaneRaycastMask() const override;
    void SetSupportPlaneRaycastMask(int32_t mask) override;
    float GetSupportPlaneHeight(const VornicEngine::Vector3& vPos, float fRadius) const override;
    float GetPreciseSupportHeiByPos(const VornicEngine::Vector3& curPos, float ext, float fAboveH1, float fAboveH2,
                                    float fAboveFinal) const override;
    float GetDestPosHeightFromCurPos(const VornicEngine::Vector3& vDestPos, const VornicEngine::Vector3& vCurPos,
                                     float fSplitDistH, float ext, float fAboveH1, float fAboveH2,
                                     float fAboveFinal) const override;
    // Returns the position and reports the height and the two times through the three trailing
    // references, which must refer to live variables.
    VornicEngine::Vector3 GetDestJumpPos(const VornicEngine::Vector3& vStart, const VornicEngine::Vector3& vSpeedH,
                                         float total_time, float upward_time, float up_height, float down_height,
                                         float fSplitTime, float& retUpHei, float& retUpTime,
                                         float& retTotalTime) const override;
    bool CheckLinePointAvailable(bool bRealReachable, const VornicEngine::Vector3& vStart,
                                 const VornicEngine::Vector3& vEnd, VornicEngine::Vector3& stoppoint) const override;
    bool CheckArcPointAvailable(bool bRealReachable, const VornicEngine::Vector3& vStart,
                                const VornicEngine::Vector3& vEnd, const VornicEngine::Vector3& vAxis) const override;

    void StaticBatching(VornicEngine::GameObject* go) override;

    void SimuCrash() override;

    void SetMoveStampSn(uint8_t sn) override;
    // Holds nothing when StreamingAssetHelper has no such folder to report, which is different
    // from an empty string.
    std::optional<std::string> StreamingDebugDir() const override;
    std::string ReadStreamingFileText(const std::string& relativePath) const override;
    // Throws System::NullReferenceException when the platform configuration has no "dir_server"
    // element.
    DirServer DirServerAddress() const override;
    std::string SpecialRegion() const override;
    bool IsEvaluation() const override;
    void SetForceEvaluation(bool force) override;
    bool IsForceGuest() const override;
    bool IsOfficialEvaluation() const override;
    bool IsiOSOfficial() const override;
    bool IsMiniPackage() const override;
    bool IsNoResourceUpdate() const override;
    void DestroyGameUpdateBackgroundDialog() override;
    void EnableAndroidKeyBoard(bool enable) override;
    void PlayFullScreenMovie(const std::string& path, bool cancelOnInput) override;
    // True unless the current channel is on the list of channels that go without it.
    bool CrashReporterInUse() const override;
    int32_t ExtraPackageLayerIndex() const override;
    int32_t BatteryRatio() const override;
    int64_t DiskFreeSpace(const std::string& path) const override;
    void FlushLog() override;
    Ref<VornicEngine::Texture2D> GenAlphaTexFromJPG(const std::vector<uint8_t>* jpg,
                                                    const std::vector<uint8_t>* alpha) override;

    // The overlay switches and its text lines act on the bootstrap, so they throw while it is not
    // awake; ToggleUIDebug and TotalTimerCount are static calls.
    void ShowFPS(bool bShow) override;
    void ShowStat(bool bShow) override;
    void ShowMemAlloc(bool bShow) override;
    void AddStatInfo(float x, float y, float width, float height, const std::string& text) override;
    void RemoveAllStatInfo() override;
    void ToggleUIDebug() override;
    void SetEnableLuaPrint(bool enable) override;
    // Accepts any number and limits it to the range 0 to 5.
    void SetWriteLogLevel(int32_t level) override;
    void SetLuaProfilerState(bool start) override;
    int32_t TotalTimerCount() const override;
};
