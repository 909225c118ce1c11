// The binding of ColorCorrection.
#include "bindings/render/RenderBindings.h"

#include "content/render/ColorCorrection.h"

namespace LuaGenerated {
namespace {

// Exposes the material of a ColorCorrection object to Lua; both rows name accessor methods of the
// class, so a script's write runs SetCCMaterial and does not store to a field directly.
constexpr LuaFunctionEntry kColorCorrectionFunctions[] = {
    {"get_CCMaterial", &Wrap<&ColorCorrection::CCMaterial>},
    {"set_CCMaterial", &Wrap<&ColorCorrection::SetCCMaterial>},
};

}  // namespace

const LuaClassBinding& LuaColorCorrection::Binding() {
    static const LuaClassBinding s_binding{&ColorCorrection::StaticType, "ColorCorrection", kColorCorrectionFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
