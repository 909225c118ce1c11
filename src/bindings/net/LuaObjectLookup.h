#pragma once
// The two ways the hand-written functions of the network bindings find their object, and the
// script error some of them raise in place of the two-result error.

#include <exception>
#include <string>

#include "bindings/LuaBinder.h"
#include "system/Exception.h"

namespace LuaGenerated::LuaNet {

// Raises a script error whose message is the traceback headed by `title` (it does not return).
[[noreturn]] void RaiseTraceback(lua_State* L, const std::string& title);

// The object-map lookup: the object recorded for the userdata at `index` must be a T. No record (or
// no userdata) raises the "Lua traceback:" script error; a record without an object fails with the
// null-reference failure, one of another class with the invalid-cast failure.
System::Object* MapLookup(lua_State* L, int32_t index);
template <typename T>
T& MapSelf(lua_State* L, int32_t index = 1) {
    System::Object* obj = MapLookup(L, index);
    if (obj == nullptr) throw System::NullReferenceException("Object reference not set to an instance of an object.");
    T* typed = System::As<T>(obj);
    if (typed == nullptr) detail::ThrowInvalidCast();
    return *typed;
}

// The direct object-map lookup: no record (or no userdata) fails with the key-not-found failure, a
// record without an object with the null-reference failure, one of another class with the
// invalid-cast failure.
System::Object* MapFind(lua_State* L, int32_t index);
template <typename T>
T& MapSelfDirect(lua_State* L, int32_t index = 1) {
    System::Object* obj = MapFind(L, index);
    if (obj == nullptr) throw System::NullReferenceException("Object reference not set to an instance of an object.");
    T* typed = System::As<T>(obj);
    if (typed == nullptr) detail::ThrowInvalidCast();
    return *typed;
}

// Runs `body` and turns an application failure into a script error carrying the traceback of the
// failure's full text. The VM's own errors pass unchanged.
template <typename Body>
int RaisingFailures(lua_State* L, const Body& body) {
    std::string failure;
    try {
        return body();
    } catch (const std::exception& e) {
        failure = LuaInterface::LuaErrorTransport::FullText(e);
    }
    RaiseTraceback(L, failure);
}

}  // namespace LuaGenerated::LuaNet
