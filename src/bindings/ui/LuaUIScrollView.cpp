// The binding of UIScrollView, the dragged and sprung view over a clipped panel.
#include "bindings/ui/UIBindings.h"

#include "system/Exception.h"
#include "ui/toolkit/layout/UICenterOnChild.h"
#include "ui/toolkit/layout/UIProgressBar.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/widgets/UIPanel.h"

namespace LuaGenerated {
namespace {

using VornicEngine::Transform;

// The scroll bars are held as widget containers: the scripts read and set them as progress bars.
UIProgressBar* HorizontalBar(UIScrollView& v) { return System::As<UIProgressBar>(v.horizontalScrollBar.Get()); }
// Takes a progress bar and stores it as its widget-container base, because the view's field is a
// Ref<UIWidgetContainer>. The static_cast leaves a null bar null, so the field then gets a Ref
// built from a null pointer. HorizontalBar does the reverse and casts down again when the scripts
// read the bar.
void SetHorizontalBar(UIScrollView& v, UIProgressBar* bar) {
    v.horizontalScrollBar = Ref<UIWidgetContainer>(static_cast<UIWidgetContainer*>(bar));
}
// The field is typed as a plain widget container, so the getter has to cast down with System::As
// before the scripts can have a progress bar.
UIProgressBar* VerticalBar(UIScrollView& v) { return System::As<UIProgressBar>(v.verticalScrollBar.Get()); }
// The vertical twin of SetHorizontalBar: the same cast to the base, stored in the other field.
void SetVerticalBar(UIScrollView& v, UIProgressBar* bar) {
    v.verticalScrollBar = Ref<UIWidgetContainer>(static_cast<UIWidgetContainer*>(bar));
}
// Hands out the raw pointer inside the view's Ref, and SetCenterOnChild wraps a raw pointer in a
// new Ref on the way in. That conversion is why this field is bound through WrapSelf and not
// through the WrapGet and WrapSet used for the plain fields.
UICenterOnChild* CenterOnChild(UIScrollView& v) { return v.centerOnChild.Get(); }
void SetCenterOnChild(UIScrollView& v, UICenterOnChild* c) { v.centerOnChild = Ref<UICenterOnChild>(c); }

// Whether the content outgrows the view needs the view's panel: without one the scripts get the
// null-reference failure (the view's own start asks before it has found its panel, and gets false).
UIPanel& RequirePanel(const UIScrollView& v) {
    // Throwing here, before either caller asks its question, keeps a view without a panel from
    // answering a quiet false.
    if (v.panel() == nullptr) throw System::NullReferenceException("the scroll view has no panel");
    return *v.panel();
}
// RequirePanel is called only for its throw and its result is dropped. The answer itself comes
// from the view's own method once the panel is known to be there. The get_shouldMove row does not
// pass through this check: it binds the view's method directly.
bool ShouldMoveHorizontally(UIScrollView& v) {
    RequirePanel(v);
    return v.shouldMoveHorizontally();
}
// The same guard for the vertical axis; keep the two in step, as scripts may ask for either one
// first.
bool ShouldMoveVertically(UIScrollView& v) {
    RequirePanel(v);
    return v.shouldMoveVertically();
}

// The class-wide list crosses as a new table; a null or destroyed entry leaves a hole.
std::vector<UIScrollView*> List() {
    // Only the pointers are copied, so a script that changes the returned table leaves
    // UIScrollView::list as it was and has to hand the table back through set_list. Null entries
    // are copied too, which keeps positions: a list of a, null, c gives three elements with the
    // null at C++ index 1, Lua index 2.
    std::vector<UIScrollView*> out;
    for (int32_t i = 0; i < UIScrollView::list.size; ++i) out.push_back(UIScrollView::list[i]);
    return out;
}

// The list setter replaces the list with a new, empty one first and appends entry by entry (nil
// as a null entry), so a value that is not a scroll view ends the call with the entries before it.
int SetList(lua_State* L) {
    // The old entries go before the argument is even measured, so they are lost whatever the call
    // then finds in it.
    UIScrollView::list.Clear();
    // Lua's length of a table with holes may be any border, an index whose value is set while the
    // next one is nil. For {a, nil, c} that can be 1 or 3, so entries after a hole are not sure to
    // be counted. A table without holes gives its exact number of entries.
    const size_t n = LuaDLL::lua_objlen(L, 1);
    for (size_t i = 1; i <= n; ++i) {
        // Lua indices start at 1, hence the loop from 1 to n. The pushed key is replaced by
        // lua_gettable with the value found under it, so each turn has exactly one value on top of
        // the argument table, which stays at index 1.
        LuaDLL::lua_pushinteger(L, static_cast<int32_t>(i));
        LuaDLL::lua_gettable(L, 1);
        // The value must be read while it is still on the stack, at -1, so this comes before the
        // pop.
        const Ref<UIScrollView> view = LuaArg<Ref<UIScrollView>>::Read(L, -1);
        // Drops the value just read. Without this the stack would grow by one slot per entry.
        LuaDLL::lua_pop(L, 1);
        // A null is added like any other entry, so table index i lands at list index i - 1. A
        // table counted as 3 with a nil in the middle ends as a, null, c at 0, 1 and 2.
        UIScrollView::list.Add(view.Get());
    }
    // A Lua C function returns its number of results, and a setter has none.
    return 0;
}

// The wrapper fits the kind of target: Wrap for member functions, WrapGet and WrapSet for data
// members, WrapSelf for the helpers above that take the view first, WrapStatic for List, which
// takes no view, and Shim for SetList, which works on the Lua stack itself. Overloads have
// separate script names, with _2 for the second, and Pick selects one by signature:
// RestrictWithinBounds takes one bool, RestrictWithinBounds_2 takes three.
constexpr LuaFunctionEntry kUIScrollViewFunctions[] = {
    {"get_panel", &Wrap<&UIScrollView::panel>},
    {"get_isDragging", &Wrap<&UIScrollView::isDragging>},
    {"get_bounds", &Wrap<&UIScrollView::bounds>},
    {"get_canMoveHorizontally", &Wrap<&UIScrollView::canMoveHorizontally>},
    {"get_canMoveVertically", &Wrap<&UIScrollView::canMoveVertically>},
    {"get_shouldMoveHorizontally", &WrapSelf<&ShouldMoveHorizontally>},
    {"get_shouldMoveVertically", &WrapSelf<&ShouldMoveVertically>},
    {"get_shouldMove", &Wrap<&UIScrollView::shouldMove>},
    {"get_currentMomentum", &Wrap<&UIScrollView::currentMomentum>},
    {"set_currentMomentum", &Wrap<&UIScrollView::SetcurrentMomentum>},
    {"get_list", &WrapStatic<&List>},
    {"set_list", &Shim<&SetList>},
    {"get_movement", &WrapGet<&UIScrollView::movement>},
    {"set_movement", &WrapSet<&UIScrollView::movement>},
    {"get_dragEffect", &WrapGet<&UIScrollView::dragEffect>},
    {"set_dragEffect", &WrapSet<&UIScrollView::dragEffect>},
    {"get_restrictWithinPanel", &WrapGet<&UIScrollView::restrictWithinPanel>},
    {"set_restrictWithinPanel", &WrapSet<&UIScrollView::restrictWithinPanel>},
    {"get_constrainOnDrag", &WrapGet<&UIScrollView::constrainOnDrag>},
    {"set_constrainOnDrag", &WrapSet<&UIScrollView::constrainOnDrag>},
    {"get_disableDragIfFits", &WrapGet<&UIScrollView::disableDragIfFits>},
    {"set_disableDragIfFits", &WrapSet<&UIScrollView::disableDragIfFits>},
    {"get_smoothDragStart", &WrapGet<&UIScrollView::smoothDragStart>},
    {"set_smoothDragStart", &WrapSet<&UIScrollView::smoothDragStart>},
    {"get_iOSDragEmulation", &WrapGet<&UIScrollView::iOSDragEmulation>},
    {"set_iOSDragEmulation", &WrapSet<&UIScrollView::iOSDragEmulation>},
    {"get_scrollWheelFactor", &WrapGet<&UIScrollView::scrollWheelFactor>},
    {"set_scrollWheelFactor", &WrapSet<&UIScrollView::scrollWheelFactor>},
    {"get_momentumAmount", &WrapGet<&UIScrollView::momentumAmount>},
    {"set_momentumAmount", &WrapSet<&UIScrollView::momentumAmount>},
    {"get_dampenStrength", &WrapGet<&UIScrollView::dampenStrength>},
    {"set_dampenStrength", &WrapSet<&UIScrollView::dampenStrength>},
    {"get_horizontalScrollBar", &WrapSelf<&HorizontalBar>},
    {"set_horizontalScrollBar", &WrapSelf<&SetHorizontalBar>},
    {"get_verticalScrollBar", &WrapSelf<&VerticalBar>},
    {"set_verticalScrollBar", &WrapSelf<&SetVerticalBar>},
    {"get_showScrollBars", &WrapGet<&UIScrollView::showScrollBars>},
    {"set_showScrollBars", &WrapSet<&UIScrollView::showScrollBars>},
    {"get_customMovement", &WrapGet<&UIScrollView::customMovement>},
    {"set_customMovement", &WrapSet<&UIScrollView::customMovement>},
    {"get_contentPivot", &WrapGet<&UIScrollView::contentPivot>},
    {"set_contentPivot", &WrapSet<&UIScrollView::contentPivot>},
    {"get_verticalTipTop", &WrapGet<&UIScrollView::verticalTipTop>},
    {"set_verticalTipTop", &WrapSet<&UIScrollView::verticalTipTop>},
    {"get_verticalTipBottom", &WrapGet<&UIScrollView::verticalTipBottom>},
    {"set_verticalTipBottom", &WrapSet<&UIScrollView::verticalTipBottom>},
    {"get_horizontalTipLeft", &WrapGet<&UIScrollView::horizontalTipLeft>},
    {"set_horizontalTipLeft", &WrapSet<&UIScrollView::horizontalTipLeft>},
    {"get_horizontalTipRight", &WrapGet<&UIScrollView::horizontalTipRight>},
    {"set_horizontalTipRight", &WrapSet<&UIScrollView::horizontalTipRight>},
    {"get_centerOnChild", &WrapSelf<&CenterOnChild>},
    {"set_centerOnChild", &WrapSelf<&SetCenterOnChild>},
    {"RestrictWithinBounds", &Wrap<Pick<bool(bool)>(&UIScrollView::RestrictWithinBounds)>},
    {"RestrictWithinBounds_2", &Wrap<Pick<bool(bool, bool, bool)>(&UIScrollView::RestrictWithinBounds)>},
    {"DisableSpring", &Wrap<&UIScrollView::DisableSpring>},
    {"UpdateScrollbars", &Wrap<Pick<void()>(&UIScrollView::UpdateScrollbars)>},
    {"UpdateScrollbars_2", &Wrap<Pick<void(bool)>(&UIScrollView::UpdateScrollbars)>},
    {"SetDragAmount", &Wrap<&UIScrollView::SetDragAmount>},
    {"CalcPosByDragAmount", &Wrap<&UIScrollView::CalcPosByDragAmount>},
    {"SetDragDistance", &Wrap<&UIScrollView::SetDragDistance>},
    {"CalcPosByDragDistance", &Wrap<&UIScrollView::CalcPosByDragDistance>},
    {"DragToMakeVisible", &Wrap<&UIScrollView::DragToMakeVisible>},
    {"GetClipBounds", &Wrap<&UIScrollView::GetClipBounds>},
    {"InvalidateBounds", &Wrap<&UIScrollView::InvalidateBounds>},
    {"ResetPosition", &Wrap<&UIScrollView::ResetPosition>},
    {"UpdatePosition", &Wrap<&UIScrollView::UpdatePosition>},
    {"OnScrollBar", &Wrap<&UIScrollView::OnScrollBar>},
    {"MoveRelative", &Wrap<&UIScrollView::MoveRelative>},
    {"MoveAbsolute", &Wrap<&UIScrollView::MoveAbsolute>},
    {"Press", &Wrap<&UIScrollView::Press>},
    {"Drag", &Wrap<&UIScrollView::Drag>},
    {"Scroll", &Wrap<&UIScrollView::Scroll>},
    {"OnPan", &Wrap<&UIScrollView::OnPan>},
    {"stopScroll", &Wrap<&UIScrollView::stopScroll>},
};

}  // namespace

// The binding is a function-local static, built on the first call, and later calls return the same
// object. The function table it is built from sits at namespace scope and lasts as long as the
// program.
const LuaClassBinding& LuaUIScrollView::Binding() {
    static const LuaClassBinding s_binding{&UIScrollView::StaticType, "UIScrollView", kUIScrollViewFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
