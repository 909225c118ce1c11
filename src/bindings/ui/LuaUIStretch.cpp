#include "bindings/ui/LuaUIStretch.h"

#include "ui/toolkit/placement/UIStretch.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"get_uiCamera", &WrapGet<&UIStretch::uiCamera>},
    {"set_uiCamera", &WrapSet<&UIStretch::uiCamera>},
    {"get_container", &WrapGet<&UIStretch::container>},
    {"set_container", &WrapSet<&UIStretch::container>},
    {"get_style", &WrapGet<&UIStretch::style>},
    {"set_style", &WrapSet<&UIStretch::style>},
    {"get_runOnlyOnce", &WrapGet<&UIStretch::runOnlyOnce>},
    {"set_runOnlyOnce", &WrapSet<&UIStretch::runOnlyOnce>},
    {"get_relativeSize", &WrapGet<&UIStretch::relativeSize>},
    {"set_relativeSize", &WrapSet<&UIStretch::relativeSize>},
    {"get_initialSize", &WrapGet<&UIStretch::initialSize>},
    {"set_initialSize", &WrapSet<&UIStretch::initialSize>},
    {"get_borderPadding", &WrapGet<&UIStretch::borderPadding>},
    {"set_borderPadding", &WrapSet<&UIStretch::borderPadding>},
};

}  // namespace

const LuaClassBinding& LuaUIStretch::Binding() {
    static const LuaClassBinding s_binding{&UIStretch::StaticType, "UIStretch", kFunctions};
    return s_binding;
}

void LuaUIStretch::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
