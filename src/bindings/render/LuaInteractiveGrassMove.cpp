// The binding of InteractiveGrassMove.
#include "bindings/render/RenderBindings.h"

#include "content/render/InteractiveGrassMove.h"

namespace LuaGenerated {
namespace {

// Lets scripts tune an InteractiveGrassMove object through three fields: threshold, influencedSize
// and shakeAmount. The rows point at the fields themselves and name no method of the class.
// Binding() pairs them with the type and the script name in a record built on its first call.
constexpr LuaFunctionEntry kInteractiveGrassMoveFunctions[] = {
    {"get_threshold", &WrapGet<&InteractiveGrassMove::threshold>},
    {"set_threshold", &WrapSet<&InteractiveGrassMove::threshold>},
    {"get_influencedSize", &WrapGet<&InteractiveGrassMove::influencedSize>},
    {"set_influencedSize", &WrapSet<&InteractiveGrassMove::influencedSize>},
    {"get_shakeAmount", &WrapGet<&InteractiveGrassMove::shakeAmount>},
    {"set_shakeAmount", &WrapSet<&InteractiveGrassMove::shakeAmount>},
};

}  // namespace

const LuaClassBinding& LuaInteractiveGrassMove::Binding() {
    static const LuaClassBinding s_binding{&InteractiveGrassMove::StaticType, "InteractiveGrassMove",
                                           kInteractiveGrassMoveFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
