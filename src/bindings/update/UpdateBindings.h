#pragma once
// The update binding classes: the cloud client and the script download.
// Each class's table of script functions is defined in the file named after it (LuaTransform.cpp
// for LuaTransform) and listed at its position in Lua_Register.cpp.

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaExtraPatcherDownload {
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated

namespace LuaGenerated::LuaHarnfeld::LuaJubApi::LuaApi {

struct LuaJubCloud {
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaHarnfeld::LuaJubApi::LuaApi
