#pragma once
// The transport of failures across the boundary between the VM and host code.
//
// Lua's C++ build unwinds host frames by itself: a VM error is a C++ exception of Lua's own that
// passes every host frame (handlers catch only the application's exceptions and rethrow the rest),
// and a protected call ends with an error status. What remains for the transport is the other
// direction: a host exception that escapes a host function called by the VM must become a VM error
// carrying the exception's full text. The protected-call guard below does that for the functions
// that have no handler of their own (the replaced globals, constructor wrappers); it runs the body
// through the native library's protected region (exp_LuaTry) with TryCatchForLua, as the library's
// try-catch callback would.

#include <cstdint>
#include <exception>
#include <string>

#include "bridge/LuaDLL.h"

namespace LuaInterface {

// Callback shapes handed to the native library.
using LuaProtectedFunction = void (*)(lua_State* L, void* ud);
using Delegate_lua_throw_func_t = void (*)();
using Delegate_lua_try_catch_func_t = void (*)(lua_State* L, LuaProtectedFunction f, void* ud, void* lj);

class LuaErrorTransport {
public:
    // The throw callback: throws NavtiveLuaException("Native Lua Throw"). Never returns.
    [[noreturn]] static void ThrowForLua();

    // The try-catch callback: runs f(L, ud) inside the native protected region. A NavtiveLuaException
    // ends the region with a VM error (exp_OnTryCatch(lj)); any other host exception is stored in
    // lua_errMsg as its full text and raised as a VM error with that text. Anything that is not a
    // host exception (Lua's own unwinding) passes on unchanged.
    static void TryCatchForLua(lua_State* L, LuaProtectedFunction f, void* ud, void* lj);

    // Hands both callbacks to the native library (RegisterQuorlanThrowFunc, RegisterQuorlanTryCatchFunc).
    static void Register();

    // The full text of the last host exception turned into a VM error.
    static std::string lua_errMsg;

    // The protected-call guard around a script-callable body without a handler of its own. The VM
    // unwinds host frames by itself, so a body that returns needs no protected region: the body runs
    // directly, and only a host exception it lets out is handed to the try-catch callback (rethrown
    // inside the region), which turns it into the VM error exactly as for a body run inside it.
    template <lua_CFunction Body>
    static int Guarded(lua_State* L) {
        std::exception_ptr failure;
        try {
            return Body(L);
        } catch (const std::exception&) {
            failure = std::current_exception();
        }
        RaiseGuarded(L, failure);
    }
    static int RunGuarded(lua_State* L, lua_CFunction body);
    // Raises the VM error for a host exception that a guarded body let out. Never returns.
    [[noreturn]] static void RaiseGuarded(lua_State* L, const std::exception_ptr& failure);

    // "Kind: message" of a host exception (System::Exception's own form; "System.Exception: what" otherwise).
    static std::string FullText(const std::exception& e);
};

}  // namespace LuaInterface
