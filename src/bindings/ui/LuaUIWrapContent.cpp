// The binding of UIWrapContent, the endless scroll-list item recycler.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/layout/UIWrapContent.h"

namespace LuaGenerated {
namespace {

// The five settings are reached as fields, the three operations as member functions. The two sort
// entries are separate names rather than one with a mode, so a script picks the order by the
// function it calls.
constexpr LuaFunctionEntry kUIWrapContentFunctions[] = {
    {"get_itemSize", &WrapGet<&UIWrapContent::itemSize>},
    {"set_itemSize", &WrapSet<&UIWrapContent::itemSize>},
    {"get_cullContent", &WrapGet<&UIWrapContent::cullContent>},
    {"set_cullContent", &WrapSet<&UIWrapContent::cullContent>},
    {"get_minIndex", &WrapGet<&UIWrapContent::minIndex>},
    {"set_minIndex", &WrapSet<&UIWrapContent::minIndex>},
    {"get_maxIndex", &WrapGet<&UIWrapContent::maxIndex>},
    {"set_maxIndex", &WrapSet<&UIWrapContent::maxIndex>},
    {"get_hideInactive", &WrapGet<&UIWrapContent::hideInactive>},
    {"set_hideInactive", &WrapSet<&UIWrapContent::hideInactive>},
    {"SortBasedOnScrollMovement", &Wrap<&UIWrapContent::SortBasedOnScrollMovement>},
    {"SortAlphabetically", &Wrap<&UIWrapContent::SortAlphabetically>},
    {"WrapContent", &Wrap<&UIWrapContent::WrapContent>},
};

}  // namespace

// The first call builds the binding and the later ones reuse it.
const LuaClassBinding& LuaUIWrapContent::Binding() {
    // The table is a namespace-scope constant, so it lasts as long as the static binding that is
    // built from it.
    static const LuaClassBinding s_binding{&UIWrapContent::StaticType, "UIWrapContent", kUIWrapContentFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
