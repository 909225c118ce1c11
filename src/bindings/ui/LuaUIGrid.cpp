// The binding of UIGrid, the fixed-cell layout of an object's children (registered twice).
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/layout/UIGrid.h"

namespace LuaGenerated {
namespace {

using VornicEngine::Transform;

// A function name stands for one C++ overload, so the two AddChild overloads need two names:
// AddChild(t) reaches the one that takes a Transform*, and AddChild_2(t, true) the one that also
// takes a bool. Pick selects each by its signature. The repositionNow property has a setter and no
// getter. Layout settings such as cellWidth are data members, so a set moves no child by itself; a
// script calls Reposition to lay the children out. The three Sort functions are static and are
// wrapped without a grid as their object.
constexpr LuaFunctionEntry kUIGridFunctions[] = {
    {"set_repositionNow", &Wrap<&UIGrid::SetrepositionNow>},
    {"get_arrangement", &WrapGet<&UIGrid::arrangement>},
    {"set_arrangement", &WrapSet<&UIGrid::arrangement>},
    {"get_sorting", &WrapGet<&UIGrid::sorting>},
    {"set_sorting", &WrapSet<&UIGrid::sorting>},
    {"get_pivot", &WrapGet<&UIGrid::pivot>},
    {"set_pivot", &WrapSet<&UIGrid::pivot>},
    {"get_maxPerLine", &WrapGet<&UIGrid::maxPerLine>},
    {"set_maxPerLine", &WrapSet<&UIGrid::maxPerLine>},
    {"get_cellWidth", &WrapGet<&UIGrid::cellWidth>},
    {"set_cellWidth", &WrapSet<&UIGrid::cellWidth>},
    {"get_cellHeight", &WrapGet<&UIGrid::cellHeight>},
    {"set_cellHeight", &WrapSet<&UIGrid::cellHeight>},
    {"get_animateSmoothly", &WrapGet<&UIGrid::animateSmoothly>},
    {"set_animateSmoothly", &WrapSet<&UIGrid::animateSmoothly>},
    {"get_hideInactive", &WrapGet<&UIGrid::hideInactive>},
    {"set_hideInactive", &WrapSet<&UIGrid::hideInactive>},
    {"get_keepWithinPanel", &WrapGet<&UIGrid::keepWithinPanel>},
    {"set_keepWithinPanel", &WrapSet<&UIGrid::keepWithinPanel>},
    {"GetChildList", &Wrap<&UIGrid::GetChildList>},
    {"GetChildListCount", &Wrap<&UIGrid::GetChildListCount>},
    {"GetChild", &Wrap<&UIGrid::GetChild>},
    {"GetIndex", &Wrap<&UIGrid::GetIndex>},
    {"AddChild", &Wrap<Pick<void(Transform*)>(&UIGrid::AddChild)>},
    {"AddChild_2", &Wrap<Pick<void(Transform*, bool)>(&UIGrid::AddChild)>},
    {"RemoveChild", &Wrap<&UIGrid::RemoveChild>},
    {"SortByName", &WrapStatic<&UIGrid::SortByName>},
    {"SortHorizontal", &WrapStatic<&UIGrid::SortHorizontal>},
    {"SortVertical", &WrapStatic<&UIGrid::SortVertical>},
    {"Reposition", &Wrap<&UIGrid::Reposition>},
    {"ConstrainWithinPanel", &Wrap<&UIGrid::ConstrainWithinPanel>},
    {"DragToMakeVisible", &Wrap<&UIGrid::DragToMakeVisible>},
};

}  // namespace

const LuaClassBinding& LuaUIGrid::Binding() {
    // Repeated calls give the same object, so registering the class more than once works from one
    // binding and one table.
    static const LuaClassBinding s_binding{&UIGrid::StaticType, "UIGrid", kUIGridFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
