// The binding of the hosting widget UIParticle.
#include "bindings/ui/UIBindings.h"

#include "engine/core/GameObject.h"
#include "ui/toolkit/widgets/UIParticle.h"

namespace LuaGenerated {
namespace {

// Gives Lua scripts UIParticle's accessors by name, through a table that the class binding
// carries. modelGameObject goes through a getter and a setter method, mModel is bound as a field,
// and IsLayerChanglable can only be read.
constexpr LuaFunctionEntry kUIParticleFunctions[] = {
    {"get_modelGameObject", &Wrap<&UIParticle::modelGameObject>},
    {"set_modelGameObject", &Wrap<&UIParticle::SetmodelGameObject>},
    {"get_IsLayerChanglable", &Wrap<&UIParticle::IsLayerChanglable>},
    {"get_mModel", &WrapGet<&UIParticle::mModel>},
    {"set_mModel", &WrapSet<&UIParticle::mModel>},
};

}  // namespace

const LuaClassBinding& LuaUIParticle::Binding() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const LuaClassBinding s_binding{
        &UIParticle::StaticType, "UIParticle", kUIParticleFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
