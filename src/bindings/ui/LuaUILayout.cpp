// The binding of the layout base UILayout.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/layout/UILayout.h"

namespace LuaGenerated {
namespace {

// Both call the layout's own override (a table's or a list's).
constexpr LuaFunctionEntry kUILayoutFunctions[] = {
    {"set_repositionNow", &Wrap<&UILayout::SetrepositionNow>},
    {"Reposition", &Wrap<&UILayout::Reposition>},
};

}  // namespace

const LuaClassBinding& LuaUILayout::Binding() {
    static const LuaClassBinding s_binding{
        &UILayout::StaticType, "UILayout", kUILayoutFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
