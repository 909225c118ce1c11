// The binding of MaterialFxPlayer.
#include "bindings/render/RenderBindings.h"

#include "content/effects/MaterialFxPlayer.h"

namespace LuaGenerated {
namespace {

// Lets scripts drive a MaterialFxPlayer object by calling four of its methods, among them Play and
// Stop; the table exposes no fields, and Binding() attaches it to the type and class name.
constexpr LuaFunctionEntry kMaterialFxPlayerFunctions[] = {
    {"SetMaterialToOris", &Wrap<&MaterialFxPlayer::SetMaterialToOris>},
    {"Play", &Wrap<&MaterialFxPlayer::Play>},
    {"Stop", &Wrap<&MaterialFxPlayer::Stop>},
    {"OnModelChanged", &Wrap<&MaterialFxPlayer::OnModelChanged>},
};

}  // namespace

const LuaClassBinding& LuaMaterialFxPlayer::Binding() {
    static const LuaClassBinding s_binding{&MaterialFxPlayer::StaticType, "MaterialFxPlayer",
                                           kMaterialFxPlayerFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
