// The binding of VornicEngine.FlareLayer.
#include "bindings/engine/EngineBindings.h"

#include "engine/render/FlareLayer.h"

namespace LuaGenerated::LuaVornicEngine {

// No functions of its own: a flare layer answers what the behaviour base and above answer.
const LuaClassBinding& LuaFlareLayer::Binding() {
    static const LuaClassBinding s_binding{
        &VornicEngine::FlareLayer::StaticType, "VornicEngine.FlareLayer", {}, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
