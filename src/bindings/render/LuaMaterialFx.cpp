// The binding of MaterialFx.
#include "bindings/render/RenderBindings.h"

#include "content/effects/MaterialFx.h"

namespace LuaGenerated {
namespace {

// Opens four fields of a MaterialFx object to scripts, mode, clip, propertyNames and isColor, each
// with a getter and a setter bound to the field itself; Binding() joins these rows to the type and
// the name used for it in Lua.
constexpr LuaFunctionEntry kMaterialFxFunctions[] = {
    {"get_mode", &WrapGet<&MaterialFx::mode>},
    {"set_mode", &WrapSet<&MaterialFx::mode>},
    {"get_clip", &WrapGet<&MaterialFx::clip>},
    {"set_clip", &WrapSet<&MaterialFx::clip>},
    {"get_propertyNames", &WrapGet<&MaterialFx::propertyNames>},
    {"set_propertyNames", &WrapSet<&MaterialFx::propertyNames>},
    {"get_isColor", &WrapGet<&MaterialFx::isColor>},
    {"set_isColor", &WrapSet<&MaterialFx::isColor>},
};

}  // namespace

const LuaClassBinding& LuaMaterialFx::Binding() {
    static const LuaClassBinding s_binding{&MaterialFx::StaticType, "MaterialFx", kMaterialFxFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
