#pragma once
// BootLinks: the start-up's one seam to the neighbours that are built by other subsystems (the log
// file and debug hooks, the update routine, the sleep-timeout manager, the input wrapper and the
// touch-input controller, the asset manager's lists, the Android activity, the maker's SDK interface
// and the publisher's crash reporter). Each operation calls the neighbour where it exists; where it
// does not exist yet it says so in the log once and does nothing, never pretending that the work was
// done.
#include <cstdint>
#include <string>

#include "android/FennickAgent.h"
#include "engine/Routine.h"

namespace VornicEngine {
class GameObject;
}

class BootLinks {
public:
    // VornicDebugHelper.DebugBuildFlag.
    static bool DebugBuildFlag();
    static void SetDebugBuildFlag(bool value);

    // ECLogFile.Touch and ECDebug.init.
    static void TouchLogFile();
    static void InitDebugHooks();

    // The update routine of the updater (GameUpdateManager.Instance.UpdateRoutine) and the pieces
    // of the resource update the start-up and frame loop call.
    static VornicEngine::Routine UpdateRoutine();
    static void ResourceUpdateTick(float deltaTime);
    static void ResourceUpdateOnEndUpdate();
    static bool IsCurrentServerExp();
    static std::string GetAssetsPathExp();
    static bool ProgramUpdateIsEvaluation();

    // SleepTimeoutManager.Instance: addController, setController, removeController.
    static int32_t AddSleepController();
    static void SetSleepController(int32_t id, int32_t priority, int32_t sleepTimeout);
    static void RemoveSleepController(int32_t id);

    // ECInputCtrl (Init, Tick) and MainCamera.LateTick of the game instance.
    static bool InputCtrlInit();
    static bool InputCtrlTick(float deltaTime);
    static bool MainCameraLateTick(float deltaTime);

    // Input2 and the shake detector.
    static bool Input2Init();
    static bool Input2Update();
    static bool Input2Release();
    static void ShakeDetectorInit();

    // ECVornicHelper.FindChild: a descendant named `name`, depth first; null when there is none.
    static VornicEngine::GameObject* FindChild(VornicEngine::GameObject* root, const std::string& name);

    // AssetUtility.ResourceManager and ResourceLoader.
    static void LoadMiniPackResPathSet(const std::string& json);
    static void LoadMiniPackAdditionalResPathSet(const std::string& json);
    static void AddDonotReleaseResPath(const std::string& path);
    static void UnloadAllResources();
    static void SetCreateImmidiateThreshold(int32_t bytes);

    // The distribution channel id from the maker's SDK interface ("action" "getChannelId" with an
    // empty map on CInterface.currentCInterface).
    static std::string GetChannelID();
    // The publisher's crash reporter: debug mode off and initialised with the app id; then, as a
    // second step, its exception handler switched on.
    static void InitCrashReporter(const std::string& appId);
    static void EnableCrashReporterHandler();
    // The crash reporter's log hook: `handler` gets every engine log message; the id removes it.
    static int32_t RegisterCrashReporterLogHook(FennickAgent::LogHandler handler);
    static void UnregisterCrashReporterLogHook(int32_t id);
    // The Android activity's "InitFinish" (the player's "currentActivity").
    static void NotifyActivityInitFinish();

    // Says once, as a warning, that `what` is not built yet.
    static void NotBuiltYet(const char* what);
};
