#pragma once
// The network binding classes: the wire buffers, the byte array, the game session and the object-id tests.
// Each class's table of script functions is defined in the file named after it (LuaTransform.cpp
// for LuaTransform) and listed at its position in Lua_Register.cpp.

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaByteArray {
    static const LuaClassBinding& Binding();
};
struct LuaECGameSession {
    static const LuaClassBinding& Binding();
};
struct LuaID_FILTER {
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated

namespace LuaGenerated::LuaVASK::LuaCommon {

struct LuaOctets {
    static const LuaClassBinding& Binding();
};
struct LuaOctetsStream {
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVASK::LuaCommon
