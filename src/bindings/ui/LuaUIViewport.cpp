#include "bindings/ui/LuaUIViewport.h"

#include "ui/toolkit/placement/UIViewport.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"get_sourceCamera", &WrapGet<&UIViewport::sourceCamera>},
    {"set_sourceCamera", &WrapSet<&UIViewport::sourceCamera>},
    {"get_topLeft", &WrapGet<&UIViewport::topLeft>},
    {"set_topLeft", &WrapSet<&UIViewport::topLeft>},
    {"get_bottomRight", &WrapGet<&UIViewport::bottomRight>},
    {"set_bottomRight", &WrapSet<&UIViewport::bottomRight>},
    {"get_fullSize", &WrapGet<&UIViewport::fullSize>},
    {"set_fullSize", &WrapSet<&UIViewport::fullSize>},
};

}  // namespace

const LuaClassBinding& LuaUIViewport::Binding() {
    static const LuaClassBinding s_binding{&UIViewport::StaticType, "UIViewport", kFunctions};
    return s_binding;
}

void LuaUIViewport::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
