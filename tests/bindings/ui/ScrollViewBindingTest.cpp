// Scroll views from the scripts: the class-wide list (read as a new table with holes, set entry by
// entry so a bad entry keeps those before it), fields stored as given, the scroll bars and the
// centring read as their own classes, a view without a panel, and moves by drag amount.
#include <gtest/gtest.h>

#include <string>

#include "UIBindingFixture.h"
#include "engine/core/Object.h"
#include "ui/toolkit/controls/UIScrollBar.h"
#include "ui/toolkit/layout/UIScrollView.h"

namespace BindingTest {
namespace {

// Sets up a view on a clipped panel, a second view with no panel above it and a scroll bar, then
// checks the scripts' answers about them. Enabled views enter the static UIScrollView::list, which
// is shared by all tests in the process. SetUp therefore empties it before creating its own two,
// and TearDown empties it again before the base fixture cleans up.
class ScrollViewBinding : public UIBindingFixture, public ::testing::WithParamInterface<UICase> {
protected:
    void SetUp() override {
        UIBindingFixture::SetUp();
        // Must precede the two AddComponent calls below; clearing later would remove the very
        // views that ListOfEnabledViews counts.
        UIScrollView::list.Clear();
        panel->Setclipping(UIDrawCall::Clipping::SoftClip);
        // The sprite is later made 300 by 300 against this 100 by 100 region, and that excess is
        // what makes the view want to move horizontally.
        panel->SetbaseClipRegion({0, 0, 100, 100});
        view = panel->gameObject()->AddComponent<UIScrollView>();
        // Placed outside the panel, so its panel reads as nil and the shouldMove getters raise "no
        // panel".
        loose = Node("loose")->AddComponent<UIScrollView>();
        bar = Node("bar")->AddComponent<UIScrollBar>();
        sprite->SetDimensions(300, 300);
        SetGlobal("view", view);
        SetGlobal("loose", loose);
        SetGlobal("bar", bar);
        Frames(1);
    }
    void TearDown() override {
        UIScrollView::list.Clear();
        UIBindingFixture::TearDown();
    }
    UIScrollView* view = nullptr;
    UIScrollView* loose = nullptr;
    UIScrollBar* bar = nullptr;
};

TEST_P(ScrollViewBinding, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// "2true0.251" is the drag effect 2, true, the wheel factor 0.25 and the scroll bar mode 1. In the
// bad entry case view is stored before 5 is refused, which leaves one entry. The case with a nil
// entry checks positions 1 to 3 one by one, because Lua's length operator is not reliable on a
// table with holes. The non-finite moves have no value to compare; reaching 'ok' shows that none
// of them raised an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollViewBinding,
    ::testing::Values(
        UICase{"ListOfEnabledViews", "(function() local t = UIScrollView.get_list() return #t end)()", "2"},
        UICase{"ListIgnoresArguments", "#UIScrollView.get_list(view, 5)", "2"},
        UICase{"ListBadEntryKeepsThoseBefore",
               "(function() local e = err(UIScrollView.set_list, {view, 5}) local t = UIScrollView.get_list() "
               "return e:match('cast is not valid') .. ' ' .. #t .. tostring(t[1] == view) end)()",
               "cast is not valid 1true"},
        UICase{"ListNilEntriesStay",
               "(function() UIScrollView.set_list({view, nil, loose}) local t = UIScrollView.get_list() "
               "return tostring(t[1] == view) .. tostring(t[2]) .. tostring(t[3] == loose) end)()",
               "trueniltrue"},
        UICase{"ListNilEmpties", "(function() UIScrollView.set_list(nil) return #UIScrollView.get_list() end)()", "0"},
        UICase{"MovementUnchecked", "(function() view:set_movement(7) return view:get_movement() end)()", "7"},
        UICase{"Defaults",
               "view:get_dragEffect() .. tostring(view:get_restrictWithinPanel()) .. view:get_scrollWheelFactor() .. "
               "view:get_showScrollBars()",
               "2true0.251"},
        UICase{"PanelOfTheView", "view:get_panel() == panel and tostring(loose:get_panel()) == 'nil'", "true"},
        UICase{"ShouldMoveWithoutPanel",
               "err(loose.get_shouldMoveHorizontally, loose):match('no panel') .. "
               "err(loose.get_shouldMoveVertically, loose):match('no panel')",
               "no panelno panel"},
        UICase{"ShouldMoveWithBigContent", "tostring(view:get_shouldMoveHorizontally())", "true"},
        UICase{"ScrollBarAsProgressBar",
               "(function() view:set_verticalScrollBar(bar) local e = err(view.set_horizontalScrollBar, view, s) "
               "return tostring(view:get_verticalScrollBar() == bar) .. e:match('cast is not valid') end)()",
               "truecast is not valid"},
        UICase{"CentreOnChildRefusesAView", "err(view.set_centerOnChild, view, loose):match('cast is not valid')",
               "cast is not valid"},
        UICase{"MomentumMarksMove",
               "(function() view:set_currentMomentum(s:get_worldCenter()) return view:get_currentMomentum().x end)()",
               "0"},
        UICase{"DragAmountPosition", "(function() local p = view:CalcPosByDragAmount(0, 0) return p.z end)()", "0"},
        UICase{"RestrictForms",
               "type(view:RestrictWithinBounds(true)) .. type(view:RestrictWithinBounds_2(true, false, false))",
               "booleanboolean"},
        UICase{"BoundsAreCopies", "not rawequal(view:get_bounds(), view:get_bounds())", "true"},
        UICase{"NonFiniteMoves",
               "(function() view:SetDragAmount(0/0, 1/0, true) view:SetDragDistance(-1/0, 0/0, true) view:Scroll(0/0) "
               "view:DragToMakeVisible(tr, 0/0) view:DragToMakeVisible(nil, 5) view:stopScroll() return 'ok' end)()",
               "ok"},
        UICase{"ViewSelfTest", "err(UIScrollView.Press, panel, true):sub(1, 12)", "nullobj call"}),
    [](const auto& info) { return std::string(info.param.name); });

// A view a script listed twice goes away: while held it reads as nil, and once freed the list no
// longer holds it anywhere.
TEST_F(ScrollViewBinding, DestroyedListedViewLeavesTheList) {
    // Listed twice on purpose: taking out a single entry on destruction leaves the other behind.
    Run("UIScrollView.set_list({loose, loose, view})");
    VornicEngine::Object::DestroyImmediate(loose->gameObject());
    // Of loose, loose, view one loose has gone, so view has moved up to position 2. The remaining
    // loose is destroyed but still held, and reads as nil.
    EXPECT_EQ(Eval("tostring(UIScrollView.get_list()[1]) .. tostring(UIScrollView.get_list()[2] == view)"), "niltrue");
    {
        // Never attached to a game object, so the release at the end of this block is what must
        // clear both of its entries.
        auto unattached = MakeRef<UIScrollView>();
        UIScrollView::list.Add(unattached.Get());
        UIScrollView::list.Add(unattached.Get());
    }
    for (int32_t i = 0; i < UIScrollView::list.size; ++i) EXPECT_TRUE(UIScrollView::list[i] != nullptr);
    // The two left are the held loose, whose pointer is not null although scripts read it as nil,
    // and view.
    EXPECT_EQ(UIScrollView::list.size, 2);
    // Runs frames with the destroyed view still listed, to show that the entry does no harm there.
    Frames(2);
}

}  // namespace
}  // namespace BindingTest
