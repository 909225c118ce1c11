// The binding of FxOne.
#include "bindings/content/ContentBindings.h"

#include "content/effects/FxOne.h"

namespace LuaGenerated {
namespace {

// Stable goes through the object's own methods, whereas id and shaderParam are bound to the fields
// themselves. Play and Play2 are separate names, each tied to one method.
constexpr LuaFunctionEntry kFxOneFunctions[] = {
    {"get_Stable", &Wrap<&FxOne::Stable>},
    {"set_Stable", &Wrap<&FxOne::SetStable>},
    {"get_id", &WrapGet<&FxOne::id>},
    {"set_id", &WrapSet<&FxOne::id>},
    {"get_shaderParam", &WrapGet<&FxOne::shaderParam>},
    {"set_shaderParam", &WrapSet<&FxOne::shaderParam>},
    {"Play", &Wrap<&FxOne::Play>},
    {"Play2", &Wrap<&FxOne::Play2>},
    {"Stop", &Wrap<&FxOne::Stop>},
    {"IsPlaying", &Wrap<&FxOne::IsPlaying>},
};

}  // namespace

// One binding for the whole run, created when first asked for.
const LuaClassBinding& LuaFxOne::Binding() {
    static const LuaClassBinding s_binding{&FxOne::StaticType, "FxOne", kFxOneFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
