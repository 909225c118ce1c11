#pragma once
// The binding of MainCamera: its static members only, acting on the game instance's main camera.

#include <cstdint>
#include <exception>
#include <string>

#include "bindings/LuaBinder.h"
#include "bridge/LuaErrorTransport.h"

namespace LuaGenerated {

struct LuaMainCamera {
    static const LuaClassBinding& Binding();

    // The scripts' GetCameraParam over the reader it calls (the main camera's in the table): the
    // current distance, yaw, pitch and roll as four numbers; a failure is raised as a script error
    // with its full text and the traceback, not returned as the error pair.
    template <void (*Read)(float&, float&, float&, float&)>
    static int CameraParams(lua_State* L) {
        std::string text;
        try {
            float distance = 0.0f, yaw = 0.0f, pitch = 0.0f, roll = 0.0f;
            Read(distance, yaw, pitch, roll);
            LuaDLL::lua_pushnumber(L, distance);
            LuaDLL::lua_pushnumber(L, yaw);
            LuaDLL::lua_pushnumber(L, pitch);
            LuaDLL::lua_pushnumber(L, roll);
            return 4;
        } catch (const std::exception& e) {
            text = LuaInterface::LuaErrorTransport::FullText(e);
        }
        LuaInterface::LuaStatic::traceback(L, text);
        LuaDLL::lua_error(L);
        return 0;
    }
};

}  // namespace LuaGenerated
