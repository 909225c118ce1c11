/*
 * Loads script text from the installed source into the VM and serves the script-side functions for
 * require, loadfile and dofile. Install comes first, since it sets the source and hands the three
 * functions to LuaState. File loads run through ReadAndCompile, which tells an unreadable file
 * (nothing pushed) from a compiler status (chunk or message pushed). loadfile and dofile reach it
 * through loadfileFromAssetsPath, which turns the unreadable case into a status and a message, so
 * they have one failure test.
 */
#include "bridge/ScriptLoader.h"

#include <exception>

#include "bridge/LuaLog.h"
#include "bridge/LuaState.h"

namespace LuaInterface {
namespace {

constexpr int32_t kSyntaxError = 3;  // LUA_ERRSYNTAX of Lua 5.1

// Gives the buffer back to the source when the scope ends, also when the compiler raises a VM error
// (with Lua's C++ build that unwinds through here like an exception).
class BufferRelease {
public:
    BufferRelease(ScriptFileSource& source, const uint8_t*& data) : m_source(source), m_data(data) {}
    ~BufferRelease() { m_source.Release(m_data); }
    BufferRelease(const BufferRelease&) = delete;
    BufferRelease& operator=(const BufferRelease&) = delete;

private:
    ScriptFileSource& m_source;
    // A reference to the caller's pointer, not a copy: the guard is made before Read fills the
    // pointer in, and must release the later value.
    const uint8_t*& m_data;
};

}  // namespace

void ScriptLoader::Install(ScriptFileSource* source) {
    s_source = source;
    LuaState::SetScriptFunctions({&ScriptLoader::loadfile, &ScriptLoader::dofile, &ScriptLoader::loader});
}

std::string ScriptLoader::ModuleFileName(std::string_view moduleName) {
    std::string file(moduleName);
    for (char& c : file) {
        if (c == '.') c = '/';
    }
    return file + ".lua";
}

// A trailing "/" or "\" on the directory counts as the separator, so "scripts" and "scripts/" both
// give "scripts/a.lua" for "a.lua".
std::string ScriptLoader::JoinPath(std::string_view dir, std::string_view file) {
    if (dir.empty()) return std::string(file);
    std::string joined(dir);
    if (joined.back() != '/' && joined.back() != '\\') joined.push_back('/');
    joined.append(file);
    return joined;
}

std::optional<int32_t> ScriptLoader::ReadAndCompile(lua_State* L, const std::string& path,
                                                    const std::string& chunkName) {
    if (s_source == nullptr) {
        LuaLog::Error("script loader: no file source installed, cannot read " + path);
        return std::nullopt;
    }
    const uint8_t* data = nullptr;
    int32_t length = 0;
    bool ok = false;
    {
        // Made before the read, so that Release also runs once when Read fails or throws.
        BufferRelease release(*s_source, data);
        try {
            ok = s_source->Read(path, data, length);
        } catch (const std::exception& e) {
            LuaLog::Error("script loader: reading " + path + " failed: " + e.what());
        }
        // An empty file passes even with a null buffer and compiles to an empty chunk; a null
        // buffer with a positive length counts as a failed read.
        if (ok && length >= 0 && (data != nullptr || length == 0)) {
            return LuaDLL::luaL_loadbuffer(L, reinterpret_cast<const char*>(data), static_cast<size_t>(length),
                                           chunkName);
        }
    }
    return std::nullopt;
}

int ScriptLoader::loader(lua_State* L) {
    const std::string file = ModuleFileName(LuaDLL::lua_tostring(L, 1).value_or(""));
    const std::string path = JoinPath(m_strBaseDir.value_or(""), file);
    // On success the status is not looked at: the compiled chunk, or the compiler's message, is the result.
    if (!ReadAndCompile(L, path, "@" + file)) {
        LuaLog::Info("LuaStatic loader failed to read file with path: " + path);
        // In Lua 5.1 require adds a string returned by a loader to its error text and goes on to
        // the next loader.
        LuaDLL::lua_pushstring(L, "loader failed to read file with path: " + path);
    }
    return 1;
}

int32_t ScriptLoader::loadfileFromAssetsPath(lua_State* L, std::string& filePath) {
    // The path is taken from the top of the stack, not from index 1, so a caller with further
    // arguments must push a copy of it first.
    filePath = LuaDLL::lua_tostring(L, -1).value_or("");
    if (std::optional<int32_t> status = ReadAndCompile(L, filePath, "@" + filePath)) return *status;
    LuaDLL::lua_pushstring(L, "loadfileFromAssetsPath failed to read file with path: " + filePath);
    return kSyntaxError;
}

int ScriptLoader::loadfile(lua_State* L) {
    std::string path;
    if (loadfileFromAssetsPath(L, path) == 0) return 1;
    // The message is on top here; nil goes above it and the message is copied above that, so the
    // two topmost values are nil and the message.
    LuaDLL::lua_pushnil(L);
    LuaDLL::lua_pushvalue(L, -2);
    return 2;
}

int ScriptLoader::dofile(lua_State* L) {
    const int32_t n = LuaDLL::lua_gettop(L);
    if (n == 0) {
        LuaDLL::lua_pushstring(L, "1 param expected, got 0");
        LuaDLL::lua_error(L);
    }
    LuaDLL::lua_pushvalue(L, 1);
    std::string path;
    if (loadfileFromAssetsPath(L, path) != 0) LuaDLL::lua_error(L);
    // [path, args..., path copy, chunk] -> [chunk, args...]
    LuaDLL::lua_replace(L, 1);
    // With path, a and b (n = 3) the stack held five values; lua_replace moved the chunk to slot
    // 1, and this pop drops the path copy, leaving the chunk, a and b for a call with two
    // arguments.
    LuaDLL::lua_pop(L, 1);
    LuaDLL::lua_call(L, n - 1, LuaDLL::LUA_MULTRET);
    // The call consumed the chunk and its arguments, so whatever is on the stack now is a result.
    return LuaDLL::lua_gettop(L);
}

int32_t ScriptLoader::loadbuffer(lua_State* L, std::string_view text, const std::string& name) {
    return LuaDLL::luaL_loadbuffer(L, text.data(), text.size(), name);
}

}  // namespace LuaInterface
