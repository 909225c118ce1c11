// The binding of VornicEngine.Application: paths, platform and language codes, level loading,
// frame-rate and background settings, authorizations, URLs, screenshots and the quit, all static.
#include "bindings/engine/EngineBindings.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/app/Process.h"
#include "engine/assets/WWW.h"
#include "system/Exception.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::Application;
using VornicEngine::RuntimePlatform;

// Application is no script object: only its static members are bound.
const System::Type& ApplicationType() {
    static const System::Type s_type("VornicEngine.Application", &System::Object::StaticType());
    return s_type;
}

// Fixed values: there is no web player here, so neither its flag nor its security nor its source.
bool IsWebPlayer() { return false; }
bool WebSecurityEnabled() { return false; }
std::string SrcValue() { return {}; }

// Only web addresses reach the device's browser; any other scheme (a file, an intent, a script) is refused.
void OpenURL(const std::string& url) {
    if (!VornicEngine::WWW::IsHttpUrl(url)) {
        throw System::ArgumentException("Application.OpenURL takes only http and https addresses, got \"" + url + "\"");
    }
    Application::OpenURL(url);
}

// On phones and the Windows player the process ends at once (the engine's quit does not finish
// there); the log's queued lines are written first. Hand-written: it calls more than one member.
int Quit(lua_State*) {
    const RuntimePlatform platform = Application::platform();
    if (platform == RuntimePlatform::IPhonePlayer || platform == RuntimePlatform::Android ||
        platform == RuntimePlatform::WindowsPlayer) {
        if (VornicEngine::Process::HasCurrentProcess()) {
            VornicEngine::Debug::DeliverQueuedMessages();
            VornicEngine::Process::Kill();
            return 0;
        }
        VornicEngine::Debug::LogWarning("--- GetCurrentProcess: NULL!");
    }
    Application::Quit();
    return 0;
}

constexpr LuaFunctionEntry kApplicationFunctions[] = {
    {"get_absoluteURL", &WrapStatic<&Application::absoluteURL>},
    {"get_backgroundLoadingPriority", &WrapStatic<&Application::backgroundLoadingPriority>},
    {"set_backgroundLoadingPriority", &WrapStatic<&Application::SetbackgroundLoadingPriority>},
    {"get_dataPath", &WrapStatic<&Application::dataPath>},
    {"get_internetReachability", &WrapStatic<&Application::internetReachability>},
    {"get_isEditor", &WrapStatic<&Application::isEditor>},
    {"get_isLoadingLevel", &WrapStatic<&Application::isLoadingLevel>},
    {"get_isPlaying", &WrapStatic<&Application::isPlaying>},
    {"get_isWebPlayer", &WrapStatic<&IsWebPlayer>},
    {"get_levelCount", &WrapStatic<&Application::levelCount>},
    {"get_loadedLevel", &WrapStatic<&Application::loadedLevel>},
    {"get_loadedLevelName", &WrapStatic<&Application::loadedLevelName>},
    {"get_persistentDataPath", &WrapStatic<&Application::persistentDataPath>},
    {"get_platform", &WrapStatic<&Application::platform>},
    {"get_runInBackground", &WrapStatic<&Application::runInBackground>},
    {"set_runInBackground", &WrapStatic<&Application::SetrunInBackground>},
    {"get_srcValue", &WrapStatic<&SrcValue>},
    {"get_streamedBytes", &WrapStatic<&Application::streamedBytes>},
    {"get_streamingAssetsPath", &WrapStatic<&Application::streamingAssetsPath>},
    {"get_systemLanguage", &WrapStatic<&Application::systemLanguage>},
    {"get_targetFrameRate", &WrapStatic<&Application::targetFrameRate>},
    {"set_targetFrameRate", &WrapStatic<&Application::SettargetFrameRate>},
    {"get_temporaryCachePath", &WrapStatic<&Application::temporaryCachePath>},
    {"get_vornicVersion", &WrapStatic<&Application::vornicVersion>},
    {"get_webSecurityEnabled", &WrapStatic<&WebSecurityEnabled>},
    {"CancelQuit", &WrapStatic<&Application::CancelQuit>},
    {"CanStreamedLevelBeLoaded", &WrapStatic<&Application::CanStreamedLevelBeLoaded>},
    {"CaptureScreenshot", &WrapStatic<&Application::CaptureScreenshot>},
    {"GetStreamProgressForLevel", &WrapStatic<&Application::GetStreamProgressForLevel>},
    {"HasUserAuthorization", &WrapStatic<&Application::HasUserAuthorization>},
    {"LoadLevel", &WrapStatic<&Application::LoadLevel>},
    {"LoadLevelAdditive", &WrapStatic<&Application::LoadLevelAdditive>},
    {"LoadLevelAdditiveAsync", &WrapStatic<&Application::LoadLevelAdditiveAsync>},
    {"LoadLevelAsync", &WrapStatic<&Application::LoadLevelAsync>},
    {"OpenURL", &WrapStatic<&OpenURL>},
    {"RequestUserAuthorization", &WrapStatic<&Application::RequestUserAuthorization>},
    {"Quit", &ShimCount<&Quit, 0>},
};

}  // namespace

const LuaClassBinding& LuaApplication::Binding() {
    static const LuaClassBinding s_binding{&ApplicationType, "VornicEngine.Application", kApplicationFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
