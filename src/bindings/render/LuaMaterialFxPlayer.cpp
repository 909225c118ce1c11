// The binding of MaterialFxPlayer.
#include "bindings/render/RenderBindings.h"

#include "content/effects/MaterialFxPlayer.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"SetMaterialToOris", &Wrap<&MaterialFxPlayer::SetMaterialToOris>},
    {"Play", &Wrap<&MaterialFxPlayer::Play>},
    {"Stop", &Wrap<&MaterialFxPlayer::Stop>},
    {"OnModelChanged", &Wrap<&MaterialFxPlayer::OnModelChanged>},
};

}  // namespace

const LuaClassBinding& LuaMaterialFxPlayer::Binding() {
    static const LuaClassBinding s_binding{&MaterialFxPlayer::StaticType, "MaterialFxPlayer", kFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
