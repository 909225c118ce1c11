// The binding of UITable, the variable-size table layout of an object's children.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/layout/UITable.h"

namespace LuaGenerated {
namespace {

// Opens the layout settings of a table and its child, sorting and reposition calls to the scripts.
// Most settings are bound as data members, so writing columns or padding runs no setter of
// UITable; a script has Reposition and set_repositionNow in the same table for the layout itself.
// The name-prefix sorting flag goes through an accessor pair instead, and repositionNow can only
// be written, as it has no getter row.
constexpr LuaFunctionEntry kUITableFunctions[] = {
    {"get_sortNamePrefix", &Wrap<&UITable::sortNamePrefix>},
    {"set_sortNamePrefix", &Wrap<&UITable::SetsortNamePrefix>},
    {"set_repositionNow", &Wrap<&UITable::SetrepositionNow>},
    {"get_columns", &WrapGet<&UITable::columns>},
    {"set_columns", &WrapSet<&UITable::columns>},
    {"get_direction", &WrapGet<&UITable::direction>},
    {"set_direction", &WrapSet<&UITable::direction>},
    {"get_sorting", &WrapGet<&UITable::sorting>},
    {"set_sorting", &WrapSet<&UITable::sorting>},
    {"get_pivot", &WrapGet<&UITable::pivot>},
    {"set_pivot", &WrapSet<&UITable::pivot>},
    {"get_cellAlignment", &WrapGet<&UITable::cellAlignment>},
    {"set_cellAlignment", &WrapSet<&UITable::cellAlignment>},
    {"get_hideInactive", &WrapGet<&UITable::hideInactive>},
    {"set_hideInactive", &WrapSet<&UITable::hideInactive>},
    {"get_keepWithinPanel", &WrapGet<&UITable::keepWithinPanel>},
    {"set_keepWithinPanel", &WrapSet<&UITable::keepWithinPanel>},
    {"get_padding", &WrapGet<&UITable::padding>},
    {"set_padding", &WrapSet<&UITable::padding>},
    {"get_center", &WrapGet<&UITable::center>},
    {"set_center", &WrapSet<&UITable::center>},
    {"GetChildList", &Wrap<&UITable::GetChildList>},
    {"SortByNumberSuffix", &Wrap<&UITable::SortByNumberSuffix>},
    {"Reposition", &Wrap<&UITable::Reposition>},
};

}  // namespace

// Callers share one binding object, which is built on the first call.
const LuaClassBinding& LuaUITable::Binding() {
    static const LuaClassBinding s_binding{&UITable::StaticType, "UITable", kUITableFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
