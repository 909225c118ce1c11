/*
 * Backs the script door's larger operations: composing text, copying VM strings out, registering
 * host functions and reporting failures. A function registered through wlua_setcfuncfield is
 * stored under a global table and called through a small compiled script stub. When it later
 * fails, wlua_error walks the call stack, recognises that stub by its source text and notes the
 * bound name and calling script line on a shared sentinel table. The stub text and its parser
 * therefore have to change together. The current table name has to be set before functions are
 * registered.
 */
#include "bridge/LuaDLL.h"

#include <cstring>

#include "bridge/LuaL_Reg.h"
#include "system/NativeLibrary.h"
#include "system/Exception.h"

namespace LuaInterface {

// Appended to by lua_pushcfunction and by the list form of luaL_register; a function pushed twice
// is listed twice.
std::vector<lua_CFunction> LuaDLL::s_CFunctionRefList;
// Read by wlua_setcfuncfield both as the global table's name and as the prefix inside the stub, so
// it must be set first through setCurrentMtName.
std::string LuaDLL::s_currentMtName;

namespace {

// These entries are found by name alone, so each signature here must match the exported function
// exactly; nothing checks it.
NativeEntry<void (*)(lua_State*)> s_wlua_init{"wlua_init"};
NativeEntry<lua_State* (*)(lua_State*)> s_lua_runningthread{"lua_runningthread"};
NativeEntry<int32_t (*)(lua_State*, const void*, size_t, const char*)> s_luaL_loadbufferPtr{"luaL_loadbufferPtr"};
NativeEntry<int32_t (*)(lua_State*, int32_t)> s_wlua_resume{"wlua_resume"};

[[noreturn]] void NotImplemented(const char* what) {
    throw System::NotImplementedException(std::string(what) + " is not implemented");
}

}  // namespace

// Works in one pass and never rescans inserted arguments, so braces inside an argument stay as
// they are. "{0}.{1}_" with S and f gives "S.f_", and "{{0}}" gives "{0}". Braces that form
// neither a pair nor a numbered placeholder, such as "{}" or "{x}", are copied literally.
std::string FormatVexmoor(std::string_view fmt, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(fmt.size() + 16);
    for (size_t i = 0; i < fmt.size(); ++i) {
        const char c = fmt[i];
        // Doubled braces must be tested before placeholders, or "{{0}}" would have its inner part
        // replaced.
        if ((c == '{' || c == '}') && i + 1 < fmt.size() && fmt[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const size_t close = fmt.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                size_t n = 0;
                bool digits = true;
                for (size_t k = i + 1; k < close; ++k) {
                    if (fmt[k] < '0' || fmt[k] > '9') {
                        digits = false;
                        break;
                    }
                    n = n * 10 + static_cast<size_t>(fmt[k] - '0');
                }
                if (digits) {
                    if (n >= args.size()) {
                        throw System::FormatException(
                            "Index (zero based) must be greater than or equal to zero "
                            "and less than the size of the argument list.");
                    }
                    out += args[n];
                    // Lands on the closing brace; the loop's own increment then steps past it.
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

// A number at `idx` is turned into a string in place on the VM stack, so calling this on a key
// during lua_next confuses the traversal.
std::optional<std::vector<uint8_t>> LuaDLL::lua_tolstring(lua_State* L, int32_t idx) {
    size_t len = 0;
    const char* s = ::lua_tolstring(L, idx, &len);
    if (s == nullptr) return std::nullopt;
    return std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(s), reinterpret_cast<const uint8_t*>(s) + len);
}

// A string literal selects this overload, and its length ends at the first zero byte, unlike the
// string_view and std::string forms.
void LuaDLL::lua_pushstring(lua_State* L, const char* text) {
    if (text == nullptr) throw System::ArgumentNullException("Value cannot be null.\nParameter name: str");
    ::lua_pushlstring(L, text, std::strlen(text));
}

void LuaDLL::lua_pushcfunction(lua_State* L, lua_CFunction f) {
    ::lua_pushcclosure(L, f, 0);
    s_CFunctionRefList.push_back(f);
}

void LuaDLL::lua_pushfstring_vexmoor(lua_State* L, std::string_view vexmoor_fmt, const std::vector<std::string>& args) {
    lua_pushstring(L, FormatVexmoor(vexmoor_fmt, args));
}

int32_t LuaDLL::lua_resume(lua_State* co, int32_t narg) { return s_wlua_resume(co, narg); }

namespace {

// A variable name the library returns, copied; no value for no such variable.
std::optional<std::string> VariableName(const char* name) {
    return name != nullptr ? std::optional<std::string>(name) : std::nullopt;
}

}  // namespace

std::optional<std::string> LuaDLL::lua_getlocal(lua_State* L, const lua_Debug* ar, int32_t n) {
    return VariableName(::lua_getlocal(L, ar, n));
}

std::optional<std::string> LuaDLL::lua_getupvalue(lua_State* L, int32_t funcindex, int32_t n) {
    return VariableName(::lua_getupvalue(L, funcindex, n));
}

std::optional<std::string> LuaDLL::lua_setlocal(lua_State* L, const lua_Debug* ar, int32_t n) {
    return VariableName(::lua_setlocal(L, ar, n));
}

std::optional<std::string> LuaDLL::lua_setupvalue(lua_State* L, int32_t funcindex, int32_t n) {
    return VariableName(::lua_setupvalue(L, funcindex, n));
}

void LuaDLL::luaL_register(lua_State* L, const std::optional<std::string>& libname, const std::vector<LuaL_Reg>& l) {
    // The native form reads a zero-terminated array of zero-terminated names.
    std::vector<::luaL_Reg> native;
    // One extra slot holds the terminator. The entries borrow the names' characters from `l`,
    // which must stay unchanged until the native call returns.
    native.reserve(l.size() + 1);
    for (const LuaL_Reg& reg : l) {
        native.push_back({reg.name.c_str(), reg.func});
        s_CFunctionRefList.push_back(reg.func);
    }
    native.push_back({nullptr, nullptr});
    ::luaL_register(L, libname ? libname->c_str() : nullptr, native.data());
}

std::vector<uint8_t> LuaDLL::luaL_checklstring(lua_State* L, int32_t narg) {
    size_t len = 0;
    const char* s = ::luaL_checklstring(L, narg, &len);
    // No null test is needed: for a value that is neither string nor number the native check
    // raises an argument error and does not return.
    return std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(s), reinterpret_cast<const uint8_t*>(s) + len);
}

void LuaDLL::luaL_addchar(luaL_Buffer*, char) { NotImplemented("luaL_addchar"); }
void LuaDLL::luaL_addlstring(luaL_Buffer*, const char*, size_t) { NotImplemented("luaL_addlstring"); }
void LuaDLL::luaL_addsize(luaL_Buffer*, size_t) { NotImplemented("luaL_addsize"); }
void LuaDLL::luaL_addstring(luaL_Buffer*, const char*) { NotImplemented("luaL_addstring"); }
void LuaDLL::luaL_addvalue(luaL_Buffer*) { NotImplemented("luaL_addvalue"); }

void LuaDLL::luaL_error_vexmoor(lua_State* L, std::string_view vexmoor_fmt, const std::vector<std::string>& args) {
    // Compose first: a bad format throws here, before anything is pushed.
    std::string text = FormatVexmoor(vexmoor_fmt, args);
    ::luaL_where(L, 1);
    lua_pushstring(L, text);
    ::lua_concat(L, 2);
    // Lua's C++ build raises by throwing, so `text` is destroyed as the stack unwinds.
    lua_error(L);
}

void LuaDLL::wlua_init(lua_State* L) { s_wlua_init(L); }

lua_State* LuaDLL::lua_runningthread(lua_State* L) { return s_lua_runningthread(L); }

int32_t LuaDLL::luaL_loadbufferPtr(lua_State* L, const void* buffer, size_t size, const std::string& name) {
    return s_luaL_loadbufferPtr(L, buffer, size, name.c_str());
}

// Consumes the function on top. With the class table just below it, `index` is -2 and the stack
// goes: class, function; class, global table, function; class, global table; class; class, stub;
// class.
void LuaDLL::wlua_setcfuncfield(lua_State* L, int32_t index, const std::string& funcName) {
    lua_getglobal(L, s_currentMtName);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        // lua_setglobal consumes this copy, leaving the new table on the stack just as the found
        // one would be.
        lua_pushvalue(L, -1);
        lua_setglobal(L, s_currentMtName);
    }
    lua_insert(L, -2);
    lua_setfield(L, -2, funcName + "_");
    lua_pop(L, 1);
    // Both names become script source, so they must be valid Lua identifiers. For S_ and f the
    // text is "return _G.csstripParam(S_.f_(...))"; the stub looks the function up again on each
    // call.
    const std::string stub = FormatVexmoor("return _G.csstripParam({0}.{1}_(...))", {s_currentMtName, funcName});
    // The compile status is not examined: a chunk that does not compile leaves its message in the field.
    luaL_loadstring(L, stub);
    // The C function is gone and the stub stands where it was, so `index` (given with the function on
    // top) still reaches the class table.
    lua_setfield(L, index, funcName);
}

namespace {

// The stub that wlua_setcfuncfield compiles is its own chunk name: "return _G.csstripParam(S_.f_(...))".
constexpr std::string_view kStubHead = "return _G.csstripParam(";

// "S.f" from a stub's source; empty when `source` is not a stub.
std::string StubFunctionName(std::string_view source) {
    if (source.substr(0, kStubHead.size()) != kStubHead) return {};
    std::string_view call = source.substr(kStubHead.size());
    // Keeps what precedes the argument list: "S_.f_(...))" becomes "S_.f_".
    call = call.substr(0, call.find('('));
    std::string name;
    for (size_t start = 0; start <= call.size();) {
        size_t end = call.find('.', start);
        if (end == std::string_view::npos) end = call.size();
        std::string_view part = call.substr(start, end - start);
        // Drops one trailing underscore per part, so "S_.f_" yields "S.f".
        if (!part.empty() && part.back() == '_') part.remove_suffix(1);
        if (!name.empty()) name += '.';
        name += part;
        start = end + 1;
    }
    return name;
}

// The source of the chunk that holds the binding helpers (cs_index and its kin), which the helpers
// note on the sentinel as field "helpers": their frames are never the script position of a failure.
std::string HelperChunkSource(lua_State* L) {
    ::lua_pushstring(L, "helpers");
    ::lua_rawget(L, -2);
    std::string source;
    // The type is tested first because a missing field would give a null pointer, which
    // std::string cannot take.
    if (::lua_type(L, -1) == static_cast<int>(LuaTypes::LUA_TSTRING)) source = ::lua_tolstring(L, -1, nullptr);
    ::lua_settop(L, -2);
    return source;
}

// Marks the sentinel on top with where the failing bound function was called from: field "func"
// (the bound name, "GameObject.Find") and field "where" (the calling script's "chunk:line: ").
// Outside a host function both are cleared.
void RecordFailureSite(lua_State* L) {
    // Without a sentinel table there is nothing to mark; the caller still pushes its message.
    if (::lua_type(L, -1) != static_cast<int>(LuaTypes::LUA_TTABLE)) return;
    const std::string helpers = HelperChunkSource(L);
    std::string func, where;
    lua_Debug ar;
    // Level 0 is the running host function. Its call-site name, "f_" cut to "f", is only a
    // fallback for when no stub frame is found.
    if (::lua_getstack(L, 0, &ar) != 0 && ::lua_getinfo(L, "n", &ar) != 0 && ar.name != nullptr) {
        func = ar.name;
        if (!func.empty() && func.back() == '_') func.pop_back();
    }
    for (int level = 1; ::lua_getstack(L, level, &ar) != 0; ++level) {
        if (::lua_getinfo(L, "Sl", &ar) == 0) break;
        const std::string stub = ar.source != nullptr ? StubFunctionName(ar.source) : std::string();
        if (!stub.empty()) {
            // Replaces the short name with the full one; the walk goes on, since a stub's own line
            // is not the script position.
            func = stub;
            continue;
        }
        if (!helpers.empty() && ar.source != nullptr && helpers == ar.source) continue;
        // Host functions report line -1 and are passed over; the first remaining frame with a real
        // line ends the walk.
        if (ar.currentline > 0) {
            where = std::string(ar.short_src) + ":" + std::to_string(ar.currentline) + ": ";
            break;
        }
    }
    // The sentinel is shared between failures, so both fields are written each time; an empty
    // value becomes nil and removes what an earlier failure left.
    for (const auto& [key, value] : {std::pair<const char*, const std::string&>{"func", func}, {"where", where}}) {
        ::lua_pushstring(L, key);
        if (value.empty()) {
            ::lua_pushnil(L);
        } else {
            ::lua_pushlstring(L, value.data(), value.size());
        }
        ::lua_rawset(L, -3);
    }
}

}  // namespace

// An explicit `msg` wins, then the host exception's Message(), then what(). RecordFailureSite
// leaves the stack balanced, so the sentinel sits directly below the message.
int32_t LuaDLL::wlua_error(lua_State* L, const std::exception& e, const char* msg) {
    lua_getglobal(L, "_wluaerror_t_");
    RecordFailureSite(L);
    if (msg != nullptr) {
        ::lua_pushstring(L, msg);
    } else if (auto* sys = dynamic_cast<const System::Exception*>(&e)) {
        lua_pushstring(L, sys->Message());
    } else {
        ::lua_pushstring(L, e.what());
    }
    // The count of pushed values, which a host function can return directly as its result count.
    return 2;
}

int32_t LuaDLL::wlua_error(lua_State* L, std::string_view msg) {
    lua_getglobal(L, "_wluaerror_t_");
    RecordFailureSite(L);
    lua_pushstring(L, msg);
    return 2;
}

}  // namespace LuaInterface
