// The start routine (logo, first-launch movie, update background, update routine, settle frames)
// and the game initialisation over its frames, ending with the script global "StartGame".
#include <string>

#include "app/services/BiLogUploader.h"
#include "app/services/ECUtility.h"
#include "app/startup/ECGameInst.h"
#include "app/startup/GameServerChoice.h"
#include "app/startup/GameSplashImage.h"
#include "app/startup/EntryPoint.h"
#include "app/startup/MemInfoCheckHelper.h"
#include "app/startup/UIPanelLoader.h"
#include "app/services/ECGameSessionAppServices.h"
#include "app/startup/ECGameSessionLuaScripts.h"
#include "app/device/SleepTimeoutManager.h"
#include "app/logging/ECVornicHelper.h"
#include "assets/ResourceLoader.h"
#include "assets/ResourceManager.h"
#include "content/ContentStartupLog.h"
#include "content/effects/DieFlyEffect.h"
#include "update/GameUpdateManager.h"
#include "update/ResourceUpdate.h"
#include "bridge/LuaException.h"
#include "bridge/LuaState.h"
#include "bridge/ScriptLoader.h"
#include "bridge/wLua.h"
#include "engine/core/Clock.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/core/Time.h"
#include "net/game/ECGameSession.h"
#include "net/session/DirClient.h"
#include "ui/chat/ECChatEntry.h"
#include "ui/GUIRoot.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/chat/LuaChatItemUtility.h"
#include "ui/UIEvaluation.h"
#include "world/input/ShakeDetector.h"

using LuaInterface::LuaDLL;
using LuaInterface::wLua;
using VornicEngine::Debug;
using VornicEngine::Routine;
using VornicEngine::Time;

namespace {

constexpr const char* kLogoResource = "logo1";
constexpr const char* kStartMovie = "movie/start.mp4";
constexpr const char* kUpdateBackground = "ui/prefab/panel_updatebackground";
constexpr int32_t kUpdateSleepPriority = 20000;
constexpr int32_t kSleepNever = -1;
constexpr float kSleepControllerGrace = 30.0f;
constexpr int32_t kCreateImmediateThreshold = 102400;

std::string SecondsSinceStart() { return std::to_string(VornicEngine::ClockService::RealtimeSinceStartup()); }

}  // namespace

Routine EntryPoint::InitGameCoroutine() {
    // Logo.
    texLogo = VornicEngine::Resources::Load<VornicEngine::Texture2D>(kLogoResource);
    if (!texLogo) Debug::LogError("logo1.png");
    co_yield nullptr;

    BiLogUploader::UploadLog(BiLogUploader::STR_GAME_PLAY_TITLE_VIDEO);
    if (texLogo) {
        startTimeLogo = Time::time();
        while (Time::time() - startTimeLogo < totalTimeLogo) co_yield nullptr;
        texLogo = nullptr;
        startTimeLogo = -1.0f;
        if (mSplashImage != nullptr) mSplashImage->Setenabled(false);
    }

    // First-launch movie.
    BiLogUploader::UploadLog(BiLogUploader::STR_GAME_PLAY_TITLE_VIDEO_OVER);
    const bool firstLaunched = IsFirstLaunched();
    if (firstLaunched) PlayFullScreenMovie(kStartMovie, false);

    // Update background.
    BiLogUploader::UploadLog(BiLogUploader::STR_GAME_PLAY_CG);
    VornicEngine::GameObject* initTip = nullptr;
    // Each load is a copy of the template of its own; it serves as the template of the dialog, the
    // toolkit's child copy of it under the UI root, and goes again.
    using VornicEngine::Resources;
    if (auto background = Resources::Load<VornicEngine::GameObject>(kUpdateBackground)) {
        m_gameUpdatebackgroundDialog = FeskTools::AddChild(GUIRoot::GetUIRootObj(), background.Get());
        VornicEngine::Object::DestroyImmediate(background.Get());
    }
    if (m_gameUpdatebackgroundDialog) {
        initTip = ECVornicHelper::FindChild(m_gameUpdatebackgroundDialog.Get(), "InitTip");
        if (initTip != nullptr) initTip->SetActive(false);
    } else {
        Debug::LogErrorFormat("failed to load {0}", kUpdateBackground);
    }

    // Keep the screen awake during the update.
    const int32_t updateSleepId = SleepTimeoutManager::Instance().addController();
    SleepTimeoutManager::Instance().setController(updateSleepId, kUpdateSleepPriority, kSleepNever);
    co_yield nullptr;

    // "wifi" also when there is no network at all.
    const std::string networkType = VornicEngine::Application::internetReachability() ==
                                            VornicEngine::NetworkReachability::ReachableViaCarrierDataNetwork
                                        ? "cellular"
                                        : "wifi";
    BiLogUploader::UploadLog(BiLogUploader::STR_GAME_START_UPDATE_RESOURCE, networkType, "");

    co_await GameUpdateManager::Instance().UpdateRoutine();

    if (initTip != nullptr && VornicEngine::IsAlive(initTip)) initTip->SetActive(true);
    co_yield nullptr;
    co_yield nullptr;

    DelayRemoveSleepTimeoutController(updateSleepId);

    co_await InitGame();

    if (firstLaunched) SetLaunchedFlag();
}

Routine EntryPoint::InitGame() {
    // The login response carries the telemetry device id and the MAC address the application reads.
    // Both live as long as the session, which is never destroyed: the network thread may still hand
    // the session a message while the process exits, after function statics have been destroyed.
    static auto* const s_gameSessionServices = new ECGameSessionAppServices;
    static auto* const s_gameSessionScripts = new ECGameSessionLuaScripts;
    ECGameSession::Instance().SetServices(s_gameSessionServices);
    ECGameSession::Instance().SetScripts(s_gameSessionScripts);
    AssetUtility::ResourceLoader::SetCreateImmidiateThreshold(kCreateImmediateThreshold);
    Debug::Log("# After Update: " + SecondsSinceStart());
    UIEvaluation::SetEvaluationMode(IsEvaluation());
    BiLogUploader::UploadLog(BiLogUploader::STR_GAME_INIT);

    if (!ECGameInst::Instance().Init()) {
        Debug::LogError("Failed to initialize game");
        // The start cannot go on. The client ends with a status of its own and a line that says why,
        // rather than killing its own process, so whoever started it learns what is wrong.
        const std::string& pack = ECGameInst::Instance().FailedPack();
        const std::string status = std::to_string(kExitGameInitFailed);
        Debug::LogError(pack.empty() ? "the game cannot start; exit status " + status
                                     : "the game cannot start: the resource pack '" + pack +
                                           "' cannot be opened under '" + AssetsPath + "'; exit status " + status);
        VornicEngine::Application::Quit(kExitGameInitFailed);
        co_return;
    }
    ContentStartupLog::LoadAndLog();
    DieFlyEffect::SetTerrainHeight([](const VornicEngine::Vector3& p) { return ECUtility::GetTerrainHeight(p, 0.0f); });
    co_yield nullptr;

    BiLogUploader::UploadLog(BiLogUploader::STR_GAME_INIT_1);
    ECChatEntry::Init([](const std::string& path) { return AssetUtility::ResourceManager::LoadResource(path); });
    ShakeDetector::Init();
    LuaInterface::ScriptLoader::SetBaseDir(LuaPath);
    Debug::Log("# Before wLua.L.Preload: " + SecondsSinceStart());
    if (!wLua::Open().Preload()) co_return;
    co_yield nullptr;

    BiLogUploader::UploadLog(BiLogUploader::STR_GAME_INIT_2);
    SetupEntryPointConfig();
    lua_State* L = wLua::Open().L();
    LuaChatItemUtility::Register(L);
    const int32_t top = LuaDLL::lua_gettop(L);
    Debug::Log("# Lua Call preload " + SecondsSinceStart());
    if (LuaDLL::luaL_loadbuffer(L, std::string_view("return require [[preload]]"), "preload") != 0 ||
        LuaDLL::lua_pcall(L, 0, LuaDLL::LUA_MULTRET, 0) != 0) {
        // Raised as the application's script exception with the text the VM's panic handler would
        // give, so the VM's call depth stays consistent.
        const std::string message = LuaDLL::lua_tostring(L, -1).value_or(std::string());
        LuaDLL::lua_settop(L, top);
        throw LuaInterface::LuaException("unprotected error in call to Lua API (" + message + ")");
    }
    if (LuaDLL::lua_gettop(L) == top) LuaDLL::lua_pushnil(L);  // the chunk returned nothing

    // The preload function: in this frame, then once per frame until it returns true.
    for (;;) {
        // A VM closed between two frames is refused here, before its stack is touched.
        LuaInterface::LuaState& vm = wLua::Open();
        LuaDLL::lua_pushvalue(L, top + 1);
        if (!vm.PCall(0, 1)) {
            Debug::LogError(LuaDLL::lua_tostring(L, -1).value_or(std::string()));
            LuaDLL::lua_settop(L, top);
            co_return;
        }
        const bool ret = LuaDLL::lua_toboolean(L, -1);
        LuaDLL::lua_pop(L, 1);
        if (ret) {
            LuaDLL::lua_settop(L, top);
            co_yield nullptr;
            break;
        }
        co_yield nullptr;
    }

    // Frames have passed since the VM was looked up: one closed meanwhile is refused before its stack is touched.
    L = wLua::Open().L();
    BiLogUploader::UploadLog(BiLogUploader::STR_GAME_INIT_3);
    Debug::Log("# After preload: " + SecondsSinceStart());
    isPreloaded = true;

    // The game server the scripts log in to: from the directory server's list the update routine
    // fetched, the configuration's address when there is none.
    const GameServerChoice server = GameServerChoice::Choose(VASK::DirClient::GetInstance().GetServerList(), ServerIP,
                                                             ServerPort, ServerAddressSource);
    Debug::Log(server.logLine);
    LuaDLL::lua_getglobal(L, "SetUserName");
    LuaDLL::lua_pushstring(L, UserName);
    LuaDLL::lua_pushstring(L, Password);
    LuaDLL::lua_pushstring(L, server.ip);
    LuaDLL::lua_pushinteger(L, server.port);
    wLua::Open().Call(4);

    LuaDLL::lua_getglobal(L, "SetCreateConsole");
    LuaDLL::lua_pushboolean(L, CreateConsole);
    wLua::Open().Call(1);

    if (!CallListGlobal("GetGameDataSendFilter")) co_return;
    const int32_t filterCount = ListLength(L);
    auto& filters = ECGameSession::GameDataSendFilterList();
    for (int32_t i = 1; i <= filterCount; ++i) {
        LuaDLL::lua_rawgeti(L, -1, i);
        const int32_t k = LuaDLL::lua_tointeger(L, -1);
        filters[k] = k;
        LuaDLL::lua_pop(L, 1);
    }
    LuaDLL::lua_pop(L, 1);

    if (!CallListGlobal("GetDontReleaseResPath")) co_return;
    const int32_t pathCount = ListLength(L);
    for (int32_t i = 1; i <= pathCount; ++i) {
        LuaDLL::lua_rawgeti(L, -1, i);
        if (auto path = LuaDLL::lua_tostring(L, -1)) {
            AssetUtility::ResourceManager::AddDonotReleaseResPath(*path);
        } else {
            Debug::LogWarningFormat("GetDontReleaseResPath: element {0} is not a text", i);
        }
        LuaDLL::lua_pop(L, 1);
    }
    LuaDLL::lua_pop(L, 1);
    co_yield nullptr;

    L = wLua::Open().L();
    LuaDLL::lua_getglobal(L, "StartGame");
    wLua::Open().Call(0);
    // The panels the configuration names, with the message tables the scripts now provide.
    UIPanelLoader::LoadConfigured();
    m_bInited = true;
    MemInfoCheckHelper::CheckMemInfo("initGameCoroutine");
    BiLogUploader::UploadLog(BiLogUploader::STR_GAME_INIT_4);
}

bool EntryPoint::CallListGlobal(const char* name) {
    LuaInterface::LuaState& vm = wLua::Open();
    lua_State* L = vm.L();
    LuaDLL::lua_getglobal(L, name);
    if (vm.PCall(0, 1)) return true;
    LuaDLL::lua_pop(L, 1);
    return false;
}

int32_t EntryPoint::ListLength(lua_State* L) {
    // Only a table has elements to read; nil and every other value give none.
    return LuaDLL::lua_istable(L, -1) ? static_cast<int32_t>(LuaDLL::lua_objlen(L, -1)) : 0;
}

Routine EntryPoint::DelayCall(float waitTime, std::function<void()> action) {
    co_yield VornicEngine::WaitForSeconds{waitTime};
    if (action) action();
}

void EntryPoint::DelayRemoveSleepTimeoutController(int32_t updateSleepId) {
    StartCoroutine(DelayCall(kSleepControllerGrace,
                             [updateSleepId] { SleepTimeoutManager::Instance().removeController(updateSleepId); }));
}

bool EntryPoint::PlayFullScreenMovie(const std::string& path, bool /*cancelOnInput*/) {
    // The headless engine has no video playback: playback never starts.
    Debug::LogWarningFormat("failed to play movie: {0}", path);
    return false;
}

VornicEngine::GameObject* EntryPoint::GetUpdateBGDialog() const {
    return VornicEngine::IsAlive(m_gameUpdatebackgroundDialog) ? m_gameUpdatebackgroundDialog.Get() : nullptr;
}

void EntryPoint::DestroyGameUpdateBackgroundDialog() {
    ResourceUpdate::OnEndUpdate();
    if (VornicEngine::GameObject* dialog = GetUpdateBGDialog()) {
        dialog->SetActive(false);
        VornicEngine::Object::Destroy(dialog);
    }
    m_gameUpdatebackgroundDialog = nullptr;
}
