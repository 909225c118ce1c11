#include "app/startup/BootLinks.h"

#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "android/AndroidJavaClass.h"
#include "android/CInterface.h"
#include "android/VornicPlayer.h"
#include "app/logging/ECDebug.h"
#include "app/device/ECGameUtility.h"
#include "app/logging/ECLogFile.h"
#include "app/logging/ECVornicHelper.h"
#include "app/startup/EntryPointParam.h"
#include "app/device/SleepTimeoutManager.h"
#include "assets/ResourceLoader.h"
#include "assets/ResourceManager.h"
#include "app/logging/VornicDebugHelper.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "update/GameUpdateManager.h"
#include "update/ProgramUpdate.h"
#include "update/ResourceUpdate.h"
#include "world/Input2.h"

void BootLinks::NotBuiltYet(const char* what) {
    static std::set<std::string> s_said;
    if (s_said.insert(what).second) VornicEngine::Debug::LogWarning(std::string(what) + " is not built yet");
}

bool BootLinks::DebugBuildFlag() { return VornicDebugHelper::DebugBuildFlag; }
void BootLinks::SetDebugBuildFlag(bool value) { VornicDebugHelper::DebugBuildFlag = value; }

void BootLinks::TouchLogFile() { ECLogFile::Touch(); }
void BootLinks::InitDebugHooks() { ECDebug::init(); }

VornicEngine::Routine BootLinks::UpdateRoutine() { return GameUpdateManager::Instance().UpdateRoutine(); }
void BootLinks::ResourceUpdateTick(float deltaTime) { ResourceUpdate::Tick(deltaTime); }
void BootLinks::ResourceUpdateOnEndUpdate() { ResourceUpdate::OnEndUpdate(); }
bool BootLinks::IsCurrentServerExp() { return ResourceUpdate::IsCurrentServerExp(); }
std::string BootLinks::GetAssetsPathExp() { return ResourceUpdate::GetAssetsPathExp(EntryPointParam::AssetsPath()); }
bool BootLinks::ProgramUpdateIsEvaluation() { return ProgramUpdate::IsEvaluation(); }

int32_t BootLinks::AddSleepController() { return SleepTimeoutManager::Instance().addController(); }
void BootLinks::SetSleepController(int32_t id, int32_t priority, int32_t sleepTimeout) {
    SleepTimeoutManager::Instance().setController(id, priority, sleepTimeout);
}
void BootLinks::RemoveSleepController(int32_t id) { SleepTimeoutManager::Instance().removeController(id); }

bool BootLinks::InputCtrlInit() {
    NotBuiltYet("the touch-input controller (ECInputCtrl)");
    return true;
}
bool BootLinks::InputCtrlTick(float /*deltaTime*/) { return true; }
bool BootLinks::MainCameraLateTick(float /*deltaTime*/) { return true; }

bool BootLinks::Input2Init() { return Input2::Init(); }
bool BootLinks::Input2Update() { return Input2::Update(); }
bool BootLinks::Input2Release() { return Input2::Release(); }
void BootLinks::ShakeDetectorInit() { NotBuiltYet("the shake detector"); }

VornicEngine::GameObject* BootLinks::FindChild(VornicEngine::GameObject* root, const std::string& name) {
    return ECVornicHelper::FindChild(root, name);
}

void BootLinks::LoadMiniPackResPathSet(const std::string& json) {
    AssetUtility::ResourceManager::LoadMiniPackResPathSet(json);
}
void BootLinks::LoadMiniPackAdditionalResPathSet(const std::string& json) {
    AssetUtility::ResourceManager::LoadMiniPackAdditionalResPathSet(json);
}
void BootLinks::AddDonotReleaseResPath(const std::string& path) {
    AssetUtility::ResourceManager::AddDonotReleaseResPath(path);
}
void BootLinks::UnloadAllResources() { AssetUtility::ResourceManager::UnloadAllResources(); }
void BootLinks::SetCreateImmidiateThreshold(int32_t bytes) {
    AssetUtility::ResourceLoader::SetCreateImmidiateThreshold(bytes);
}

namespace {

// A Java class's static field that holds an object; a missing object is the Java side's
// NullPointerException.
Ref<AndroidJavaObject> StaticObject(const std::string& className, std::string_view field) {
    const JavaValue value = AndroidJavaClass(className).GetStatic(field);
    const auto* object = std::get_if<Ref<AndroidJavaObject>>(&value);
    if (object == nullptr || !*object) {
        throw AndroidJavaException("java.lang.NullPointerException: " + className + "." + std::string(field));
    }
    return *object;
}

}  // namespace

std::string BootLinks::GetChannelID() {
    const std::vector<std::pair<std::string, std::string>> noParameters;
    const JavaValue result =
        StaticObject(CInterface::ClassName, "currentCInterface")
            ->Call("action", {std::string("getChannelId"), ECGameUtility::dicToMap(&noParameters)});
    const auto* channel = std::get_if<std::string>(&result);
    if (channel == nullptr)
        throw AndroidJavaException("java.lang.ClassCastException: getChannelId did not return a text");
    return *channel;
}

void BootLinks::InitCrashReporter(const std::string& appId) {
    FennickAgent::ConfigDebugMode(false);
    FennickAgent::InitWithAppId(appId);
}

void BootLinks::EnableCrashReporterHandler() { FennickAgent::EnableExceptionHandler(); }

int32_t BootLinks::RegisterCrashReporterLogHook(FennickAgent::LogHandler handler) {
    return FennickAgent::RegisterLogCallback(std::move(handler));
}

void BootLinks::UnregisterCrashReporterLogHook(int32_t id) { FennickAgent::UnregisterLogCallback(id); }

void BootLinks::NotifyActivityInitFinish() {
    StaticObject(VornicPlayer::ClassName, "currentActivity")->Call("InitFinish", {});
}
