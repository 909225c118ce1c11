#include "bindings/render/LuaColorCorrection.h"

#include "content/render/ColorCorrection.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"get_CCMaterial", &Wrap<&ColorCorrection::CCMaterial>},
    {"set_CCMaterial", &Wrap<&ColorCorrection::SetCCMaterial>},
};

}  // namespace

const LuaClassBinding& LuaColorCorrection::Binding() {
    static const LuaClassBinding s_binding{&ColorCorrection::StaticType, "ColorCorrection", kFunctions};
    return s_binding;
}

void LuaColorCorrection::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
