// The binding of VornicEngine.Resolution, a boxed value: width, height and refresh rate, the
// setters writing the changed copy back into the script's value.
#include "bindings/engine/EngineBindings.h"

#include "engine/render/Resolution.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::Resolution;

// Field accessors of the boxed value: a setter rebinds the script's userdata to a changed copy.
constexpr LuaFunctionEntry kResolutionFunctions[] = {
    {"get_height", &WrapGet<&Resolution::height>},
    {"set_height", &WrapSet<&Resolution::height>},
    {"get_width", &WrapGet<&Resolution::width>},
    {"set_width", &WrapSet<&Resolution::width>},
    {"get_refreshRate", &WrapGet<&Resolution::refreshRate>},
    {"set_refreshRate", &WrapSet<&Resolution::refreshRate>},
};

}  // namespace

const LuaClassBinding& LuaResolution::Binding() {
    static const LuaClassBinding s_binding{&System::Boxed<Resolution>::StaticType, "VornicEngine.Resolution",
                                           kResolutionFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
