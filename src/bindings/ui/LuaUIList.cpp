// The binding of the template list UIList.
#include "bindings/ui/UIBindings.h"

#include "engine/core/GameObject.h"
#include "ui/toolkit/layout/UIList.h"

namespace LuaGenerated {
namespace {

// Lets scripts configure a template list and ask it to lay itself out, through a constant table
// that Binding() returns with the type and class name. Columns, direction, padding and the like
// are written straight into fields, so no setter runs for them, while set_repositionNow, Resize
// and Reposition call the list's methods. The template field is spelled template_ because the
// plain word is a C++ keyword; scripts still see it without the underscore.
constexpr LuaFunctionEntry kUIListFunctions[] = {
    {"set_repositionNow", &Wrap<&UIList::SetrepositionNow>},
    {"get_children", &Wrap<&UIList::children>},
    {"get_columns", &WrapGet<&UIList::columns>},
    {"set_columns", &WrapSet<&UIList::columns>},
    {"get_direction", &WrapGet<&UIList::direction>},
    {"set_direction", &WrapSet<&UIList::direction>},
    {"get_template", &WrapGet<&UIList::template_>},
    {"set_template", &WrapSet<&UIList::template_>},
    {"get_itemCount", &WrapGet<&UIList::itemCount>},
    {"set_itemCount", &WrapSet<&UIList::itemCount>},
    {"get_renameControl", &WrapGet<&UIList::renameControl>},
    {"set_renameControl", &WrapSet<&UIList::renameControl>},
    {"get_keepWithinPanel", &WrapGet<&UIList::keepWithinPanel>},
    {"set_keepWithinPanel", &WrapSet<&UIList::keepWithinPanel>},
    {"get_padding", &WrapGet<&UIList::padding>},
    {"set_padding", &WrapSet<&UIList::padding>},
    {"Resize", &Wrap<&UIList::Resize>},
    {"Reposition", &Wrap<&UIList::Reposition>},
    {"DragToMakeVisible", &Wrap<&UIList::DragToMakeVisible>},
};

}  // namespace

const LuaClassBinding& LuaUIList::Binding() {
    static const LuaClassBinding s_binding{
        &UIList::StaticType, "UIList", kUIListFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
