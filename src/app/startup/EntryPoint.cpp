#include "app/startup/EntryPoint.h"
#include "app/startup/LocalVersion.h"

#include <filesystem>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "app/startup/AssetTaskQueueLink.h"
#include "app/startup/DownloadLink.h"
#include "app/startup/UpdateLink.h"
#include "app/startup/GameUtilHostLink.h"
#include "app/startup/LuaGameCoreLink.h"
#include "net/NetLog.h"
#include "app/services/BiLogUploader.h"
#include "app/services/DisableFennickChannel.h"
#include "app/startup/ECGameInst.h"
#include "content/CoolDownClock.h"
#include "app/startup/ECHostMoveLink.h"
#include "app/startup/ECInputServicesLink.h"
#include "app/startup/HudTextLink.h"
#include "app/startup/ECWorldServicesLink.h"
#include "app/startup/UICameraScriptLink.h"
#include "app/startup/EntryPointCache.h"
#include "app/startup/GameSplashImage.h"
#include "app/startup/GameStatGUI.h"
#include "app/tasks/MainThreadTask.h"
#include "app/startup/MemInfoCheckHelper.h"
#include "app/services/RegionRelatedConfig.h"
#include "app/device/StreamingAssetHelper.h"
#include "app/logging/BootstrapAccess.h"
#include "app/logging/ECDebug.h"
#include "app/logging/ECLogFile.h"
#include "bridge/VornicDebugHelper.h"
#include "app/services/ECGameUtility.h"
#include "android/AndroidJavaClass.h"
#include "android/CInterface.h"
#include "android/FennickAgent.h"
#include "android/VornicPlayer.h"
#include "assets/ResourceManager.h"
#include "bridge/ScriptFileRoots.h"
#include "update/ProgramUpdate.h"
#include "assets/AFileScriptSource.h"
#include "assets/AFileWrapper.h"
#include "assets/ANativeRuntime.h"
#include "assets/ResourceLoader.h"
#include "bindings/Lua_Register.h"
#include "bridge/LuaState.h"
#include "bridge/LuaLog.h"
#include "bridge/LuaStatic.h"
#include "system/IO/AtomicFile.h"
#include "system/NativeLibrary.h"
#include "bridge/wLua.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/app/SystemInfo.h"
#include "script_api/GameLuaInterface.h"
#include "ui/GUIMsgHandler.h"
#include "update/downloader/TransferLimits.h"

// A bundle template may name this component by type alone.
SYSTEM_TYPE_CREATABLE(EntryPoint);

using LuaInterface::LuaDLL;
using VornicEngine::Application;
using VornicEngine::Debug;

namespace {

const NativeEntry<void (*)()> s_clearLuaState{"exp_clear_luastate"};
const NativeEntry<void (*)(lua_State*)> s_setupLuaState{"exp_setup_luastate"};

// The VM lives for the whole process, also after a release-all destroyed the component.
std::unique_ptr<LuaInterface::LuaState> s_luaState;

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool IsRelativeSetting(const std::string& value) { return StartsWith(value, "./") || StartsWith(value, "../"); }

std::string JoinPath(const std::string& dir, const std::string& name) {
    return (std::filesystem::path(dir) / name).string();
}

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

}  // namespace

// What the log file, the debug hooks and the timers read from the bootstrap.
class EntryPointAccess final : public BootstrapAccess {
public:
    bool WriteLogFile() const override { return Self().WriteLogFile; }
    ECLogLevel WriteLogLevel() const override { return Self().WriteLogLevel; }
    int64_t LogFileLimitBytes() const override { return int64_t{Self().LogFileLimitMiB} << 20; }
    std::string AssetsPath() const override { return Self().AssetsPath; }
    std::string ChannelID() const override { return EntryPoint::GetChannelID(); }
    float CurTime() const override { return EntryPoint::CurTime; }
    float DeltaTime() const override { return EntryPoint::DeltaTime; }

private:
    // Installed only while the singleton exists.
    static const EntryPoint& Self() { return *EntryPoint::Instance(); }
};

namespace {
const EntryPointAccess s_access;
// The time manager the cool-down widgets read, installed while the bootstrap lives.
const CoolDownClock* s_coolDownClock = nullptr;
}  // namespace

EntryPoint::EntryPoint() = default;

EntryPoint::~EntryPoint() {
    if (m_instance == this) {
        m_instance = nullptr;
        if (BootstrapAccess::Current() == &s_access) BootstrapAccess::Install(nullptr);
        if (ECWorldServices::Installed() && &ECWorldServices::Current() == &ECWorldServicesLink::Instance())
            ECWorldServices::Install(nullptr);
        UICameraScriptLink::Uninstall();
        if (CoolDownClock::Current() == s_coolDownClock) CoolDownClock::Install(nullptr);
        if (ECHostMoveServices::Installed() && &ECHostMoveServices::Current() == &ECHostMoveLink::Instance())
            ECHostMoveServices::Install(nullptr);
        if (&ECInputServices::Current() == &ECInputServicesLink::Instance()) ECInputServices::Install(nullptr);
        if (ECHudTextWidgets::Current() == &HudTextLink::Instance()) ECHudTextWidgets::Install(nullptr);
    }
}

void EntryPoint::ApplySettings(const BootstrapSettings& s) {
    Downloader::TransferLimits::Set(s.TransferLimits());
    static_cast<BootstrapValues&>(*this) = s;
}

void EntryPoint::ResetStatics() {
    isPreloaded = false;
    CurTime = 0.0f;
    DeltaTime = 0.0f;
    ECWorldServices::TimesChanged();
    DebugString.reset();
    IsShowUIDebug = false;
    m_bReleaseAllFlag = false;
}

// ---- queries ----

std::string EntryPoint::GetFirstLanchedFlagPath() { return Application::persistentDataPath() + "/launched"; }

bool EntryPoint::IsFirstLaunched() {
    std::error_code ec;
    return !std::filesystem::exists(GetFirstLanchedFlagPath(), ec);
}

void EntryPoint::SetLaunchedFlag() {
    const std::string path = GetFirstLanchedFlagPath();
    std::error_code ec;
    std::filesystem::create_directories(Application::persistentDataPath(), ec);
    // An empty file through the atomic writer: a link planted at the flag's name is replaced, never
    // written through, and the flag lasts a crash.
    std::string error;
    if (!System::IO::AtomicFile::TryWrite(path, {}, error)) {
        throw System::IO::IOException("cannot create the launched flag '" + path + "': " + error);
    }
}

bool EntryPoint::IsEvaluation() const { return ForceEvaluation || ProgramUpdate::IsEvaluation(); }

bool EntryPoint::IsMiniPackage() {
    return LocalVersion::IsMiniPackage(StreamingAssetHelper::ReadFileText(JoinPath("config", "local_version.xml")));
}

bool EntryPoint::IsExtraPackageDownloaded() const {
    std::error_code ec;
    return std::filesystem::exists(AssetsPath + "/extra_package/finished", ec);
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

// The Android activity's "InitFinish" (the player's "currentActivity").
void NotifyActivityInitFinish() { StaticObject(VornicPlayer::ClassName, "currentActivity")->Call("InitFinish", {}); }

}  // namespace

// The distribution channel id from the maker's SDK interface ("action" "getChannelId" with an empty
// map on CInterface.currentCInterface).
std::string EntryPoint::GetChannelID() {
    const std::vector<std::pair<std::string, std::string>> noParameters;
    const JavaValue result =
        StaticObject(CInterface::ClassName, "currentCInterface")
            ->Call("action", {std::string("getChannelId"), ECGameUtility::dicToMap(&noParameters)});
    const auto* channel = std::get_if<std::string>(&result);
    if (channel == nullptr)
        throw AndroidJavaException("java.lang.ClassCastException: getChannelId did not return a text");
    return *channel;
}

void EntryPoint::SetupEntryPointConfig() {
    lua_State* L = LuaInterface::wLua::Open().L();
    const int32_t top = LuaDLL::lua_gettop(L);
    LuaDLL::lua_getglobal(L, "package");
    LuaDLL::lua_getfield(L, -1, "loaded");
    LuaDLL::lua_newtable(L);
    LuaDLL::lua_pushinteger(L, static_cast<int32_t>(LuaCheckingLevel));
    LuaDLL::lua_setfield(L, -2, "LuaCheckingLevel");
    LuaDLL::lua_pushboolean(L, SepFile);
    LuaDLL::lua_setfield(L, -2, "SepFile");
    LuaDLL::lua_pushstring(L, AssetsPath);
    LuaDLL::lua_setfield(L, -2, "AssetsPath");
    LuaDLL::lua_pushstring(L, BackupAssetsPath);
    LuaDLL::lua_setfield(L, -2, "BackupAssetsPath");
    LuaDLL::lua_pushstring(L, LuaPath);
    LuaDLL::lua_setfield(L, -2, "LuaPath");
    LuaDLL::lua_setfield(L, -2, "EntryPointConfig");
    LuaDLL::lua_settop(L, top);
}

// ---- paths and utilities ----

void EntryPoint::SetupPath() {
    Debug::LogFormat("# AssetsPath Init: {0}", AssetsPath);
    if (AssetsPath.empty()) {
        AssetsPath = Application::persistentDataPath();
    } else if (IsRelativeSetting(AssetsPath)) {
        AssetsPath = Application::dataPath() + "/" + AssetsPath;
    }
    Debug::Log("# temporaryCachePath: " + Application::temporaryCachePath());
    Debug::Log("# persistentDataPath: " + Application::persistentDataPath());
    Debug::Log("# dataPath: " + Application::dataPath());
    Debug::LogFormat("# AssetsPath: {0}", AssetsPath);
    // The scripts' file access reaches the game data beside the persistent and cache folders.
    LuaInterface::ScriptFileRoots::SetAssetsPath(AssetsPath);

    StreamingAssetHelper::SetDebugBaseDir(AssetsPath);
    AFileWrapper::SetPckDebugDir(JoinPath(AssetsPath, "pck"));
    // The bundle loader's separate-file cache and the resource-list dumps live under the assets
    // path while this component exists, under the persistent data path otherwise.
    AssetUtility::ResourceLoader::SetAssetsPathProvider([] {
        const EntryPoint* entry = EntryPoint::Instance();
        return entry != nullptr ? entry->AssetsPath : Application::persistentDataPath();
    });

    BackupAssetsPath = GetResBaseFullPath();
    Debug::LogFormat("# BackupAssetsPath: {0}", BackupAssetsPath);

    if (LuaPath.empty()) {
        LuaPath = AssetsPath;
    } else if (IsRelativeSetting(LuaPath)) {
        LuaPath = AssetsPath + "/" + LuaPath;
    }
    Debug::Log("# LuaPath:" + LuaPath);
}

void EntryPoint::InitUtilities() {
    ANativeRuntime::Init();
    MainThreadTask::Init();
    // The asset manager's task queues are the app framework's.
    AssetTaskQueueLink::Install();
    LuaGameCoreLink::Install();
    GameUtilHostLink::Install();
    // The panel handler's hover log follows the UI debug switch.
    GUIMsgHandler::uiDebugSwitch = &EntryPoint::IsUIDebugToggle;
    // The network library's lines that matter to the game go to the engine log (and so to the log file).
    VASK::NetLog::SetSink([](VASK::NetLog::Level level, std::string_view line) {
        switch (level) {
            case VASK::NetLog::Level::Info:
                Debug::Log(std::string(line));
                break;
            case VASK::NetLog::Level::Warning:
                Debug::LogWarning(std::string(line));
                break;
            case VASK::NetLog::Level::Error:
                Debug::LogError(std::string(line));
                break;
        }
    });
    // Secure web requests go through libcurl with peer and host verification on (its default and
    // the only mode the client uses): a certificate is accepted only when its chain leads to a
    // trusted root, it is within its validity period and its name matches the host.
}

// ---- wake ----

void EntryPoint::Awake() {
    mStatUI = gameObject()->AddComponent<GameStatGUI>();
    mStatUI->Setenabled(false);
    mSplashImage = gameObject()->AddComponent<GameSplashImage>();

    VornicDebugHelper::DebugBuildFlag = kDebugBuild;

    if (FromSettingsFile) {
        const std::string biLogUrl = BiLogUploader::CollectorAddress(BiLogUrl, RegionRelatedConfig::BiLogUrl);
        const std::string biLogBak = BiLogUploader::CollectorAddress(BiLogUrlBak, RegionRelatedConfig::BiLogUrlBak);
        BiLogUploader::Init(biLogUrl, biLogBak, BiLogUploader::GameId);
        Debug::LogWarning("BiLogUrl:" + biLogUrl);
        Debug::LogWarning("BiLogBak:" + biLogBak);
    } else {
        // Without the settings file nothing says where this installation reports to: the events wait
        // unsent rather than going to the built-in collectors off this machine.
        Debug::LogWarning(std::string("BiLogUrl: none (no ") + BootstrapSettings::kSettingsFile + ")");
    }
    BiLogUploader::NotifyHostName(VornicEngine::SystemInfo::operatingSystem());
    BiLogUploader::NotifyModuleName(BiLogUploader::ModuleName);
    BiLogUploader::UploadLog(BiLogUploader::STR_GAME_START_AWAKE);

    MemInfoCheckHelper::CheckMemInfo("start");
    m_instance = this;
    BootstrapAccess::Install(&s_access);
    ECWorldServices::Install(&ECWorldServicesLink::Instance());
    UICameraScriptLink::Install();
    s_coolDownClock = &ECGameInst::Instance().TimeMgr;
    CoolDownClock::Install(s_coolDownClock);
    ECHostMoveServices::Install(&ECHostMoveLink::Instance());
    ECInputServices::Install(&ECInputServicesLink::Instance());
    ECHudTextWidgets::Install(&HudTextLink::Instance());

    NotifyActivityInitFinish();
    Debug::LogWarning("JavaInitFinish");

    VornicEngine::Object::DontDestroyOnLoad(gameObject());
    VornicEngine::Screen::SetResolution(VornicEngine::Screen::width(), VornicEngine::Screen::height(), true);

    SetupPath();
    BiLogUploader::UploadLog(BiLogUploader::STR_GAME_START_AWAKE_1);

    ECLogFile::Touch();
    ECDebug::init();
    InitUtilities();
    ANativeRuntime::exp_mainThreadTaskInit();
    // The expansion packs and the extra downloads write under the assets path resolved above and
    // hand their results to the main-thread task queue set up with the utilities.
    DownloadLink::Install(AssetsPath);
    UpdateLink::Install(this);

    const double now = EntryPointCache::Now();
    EntryPointCache::SetLastUpdateTime(now);
    EntryPointCache::SetLastResumeTime(now - 10.0);

    if (!DisableFennickChannel::Contains(GetChannelID())) {
        const std::string appId = RegionRelatedConfig::GetConfigStringValue(RegionRelatedConfig::FennickAppId);
        FennickAgent::ConfigDebugMode(false);
        FennickAgent::InitWithAppId(appId);
        Debug::LogWarning("FennickAppId:" + appId);
        FennickAgent::EnableExceptionHandler();
    }

    AssetUtility::ResourceManager::LoadMiniPackResPathSet(
        StreamingAssetHelper::ReadFileText(JoinPath("mini_pack", "mini_pack_res_list.json")));
    AssetUtility::ResourceManager::LoadMiniPackAdditionalResPathSet(
        StreamingAssetHelper::ReadFileText(JoinPath("mini_pack", "mini_pack_addtional_res_list.json")));

    InitScriptVM();

    MemInfoCheckHelper::CheckMemInfo("lua_func");
    Debug::Log("# After Init LuaState: " + std::to_string(VornicEngine::ClockService::RealtimeSinceStartup()));
    BiLogUploader::UploadLog(BiLogUploader::STR_GAME_START_AWAKE_2);

    StartCoroutine(InitGameCoroutine());
}

void EntryPoint::InitScriptVM() {
    s_clearLuaState();
    LuaInterface::wLua::L = nullptr;
    s_luaState.reset();
    // The VM's log lines (script print and warn among them) go to the engine log, filtered by the
    // bootstrap's log level.
    // A line the engine log could not take for want of memory reaches the bridge as the memory error
    // it is, so a script's print fails as its own allocations would.
    LuaInterface::LuaLog::SetSink([](LuaInterface::LuaLogKind kind, const std::string& text) {
        if (!Debug::LogMessage(static_cast<VornicEngine::LogType>(kind), text)) throw std::bad_alloc();
    });
    LuaInterface::LuaLog::SetLevelRule([](LuaInterface::LuaLogKind kind) {
        const EntryPoint* ep = EntryPoint::Instance();
        return ep == nullptr || ECLogLevelExtension::IsIncluded(ep->WriteLogLevel, static_cast<int32_t>(kind));
    });
    // The loader reads scripts through the pack files; the registration runs every class binding.
    AFileScriptSource::Install();
    LuaInterface::LuaState::SetRegisterFunction(&LuaGenerated::Lua_Register::Initialize);
    s_luaState = std::make_unique<LuaInterface::LuaState>();
    LuaInterface::wLua::L = s_luaState.get();
    lua_State* L = s_luaState->L();
    s_setupLuaState(L);
    LuaInterface::LuaStatic::MakeObjectReferenceTable(L);
    s_luaState->RegisterCSFuncs();
    GameLuaInterface::Register(L);
}
