#include "bindings/render/LuaLightmapToCharacterConfig.h"

#include "content/render/LightmapToCharacterConfig.h"

namespace LuaGenerated {

// No functions of its own: the type is known by name, and its objects answer the script component base's.
const LuaClassBinding& LuaLightmapToCharacterConfig::Binding() {
    static const LuaClassBinding s_binding{&LightmapToCharacterConfig::StaticType, "LightmapToCharacterConfig", {}};
    return s_binding;
}

void LuaLightmapToCharacterConfig::Initialize(lua_State* L, int32_t pass) {
    LuaGenerated::Initialize(L, pass, Binding());
}

}  // namespace LuaGenerated
