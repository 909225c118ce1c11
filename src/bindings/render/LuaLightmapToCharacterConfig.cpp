// The binding of LightmapToCharacterConfig.
#include "bindings/render/RenderBindings.h"

#include "content/render/LightmapToCharacterConfig.h"

namespace LuaGenerated {

// No functions of its own: the type is known by name, and its objects answer the script component base's.
const LuaClassBinding& LuaLightmapToCharacterConfig::Binding() {
    static const LuaClassBinding s_binding{&LightmapToCharacterConfig::StaticType, "LightmapToCharacterConfig", {}};
    return s_binding;
}

}  // namespace LuaGenerated
