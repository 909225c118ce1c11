// The binding of UIScrollBar, the scroll bar.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/controls/UIScrollBar.h"

namespace LuaGenerated {
namespace {

// Offers scripts UIScrollBar's scrollValue and barSize, both read and set through methods, and its
// ForceUpdate. Binding() ties this short table to the class's type and name.
constexpr LuaFunctionEntry kUIScrollBarFunctions[] = {
    {"get_scrollValue", &Wrap<&UIScrollBar::scrollValue>}, {"set_scrollValue", &Wrap<&UIScrollBar::SetscrollValue>},
    {"get_barSize", &Wrap<&UIScrollBar::barSize>},         {"set_barSize", &Wrap<&UIScrollBar::SetbarSize>},
    {"ForceUpdate", &Wrap<&UIScrollBar::ForceUpdate>},
};

}  // namespace

const LuaClassBinding& LuaUIScrollBar::Binding() {
    // The members after the table keep their defaults.
    static const LuaClassBinding s_binding{&UIScrollBar::StaticType, "UIScrollBar", kUIScrollBarFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
