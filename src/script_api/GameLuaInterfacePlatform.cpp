// Versions, update, directory and platform calls: the installed version files, the directory
// server's reply, the update servers, the extra-package layer, the build's mode flags and the
// device calls. Almost everything forwards to the bootstrap (through the start-up interface), the
// directory client, the updater or the pack system.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <pugixml.hpp>

#include "android/AndroidJavaClass.h"
#include "android/AndroidJavaObject.h"
#include "android/FennickAgent.h"
#include "android/VornicPlayer.h"
#include "assets/AFileWrapper.h"
#include "bridge/ScriptFileRoots.h"
#include "engine/core/Debug.h"
#include "engine/app/Process.h"
#include "net/session/DirClient.h"
#include "script_api/GameLuaInterface.h"
#include "script_api/GameUtilHost.h"
#include "system/IO/SafePath.h"
#include "ui/UIEvaluation.h"
#include "update/GameUpdateManager.h"
#include "update/ProgramUpdateKWQ.h"
#include "update/ResourceUpdate.h"
#include "update/patcher/Patcher.h"
#include "world/input/ShakeDetector.h"

namespace {

using LuaInterface::LuaDLL;
using VornicEngine::Debug;

// Both files are named by relative paths that go to the host's ReadStreamingFileText. VersionFile
// reads and parses them anew on each call, so a changed file shows in the next query.
constexpr const char* kLocalVersionFile = "config/local_version.xml";
constexpr const char* kResBaseVersionFile = "res_base/res_base_version.xml";

// A version file's document; an empty one (with a warning) when it cannot be read or parsed, so
// its values read as empty.
pugi::xml_document VersionFile(const char* path) {
    pugi::xml_document doc;
    try {
        const std::string text = GameUtilHost::Current().ReadStreamingFileText(path);
        // load_buffer parses its own copy of the bytes, so the document stays valid after text
        // goes out of scope at the end of the try block.
        if (!doc.load_buffer(text.data(), text.size())) Debug::LogWarning(std::string(path) + " is no XML document");
    } catch (const System::Exception& e) {
        // With no host installed the exception goes on to the caller, so a bootstrap that is not
        // there is not mistaken for a missing version file. With a host in place, a failed read
        // ends as a warning and a document without values.
        if (!GameUtilHost::Installed()) throw;
        Debug::LogWarning(std::string(path) + ": " + e.Message());
    }
    return doc;
}

// Pushes exactly one value in both cases, so callers can return 1 without looking. Nil lets a
// script tell a missing text from one that is present but empty.
void PushOptional(lua_State* L, const std::optional<std::string>& text) {
    if (text) {
        LuaDLL::lua_pushstring(L, *text);
    } else {
        LuaDLL::lua_pushnil(L);
    }
}

// Hands back the result count along with pushing the value, so a binding can end in a single
// return statement.
int PushBool(lua_State* L, bool value) {
    LuaDLL::lua_pushboolean(L, value);
    return 1;
}

}  // namespace

// Version, display name and description of the installed program; empty for what is missing.
int GameLuaInterface::GetProgramCurrentVersionInfo(lua_State* L) {
    // The nodes below are only handles into this document, so it has to stay a named local until
    // the last value is pushed. A missing root, child or attribute gives a null handle whose
    // as_string is empty; with no file at all the script still gets three results, all empty
    // strings.
    const pugi::xml_document doc = VersionFile(kLocalVersionFile);
    const pugi::xml_node root = doc.document_element();
    const pugi::xml_node description = root.child("description");
    LuaDLL::lua_pushstring(L, root.attribute("value").as_string());
    LuaDLL::lua_pushstring(L, description.attribute("name").as_string());
    LuaDLL::lua_pushstring(L, description.attribute("content").as_string());
    return 3;
}

// The base resources' version; 0 when the file or its value is missing.
int GameLuaInterface::GetResBaseVersion(lua_State* L) {
    const pugi::xml_document doc = VersionFile(kResBaseVersionFile);
    LuaDLL::lua_pushnumber(L, doc.document_element().attribute("value").as_int(0));
    return 1;
}

// A new table whose element 1 is the version: GetLocalResourceVersion()[1].
int GameLuaInterface::GetLocalResourceVersion(lua_State* L) {
    const PatcherSpace::VersionInfo version = PatcherSpace::Patcher::instance().loadLocalVersion();
    // Room for one array element and no hash fields.
    LuaDLL::lua_createtable(L, 1, 0);
    LuaDLL::lua_pushnumber(L, version.ver);
    // The number is on top and the table just below it, hence index -2. Storing pops the number
    // and leaves the table as the single result.
    LuaDLL::lua_rawseti(L, -2, 1);
    return 1;
}

// Returns nothing to the script: the outcome is asked for separately through HasGotDirInfo, and
// the values through GetDirVersion, GetServerList and GetExtraPackageList. The address and port
// are fetched from the host on each request.
int GameLuaInterface::RequestDirInfo(lua_State*) {
    const GameUtilHost::DirServer server = GameUtilHost::Current().DirServerAddress();
    VASK::DirClient::RequestInfo(server.address, server.port);
    return 0;
}

int GameLuaInterface::HasGotDirInfo(lua_State* L) { return PushBool(L, VASK::DirClient::GetInstance().HasGotInfo()); }

int GameLuaInterface::GetDirVersion(lua_State* L) {
    PushOptional(L, VASK::DirClient::GetInstance().GetVersion());
    return 1;
}

int GameLuaInterface::GetServerList(lua_State* L) {
    PushOptional(L, VASK::DirClient::GetInstance().GetServerList());
    return 1;
}

int GameLuaInterface::GetExtraPackageList(lua_State* L) {
    // A missing list becomes an empty string here, whereas GetDirVersion and GetServerList give
    // nil, so a script cannot tell a missing package list from an empty one.
    LuaDLL::lua_pushstring(L, VASK::DirClient::GetInstance().GetExtraPackageList().value_or(std::string()));
    return 1;
}

// Three results in a fixed order: main address, backup address, backup IP.
int GameLuaInterface::GetUpdateAddress(lua_State* L) {
    const GameUpdateManager& update = GameUpdateManager::Instance();
    LuaDLL::lua_pushstring(L, update.Address());
    LuaDLL::lua_pushstring(L, update.BackupAddress());
    LuaDLL::lua_pushstring(L, update.BackupIP());
    return 3;
}

int GameLuaInterface::GetAnnouncementDownloadURL(lua_State* L) {
    LuaDLL::lua_pushstring(L, GameUpdateManager::Instance().AnnouncementAddress());
    return 1;
}

int GameLuaInterface::IsNoResourceUpdate(lua_State* L) {
    return PushBool(L, GameUtilHost::Current().IsNoResourceUpdate());
}

int GameLuaInterface::IsCurrentServerExp(lua_State* L) { return PushBool(L, ResourceUpdate::IsCurrentServerExp()); }

int GameLuaInterface::SaveCurrentServerInfo(lua_State* L) {
    const std::string address = LuaDLL::luaL_checkstring(L, 1);
    // The port is kept as text. Lua converts numbers for luaL_checkstring, so 8080 arrives as
    // "8080", while nil or a table raises a script error before anything is saved.
    const std::string port = LuaDLL::luaL_checkstring(L, 2);
    ResourceUpdate::SaveCurrentServerInfo(address.c_str(), port.c_str(), LuaDLL::lua_toboolean(L, 3));
    return 0;
}

// Only a pack file under the assets path is opened; a refused or failed one leaves the layer empty.
int GameLuaInterface::OpenExtraPackage(lua_State* L) {
    const std::string pack = LuaDLL::luaL_checkstring(L, 1);
    const std::string folder = LuaDLL::luaL_checkstring(L, 2);
    const int32_t layer = GameUtilHost::Current().ExtraPackageLayerIndex();
    const std::string assets = LuaInterface::ScriptFileRoots::AssetsPath();
    std::filesystem::path inside;
    // The refusal text doubles as the verdict: empty means the pack may be opened. TryJoin is
    // asked only when there is an assets path to join to.
    std::string refusal =
        assets.empty() ? std::string("no assets path is set") : System::IO::SafePath::TryJoin(assets, pack, inside);
    // An earlier refusal is kept, so the warning names the first reason found.
    if (refusal.empty() && layer < 0) refusal = "there is no extra-package layer";
    bool opened = false;
    if (!refusal.empty()) {
        Debug::LogWarning("OpenExtraPackage: refused '" + pack + "': " + refusal);
    } else {
        opened = AFileWrapper::af_OpenFilePackage(layer, pack, folder);
    }
    // This runs after a refusal as well as after a failed open, and it closes the whole layer. A
    // refused second call therefore also drops the packs an earlier successful call had opened
    // there. A negative index means there is no layer to close.
    if (!opened && layer >= 0) AFileWrapper::exp_af_CloseAllPackagesOfLayer(layer);
    return PushBool(L, opened);
}

int GameLuaInterface::ClearExtraPackageLayer(lua_State*) {
    const int32_t layer = GameUtilHost::Current().ExtraPackageLayerIndex();
    if (layer >= 0) AFileWrapper::exp_af_CloseAllPackagesOfLayer(layer);
    return 0;
}

int GameLuaInterface::KWQCheckNeedUpdate(lua_State*) {
    ProgramUpdateKWQ::CheckNeedUpdate();
    return 0;
}

// Goes straight to StartSaveUpdate; whether KWQCheckNeedUpdate ran before is not checked here.
int GameLuaInterface::KWQPopup(lua_State*) {
    ProgramUpdateKWQ::StartSaveUpdate();
    return 0;
}

int GameLuaInterface::DestroyGameUpdateBackgroundDialog(lua_State*) {
    GameUtilHost::Current().DestroyGameUpdateBackgroundDialog();
    return 0;
}

int GameLuaInterface::IsEvaluation(lua_State* L) { return PushBool(L, GameUtilHost::Current().IsEvaluation()); }

// The UI's evaluation mode goes on whatever the flag; the answer is the bootstrap's mode afterwards.
int GameLuaInterface::SetEvaluation(lua_State* L) {
    GameUtilHost& host = GameUtilHost::Current();
    host.SetForceEvaluation(LuaDLL::lua_toboolean(L, 1));
    UIEvaluation::SetEvaluationMode(true);
    // Read only after the force flag is set; asked earlier, the answer would describe the mode
    // before this call.
    return PushBool(L, host.IsEvaluation());
}

int GameLuaInterface::IsForceGuest(lua_State* L) { return PushBool(L, GameUtilHost::Current().IsForceGuest()); }

int GameLuaInterface::IsOfficialEvaluation(lua_State* L) {
    return PushBool(L, GameUtilHost::Current().IsOfficialEvaluation());
}

int GameLuaInterface::IsiOSOfficial(lua_State* L) { return PushBool(L, GameUtilHost::Current().IsiOSOfficial()); }

int GameLuaInterface::IsMiniPackage(lua_State* L) { return PushBool(L, GameUtilHost::Current().IsMiniPackage()); }

// Never an editor, on any platform.
int GameLuaInterface::IsRunningInEditor(lua_State* L) { return PushBool(L, false); }

int GameLuaInterface::GetSpecialRegion(lua_State* L) {
    LuaDLL::lua_pushstring(L, GameUtilHost::Current().SpecialRegion());
    return 1;
}

int GameLuaInterface::GetBatteryRatio(lua_State* L) {
    LuaDLL::lua_pushnumber(L, GameUtilHost::Current().BatteryRatio());
    return 1;
}

// The path is the last argument.
int GameLuaInterface::GetDiskFreeSpace(lua_State* L) {
    // Indexing by the stack top picks the last argument: with two arguments, index 2 is read and
    // the first is ignored. A value that gives no string becomes an empty path.
    const std::string path = LuaDLL::lua_tostring(L, LuaDLL::lua_gettop(L)).value_or(std::string());
    // Lua takes the figure as a double, which holds whole numbers exactly up to 2 to the power of
    // 53.
    LuaDLL::lua_pushnumber(L, static_cast<double>(GameUtilHost::Current().DiskFreeSpace(path)));
    return 1;
}

int GameLuaInterface::EnableAndroidKeyBoard(lua_State* L) {
    GameUtilHost::Current().EnableAndroidKeyBoard(LuaDLL::lua_toboolean(L, 1));
    return 0;
}

// Without a second argument the movie is not cancelled by input.
int GameLuaInterface::PlayFullScreenMovie(lua_State* L) {
    // A path that gives no string is passed on as empty text instead of raising a script error.
    const std::string path = LuaDLL::lua_tostring(L, 1).value_or(std::string());
    GameUtilHost::Current().PlayFullScreenMovie(path, LuaDLL::lua_toboolean(L, 2));
    return 0;
}

int GameLuaInterface::SetShakeDetectorParam(lua_State* L) {
    ShakeDetector::SetParam(LuaDLL::lua_tofloat(L, 1), LuaDLL::lua_tofloat(L, 2), LuaDLL::lua_tofloat(L, 3));
    return 0;
}

// The log lines still queued reach the log file first; then the process ends at once.
int GameLuaInterface::Kill(lua_State*) {
    GameUtilHost::Current().FlushLog();
    VornicEngine::Process::Kill();
    return 0;
}

int GameLuaInterface::CancelWaitingFunc(lua_State* L) {
    const std::string name = LuaDLL::lua_tostring(L, 1).value_or(std::string());
    const JavaValue value = AndroidJavaClass(VornicPlayer::ClassName).GetStatic("currentActivity");
    // GetStatic returns a variant. get_if gives null when it holds something other than an object
    // reference, and the second test below catches a reference that is itself null; both must pass
    // before the activity is called.
    const auto* activity = std::get_if<Ref<AndroidJavaObject>>(&value);
    if (activity == nullptr || !*activity) {
        throw System::NullReferenceException("CancelWaitingFunc: there is no current activity");
    }
    (*activity)->Call("CancelWaitingFunc", {JavaValue(name)});
    return 0;
}

int GameLuaInterface::FennickSetUserId(lua_State* L) {
    // The argument is checked before the reporter is asked about, so a bad id raises a script
    // error even when no crash reporter is in use.
    const std::string id = LuaDLL::luaL_checkstring(L, 1);
    if (GameUtilHost::Current().CrashReporterInUse()) FennickAgent::SetUserId(id);
    return 0;
}

int GameLuaInterface::FennickSetScene(lua_State* L) {
    const double scene = LuaDLL::lua_tonumber(L, 1);
    // Converting a double outside the int32 range is undefined in C++, so the value is clamped
    // first and then truncated: 3000000000 becomes 2147483647 and 2.9 becomes 2. NaN and both
    // infinities give scene 0 and are not clamped to a limit.
    if (GameUtilHost::Current().CrashReporterInUse())
        FennickAgent::SetScene(
            std::isfinite(scene) ? static_cast<int32_t>(std::clamp(scene, -2147483648.0, 2147483647.0)) : 0);
    return 0;
}
