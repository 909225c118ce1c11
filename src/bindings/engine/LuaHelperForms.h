#pragma once
// How the hand-written engine functions read their self and report failures, in the three forms the
// scripts know: the argument check (A), the generated-style self (B) and the direct look-up in the
// object map (C); and the handler that raises a failure's full text with the script traceback.

#include <exception>
#include <string>

#include "bindings/LuaBinder.h"
#include "bridge/LuaErrorTransport.h"
#include "engine/core/GameObject.h"

namespace LuaGenerated::LuaVornicEngine {

class LuaHelperForms {
public:
    // Form A: the argument check for a scene object at index 1: nil is the argument error, anything
    // unrecorded "Lua traceback:", another class the cast failure (a destroyed one passes).
    static Ref<VornicEngine::GameObject> CheckGameObject(lua_State* L);
    // Form B: a live scene object at index 1, else "nullobj call" with the traceback.
    static Ref<VornicEngine::GameObject> LiveGameObject(lua_State* L);
    // Form C: the object recorded for the userdata at index 1; "Lua traceback:" for no recorded
    // userdata, a cast failure for another class, and with `live` "nullobj call" for a destroyed one.
    static Ref<VornicEngine::GameObject> MappedGameObject(lua_State* L, bool live);

    // Raises `text` followed by the script traceback (does not return).
    [[noreturn]] static void RaiseWithTraceback(lua_State* L, const std::string& text);

    // Runs `body` (which returns its result count); a failure it throws is raised as a script error
    // carrying the failure's full text and the traceback. Script errors pass unchanged.
    template <typename Body>
    static int Handled(lua_State* L, Body&& body) {
        std::string text;
        try {
            return body();
        } catch (const std::exception& e) {
            text = LuaInterface::LuaErrorTransport::FullText(e);
        }
        RaiseWithTraceback(L, text);
    }
};

}  // namespace LuaGenerated::LuaVornicEngine
