#pragma once
// The binding of VornicEngine.Texture2D: format, mip levels, upload, encoders (PNG and JPEG, as a
// ByteArray), pixels one at a time, filtered and in blocks, image loads from bytes, atlas packing,
// screen read-back, resizing, the constructor.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine {

struct LuaTexture2D {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine
