#pragma once
// LuaDLL: the application's only door to the script VM. It offers the Lua 5.1 C API under its own
// names, the text marshalling in both directions (UTF-8 std::string at every boundary), the
// shortcuts of the Lua macros, the native library's three extensions and the operations the
// bindings use to register functions and to report errors.
//
// Lua's C++ build is linked directly (one shared copy in the process, also used by libVelmora.so);
// the extensions wlua_init, lua_runningthread and luaL_loadbufferPtr live in libVelmora.so and are
// bound by name on their first call.

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The Lua headers spell their conveniences as function-like macros; LuaDLL offers the same names
// as functions, so the macros must not stand in the way.
#undef lua_pop
#undef lua_newtable
#undef lua_register
#undef lua_pushcfunction
#undef lua_strlen
#undef lua_isfunction
#undef lua_istable
#undef lua_islightuserdata
#undef lua_isnil
#undef lua_isboolean
#undef lua_isthread
#undef lua_isnone
#undef lua_isnoneornil
#undef lua_pushliteral
#undef lua_setglobal
#undef lua_getglobal
#undef lua_tostring
#undef lua_upvalueindex
#undef luaL_argcheck
#undef luaL_checkstring
#undef luaL_optstring
#undef luaL_checkint
#undef luaL_optint
#undef luaL_checklong
#undef luaL_optlong
#undef luaL_typename
#undef luaL_dofile
#undef luaL_dostring
#undef luaL_getmetatable
#undef luaL_addchar
#undef luaL_addsize
// The constants, too, become the enumerations below.
#undef LUA_REGISTRYINDEX
#undef LUA_ENVIRONINDEX
#undef LUA_GLOBALSINDEX
#undef LUA_NOREF
#undef LUA_REFNIL
#undef LUA_TNONE
#undef LUA_TNIL
#undef LUA_TBOOLEAN
#undef LUA_TLIGHTUSERDATA
#undef LUA_TNUMBER
#undef LUA_TSTRING
#undef LUA_TTABLE
#undef LUA_TFUNCTION
#undef LUA_TUSERDATA
#undef LUA_TTHREAD
#undef LUA_GCSTOP
#undef LUA_GCRESTART
#undef LUA_GCCOLLECT
#undef LUA_GCCOUNT
#undef LUA_GCCOUNTB
#undef LUA_GCSTEP
#undef LUA_GCSETPAUSE
#undef LUA_GCSETSTEPMUL
#undef LUA_YIELD
#undef LUA_ERRRUN
#undef LUA_ERRSYNTAX
#undef LUA_ERRMEM
#undef LUA_ERRERR
#undef LUA_MULTRET

namespace LuaInterface {

// The shape of every host function the scripts can call.
using lua_CFunction = ::lua_CFunction;
using lua_State = ::lua_State;
// The other callback shapes of the C API: the allocator of a state, the debug hook, and the chunk
// reader and writer of lua_load and lua_dump.
using lua_Alloc = ::lua_Alloc;
using lua_Hook = ::lua_Hook;
using lua_Reader = ::lua_Reader;
using lua_Writer = ::lua_Writer;

struct LuaL_Reg;

enum LuaIndexes : int32_t {
    LUA_REGISTRYINDEX = -10000,
    LUA_ENVIRONINDEX = -10001,
    LUA_GLOBALSINDEX = -10002,
};

enum LUAREF : int32_t {
    LUA_NOREF = -2,
    LUA_REFNIL = -1,
};

enum class LuaTypes : int32_t {
    LUA_TNONE = -1,
    LUA_TNIL = 0,
    LUA_TBOOLEAN = 1,
    LUA_TLIGHTUSERDATA = 2,
    LUA_TNUMBER = 3,
    LUA_TSTRING = 4,
    LUA_TTABLE = 5,
    LUA_TFUNCTION = 6,
    LUA_TUSERDATA = 7,
    LUA_TTHREAD = 8,
};

enum class LuaGCOptions : int32_t {
    LUA_GCSTOP = 0,
    LUA_GCRESTART = 1,
    LUA_GCCOLLECT = 2,
    LUA_GCCOUNT = 3,
    LUA_GCCOUNTB = 4,
    LUA_GCSTEP = 5,
    LUA_GCSETPAUSE = 6,
    LUA_GCSETSTEPMUL = 7,
};

enum class LuaThreadStatus : int32_t {
    LUA_YIELD = 1,
    LUA_ERRRUN = 2,
    LUA_ERRSYNTAX = 3,
    LUA_ERRMEM = 4,
    LUA_ERRERR = 5,
};

class LuaDLL {
public:
    static constexpr int32_t LUA_MULTRET = -1;

    // ---- state ----
    static lua_State* luaL_newstate() { return ::luaL_newstate(); }
    // A state whose memory comes from `f` (called with `ud`); null when the first allocation fails.
    static lua_State* lua_newstate(lua_Alloc f, void* ud) { return ::lua_newstate(f, ud); }
    // The state's allocator; its user data goes to `*ud` when `ud` is not null.
    static lua_Alloc lua_getallocf(lua_State* L, void** ud) { return ::lua_getallocf(L, ud); }
    static void lua_setallocf(lua_State* L, lua_Alloc f, void* ud) { ::lua_setallocf(L, f, ud); }
    static void lua_close(lua_State* L) { ::lua_close(L); }
    static void luaL_openlibs(lua_State* L) { ::luaL_openlibs(L); }
    static lua_State* lua_newthread(lua_State* L) { return ::lua_newthread(L); }
    static lua_CFunction lua_atpanic(lua_State* L, lua_CFunction panicf) { return ::lua_atpanic(L, panicf); }
    static int32_t lua_status(lua_State* L) { return ::lua_status(L); }
    static int32_t lua_gc(lua_State* L, LuaGCOptions what, int32_t data) {
        return ::lua_gc(L, static_cast<int>(what), data);
    }

    // ---- stack ----
    static int32_t lua_gettop(lua_State* L) { return ::lua_gettop(L); }
    static void lua_settop(lua_State* L, int32_t idx) { ::lua_settop(L, idx); }
    static void lua_pushvalue(lua_State* L, int32_t idx) { ::lua_pushvalue(L, idx); }
    static void lua_remove(lua_State* L, int32_t idx) { ::lua_remove(L, idx); }
    static void lua_insert(lua_State* L, int32_t idx) { ::lua_insert(L, idx); }
    static void lua_replace(lua_State* L, int32_t idx) { ::lua_replace(L, idx); }
    static bool lua_checkstack(lua_State* L, int32_t extra) { return ::lua_checkstack(L, extra) != 0; }
    static void lua_xmove(lua_State* from, lua_State* to, int32_t n) { ::lua_xmove(from, to, n); }
    static void lua_pop(lua_State* L, int32_t n) { ::lua_settop(L, -n - 1); }

    // ---- reading values ----
    static LuaTypes lua_type(lua_State* L, int32_t idx) { return static_cast<LuaTypes>(::lua_type(L, idx)); }
    static std::string lua_typename(lua_State* L, LuaTypes t) { return ::lua_typename(L, static_cast<int>(t)); }
    static std::string luaL_typename(lua_State* L, int32_t idx) { return ::lua_typename(L, ::lua_type(L, idx)); }
    static bool lua_isnumber(lua_State* L, int32_t idx) { return ::lua_isnumber(L, idx) != 0; }
    static bool lua_isstring(lua_State* L, int32_t idx) { return ::lua_isstring(L, idx) != 0; }
    static bool lua_iscfunction(lua_State* L, int32_t idx) { return ::lua_iscfunction(L, idx) != 0; }
    static bool lua_isuserdata(lua_State* L, int32_t idx) { return ::lua_isuserdata(L, idx) != 0; }
    static bool lua_isnil(lua_State* L, int32_t idx) { return ::lua_type(L, idx) == 0; }
    static bool lua_isboolean(lua_State* L, int32_t idx) { return ::lua_type(L, idx) == 1; }
    static bool lua_islightuserdata(lua_State* L, int32_t idx) { return ::lua_type(L, idx) == 2; }
    static bool lua_istable(lua_State* L, int32_t idx) { return ::lua_type(L, idx) == 5; }
    static bool lua_isfunction(lua_State* L, int32_t idx) { return ::lua_type(L, idx) == 6; }
    static bool lua_isthread(lua_State* L, int32_t idx) { return ::lua_type(L, idx) == 8; }
    static bool lua_isnone(lua_State* L, int32_t idx) { return ::lua_type(L, idx) == -1; }
    static bool lua_isnoneornil(lua_State* L, int32_t idx) { return ::lua_type(L, idx) < 1; }
    static bool lua_equal(lua_State* L, int32_t a, int32_t b) { return ::lua_equal(L, a, b) != 0; }
    static bool lua_rawequal(lua_State* L, int32_t a, int32_t b) { return ::lua_rawequal(L, a, b) != 0; }
    static bool lua_lessthan(lua_State* L, int32_t a, int32_t b) { return ::lua_lessthan(L, a, b) != 0; }
    static double lua_tonumber(lua_State* L, int32_t idx) { return ::lua_tonumber(L, idx); }
    static float lua_tofloat(lua_State* L, int32_t idx) { return static_cast<float>(::lua_tonumber(L, idx)); }
    // Integers cross as 32-bit values: the VM's 64-bit integer keeps its low bits.
    static int32_t lua_tointeger(lua_State* L, int32_t idx) {
        return static_cast<int32_t>(static_cast<uint64_t>(::lua_tointeger(L, idx)));
    }
    static bool lua_toboolean(lua_State* L, int32_t idx) { return ::lua_toboolean(L, idx) != 0; }
    // Pointer form: the bytes stay the VM's; null (and length 0) for a value that is neither string nor number.
    static const char* lua_tolstring(lua_State* L, int32_t idx, size_t* len) {
        const char* s = ::lua_tolstring(L, idx, len);
        if (s == nullptr && len != nullptr) *len = 0;
        return s;
    }
    // Copying forms: no value for a value that is neither string nor number. Zero bytes survive.
    static std::optional<std::vector<uint8_t>> lua_tolstring(lua_State* L, int32_t idx);
    static std::optional<std::string> lua_tostring(lua_State* L, int32_t idx) {
        size_t len = 0;
        const char* s = ::lua_tolstring(L, idx, &len);
        if (s == nullptr) return std::nullopt;
        return std::string(s, len);
    }
    static size_t lua_objlen(lua_State* L, int32_t idx) { return ::lua_objlen(L, idx); }
    static lua_CFunction lua_tocfunction(lua_State* L, int32_t idx) { return ::lua_tocfunction(L, idx); }
    static void* lua_touserdata(lua_State* L, int32_t idx) { return ::lua_touserdata(L, idx); }
    static lua_State* lua_tothread(lua_State* L, int32_t idx) { return ::lua_tothread(L, idx); }
    static const void* lua_topointer(lua_State* L, int32_t idx) { return ::lua_topointer(L, idx); }

    // ---- pushing values ----
    static void lua_pushnil(lua_State* L) { ::lua_pushnil(L); }
    static void lua_pushnumber(lua_State* L, double n) { ::lua_pushnumber(L, n); }
    static void lua_pushinteger(lua_State* L, int32_t n) { ::lua_pushinteger(L, n); }
    static void lua_pushlstring(lua_State* L, const char* s, size_t len) { ::lua_pushlstring(L, s, len); }
    static void lua_pushlstring(lua_State* L, const std::vector<uint8_t>& bytes) {
        ::lua_pushlstring(L, reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // The exact UTF-8 bytes with their length, so zero characters survive.
    static void lua_pushstring(lua_State* L, std::string_view text) { ::lua_pushlstring(L, text.data(), text.size()); }
    // A missing text is an error (System::ArgumentNullException), not an empty string.
    static void lua_pushstring(lua_State* L, const char* text);
    static void lua_pushstring(lua_State* L, const std::string& text) {
        ::lua_pushlstring(L, text.data(), text.size());
    }
    static void lua_pushliteral(lua_State* L, std::string_view text) { lua_pushstring(L, text); }
    static void lua_pushcclosure(lua_State* L, lua_CFunction fn, int32_t n) { ::lua_pushcclosure(L, fn, n); }
    // Pushes `f` with no upvalues and keeps it in s_CFunctionRefList for the life of the process.
    static void lua_pushcfunction(lua_State* L, lua_CFunction f);
    static void lua_pushboolean(lua_State* L, bool b) { ::lua_pushboolean(L, b ? 1 : 0); }
    static void lua_pushlightuserdata(lua_State* L, void* p) { ::lua_pushlightuserdata(L, p); }
    static bool lua_pushthread(lua_State* L) { return ::lua_pushthread(L) != 0; }
    // Composes the host format ({0}, {1}, ...) with the argument texts and pushes the result.
    static void lua_pushfstring_vexmoor(lua_State* L, std::string_view vexmoor_fmt,
                                        const std::vector<std::string>& args);

    // ---- tables, userdata, metatables ----
    static void lua_gettable(lua_State* L, int32_t idx) { ::lua_gettable(L, idx); }
    static void lua_getfield(lua_State* L, int32_t idx, const char* k) { ::lua_getfield(L, idx, k); }
    static void lua_getfield(lua_State* L, int32_t idx, const std::string& k) { ::lua_getfield(L, idx, k.c_str()); }
    static void lua_rawget(lua_State* L, int32_t idx) { ::lua_rawget(L, idx); }
    static void lua_rawgeti(lua_State* L, int32_t idx, int32_t n) { ::lua_rawgeti(L, idx, n); }
    static void lua_createtable(lua_State* L, int32_t narr, int32_t nrec) { ::lua_createtable(L, narr, nrec); }
    static void lua_newtable(lua_State* L) { ::lua_createtable(L, 0, 0); }
    static void* lua_newuserdata(lua_State* L, size_t size) { return ::lua_newuserdata(L, size); }
    static bool lua_getmetatable(lua_State* L, int32_t idx) { return ::lua_getmetatable(L, idx) != 0; }
    static void lua_getfenv(lua_State* L, int32_t idx) { ::lua_getfenv(L, idx); }
    static void lua_settable(lua_State* L, int32_t idx) { ::lua_settable(L, idx); }
    static void lua_setfield(lua_State* L, int32_t idx, const char* k) { ::lua_setfield(L, idx, k); }
    static void lua_setfield(lua_State* L, int32_t idx, const std::string& k) { ::lua_setfield(L, idx, k.c_str()); }
    static void lua_rawset(lua_State* L, int32_t idx) { ::lua_rawset(L, idx); }
    static void lua_rawseti(lua_State* L, int32_t idx, int32_t n) { ::lua_rawseti(L, idx, n); }
    static bool lua_setmetatable(lua_State* L, int32_t idx) { return ::lua_setmetatable(L, idx) != 0; }
    static bool lua_setfenv(lua_State* L, int32_t idx) { return ::lua_setfenv(L, idx) != 0; }
    static bool lua_next(lua_State* L, int32_t idx) { return ::lua_next(L, idx) != 0; }
    static void lua_concat(lua_State* L, int32_t n) { ::lua_concat(L, n); }
    static void lua_getglobal(lua_State* L, const char* name) { ::lua_getfield(L, LUA_GLOBALSINDEX, name); }
    static void lua_getglobal(lua_State* L, const std::string& name) {
        ::lua_getfield(L, LUA_GLOBALSINDEX, name.c_str());
    }
    static void lua_setglobal(lua_State* L, const char* name) { ::lua_setfield(L, LUA_GLOBALSINDEX, name); }
    static void lua_setglobal(lua_State* L, const std::string& name) {
        ::lua_setfield(L, LUA_GLOBALSINDEX, name.c_str());
    }
    static void luaL_getmetatable(lua_State* L, const std::string& name) {
        ::lua_getfield(L, LUA_REGISTRYINDEX, name.c_str());
    }
    static void lua_register(lua_State* L, const std::string& name, lua_CFunction f) {
        lua_pushcfunction(L, f);
        lua_setglobal(L, name);
    }
    static constexpr int32_t lua_upvalueindex(int32_t i) { return LUA_GLOBALSINDEX - i; }

    // ---- calls and threads ----
    static void lua_call(lua_State* L, int32_t nargs, int32_t nresults) { ::lua_call(L, nargs, nresults); }
    static int32_t lua_pcall(lua_State* L, int32_t nargs, int32_t nresults, int32_t errfunc) {
        return ::lua_pcall(L, nargs, nresults, errfunc);
    }
    static int32_t lua_cpcall(lua_State* L, lua_CFunction f, void* ud) { return ::lua_cpcall(L, f, ud); }
    // Compiles the chunk that `reader` hands out piece by piece; chunk name as UTF-8.
    static int32_t lua_load(lua_State* L, lua_Reader reader, void* data, const std::string& chunkname) {
        return ::lua_load(L, reader, data, chunkname.c_str());
    }
    // Writes the function on top as a binary chunk through `writer`; the first non-zero writer result.
    static int32_t lua_dump(lua_State* L, lua_Writer writer, void* data) { return ::lua_dump(L, writer, data); }
    static int32_t lua_yield(lua_State* L, int32_t nresults) { return ::lua_yield(L, nresults); }
    // Resumes `co` and keeps the VM's running thread up to date while it runs (lua_runningthread).
    static int32_t lua_resume(lua_State* co, int32_t narg);
    // Raises the value on top as a script error; does not return.
    [[noreturn]] static void lua_error(lua_State* L) {
        ::lua_error(L);
        std::terminate();  // lua_error never returns; this only tells the compiler so
    }

    // ---- debug interface ----
    static bool lua_getstack(lua_State* L, int32_t level, lua_Debug* ar) { return ::lua_getstack(L, level, ar) != 0; }
    static bool lua_getinfo(lua_State* L, const std::string& what, lua_Debug* ar) {
        return ::lua_getinfo(L, what.c_str(), ar) != 0;
    }
    // No value when there is no such variable.
    static std::optional<std::string> lua_getlocal(lua_State* L, const lua_Debug* ar, int32_t n);
    static std::optional<std::string> lua_getupvalue(lua_State* L, int32_t funcindex, int32_t n);
    // Pops the value on top into the local (lua_setlocal) or upvalue (lua_setupvalue) and gives its
    // name. With no such variable: no value; lua_setlocal pops the value all the same, lua_setupvalue
    // leaves it on the stack (as the C API does).
    static std::optional<std::string> lua_setlocal(lua_State* L, const lua_Debug* ar, int32_t n);
    static std::optional<std::string> lua_setupvalue(lua_State* L, int32_t funcindex, int32_t n);
    static int32_t lua_sethook(lua_State* L, lua_Hook f, int32_t mask, int32_t count) {
        return ::lua_sethook(L, f, mask, count);
    }
    static lua_Hook lua_gethook(lua_State* L) { return ::lua_gethook(L); }
    static int32_t lua_gethookmask(lua_State* L) { return ::lua_gethookmask(L); }
    static int32_t lua_gethookcount(lua_State* L) { return ::lua_gethookcount(L); }

    // ---- auxiliary library ----
    // Registers the functions of the zero-terminated array `l`: with a library name, into the table
    // package.loaded[libname] (made, and published as that global, when missing), left on top; with
    // none (null), into the table on top.
    static void luaL_register(lua_State* L, const char* libname, const luaL_Reg* l) { ::luaL_register(L, libname, l); }
    // The same for a list of named functions; each function stays referenced like a pushed one.
    static void luaL_register(lua_State* L, const std::optional<std::string>& libname, const std::vector<LuaL_Reg>& l);
    static bool luaL_getmetafield(lua_State* L, int32_t obj, const std::string& e) {
        return ::luaL_getmetafield(L, obj, e.c_str()) != 0;
    }
    static bool luaL_callmeta(lua_State* L, int32_t obj, const std::string& e) {
        return ::luaL_callmeta(L, obj, e.c_str()) != 0;
    }
    [[noreturn]] static void luaL_typerror(lua_State* L, int32_t narg, const std::string& tname) {
        ::luaL_typerror(L, narg, tname.c_str());
        std::terminate();
    }
    [[noreturn]] static void luaL_argerror(lua_State* L, int32_t narg, const std::string& extramsg) {
        ::luaL_argerror(L, narg, extramsg.c_str());
        std::terminate();
    }
    static void luaL_argcheck(lua_State* L, bool cond, int32_t narg, const std::string& extramsg) {
        if (!cond) luaL_argerror(L, narg, extramsg);
    }
    static std::vector<uint8_t> luaL_checklstring(lua_State* L, int32_t narg);
    static std::string luaL_checkstring(lua_State* L, int32_t narg) {
        size_t len = 0;
        const char* s = ::luaL_checklstring(L, narg, &len);
        return std::string(s, len);
    }
    static std::string luaL_optstring(lua_State* L, int32_t narg, const std::string& def) {
        return lua_isnoneornil(L, narg) ? def : luaL_checkstring(L, narg);
    }
    static double luaL_checknumber(lua_State* L, int32_t narg) { return ::luaL_checknumber(L, narg); }
    static double luaL_optnumber(lua_State* L, int32_t narg, double def) { return ::luaL_optnumber(L, narg, def); }
    static float luaL_checkfloat(lua_State* L, int32_t narg) { return static_cast<float>(::luaL_checknumber(L, narg)); }
    static float luaL_optfloat(lua_State* L, int32_t narg, float def) {
        return static_cast<float>(::luaL_optnumber(L, narg, def));
    }
    static int32_t luaL_checkinteger(lua_State* L, int32_t narg) {
        return static_cast<int32_t>(static_cast<uint64_t>(::luaL_checkinteger(L, narg)));
    }
    static int32_t luaL_optinteger(lua_State* L, int32_t narg, int32_t def) {
        return static_cast<int32_t>(static_cast<uint64_t>(::luaL_optinteger(L, narg, def)));
    }
    static int32_t luaL_checkint(lua_State* L, int32_t narg) { return luaL_checkinteger(L, narg); }
    static int32_t luaL_optint(lua_State* L, int32_t narg, int32_t def) { return luaL_optinteger(L, narg, def); }
    static int64_t luaL_checklong(lua_State* L, int32_t narg) { return luaL_checkinteger(L, narg); }
    static int64_t luaL_optlong(lua_State* L, int32_t narg, int64_t def) {
        return luaL_optinteger(L, narg, static_cast<int32_t>(def));
    }
    static void luaL_checkstack(lua_State* L, int32_t sz, const std::string& msg) {
        ::luaL_checkstack(L, sz, msg.c_str());
    }
    static void luaL_checktype(lua_State* L, int32_t narg, LuaTypes t) {
        ::luaL_checktype(L, narg, static_cast<int>(t));
    }
    static void luaL_checkany(lua_State* L, int32_t narg) { ::luaL_checkany(L, narg); }
    static bool luaL_newmetatable(lua_State* L, const std::string& tname) {
        return ::luaL_newmetatable(L, tname.c_str()) != 0;
    }
    static void* luaL_checkudata(lua_State* L, int32_t ud, const std::string& tname) {
        return ::luaL_checkudata(L, ud, tname.c_str());
    }
    static void luaL_where(lua_State* L, int32_t lvl) { ::luaL_where(L, lvl); }
    static int32_t luaL_ref(lua_State* L, int32_t t) { return ::luaL_ref(L, t); }
    static void luaL_unref(lua_State* L, int32_t t, int32_t ref) { ::luaL_unref(L, t, ref); }
    static int32_t luaL_loadfile(lua_State* L, const std::string& filename) {
        return ::luaL_loadfile(L, filename.c_str());
    }
    static int32_t luaL_loadbuffer(lua_State* L, const char* buff, size_t size, const std::string& name) {
        return ::luaL_loadbuffer(L, buff, size, name.c_str());
    }
    static int32_t luaL_loadbuffer(lua_State* L, std::string_view chunk, const std::string& name) {
        return ::luaL_loadbuffer(L, chunk.data(), chunk.size(), name.c_str());
    }
    // The chunk is also its own chunk name.
    static int32_t luaL_loadstring(lua_State* L, const std::string& chunk) {
        return ::luaL_loadbuffer(L, chunk.data(), chunk.size(), chunk.c_str());
    }
    static int32_t luaL_dostring(lua_State* L, const std::string& chunk) {
        int32_t status = luaL_loadstring(L, chunk);
        return status != 0 ? status : lua_pcall(L, 0, LUA_MULTRET, 0);
    }
    static int32_t luaL_dofile(lua_State* L, const std::string& filename) {
        int32_t status = luaL_loadfile(L, filename);
        return status != 0 ? status : lua_pcall(L, 0, LUA_MULTRET, 0);
    }
    static std::string luaL_gsub(lua_State* L, const std::string& s, const std::string& p, const std::string& r) {
        return ::luaL_gsub(L, s.c_str(), p.c_str(), r.c_str());
    }
    static void luaL_buffinit(lua_State* L, luaL_Buffer* b) { ::luaL_buffinit(L, b); }
    static char* luaL_prepbuffer(luaL_Buffer* b) { return ::luaL_prepbuffer(b); }
    static void luaL_pushresult(luaL_Buffer* b) { ::luaL_pushresult(b); }
    // The buffer appenders are not offered: each throws System::NotImplementedException.
    [[noreturn]] static void luaL_addchar(luaL_Buffer* b, char c);
    [[noreturn]] static void luaL_addlstring(luaL_Buffer* b, const char* s, size_t l);
    [[noreturn]] static void luaL_addsize(luaL_Buffer* b, size_t n);
    [[noreturn]] static void luaL_addstring(luaL_Buffer* b, const char* s);
    [[noreturn]] static void luaL_addvalue(luaL_Buffer* b);
    // Pushes luaL_where(L, 1) followed by the composed text and raises it; does not return.
    [[noreturn]] static void luaL_error_vexmoor(lua_State* L, std::string_view vexmoor_fmt,
                                                const std::vector<std::string>& args = {});

    // ---- extensions of the native library ----
    static void wlua_init(lua_State* L);
    // The thread currently running in the VM of `L` (a script thread, or the main thread).
    static lua_State* lua_runningthread(lua_State* L);
    static int32_t luaL_loadbufferPtr(lua_State* L, const void* buffer, size_t size, const std::string& name);

    // ---- binding support ----
    static void setCurrentMtName(std::string name) { s_currentMtName = std::move(name); }
    static const std::string& currentMtName() { return s_currentMtName; }
    // With a C function on top and a class table at `index`: stores the function as field funcName+"_" of
    // the global function table named by the current name (made when missing), and stores in the class
    // table a compiled stub "return _G.csstripParam(<name>.<funcName>_(...))" under funcName.
    static void wlua_setcfuncfield(lua_State* L, int32_t index, const std::string& funcName);
    // Pushes the error sentinel (global "_wluaerror_t_") and the message (`msg`, or `e`'s message when
    // `msg` is null); returns 2. Never raises by itself.
    static int32_t wlua_error(lua_State* L, const std::exception& e, const char* msg);
    static int32_t wlua_error(lua_State* L, std::string_view msg);

    static const std::vector<lua_CFunction>& CFunctionRefList() { return s_CFunctionRefList; }

private:
    static std::vector<lua_CFunction> s_CFunctionRefList;
    static std::string s_currentMtName;
};

// Composes "{0}", "{1}", ... of `fmt` with `args` ("{{" and "}}" stand for braces).
std::string FormatVexmoor(std::string_view fmt, const std::vector<std::string>& args);

}  // namespace LuaInterface
