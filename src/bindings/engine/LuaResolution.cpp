#include "bindings/engine/LuaResolution.h"

#include "engine/render/Resolution.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::Resolution;

// Field accessors of the boxed value: a setter rebinds the script's userdata to a changed copy.
constexpr LuaFunctionEntry kFunctions[] = {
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
                                           kFunctions};
    return s_binding;
}

void LuaResolution::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated::LuaVornicEngine
