#include "bindings/ui/LuaUILayout.h"

#include "ui/toolkit/layout/UILayout.h"

namespace LuaGenerated {
namespace {

// Both call the layout's own override (a table's or a list's).
constexpr LuaFunctionEntry kFunctions[] = {
    {"set_repositionNow", &Wrap<&UILayout::SetrepositionNow>},
    {"Reposition", &Wrap<&UILayout::Reposition>},
};

}  // namespace

const LuaClassBinding& LuaUILayout::Binding() {
    static const LuaClassBinding s_binding{&UILayout::StaticType, "UILayout", kFunctions};
    return s_binding;
}

void LuaUILayout::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
