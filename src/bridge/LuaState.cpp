#include "bridge/LuaState.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "bridge/CSBridgeScript.h"
#include "bridge/LuaErrorTransport.h"
#include "bridge/LuaException.h"
#include "bridge/LuaLog.h"
#include "bridge/LuaStatic.h"
#include "bridge/LuaStopHook.h"
#include "bridge/LuaStringToTypeMapper.h"
#include "bridge/wLua.h"

namespace LuaInterface {

const char* const LuaState::kMtIndex2 =
    "function createcstable(mt, cst, csmt)\n"
    "    cst.__index = cs_index(mt, cst)\n"
    "    cst.__newindex = cs_newindex(mt, cst)\n"
    "    csmt.__index = csmt_index(mt, cst)\n"
    "    csmt.__newindex = csmt_newindex(mt, cst)\n"
    "end\n";

const char* const LuaState::kPreload =
    "\n"
    "require 'Types.Vector2'\n"
    "require 'Types.Vector3'\n"
    "require 'Types.Rect'\n";

namespace {

LuaScriptFunctions s_scriptFunctions;
std::atomic<bool> s_failAllocations{false};
std::atomic<bool> s_useVmView{true};

// The VM's allocator: the C allocator, except that growing fails while FailAllocations is on. Freeing
// and shrinking always succeed, as the VM requires.
void* Allocate(void* /*ud*/, void* block, size_t oldSize, size_t newSize) {
    if (newSize == 0) {
        std::free(block);
        return nullptr;
    }
    if (newSize > oldSize && s_failAllocations.load(std::memory_order_relaxed)) return nullptr;
    return std::realloc(block, newSize);
}

LuaState::RegisterFunction s_registerFunction = nullptr;

// The traceback handler is made once and reused by later constructions.
lua_CFunction TracebackCallback(lua_CFunction handler) {
    static const lua_CFunction s_callback = handler;
    return s_callback;
}

// Joins tostring() of every argument with tabs, for print and warn. The conversion always runs, also
// when the line will not be written.
std::string JoinArguments(lua_State* L, const char* nullLine) {
    const int32_t n = LuaDLL::lua_gettop(L);
    std::string line;
    LuaDLL::lua_getglobal(L, "tostring");
    for (int32_t i = 1; i <= n; ++i) {
        LuaDLL::lua_pushvalue(L, -1);
        LuaDLL::lua_pushvalue(L, i);
        LuaDLL::lua_call(L, 1, 1);
        size_t len = 0;
        const char* piece = LuaDLL::lua_tolstring(L, -1, &len);
        if (piece == nullptr) {
            LuaLog::Error(nullLine);
        } else {
            line.append(piece, len);
        }
        if (i < n) line += "\t";
        LuaDLL::lua_pop(L, 1);
    }
    return line;
}

// The message argument of the Debug functions as text, when it is a string or a number.
std::optional<std::string> MessageArgument(lua_State* L) {
    if (!LuaDLL::lua_isstring(L, 1)) return std::nullopt;
    return LuaDLL::lua_tostring(L, 1);
}

// The fronts below call a remembered wrapper in their own frame when it is a C function without
// upvalues: its arguments are then the frame's whole stack (what a call would give it), its results
// are left on top, and the call costs no frame of its own. The frame has the room a called C function
// is given: it was entered with at most three arguments and holds at most two when the wrapper runs.
// Anything else (a wrapper a script put in place, a closure) is called as usual.
lua_CFunction InFrameWrapper(lua_State* L, int32_t index) {
    const lua_CFunction f = LuaDLL::lua_tocfunction(L, index);
    if (f == nullptr) return nullptr;
    if (LuaDLL::lua_getupvalue(L, index, 1)) {
        LuaDLL::lua_pop(L, 1);
        return nullptr;
    }
    return f;
}

// Pushes the wrapper a record names, with the record, csstripParam and the record's function table on
// top: the function table's own value, or, when it has none, what the stub's read of it gives (its
// metatable may answer).
void PushWrapper(lua_State* L) {
    LuaDLL::lua_rawgeti(L, -3, 2);
    LuaDLL::lua_rawget(L, -2);
    if (LuaDLL::lua_type(L, -1) != LuaTypes::LUA_TNIL) return;
    LuaDLL::lua_settop(L, -2);
    LuaDLL::lua_rawgeti(L, -3, 2);
    LuaDLL::lua_gettable(L, -2);
}

// After a wrapper called in the front's frame left `n` results on top: when they are a failure (the
// sentinel and a message), raises it through the helpers' raiser with its record, as a called
// wrapper's failure is raised; else answers the index of the first result (a nil pushed when there is
// none). The record's slot was the wrapper's, so the record is found again in `records` (which keeps
// every record it was given) by its address.
int32_t FirstResultOrRaise(lua_State* L, int n, int records, int raise, int sentinelName, const void* record) {
    const int32_t top = LuaDLL::lua_gettop(L);
    if (n <= 0) {
        LuaDLL::lua_pushnil(L);
        return top + 1;
    }
    const int32_t first = top - n + 1;
    if (n >= 2 && LuaDLL::lua_type(L, first + 1) != LuaTypes::LUA_TNIL) {
        LuaDLL::lua_pushvalue(L, sentinelName);
        LuaDLL::lua_gettable(L, LUA_GLOBALSINDEX);  // the sentinel
        if (LuaDLL::lua_equal(L, first, -1)) {
            LuaDLL::lua_pushvalue(L, raise);
            LuaDLL::lua_pushnil(L);
            bool found = false;
            while (!found && LuaDLL::lua_next(L, records)) {
                found = LuaDLL::lua_topointer(L, -1) == record;
                if (!found) LuaDLL::lua_pop(L, 1);
            }
            // The raiser takes the record (its name below it is dropped) and the message.
            if (found) {
                LuaDLL::lua_remove(L, -2);
            } else {
                LuaDLL::lua_pushnil(L);
            }
            LuaDLL::lua_pushvalue(L, first + 1);
            LuaDLL::lua_call(L, 2, 0);  // raises
        }
        LuaDLL::lua_pop(L, 1);
    }
    return first;
}

// The object lookup's cached reads, done natively so that a read that hits its cache enters no script
// frame. Upvalues: the script lookup (the whole lookup, called on anything not cached here), the
// property cache (name -> { function table, wrapper name, bound name }; a method found in the method
// cache is kept there too, as the function itself, and answered first), the method cache (name ->
// method), the helpers' own csstripParam, the failure raiser (accessor, message), and the names
// "csstripParam" and "_wluaerror_t_". A property read calls the wrapper its stub would call, found in
// the function table now, while csstripParam is still the helpers' own; a failure (the sentinel and
// its message) is raised by the helpers as csstripParam would raise it.
//
// The VM calls it with the object and the key; a script calling it itself may give fewer or more
// values. The cached reads work above whatever was given (the key is the second value, nil when there
// is none) and trim the stack only to call; the other paths trim it to the object and the key first.
int CachedObjectIndex(lua_State* L) {
    constexpr int kLookup = LuaDLL::lua_upvalueindex(1);
    constexpr int kAccessors = LuaDLL::lua_upvalueindex(2);
    constexpr int kMethods = LuaDLL::lua_upvalueindex(3);
    constexpr int kStripParam = LuaDLL::lua_upvalueindex(4);
    constexpr int kRaise = LuaDLL::lua_upvalueindex(5);
    constexpr int kStripParamName = LuaDLL::lua_upvalueindex(6);
    constexpr int kSentinelName = LuaDLL::lua_upvalueindex(7);
    LuaDLL::lua_pushvalue(L, 2);
    LuaDLL::lua_rawget(L, kAccessors);  // accessor, or a method
    const LuaTypes kind = LuaDLL::lua_type(L, -1);
    if (kind == LuaTypes::LUA_TFUNCTION) return 1;
    if (kind == LuaTypes::LUA_TTABLE) {
        // Read raw: when the global is not there the stub's own look-up decides (the slow path).
        LuaDLL::lua_pushvalue(L, kStripParamName);
        LuaDLL::lua_rawget(L, LUA_GLOBALSINDEX);  // csstripParam
        if (LuaDLL::lua_rawequal(L, -1, kStripParam)) {
            LuaDLL::lua_rawgeti(L, -2, 1);  // function table
            PushWrapper(L);                 // wrapper; below it the function table, csstripParam, the accessor
            if (const lua_CFunction wrapper = InFrameWrapper(L, -1); wrapper != nullptr) {
                const void* record = LuaDLL::lua_topointer(L, -4);
                LuaDLL::lua_settop(L, 1);
                const int n = wrapper(L);
                // A single result (a getter's value) is on top already; more may be a failure.
                if (n == 1) return 1;
                LuaDLL::lua_settop(L, FirstResultOrRaise(L, n, kAccessors, kRaise, kSentinelName, record));
                return 1;
            }
            // Called as the stub calls it: the object alone, two results kept.
            const int32_t wrapperAt = LuaDLL::lua_gettop(L);
            const int32_t accessorAt = wrapperAt - 3;
            const int32_t value = wrapperAt + 1;
            LuaDLL::lua_pushvalue(L, wrapperAt);
            LuaDLL::lua_pushvalue(L, 1);
            LuaDLL::lua_call(L, 1, 2);  // value, message
            if (LuaDLL::lua_type(L, value + 1) != LuaTypes::LUA_TNIL) {
                LuaDLL::lua_pushvalue(L, kSentinelName);
                LuaDLL::lua_gettable(L, LUA_GLOBALSINDEX);  // sentinel
                if (LuaDLL::lua_equal(L, value, -1)) {
                    LuaDLL::lua_pushvalue(L, kRaise);
                    LuaDLL::lua_pushvalue(L, accessorAt);
                    LuaDLL::lua_pushvalue(L, value + 1);
                    LuaDLL::lua_call(L, 2, 0);  // raises
                }
            }
            LuaDLL::lua_settop(L, value);
            return 1;
        }
    } else {
        // With no key given, the accessor read stands in the key's slot, nil as the key would be.
        LuaDLL::lua_settop(L, 2);  // 1 object, 2 key
        LuaDLL::lua_pushvalue(L, 2);
        LuaDLL::lua_rawget(L, kMethods);  // 3 method
        const LuaTypes methodKind = LuaDLL::lua_type(L, 3);
        if (methodKind == LuaTypes::LUA_TFUNCTION) {
            // Kept beside the property records too, so the next lookup of it reads one table.
            LuaDLL::lua_pushvalue(L, 2);
            LuaDLL::lua_pushvalue(L, 3);
            LuaDLL::lua_rawset(L, kAccessors);
        }
        if (methodKind != LuaTypes::LUA_TNIL) return 1;
    }
    LuaDLL::lua_settop(L, 2);
    LuaDLL::lua_pushvalue(L, kLookup);
    LuaDLL::lua_insert(L, 1);
    LuaDLL::lua_call(L, 2, 1);
    return 1;
}

// The object writer's remembered writes, done natively so that a write of a remembered setter enters
// no script frame. Upvalues: the script writer (the whole write, called on anything not remembered,
// with the level its refusal of an unknown property points to), the setter records (name -> {
// function table, wrapper name, bound name }, or false for a setter that is not the binder's stub),
// the helpers' own csstripParam, the failure raiser (accessor, message), and the names
// "csstripParam" and "_wluaerror_t_". A write calls the wrapper its stub would call, found in the
// function table now, while csstripParam is still the helpers' own; a failure (the sentinel and its
// message) is raised by the helpers as csstripParam would raise it.
int CachedObjectNewIndex(lua_State* L) {
    constexpr int kAssign = LuaDLL::lua_upvalueindex(1);
    constexpr int kSetters = LuaDLL::lua_upvalueindex(2);
    constexpr int kStripParam = LuaDLL::lua_upvalueindex(3);
    constexpr int kRaise = LuaDLL::lua_upvalueindex(4);
    constexpr int kStripParamName = LuaDLL::lua_upvalueindex(5);
    constexpr int kSentinelName = LuaDLL::lua_upvalueindex(6);
    LuaDLL::lua_settop(L, 3);  // 1 object, 2 key, 3 value
    LuaDLL::lua_pushvalue(L, 2);
    LuaDLL::lua_rawget(L, kSetters);  // 4 setter record
    if (LuaDLL::lua_type(L, 4) == LuaTypes::LUA_TTABLE) {
        // Read raw: when the global is not there the stub's own look-up decides (the slow path).
        LuaDLL::lua_pushvalue(L, kStripParamName);
        LuaDLL::lua_rawget(L, LUA_GLOBALSINDEX);  // 5 csstripParam
        if (LuaDLL::lua_rawequal(L, 5, kStripParam)) {
            LuaDLL::lua_rawgeti(L, 4, 1);  // 6 function table
            PushWrapper(L);                // 7 wrapper
            if (const lua_CFunction wrapper = InFrameWrapper(L, -1); wrapper != nullptr) {
                const void* record = LuaDLL::lua_topointer(L, 4);
                LuaDLL::lua_settop(L, 3);
                LuaDLL::lua_remove(L, 2);  // 1 object, 2 value
                // A failure is two results (the sentinel and its message); fewer are a plain write.
                if (const int n = wrapper(L); n >= 2) FirstResultOrRaise(L, n, kSetters, kRaise, kSentinelName, record);
                return 0;
            }
            LuaDLL::lua_pushvalue(L, 1);
            LuaDLL::lua_pushvalue(L, 3);
            LuaDLL::lua_call(L, 2, 2);  // 7 first result, 8 message
            if (LuaDLL::lua_type(L, 8) != LuaTypes::LUA_TNIL) {
                LuaDLL::lua_pushvalue(L, kSentinelName);
                LuaDLL::lua_gettable(L, LUA_GLOBALSINDEX);  // 9 sentinel
                if (LuaDLL::lua_equal(L, 7, 9)) {
                    LuaDLL::lua_pushvalue(L, kRaise);
                    LuaDLL::lua_pushvalue(L, 4);
                    LuaDLL::lua_pushvalue(L, 8);
                    LuaDLL::lua_call(L, 2, 0);  // raises
                }
            }
            return 0;
        }
    }
    // The script writer, its refusal pointing past this front to the script that wrote.
    LuaDLL::lua_settop(L, 3);
    LuaDLL::lua_pushvalue(L, kAssign);
    LuaDLL::lua_insert(L, 1);
    LuaDLL::lua_pushinteger(L, 3);
    LuaDLL::lua_call(L, 4, 0);
    return 0;
}

#ifndef GAME_CLIENT_LUAJIT
// The fronts' hot path reads the stock 5.1 VM's own layouts: a stack value (value, type tag), the
// state's stack top and base with its current call record, and a native closure (its function,
// upvalue count and upvalues). What the C API offers for these (lua_type, lua_rawequal,
// lua_tocfunction, lua_getupvalue, lua_topointer, lua_pushvalue of an upvalue, lua_settop) costs a
// call and an index decoding each, a third of a property access. The table reads stay API calls.
// A front is built in this form only when the view agrees with the API on the front itself
// (StateViewAgrees); otherwise the API form alone is used.
namespace vm {
union Value {
    void* gc;
    void* p;
    lua_Number n;
    int b;
};
struct TValue {
    Value value;
    int tt;
};
struct CallInfo {
    TValue* base;
    TValue* func;
    TValue* top;
    const void* savedpc;
    int nresults;
    int tailcalls;
};
struct State {
    void* next;
    unsigned char tt;
    unsigned char marked;
    unsigned char status;
    TValue* top;
    TValue* base;
    void* globalState;
    CallInfo* ci;
};
struct CClosure {
    void* next;
    unsigned char tt;
    unsigned char marked;
    unsigned char isC;
    unsigned char nupvalues;
    void* gclist;
    void* env;
    lua_CFunction f;
    TValue upvalue[1];
};
struct Table {
    void* next;
    unsigned char tt;
    unsigned char marked;
    unsigned char flags;
    unsigned char lsizenode;
    Table* metatable;
    TValue* array;
    void* node;
    void* lastfree;
    void* gclist;
    int sizearray;
};
constexpr int kNil = 0;
constexpr int kString = 4;
constexpr int kTable = 5;
constexpr int kFunction = 6;
constexpr int kThread = 8;

State* Of(lua_State* L) { return reinterpret_cast<State*>(L); }
// The running native function's upvalues (lua_upvalueindex(1) is [0]).
const TValue* Upvalues(const State* s) { return static_cast<const CClosure*>(s->ci->func->value.gc)->upvalue; }
// The function of a value when it is a native function without upvalues, else null.
lua_CFunction PlainNativeFunction(const TValue& v) {
    if (v.tt != kFunction) return nullptr;
    const auto* c = static_cast<const CClosure*>(v.value.gc);
    return c->isC != 0 && c->nupvalues == 0 ? c->f : nullptr;
}
// True when `a` is `b` as lua_rawequal compares them, for a `b` of a collected kind (compared by
// identity).
bool SameObject(const TValue& a, const TValue& b) { return a.tt == b.tt && a.value.gc == b.value.gc; }
void Push(State* s, const TValue& v) {
    *s->top = v;
    ++s->top;
}
// Pushes a record's array slots 1 and 2 (what lua_rawgeti reads there) when the first is a table;
// false, pushing nothing, when it is not or the array part holds fewer.
bool PushFirstTwo(State* s, const TValue& table) {
    const auto* t = static_cast<const Table*>(table.value.gc);
    if (t->sizearray < 2 || t->array[0].tt != kTable) return false;
    s->top[0] = t->array[0];
    s->top[1] = t->array[1];
    s->top += 2;
    return true;
}

// Checks the view against the API on the closure on top (a native closure of `f` with `n`
// upvalues, made by the running native function `maker`): the stack's top and base, the running
// function's call record, the closure's fields and each upvalue's type tag and identity.
bool StateViewAgrees(lua_State* L, lua_CFunction f, int n, lua_CFunction maker) {
    State* s = Of(L);
    const int32_t top = LuaDLL::lua_gettop(L);
    if (s->top - s->base != top || top < 1) return false;
    const TValue& v = s->top[-1];
    if (v.tt != kFunction || v.value.gc != LuaDLL::lua_topointer(L, -1)) return false;
    const auto* c = static_cast<const CClosure*>(v.value.gc);
    if (c->isC != 1 || c->nupvalues != n || c->f != f) return false;
    for (int i = 1; i <= n; ++i) {
        if (::lua_getupvalue(L, -1, i) == nullptr) return false;
        const TValue& u = c->upvalue[i - 1];
        const int tt = static_cast<int>(LuaDLL::lua_type(L, -1));
        bool same = u.tt == tt;
        // Tables, functions and threads by identity (a userdata's pointer is its block, not itself).
        if (same && (tt == kTable || tt == kFunction || tt == kThread)) {
            same = u.value.gc == LuaDLL::lua_topointer(L, -1);
        }
        LuaDLL::lua_settop(L, -2);
        if (!same) return false;
    }
    // A table's array part: a table of two made here, read back.
    LuaDLL::lua_createtable(L, 2, 0);
    LuaDLL::lua_pushvalue(L, -2);
    LuaDLL::lua_rawseti(L, -2, 1);
    LuaDLL::lua_pushstring(L, "csstripParam");
    LuaDLL::lua_rawseti(L, -2, 2);
    const TValue& made = s->top[-1];
    const auto* t = static_cast<const Table*>(made.value.gc);
    const bool array = made.tt == kTable && made.value.gc == LuaDLL::lua_topointer(L, -1) && t->sizearray >= 2 &&
                       t->array[0].tt == kFunction && t->array[0].value.gc == s->top[-2].value.gc &&
                       t->array[1].tt == kString;
    LuaDLL::lua_settop(L, -2);
    if (!array) return false;
    // The running function: the maker, as the debug interface gives it.
    lua_Debug ar;
    if (!LuaDLL::lua_getstack(L, 0, &ar) || !LuaDLL::lua_getinfo(L, "f", &ar)) return false;
    const bool running = s->ci != nullptr && s->ci->func->tt == kFunction &&
                         s->ci->func->value.gc == LuaDLL::lua_topointer(L, -1) &&
                         PlainNativeFunction(*s->ci->func) == maker;
    LuaDLL::lua_settop(L, -2);
    return running && s->top - s->base == top;
}
}  // namespace vm

// CachedObjectIndex's hot path (a property record, csstripParam the helpers' own, a wrapper that is
// a native function without upvalues, called in this frame) through the VM view; every other case
// is left to CachedObjectIndex with the stack as it was given.
int CachedObjectIndexDirect(lua_State* L) {
    constexpr int kAccessors = LuaDLL::lua_upvalueindex(2);
    constexpr int kRaise = LuaDLL::lua_upvalueindex(5);
    constexpr int kSentinelName = LuaDLL::lua_upvalueindex(7);
    vm::State* s = vm::Of(L);
    const vm::TValue* up = vm::Upvalues(s);
    const vm::TValue& stripParam = up[3];
    const int32_t given = static_cast<int32_t>(s->top - s->base);
    if (given >= 2) {
        vm::Push(s, s->base[1]);
    } else {
        vm::Push(s, vm::TValue{{nullptr}, vm::kNil});
    }
    ::lua_rawget(L, kAccessors);  // accessor, or a method
    const vm::TValue found = s->top[-1];
    if (found.tt == vm::kFunction) return 1;
    if (found.tt == vm::kTable && stripParam.tt >= vm::kString) {
        vm::Push(s, up[5]);                 // "csstripParam"
        ::lua_rawget(L, LUA_GLOBALSINDEX);  // csstripParam, read raw
        if (vm::SameObject(s->top[-1], stripParam)) {
            // The function table and the wrapper's name, then the wrapper, read raw.
            if (vm::PushFirstTwo(s, found)) {
                ::lua_rawget(L, -2);
                if (const lua_CFunction wrapper = vm::PlainNativeFunction(s->top[-1]); wrapper != nullptr) {
                    s->top = s->base + 1;
                    const int n = wrapper(L);
                    if (n == 1) return 1;
                    ::lua_settop(L, FirstResultOrRaise(L, n, kAccessors, kRaise, kSentinelName, found.value.gc));
                    return 1;
                }
            }
        }
    }
    s->top = s->base + given;
    return CachedObjectIndex(L);
}

// CachedObjectNewIndex's hot path (the object, the key and the value given, a setter record,
// csstripParam the helpers' own, a wrapper that is a native function without upvalues, called in
// this frame) through the VM view; every other case is left to CachedObjectNewIndex.
int CachedObjectNewIndexDirect(lua_State* L) {
    constexpr int kSetters = LuaDLL::lua_upvalueindex(2);
    constexpr int kRaise = LuaDLL::lua_upvalueindex(4);
    constexpr int kSentinelName = LuaDLL::lua_upvalueindex(6);
    vm::State* s = vm::Of(L);
    const vm::TValue* up = vm::Upvalues(s);
    const vm::TValue& stripParam = up[2];
    if (s->top - s->base == 3 && stripParam.tt >= vm::kString) {
        vm::Push(s, s->base[1]);
        ::lua_rawget(L, kSetters);  // 4 setter record
        const vm::TValue record = s->top[-1];
        if (record.tt == vm::kTable) {
            vm::Push(s, up[4]);                 // "csstripParam"
            ::lua_rawget(L, LUA_GLOBALSINDEX);  // 5 csstripParam, read raw
            if (vm::SameObject(s->top[-1], stripParam)) {
                // 6 the function table, 7 the wrapper's name, then the wrapper, read raw.
                if (vm::PushFirstTwo(s, record)) {
                    ::lua_rawget(L, 6);
                    if (const lua_CFunction wrapper = vm::PlainNativeFunction(s->top[-1]); wrapper != nullptr) {
                        s->base[1] = s->base[2];  // 1 object, 2 value
                        s->top = s->base + 2;
                        // A failure is two results (the sentinel and its message); fewer are a plain write.
                        if (const int n = wrapper(L); n >= 2) {
                            FirstResultOrRaise(L, n, kSetters, kRaise, kSentinelName, record.value.gc);
                        }
                        return 0;
                    }
                }
            }
        }
        s->top = s->base + 3;
    }
    return CachedObjectNewIndex(L);
}
#endif

// The helpers' csstripParam done natively: every binder stub ends in it ("return _G.csstripParam(S_.f_(...))"),
// so each bound call through a stub runs it. Passes all its arguments on, or, when the first is the
// error sentinel (compared as the script's `==` compares it, with the global's current value), calls
// the failure raiser with the second. Upvalues: the raiser (message) and the name "_wluaerror_t_".
// Called in the stub's tail position, it leaves the stub's frame on the stack for the raiser, whose
// message does not depend on frames.
int NativeStripParam(lua_State* L) {
    const int32_t n = LuaDLL::lua_gettop(L);
    if (n == 0) LuaDLL::lua_pushnil(L);  // the first value as `local first = ...` reads none
    const LuaTypes first = LuaDLL::lua_type(L, 1);
    // The global as the script reads it: the raw value, or what the globals' __index gives for none.
    LuaDLL::lua_pushvalue(L, LuaDLL::lua_upvalueindex(2));
    LuaDLL::lua_rawget(L, LUA_GLOBALSINDEX);
    if (LuaDLL::lua_type(L, -1) == LuaTypes::LUA_TNIL) {
        LuaDLL::lua_settop(L, -2);
        LuaDLL::lua_pushvalue(L, LuaDLL::lua_upvalueindex(2));
        LuaDLL::lua_gettable(L, LUA_GLOBALSINDEX);
    }
    // The sentinel, on top. Values of two kinds are never equal (`==` asks __eq only of two tables or
    // two userdata), so only a first value of the sentinel's kind is compared.
    const bool failed = LuaDLL::lua_type(L, -1) == first && LuaDLL::lua_equal(L, 1, -1);
    LuaDLL::lua_settop(L, n);
    if (!failed) return n;
    LuaDLL::lua_pushvalue(L, LuaDLL::lua_upvalueindex(1));
    if (n >= 2) {
        LuaDLL::lua_pushvalue(L, 2);
    } else {
        LuaDLL::lua_pushnil(L);
    }
    LuaDLL::lua_call(L, 1, 0);  // raises
    return n;
}

// cs_nativestrip(raise): the native csstripParam, for the helpers to install as their own.
int MakeNativeStripParam(lua_State* L) {
    LuaDLL::lua_settop(L, 1);
    LuaDLL::lua_pushstring(L, "_wluaerror_t_");
    LuaDLL::lua_pushcclosure(L, &NativeStripParam, 2);
    return 1;
}

// The hot-path form of a front, or null where the VM view is not built.
lua_CFunction FrontDirect([[maybe_unused]] lua_CFunction front) {
#ifndef GAME_CLIENT_LUAJIT
    if (front == &CachedObjectIndex) return &CachedObjectIndexDirect;
    if (front == &CachedObjectNewIndex) return &CachedObjectNewIndexDirect;
#endif
    return nullptr;
}

// Makes the front's closure over the `n` values on top: its hot-path form `direct` where the VM view
// agrees with the API on it, else `front`.
void PushFront(lua_State* L, lua_CFunction front, [[maybe_unused]] lua_CFunction direct, int n,
               [[maybe_unused]] lua_CFunction maker) {
#ifndef GAME_CLIENT_LUAJIT
    if (direct != nullptr && s_useVmView.load(std::memory_order_relaxed)) {
        for (int i = 0; i < n; ++i) LuaDLL::lua_pushvalue(L, -n);
        LuaDLL::lua_pushcclosure(L, direct, n);
        if (vm::StateViewAgrees(L, direct, n, maker)) {
            LuaDLL::lua_replace(L, -n - 1);
            LuaDLL::lua_settop(L, -n);
            return;
        }
        LuaDLL::lua_settop(L, -2);
    }
#endif
    LuaDLL::lua_pushcclosure(L, front, n);
}

// cs_cachedindex(lookup, accessors, methods, stripParam, raise): the native front of an object lookup.
int MakeCachedObjectIndex(lua_State* L) {
    LuaDLL::lua_settop(L, 5);
    LuaDLL::lua_pushstring(L, "csstripParam");
    LuaDLL::lua_pushstring(L, "_wluaerror_t_");
    PushFront(L, &CachedObjectIndex, FrontDirect(&CachedObjectIndex), 7, &MakeCachedObjectIndex);
    return 1;
}

// cs_cachednewindex(assign, setters, stripParam, raise): the native front of an object writer.
int MakeCachedObjectNewIndex(lua_State* L) {
    LuaDLL::lua_settop(L, 4);
    LuaDLL::lua_pushstring(L, "csstripParam");
    LuaDLL::lua_pushstring(L, "_wluaerror_t_");
    PushFront(L, &CachedObjectNewIndex, FrontDirect(&CachedObjectNewIndex), 6, &MakeCachedObjectNewIndex);
    return 1;
}

}  // namespace

void LuaState::SetScriptFunctions(const LuaScriptFunctions& functions) { s_scriptFunctions = functions; }

void LuaState::FailAllocations(bool fail) { s_failAllocations.store(fail, std::memory_order_relaxed); }

void LuaState::UseVmView(bool use) { s_useVmView.store(use, std::memory_order_relaxed); }

void LuaState::SetRegisterFunction(RegisterFunction function) { s_registerFunction = function; }

LuaState::LuaState() {
    static uint64_t s_lastSerial = 0;  // states are made on the main thread only
    m_serial = ++s_lastSerial;
    mtindex2 = kMtIndex2;
    preload = kPreload;
    globalL = LuaDLL::lua_newstate(&Allocate, nullptr);
    // LuaJIT's 64-bit builds without GC64 refuse an allocator of their own: they keep theirs.
    if (globalL == nullptr) globalL = LuaDLL::luaL_newstate();
    if (globalL == nullptr) throw LuaException("not enough memory to create the Lua state");
    lua_State* L = globalL;
    LuaDLL::luaL_openlibs(L);
    LuaDLL::wlua_init(L);
    LuaStopHook::Install(L);
    L = this->L();

    LuaDLL::lua_pushstring(L, "LUAINTERFACE LOADED");
    LuaDLL::lua_pushboolean(L, true);
    LuaDLL::lua_settable(L, LUA_REGISTRYINDEX);

    panicCallback = &Panic;
    LuaDLL::lua_atpanic(L, panicCallback);

    warnFunction = &LuaErrorTransport::Guarded<&Warn>;
    printFunction = &LuaErrorTransport::Guarded<&Print>;
    pcallFunction = &LuaErrorTransport::Guarded<&PCallGlobal>;
    loadfileFunction = s_scriptFunctions.loadfile;
    dofileFunction = s_scriptFunctions.dofile;
    const std::pair<const char*, lua_CFunction> globals[] = {
        {"warn", warnFunction},         {"print", printFunction},   {"pcall", pcallFunction},
        {"loadfile", loadfileFunction}, {"dofile", dofileFunction},
    };
    for (const auto& [name, fn] : globals) {
        if (fn == nullptr) continue;  // no script loader installed: the standard function stays
        LuaDLL::lua_pushcfunction(L, fn);
        LuaDLL::lua_setglobal(L, name);
    }

    LuaDLL::lua_pushcfunction(L, &MakeCachedObjectIndex);
    LuaDLL::lua_setglobal(L, "cs_cachedindex");
    LuaDLL::lua_pushcfunction(L, &MakeCachedObjectNewIndex);
    LuaDLL::lua_setglobal(L, "cs_cachednewindex");
    LuaDLL::lua_pushcfunction(L, &MakeNativeStripParam);
    LuaDLL::lua_setglobal(L, "cs_nativestrip");

    LuaDLL::lua_pushcfunction(L, TracebackCallback(&TracebackHandler));
    m_errorFuncRef = LuaDLL::luaL_ref(L, LUA_REGISTRYINDEX);

    // The binding helpers (csstripParam, the error sentinel, the createcstable factories,
    // FormatFunctionInfo) must stand before the bindings register, which is before any script
    // file can be read.
    if (LuaDLL::luaL_loadbuffer(L, std::string_view(kCSBridgeScript), "=CSBridge.lua") != 0 ||
        LuaDLL::lua_pcall(L, 0, 0, 0) != 0) {
        LuaLog::Error("Init CSBridge error: " + LuaDLL::lua_tostring(L, -1).value_or(std::string()));
        LuaDLL::lua_pop(L, 1);
    }

    if (LuaDLL::luaL_loadbuffer(L, mtindex2, "mtindex2") != 0 || LuaDLL::lua_pcall(L, 0, LuaDLL::LUA_MULTRET, 0) != 0) {
        LuaLog::Info("Init mtindex error");
        return;
    }

    Debug_funcs = {
        {"GetObjectCount", &LuaErrorTransport::Guarded<&GetObjectCount>},
        {"LogError", &LuaErrorTransport::Guarded<&LogError>},
        {"LogWarning", &LuaErrorTransport::Guarded<&LogWarning>},
        {"LogInfo", &LuaErrorTransport::Guarded<&LogInfo>},
    };
    LuaL_Reg::LuaL_SetFuncs(L, "Debug", Debug_funcs);

    loaderFunction = s_scriptFunctions.loader;
    if (loaderFunction != nullptr) {
        LuaDLL::lua_pushcfunction(L, loaderFunction);
        const int32_t loaderIndex = LuaDLL::lua_gettop(L);
        LuaDLL::lua_getglobal(L, "package");
        LuaDLL::lua_getfield(L, -1, "loaders");
        const int32_t loaders = LuaDLL::lua_gettop(L);
        const auto n = static_cast<int32_t>(LuaDLL::lua_objlen(L, loaders));
        for (int32_t i = n; i >= 1; --i) {
            LuaDLL::lua_rawgeti(L, loaders, i);
            LuaDLL::lua_rawseti(L, loaders, i + 1);
        }
        LuaDLL::lua_pushvalue(L, loaderIndex);
        LuaDLL::lua_rawseti(L, loaders, 1);
    }
    LuaDLL::lua_settop(L, 0);
}

LuaState::~LuaState() { Close(); }

bool LuaState::DoString(const std::string& chunk, const std::string& chunkName, bool /*popResult*/) {
    lua_State* L = this->L();
    const int32_t top = LuaDLL::lua_gettop(L);
    if (LuaDLL::luaL_loadbuffer(L, chunk, chunkName) != 0) {
        LuaDLL::lua_settop(L, top);
        return false;
    }
    if (PCall(0, LuaDLL::LUA_MULTRET)) {
        LuaDLL::lua_settop(L, top);
        return true;
    }
    LuaDLL::lua_pop(L, 1);
    return false;
}

bool LuaState::DoFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LuaLog::Error("cannot open script file: " + path);
        return false;
    }
    const std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DoString(chunk, "@" + path, true);
}

bool LuaState::PCall(int32_t nArgs, int32_t nResults) {
    lua_State* L = this->L();
    const int32_t base = LuaDLL::lua_gettop(L) - nArgs;
    LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, m_errorFuncRef);
    LuaDLL::lua_insert(L, base);
    const int32_t status = LuaDLL::lua_pcall(L, nArgs, nResults, base);
    LuaDLL::lua_remove(L, base);
    if (status == 0) return true;
    if (!LuaStopHook::FirstInterruption(LuaDLL::lua_tolstring(L, -1, nullptr))) return false;
    LuaLog::WriteBuilt(LuaLogKind::Error,
                       [L] { return LuaDLL::lua_tostring(L, -1).value_or("(error object is not a string)"); });
    return false;
}

void LuaState::Call(int32_t nArgs) {
    if (!PCall(nArgs, 0)) LuaDLL::lua_pop(L(), 1);
}

std::optional<std::string> LuaState::GetFunctionInfo() {
    lua_State* L = this->L();
    if (!LuaDLL::lua_isfunction(L, -1)) {
        LuaDLL::lua_pop(L, 1);
        return "not function";
    }
    LuaDLL::lua_getglobal(L, "FormatFunctionInfo");
    if (!LuaDLL::lua_isfunction(L, -1)) {
        LuaDLL::lua_pop(L, 2);
        return "failed to call FormatFunctionInfo";
    }
    LuaDLL::lua_pushvalue(L, -2);
    PCall(1, 1);
    std::optional<std::string> text = LuaDLL::lua_tostring(L, -1);
    LuaDLL::lua_pop(L, 2);
    return text;
}

std::optional<std::string> LuaState::GetRegistryFunctionInfo(int32_t index) {
    LuaDLL::lua_rawgeti(L(), LUA_REGISTRYINDEX, index);
    return GetFunctionInfo();
}

// The caller keeps a copy of the called function directly below it. On failure the stack holds that
// copy and the combined message "<message>\ncallback: <description>"; the caller pops both.
bool LuaState::PCallWithFunctionInfo(int32_t nArgs, int32_t nResults) {
    if (PCall(nArgs, nResults)) return true;
    lua_State* L = this->L();
    const std::string message = LuaDLL::lua_tostring(L, -1).value_or(std::string());
    LuaDLL::lua_pop(L, 1);
    LuaDLL::lua_pushvalue(L, -1);
    const std::string info = GetFunctionInfo().value_or(std::string());
    LuaDLL::lua_pushstring(L, FormatVexmoor("{0}\ncallback: {1}", {message, info}));
    return false;
}

// Describes the value directly below the called function (the caller's kept copy) before the call;
// on failure pushes the combined message on top of the first one.
bool LuaState::PCallWithFunctionInfoAndProfile(int32_t nArgs, int32_t nResults) {
    lua_State* L = this->L();
    const int32_t below = LuaDLL::lua_gettop(L) - nArgs - 1;
    if (below >= 1) {
        LuaDLL::lua_pushvalue(L, below);
    } else {
        LuaDLL::lua_pushnil(L);  // nothing below the function: described as "not function"
    }
    const std::string info = GetFunctionInfo().value_or(std::string());
    if (PCall(nArgs, nResults)) return true;
    const std::string message = LuaDLL::lua_tostring(L, -1).value_or(std::string());
    LuaDLL::lua_pushstring(L, FormatVexmoor("{0}\ncallback: {1}", {message, info}));
    return false;
}

void LuaState::RegisterCSFuncs() {
    if (s_registerFunction == nullptr) throw LuaException("no binding registration is installed");
    s_registerFunction(L());
}

void LuaState::ClearCSFuncs() {
    LuaStringToTypeMapper::Instance().Clear();
    LuaStatic::Clear();
}

void LuaState::Close() {
    // Unpublished first: what the VM's own collection runs below, and every later caller, finds no VM.
    if (wLua::L == this) wLua::L = nullptr;
    if (globalL == nullptr) return;
    lua_State* L = globalL;
    globalL = nullptr;
    LuaStopHook::Uninstall(L);
    LuaDLL::lua_close(L);
}

// ---- callbacks ----

int LuaState::Panic(lua_State* L) {
    const std::string text = LuaDLL::lua_tostring(L, -1).value_or(std::string());
    throw LuaException(FormatVexmoor("unprotected error in call to Lua API ({0})", {text}));
}

int LuaState::Print(lua_State* L) {
    const bool write = LuaLog::IsIncluded(LuaLogKind::Log);
    const std::string line = JoinArguments(L, "lua print return null....  *******************************");
    // A line that could not be written for want of memory fails the call with the VM's memory error.
    if (write && !LuaLog::Info("LUA: " + line)) throw std::bad_alloc();
    return 0;
}

int LuaState::Warn(lua_State* L) {
    const bool write = LuaLog::IsIncluded(LuaLogKind::Warning);
    const std::string line = JoinArguments(L, "lua warn return null....  *******************************");
    if (write && !LuaLog::Warning("LUA: " + line)) throw std::bad_alloc();
    return 0;
}

int LuaState::PCallGlobal(lua_State* L) {
    // Like the standard library, a call without a function to call is an argument error.
    LuaDLL::luaL_checkany(L, 1);
    const int32_t status = LuaDLL::lua_pcall(L, LuaDLL::lua_gettop(L) - 1, LuaDLL::LUA_MULTRET, 0);
    LuaDLL::lua_checkstack(L, 2);
    LuaDLL::lua_pushboolean(L, status == 0);
    LuaDLL::lua_insert(L, 1);
    return LuaDLL::lua_gettop(L);
}

int LuaState::TracebackHandler(lua_State* L) {
    if (!LuaDLL::lua_isstring(L, 1)) return 1;
    LuaDLL::lua_getglobal(L, "debug");
    if (!LuaDLL::lua_istable(L, -1)) {
        LuaDLL::lua_pop(L, 1);
        return 1;
    }
    LuaDLL::lua_getfield(L, -1, "traceback");
    if (!LuaDLL::lua_isfunction(L, -1)) {
        LuaDLL::lua_pop(L, 2);
        return 1;
    }
    // A message raised with this very stack trace already ("nullobj call" and the other binding
    // errors) is passed on as it is, so the trace is not printed twice.
    const std::optional<std::string> message = LuaDLL::lua_tostring(L, 1);
    LuaDLL::lua_pushvalue(L, -1);
    LuaDLL::lua_pushstring(L, "");
    LuaDLL::lua_pushinteger(L, 2);
    LuaDLL::lua_call(L, 2, 1);
    const std::optional<std::string> trace = LuaDLL::lua_tostring(L, -1);
    LuaDLL::lua_pop(L, 1);
    if (message && trace && !trace->empty() && message->size() >= trace->size() &&
        message->compare(message->size() - trace->size(), trace->size(), *trace) == 0) {
        LuaDLL::lua_settop(L, 1);
        return 1;
    }
    LuaDLL::lua_pushvalue(L, 1);
    LuaDLL::lua_pushinteger(L, 2);
    LuaDLL::lua_call(L, 2, 1);
    return 1;
}

int LuaState::GetObjectCount(lua_State* L) {
    LuaDLL::lua_pushinteger(L, static_cast<int32_t>(LuaStatic::objs.size()));
    return 1;
}

int LuaState::LogError(lua_State* L) {
    if (auto msg = MessageArgument(L)) LuaLog::Error(LuaStatic::GetTraceBack(L, "LuaError: " + *msg));
    return 0;
}

int LuaState::LogWarning(lua_State* L) {
    if (auto msg = MessageArgument(L)) LuaLog::Warning(LuaStatic::GetTraceBack(L, "LuaWarning: " + *msg));
    return 0;
}

int LuaState::LogInfo(lua_State* L) {
    if (auto msg = MessageArgument(L)) LuaLog::Info("[info] " + *msg);
    return 0;
}

uint64_t wLua::Serial() { return L != nullptr ? L->Serial() : 0; }

LuaState* wLua::Of(uint64_t serial) {
    return serial != 0 && L != nullptr && L->Serial() == serial && L->L() != nullptr ? L : nullptr;
}

}  // namespace LuaInterface
