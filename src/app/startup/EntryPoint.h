#pragma once
// EntryPoint: the bootstrap component. One instance sits on a scene object of the first scene; the
// engine wakes it before any other part of the application, and it lives until the process ends.
// It owns the bootstrap settings, the resolved paths, the frame-time statics, the two global
// script-timer lists, the release-all flag, the debug overlays and the start routine.
//
//   EntryPoint.cpp       settings, paths, queries and the wake order
//   EntryPointStart.cpp  the start routine and the game initialisation over its frames
//   EntryPointFrame.cpp  the frame loop, late frame, pause, resume, release-all and quit
//   EntryPointTimers.cpp the two global script-timer lists
//   EntryPointGUI.cpp    the overlay switches and the overlay drawing passes
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/startup/BootstrapSettings.h"
#include "app/timers/ECTimerList.h"
#include "app/logging/ECLogLevel.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/math/Rect.h"
#include "engine/core/Routine.h"
#include "system/Object.h"
#include "system/Ref.h"

class GameStatGUI;
class GameSplashImage;
namespace VornicEngine {
class GameObject;
class Object;
}  // namespace VornicEngine
struct lua_State;

// The bootstrap settings are the component's own fields (BootstrapValues), set by ApplySettings.
class EntryPoint : public VornicEngine::MonoBehaviour, public BootstrapValues {
    SYSTEM_TYPE(EntryPoint, VornicEngine::MonoBehaviour, "EntryPoint")
    COMPONENT_COPY(EntryPoint)

public:
    // One extra line of the statistics overlay.
    struct Stat_Info {
        VornicEngine::Rect rc;
        std::string info;
    };

    EntryPoint();
    ~EntryPoint() override;

    // The values the first scene places on the component; call before the component wakes.
    void ApplySettings(const BootstrapSettings& settings);
    // The exit status of a start that ends because the game instance could not initialise (a resource
    // pack that cannot be opened).
    static constexpr int32_t kExitGameInitFailed = 3;

    static EntryPoint* Instance() { return m_instance; }
    bool IsInited() const { return m_bInited; }

    // ---- paths and queries ----
    static std::string GetResBaseRelativePath() { return "res_base"; }
    static std::string GetResBaseFullPath() { return "assets://" + GetResBaseRelativePath(); }
    static std::string GetFirstLanchedFlagPath();
    static bool IsFirstLaunched();
    static void SetLaunchedFlag();
    bool IsNoResourceUpdate() const { return NoResourceUpdate || SepFile; }
    bool IsEvaluation() const;
    bool IsForceGuest() const { return ForceGuest; }
    static bool IsMiniPackage();
    bool IsExtraPackageDownloaded() const;
    static std::string GetChannelID();
    void EnableAndroidKeyBoard(bool enable) { isEnabledAndroidKeyboard = enable; }
    void ParseCommandLine() {}
    void SetupEntryPointConfig();
    void SetupPath();
    static void InitUtilities();

    // ---- start routine (EntryPointStart.cpp) ----
    VornicEngine::Routine InitGameCoroutine();
    VornicEngine::Routine InitGame();
    static VornicEngine::Routine DelayCall(float waitTime, std::function<void()> action);
    void DelayRemoveSleepTimeoutController(int32_t updateSleepId);
    // False when the engine refused to play it (the warning is logged).
    static bool PlayFullScreenMovie(const std::string& path, bool cancelOnInput);
    VornicEngine::GameObject* GetUpdateBGDialog() const;
    void DestroyGameUpdateBackgroundDialog();

    // ---- timers, release-all, quit (EntryPointFrame.cpp) ----
    int32_t AddTimer(float ttl, bool bOnce, int32_t cb, int32_t cbparam, bool bLateUpdate);
    void RemoveTimer(int32_t id);
    void ResetTimer(int32_t id);
    void SetTimer(int32_t id, float fNextPlayTime);
    static void SetReleaseAllFlag() { m_bReleaseAllFlag = true; }
    static bool ReleaseAllFlag() { return m_bReleaseAllFlag; }
    void SetLuaProfilerState(bool start) { mLuaProfiler = start; }
    static void ExitGame();
    // How ExitGame ends the process on the players that kill their own process (null: the process
    // cannot be obtained). Tests install a recorder.
    using ProcessKiller = void (*)();
    static void SetProcessKiller(ProcessKiller killer) { s_processKiller = killer; }
    static void KillOwnProcess();

    // ---- overlays (EntryPointGUI.cpp) ----
    void ShowFPS(bool bShow);
    void ShowStat(bool bShow);
    void ShowMemAlloc(bool bShow);
    void AddStatInfo(const VornicEngine::Rect& rc, std::string info);
    void RemoveAllStatInfo() { m_StatInfoList.clear(); }
    static void ToggleUIDebug() { IsShowUIDebug = !IsShowUIDebug; }
    static bool IsUIDebugToggle() { return IsShowUIDebug; }
    void OnDebugTouch();
    void ShowStatGUI();
    void ShowSplashImage();
    void OnShowFPS();
    // Logo alpha and side margin of the splash pass, for a given logo time and screen aspect.
    float LogoAlpha(float t) const;
    static float LogoSideMargin(float aspect);

    // ---- statics ----
    // Back to the statics of a fresh process (tests run several starts in one process).
    static void ResetStatics();

    static inline bool isPreloaded = false;
    static inline float CurTime = 0.0f;
    static inline float DeltaTime = 0.0f;
    static inline std::optional<std::string> DebugString;
    static inline bool IsShowUIDebug = false;

    // ---- the resolved backup path and the keyboard switch (not read from the files) ----
    std::string BackupAssetsPath;
    bool isEnabledAndroidKeyboard = false;

    // ---- overlay state ----
    bool IsShowFPS = false;
    float lastFPSTime = 0.0f;
    int32_t curFrameCount = 0;
    std::string curFPS;
    Ref<VornicEngine::Object> texLogo;
    float totalTimeLogo = 2.0f;
    float transTimeLogo = 0.5f;
    float startTimeLogo = -1.0f;
    std::vector<Stat_Info> m_StatInfoList;
    bool IsShowStat = false;
    bool IsShowMemAlloc = false;
    // The original's own overlay components; a copy finds its own.
    VornicEngine::NotCopied<GameStatGUI*> mStatUI{nullptr};
    VornicEngine::NotCopied<GameSplashImage*> mSplashImage{nullptr};
    bool lastDebugTouch = false;

    // What the overlay passes drew last (the engine has no immediate-mode GUI on this machine).
    struct DrawnLabel {
        VornicEngine::Rect rc;
        std::string text;
        int32_t fontSize = 0;
    };
    const std::vector<DrawnLabel>& LastDrawnLabels() const { return m_drawn; }
    void ClearDrawnLabels() { m_drawn.clear(); }
    // Draws one label (recorded); a font size of 0 uses the shared skin's label size.
    void DrawLabel(const VornicEngine::Rect& rc, std::string text, int32_t fontSize);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnApplicationQuit() override;

private:
    void UpdateEntryPointCache();
    void ReleaseAll();
    void InitScriptVM();
    void TickTimers(bool late);
    // Calls a script list global under protection; false (popped) when it failed. Leaves the result on top.
    bool CallListGlobal(const char* name);
    // The number of elements of the list result on top (0 for anything but a table).
    static int32_t ListLength(lua_State* L);

    static inline EntryPoint* m_instance = nullptr;
    static inline bool m_bReleaseAllFlag = false;
    static inline ProcessKiller s_processKiller = &EntryPoint::KillOwnProcess;

    // What the original has started and drawn; a copy starts uninitialised, with no timers.
    VornicEngine::NotCopied<bool> m_bInited{false};
    bool mLuaProfiler = false;
    VornicEngine::NotCopied<ECTimerList> m_TimerList;
    VornicEngine::NotCopied<ECTimerList> m_LateTimerList;
    VornicEngine::NotCopied<Ref<VornicEngine::GameObject>> m_gameUpdatebackgroundDialog;
    VornicEngine::NotCopied<std::vector<DrawnLabel>> m_drawn;
    int32_t m_skinLabelFontSize = 0;
};
