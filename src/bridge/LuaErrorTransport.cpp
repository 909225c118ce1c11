#include "bridge/LuaErrorTransport.h"

#include "bridge/LuaException.h"
#include "bridge/LuaLog.h"
#include "system/NativeLibrary.h"

namespace LuaInterface {

// Room for the memory error's text is kept, so storing it needs no new memory.
std::string LuaErrorTransport::lua_errMsg = [] {
    std::string text;
    text.reserve(64);
    return text;
}();

namespace {

// The VM's own text for a failed allocation.
constexpr const char* kNotEnoughMemory = "not enough memory";

NativeEntry<void (*)(Delegate_lua_throw_func_t)> s_registerThrow{"RegisterQuorlanThrowFunc"};
NativeEntry<void (*)(Delegate_lua_try_catch_func_t)> s_registerTryCatch{"RegisterQuorlanTryCatchFunc"};
NativeEntry<void (*)(lua_State*, LuaProtectedFunction, void*)> s_luaTry{"exp_LuaTry"};
NativeEntry<void (*)(void*)> s_onTryCatch{"exp_OnTryCatch"};

struct GuardFrame {
    lua_CFunction body;
    int result;
};

void RunGuardBody(lua_State* L, void* ud) {
    auto* frame = static_cast<GuardFrame*>(ud);
    frame->result = frame->body(L);
}

void RethrowFailure(lua_State* /*L*/, void* ud) { std::rethrow_exception(*static_cast<const std::exception_ptr*>(ud)); }

}  // namespace

void LuaErrorTransport::ThrowForLua() { throw NavtiveLuaException("Native Lua Throw"); }

std::string LuaErrorTransport::FullText(const std::exception& e) {
    if (auto* sys = dynamic_cast<const System::Exception*>(&e)) return sys->ToString();
    return std::string("System.Exception: ") + e.what();
}

void LuaErrorTransport::TryCatchForLua(lua_State* L, LuaProtectedFunction f, void* ud, void* lj) {
    const char* raise = nullptr;
    try {
        s_luaTry(L, f, ud);
        return;
    } catch (const NavtiveLuaException&) {
        s_onTryCatch(lj);
        return;
    } catch (const std::bad_alloc&) {
        // Out of memory: the VM's own memory error, whose text needs no memory to store.
        lua_errMsg.assign(kNotEnoughMemory);
        raise = kNotEnoughMemory;
    } catch (const std::exception& e) {
        try {
            lua_errMsg = FullText(e);
            raise = lua_errMsg.c_str();
        } catch (const std::bad_alloc&) {
            lua_errMsg.assign(kNotEnoughMemory);
            raise = kNotEnoughMemory;
        } catch (const std::exception& inner) {
            s_onTryCatch(lj);
            LuaLog::WriteBuilt(LuaLogKind::Error,
                               [&inner] { return "TryCatchForLua, unknown exception occurred: " + FullText(inner); });
            return;
        }
    }
    // Raised outside the handler: the VM error unwinds as Lua's own exception to the nearest protected call.
    // Should the VM have no room for the text, it raises its own memory error, with the same text.
    LuaDLL::lua_pushstring(L, raise);
    LuaDLL::lua_error(L);
}

void LuaErrorTransport::Register() {
    s_registerThrow(&LuaErrorTransport::ThrowForLua);
    s_registerTryCatch(&LuaErrorTransport::TryCatchForLua);
}

int LuaErrorTransport::RunGuarded(lua_State* L, lua_CFunction body) {
    GuardFrame frame{body, 0};
    int32_t status = 0;  // the region's jump record: exp_OnTryCatch marks it when the region ends in error
    TryCatchForLua(L, &RunGuardBody, &frame, &status);
    if (status != 0) LuaDLL::lua_error(L);  // a VM error thrown through host frames: its value is on top
    return frame.result;
}

void LuaErrorTransport::RaiseGuarded(lua_State* L, const std::exception_ptr& failure) {
    int32_t status = 0;
    // The region ends either in the raised VM error, which unwinds from here, or with its status marked
    // (the error value is on top then).
    TryCatchForLua(L, &RethrowFailure, const_cast<std::exception_ptr*>(&failure), &status);
    LuaDLL::lua_error(L);
}

}  // namespace LuaInterface
