// HTTP requests, downloads and uploads: each function starts a web request (the engine's WWW) and
// a routine on the bootstrap that waits for it and then calls the script's callback once. A request
// that is not done within its time-out ends with ok = false.
#include <filesystem>

#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/ScriptFileRoots.h"
#include "bridge/wLua.h"
#include "engine/core/Debug.h"
#include "engine/assets/WWW.h"
#include "net/ByteArray.h"
#include "script_api/GameLuaInterface.h"
#include "script_api/GameUtilHost.h"
#include "update/downloader/TransferLimits.h"

namespace {

using LuaInterface::LuaDLL;
using LuaInterface::LuaStatic;
using VornicEngine::Debug;
using VornicEngine::WWW;
namespace fs = std::filesystem;

// What the callback gets after ok, the URL and the tag.
enum class Reply {
    Download,  // the response bytes when ok, else nil; a download also saves them
    Upload,    // the response text when ok, else the error text
    Post,      // the response bytes when ok, else the error text
    Texture,   // the file's bytes when ok, else nil (no tag)
};

std::string WithoutQuery(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

std::string HttpCheckedString(lua_State* L, int32_t index, const std::string& message) {
    if (!LuaDLL::lua_isstring(L, index)) GameLuaInterface::RaisePlain(L, message);
    size_t length = 0;
    const char* data = LuaDLL::lua_tolstring(L, index, &length);
    return std::string(data, length);
}

void CheckFunction(lua_State* L, int32_t index, const std::string& message) {
    if (!LuaDLL::lua_isfunction(L, index)) GameLuaInterface::RaisePlain(L, message);
}

int32_t ReferenceTo(lua_State* L, int32_t index) {
    LuaDLL::lua_pushvalue(L, index);
    return LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX);
}

// The download's file: the scripts' path rule (ScriptFileRoots), its folder made when missing. The
// body streams into it as it comes, within the bound of answers.
std::string DownloadTarget(const std::string& fileName) {
    const fs::path target =
        LuaInterface::ScriptFileRoots::ResolveFile(LuaInterface::ScriptFileRoots::AssetsPath(), fileName);
    std::error_code ec;
    if (!target.parent_path().empty()) fs::create_directories(target.parent_path(), ec);
    return target.string();
}

// The bound of an answer a script's request keeps: the downloader's bound of answers read whole.
int64_t AnswerBound() { return Downloader::TransferLimits::Current().answerBytes; }

void PushHttpBytes(lua_State* L, std::vector<uint8_t> bytes) {
    LuaStatic::AddGameObject2Lua(L, MakeRef<ByteArray>(std::move(bytes)).Get());
}

// Waits for the request, takes the callback out of the registry (it runs once) and calls it with
// what the kind of request gives; an error in the callback is logged by the protected call.
// The callback belongs to the VM with `serial`: once another VM runs (even one made at the same
// address), the callback is neither called nor released.
VornicEngine::Routine RequestRoutine(Ref<WWW> www, uint64_t serial, int32_t callback, std::string url, std::string tag,
                                     Reply kind) {
    while (!www->isDone()) co_yield nullptr;
    LuaInterface::LuaState* vm = LuaInterface::wLua::Of(serial);
    if (vm == nullptr) co_return;  // the VM is gone
    lua_State* L = vm->L();
    const int32_t top = LuaDLL::lua_gettop(L);
    LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, callback);
    LuaDLL::luaL_unref(L, LuaInterface::LUA_REGISTRYINDEX, callback);
    if (LuaDLL::lua_isnoneornil(L, -1)) {
        LuaDLL::lua_settop(L, top);
        co_return;
    }
    const std::string error = www->error();
    const bool ok = www->isDone() && error.empty();
    LuaDLL::lua_pushboolean(L, ok);
    LuaDLL::lua_pushstring(L, url);
    if (kind != Reply::Texture) LuaDLL::lua_pushstring(L, tag);
    const std::string failure = WithoutQuery(url) + "  ";
    switch (kind) {
        case Reply::Download:
            if (ok) {
                const std::string saveError = www->saveError();
                if (!saveError.empty()) Debug::LogWarning("download failed to create file:" + tag + ": " + saveError);
                PushHttpBytes(L, www->TakeBytes());
            } else {
                Debug::Log(failure.substr(0, failure.size() - 2) + "  download error:True  " + error);
                LuaDLL::lua_pushnil(L);
            }
            break;
        case Reply::Upload:
            LuaDLL::lua_pushstring(L, ok ? www->text() : error);
            break;
        case Reply::Post:
            if (ok) {
                PushHttpBytes(L, www->bytes());
            } else {
                Debug::Log(WithoutQuery(url) + "  httpPost error:True  " + error);
                LuaDLL::lua_pushstring(L, error);
            }
            break;
        case Reply::Texture:
            if (ok) {
                PushHttpBytes(L, www->bytes());
            } else {
                Debug::Log("download error:True  " + error);
                LuaDLL::lua_pushnil(L);
            }
            break;
    }
    vm->Call(kind == Reply::Texture ? 3 : 4);
    LuaDLL::lua_settop(L, top);
}

// Keeps the callback, makes the request and starts its routine: true. A request that cannot be made
// logs the warning and gives false; the callback is released and never called.
int Start(lua_State* L, int32_t callbackIndex, const std::string& warning, const std::function<Ref<WWW>()>& make,
          const std::string& url, const std::string& tag, Reply kind) {
    LuaInterface::LuaState* vm = LuaInterface::wLua::L;
    if (vm == nullptr) throw System::InvalidOperationException("no script VM is running");
    const int32_t callback = ReferenceTo(L, callbackIndex);
    Ref<WWW> www;
    try {
        www = make();
    } catch (const System::Exception& e) {
        LuaDLL::luaL_unref(L, LuaInterface::LUA_REGISTRYINDEX, callback);
        Debug::LogWarning(warning + e.Message());
        LuaDLL::lua_pushboolean(L, false);
        return 1;
    }
    GameUtilHost::Current().StartRoutine(RequestRoutine(www, vm->Serial(), callback, url, tag, kind));
    LuaDLL::lua_pushboolean(L, true);
    return 1;
}

std::string TextOf(lua_State* L, int32_t index) {
    if (LuaDLL::lua_isboolean(L, index)) return LuaDLL::lua_toboolean(L, index) ? "true" : "false";
    if (!LuaDLL::lua_isstring(L, index)) return LuaDLL::luaL_typename(L, index);
    LuaDLL::lua_pushvalue(L, index);  // a copy: converting a number key in place would upset lua_next
    size_t length = 0;
    const char* data = LuaDLL::lua_tolstring(L, -1, &length);
    std::string text(data, length);
    LuaDLL::lua_pop(L, 1);
    return text;
}

// A header line cannot carry a line end: it would start another header.
void CheckHeaderText(const std::string& text) {
    if (text.find_first_of("\r\n") != std::string::npos) {
        throw System::ArgumentException("a request header holds a line end: " + text.substr(0, 64));
    }
}

}  // namespace

int GameLuaInterface::downLoadUrl(lua_State* L) {
    const std::string url = HttpCheckedString(L, 1, "downLoadUrl: #1 param must be string");
    const std::string fileName = HttpCheckedString(L, 2, "downLoadUrl: #2 param must be string");
    CheckFunction(L, 3, "downLoadUrl: #3 param must be function");
    const auto make = [&] {
        WWW::Options options;
        options.maxBytes = AnswerBound();
        if (!fileName.empty() && fileName.find('?') == std::string::npos) {
            try {
                options.saveTo = DownloadTarget(fileName);
            } catch (const System::Exception& e) {
                Debug::LogWarning("download exception:" + e.ToString());
            }
        }
        return MakeRef<WWW>(url, options);
    };
    return Start(L, 3, "Failed to downLoadUrl,", make, url, fileName, Reply::Download);
}

// Four form fields; the file name only comes back to the callback.
int GameLuaInterface::upLoadFile(lua_State* L) {
    const std::string url = HttpCheckedString(L, 1, "upLoadFile: #1 param must be string");
    const std::string fileName = HttpCheckedString(L, 2, "upLoadFile: #2 param must be string");
    const std::shared_ptr<std::vector<uint8_t>> data = GameLuaInterface::ByteArrayAt(L, 3);
    if (!data) RaisePlain(L, "upLoadFile: #3 param must be ByteArray");
    CheckFunction(L, 4, "upLoadFile: #4 param must be function");
    const auto make = [&] {
        auto form = MakeRef<VornicEngine::WWWForm>();
        form->AddField("Name", "uploadfile");
        form->AddField("audioType", "opus");
        form->AddField("translate", "1");
        form->AddBinaryData("post", *data);
        return MakeRef<WWW>(url, form);
    };
    return Start(L, 4, "Failed to upLoadFile, ", make, url, fileName, Reply::Upload);
}

// The body's bytes as they are; a fifth argument that is a table gives one header per pair.
int GameLuaInterface::httpPost(lua_State* L) {
    if (!LuaDLL::lua_isstring(L, 1) || !LuaDLL::lua_isstring(L, 2)) RaisePlain(L, "HttpPost:#1 #2 must be a string");
    const std::string url = HttpCheckedString(L, 1, {});
    const std::string postId = HttpCheckedString(L, 2, {});
    std::vector<uint8_t> body;
    if (LuaDLL::lua_type(L, 3) == LuaInterface::LuaTypes::LUA_TSTRING) {
        const std::string text = HttpCheckedString(L, 3, {});
        body.assign(text.begin(), text.end());
    } else if (const auto bytes = GameLuaInterface::ByteArrayAt(L, 3)) {
        body = *bytes;
    } else {
        RaisePlain(L, "HttpPost: #3 param must be ByteArray or String");
    }
    CheckFunction(L, 4, "httpPost: #4 param must be function");
    WWW::Headers headers;
    if (LuaDLL::lua_gettop(L) >= 5 && LuaDLL::lua_istable(L, 5)) {
        LuaDLL::lua_pushnil(L);
        while (LuaDLL::lua_next(L, 5)) {
            headers.emplace_back(TextOf(L, -2), TextOf(L, -1));
            LuaDLL::lua_pop(L, 1);
        }
    }
    const auto make = [&] {
        for (const auto& [name, value] : headers) {
            CheckHeaderText(name);
            CheckHeaderText(value);
        }
        return MakeRef<WWW>(url, std::move(body), headers);
    };
    return Start(L, 4, "Failed httpPost, ", make, url, postId, Reply::Post);
}

// Each pair of the table in traversal order: a string or number is a text field, a byte array with
// bytes a binary field.
int GameLuaInterface::httpPostForm(lua_State* L) {
    if (!LuaDLL::lua_isstring(L, 1) || !LuaDLL::lua_isstring(L, 2)) RaisePlain(L, "HttpPost:#1 #2 must be a string");
    const std::string url = HttpCheckedString(L, 1, {});
    const std::string postId = HttpCheckedString(L, 2, {});
    if (LuaDLL::lua_gettop(L) < 3 || !LuaDLL::lua_istable(L, 3)) RaisePlain(L, "HttpPostForm: #3 param must be table");
    auto form = MakeRef<VornicEngine::WWWForm>();
    LuaDLL::lua_pushnil(L);
    while (LuaDLL::lua_next(L, 3)) {
        const std::string name = TextOf(L, -2);
        if (LuaDLL::lua_isstring(L, -1)) {
            form->AddField(name, TextOf(L, -1));
        } else if (const auto bytes = GameLuaInterface::ByteArrayAt(L, -1)) {
            form->AddBinaryData(name, *bytes);
        } else {
            RaisePlain(L, "HttpPost: #3 param's item must be ByteArray or string");
        }
        LuaDLL::lua_pop(L, 1);
    }
    CheckFunction(L, 4, "httpPost: #4 param must be function");
    return Start(
        L, 4, "Failed to httpPostForm, ", [&] { return MakeRef<WWW>(url, form); }, url, postId, Reply::Post);
}

// "file://" and the path as given; a relative path is taken under the assets path, and the file must
// lie in the data roots.
int GameLuaInterface::LoadTexture(lua_State* L) {
    const std::string path = HttpCheckedString(L, 1, "LoadTexture: #1 param must be string");
    CheckFunction(L, 2, ParamMessage("LoadTexture", 2, "function", "callback"));
    const std::string url = "file://" + path;
    const auto make = [&] {
        const std::string inside =
            LuaInterface::ScriptFileRoots::ResolveFile(LuaInterface::ScriptFileRoots::AssetsPath(), path);
        return WWW::LocalFile(inside);
    };
    return Start(L, 2, "Failed to LoadTexture, ", make, url, {}, Reply::Texture);
}
