#include "bindings/ui/LuaUIParticle.h"

#include "engine/core/GameObject.h"
#include "ui/toolkit/widgets/UIParticle.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"get_modelGameObject", &Wrap<&UIParticle::modelGameObject>},
    {"set_modelGameObject", &Wrap<&UIParticle::SetmodelGameObject>},
    {"get_IsLayerChanglable", &Wrap<&UIParticle::IsLayerChanglable>},
    {"get_mModel", &WrapGet<&UIParticle::mModel>},
    {"set_mModel", &WrapSet<&UIParticle::mModel>},
};

}  // namespace

const LuaClassBinding& LuaUIParticle::Binding() {
    static const LuaClassBinding s_binding{&UIParticle::StaticType, "UIParticle", kFunctions};
    return s_binding;
}

void LuaUIParticle::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
