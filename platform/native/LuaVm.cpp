// The script VM's side of the native library: the library's own extensions to a fresh Lua state
// (wlua_init), the running-thread query that stock Lua 5.1 lacks, loading from native memory, and the
// entry points of the error transport and the VM hand-over.
//
// Lua's C++ build is one shared library used by both the application and this library, so a state
// made by either side is the same VM. Errors unwind host frames as C++ exceptions of Lua's own, so
// the throw and try-catch callbacks are kept but the library never needs to call the throw callback.
//
// Running thread: wlua_init replaces coroutine.resume and coroutine.wrap with versions that record
// the thread they resume in a tracker kept in the state's registry; wlua_resume does the same for
// host code that resumes a thread. lua_runningthread reads the tracker. Like the VM's own resume,
// they carry the caller's C-call depth into the coroutine, so coroutines resumed inside coroutines
// end in "C stack overflow" at the VM's limit instead of exhausting the process's stack.

#include <lua.hpp>

#include <atomic>
#include <cstdint>

#include "native/Export.h"

namespace {

using LuaProtectedFunction = void (*)(lua_State* L, void* ud);
using ThrowFunc = void (*)();
using TryCatchFunc = void (*)(lua_State* L, LuaProtectedFunction f, void* ud, void* lj);

std::atomic<ThrowFunc> s_throwFunc{nullptr};
std::atomic<TryCatchFunc> s_tryCatchFunc{nullptr};
std::atomic<lua_State*> s_luaState{nullptr};
std::atomic<int32_t> s_profilerFrame{0};

// The registry key of a state's tracker: the address of this variable.
char s_trackerKey;

struct Tracker {
    lua_State* running;  // null while the main thread runs
    int depth;           // resumes in progress, one inside the other
};

// Resumes nested deeper than this fail with "C stack overflow", as the VM's C-call limit does
// (LUAI_MAXCCALLS). With Lua 5.1 the carried C-call depth stops a chain long before; LuaJIT counts
// no C calls across resumes, so there this is the limit that keeps the process's stack whole.
constexpr int kMaxNestedResumes = 200;

Tracker* FindTracker(lua_State* L) {
    lua_pushlightuserdata(L, &s_trackerKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* tracker = static_cast<Tracker*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return tracker;
}

// Resumes `co`, with the tracker naming it as the running thread for the time it runs.
int TrackedResume(Tracker* tracker, lua_State* co, int narg) {
    if (tracker == nullptr) return lua_resume(co, narg);
    struct Restore {
        Tracker* tracker;
        lua_State* previous;
        ~Restore() {
            tracker->running = previous;
            --tracker->depth;
        }
    } restore{tracker, tracker->running};
    tracker->running = co;
    ++tracker->depth;
    return lua_resume(co, narg);
}

// The resumed thread starts at its resumer's C-call depth, as the standard library's resume does.
// LuaJIT keeps no such count per thread and checks its own C stack.
void CarryCallDepth([[maybe_unused]] lua_State* from, [[maybe_unused]] lua_State* to) {
#if !defined(GAME_CLIENT_LUAJIT)
    lua_setlevel(from, to);
#endif
}

// Moves narg values from L to co and resumes it; results (or the error message) come back to L.
// Returns the result count, or -1 with the message on top of L.
int AuxResume(lua_State* L, lua_State* co, int narg, Tracker* tracker) {
    if (lua_status(co) == 0 && lua_gettop(co) == 0) {
        lua_pushliteral(L, "cannot resume dead coroutine");
        return -1;
    }
    if (tracker != nullptr && tracker->depth >= kMaxNestedResumes) {
        lua_pushliteral(L, "C stack overflow");
        return -1;
    }
    if (!lua_checkstack(co, narg)) luaL_error(L, "too many arguments to resume");
    lua_xmove(L, co, narg);
    CarryCallDepth(L, co);
    const int status = TrackedResume(tracker, co, narg);
    if (status == 0 || status == LUA_YIELD) {
        const int nres = lua_gettop(co);
        if (!lua_checkstack(L, nres + 1)) luaL_error(L, "too many results to resume");
        lua_xmove(co, L, nres);
        return nres;
    }
    lua_xmove(co, L, 1);
    return -1;
}

int CoResume(lua_State* L) {
    lua_State* co = lua_tothread(L, 1);
    luaL_argcheck(L, co != nullptr, 1, "coroutine expected");
    auto* tracker = static_cast<Tracker*>(lua_touserdata(L, lua_upvalueindex(1)));
    const int r = AuxResume(L, co, lua_gettop(L) - 1, tracker);
    if (r < 0) {
        lua_pushboolean(L, 0);
        lua_insert(L, -2);
        return 2;
    }
    lua_pushboolean(L, 1);
    lua_insert(L, -(r + 1));
    return r + 1;
}

int AuxWrap(lua_State* L) {
    lua_State* co = lua_tothread(L, lua_upvalueindex(1));
    auto* tracker = static_cast<Tracker*>(lua_touserdata(L, lua_upvalueindex(2)));
    const int r = AuxResume(L, co, lua_gettop(L), tracker);
    if (r < 0) {
        if (lua_isstring(L, -1)) {
            luaL_where(L, 1);
            lua_insert(L, -2);
            lua_concat(L, 2);
        }
        lua_error(L);
    }
    return r;
}

int CoWrap(lua_State* L) {
    luaL_checktype(L, 1, LUA_TFUNCTION);
    lua_State* co = lua_newthread(L);
    lua_pushvalue(L, 1);
    lua_xmove(L, co, 1);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushcclosure(L, AuxWrap, 2);
    return 1;
}

}  // namespace

VELMORA_API void wlua_init(lua_State* L) {
    auto* tracker = static_cast<Tracker*>(lua_newuserdata(L, sizeof(Tracker)));
    tracker->running = nullptr;
    tracker->depth = 0;
    lua_pushlightuserdata(L, &s_trackerKey);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);  // the registry keeps the tracker alive with the state

    lua_getglobal(L, "coroutine");
    if (lua_istable(L, -1)) {
        lua_pushvalue(L, -2);
        lua_pushcclosure(L, CoResume, 1);
        lua_setfield(L, -2, "resume");
        lua_pushvalue(L, -2);
        lua_pushcclosure(L, CoWrap, 1);
        lua_setfield(L, -2, "wrap");
    }
    lua_pop(L, 2);
}

VELMORA_API lua_State* lua_runningthread(lua_State* L) {
    Tracker* tracker = FindTracker(L);
    return tracker != nullptr && tracker->running != nullptr ? tracker->running : L;
}

VELMORA_API int32_t wlua_resume(lua_State* co, int32_t narg) { return TrackedResume(FindTracker(co), co, narg); }

VELMORA_API int32_t luaL_loadbufferPtr(lua_State* L, const void* buffer, size_t size, const char* name) {
    return luaL_loadbuffer(L, static_cast<const char*>(buffer), size, name);
}

VELMORA_API void RegisterQuorlanThrowFunc(ThrowFunc callback) { s_throwFunc.store(callback); }

VELMORA_API void RegisterQuorlanTryCatchFunc(TryCatchFunc callback) { s_tryCatchFunc.store(callback); }

// Runs the protected function on the state; returns normally when it finishes.
VELMORA_API void exp_LuaTry(lua_State* L, LuaProtectedFunction f, void* ud) { f(L, ud); }

// Marks the protected region's record (a 32-bit status) as ended by a VM error.
VELMORA_API void exp_OnTryCatch(void* lj) {
    if (lj != nullptr) *static_cast<int32_t*>(lj) = LUA_ERRRUN;
}

VELMORA_API void exp_clear_luastate() { s_luaState.store(nullptr); }

VELMORA_API void exp_setup_luastate(lua_State* L) { s_luaState.store(L); }

VELMORA_API void exp_lua_profiler_update(int32_t frameCount) { s_profilerFrame.store(frameCount); }

VELMORA_API int32_t exp_is_use_luajit() {
#if defined(GAME_CLIENT_LUAJIT)
    return 1;
#else
    return 0;
#endif
}
