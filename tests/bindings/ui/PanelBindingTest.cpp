// Panels from the scripts: fields stored as given (unchecked codes), clamps, soft-clip corners and
// regions, rounding of the rectangle, visibility tests, widget lists with missing or wrong-class
// widgets, the look-ups by transform, the next free depth and the panel comparison.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "UIBindingFixture.h"
#include "engine/core/Object.h"
#include "engine/render/Screen.h"

namespace BindingTest {
namespace {

// Runs one script expression per test case against a fresh set-up, so cases can change the panel
// freely without depending on order. The case name becomes the test name and must be unique within
// its suite and valid as an identifier. Tests that need native steps between expressions use the
// base fixture directly instead, and so do without the script helpers defined here.
class PanelBinding : public UIBindingFixture, public ::testing::WithParamInterface<UICase> {
protected:
    void SetUp() override {
        UIBindingFixture::SetUp();
        // A panel without clipping takes its size from the screen, so the resolution is fixed for
        // the 1280,720 case to hold on whatever machine runs it.
        VornicEngine::Screen::SetResolution(1280, 720, false);
        // The helpers v2 and v4 borrow a value from an existing getter and overwrite its
        // components. The function soft is the common clipping set-up: mode 3, a region of 100 by
        // 50 centred on 0,0, and an offset of 10 to the right.
        Run("function v2(x, y) local t = s:get_pivotOffset() t.x, t.y = x, y return t end "
            "function v4(x, y, z, w) local t = s:get_drawRegion() t.x, t.y, t.z, t.w = x, y, z, w return t end "
            "function vec(v) return v.x .. ',' .. v.y .. ',' .. v.z end "
            "function soft() panel:set_clipping(3) panel:set_baseClipRegion(v4(0, 0, 100, 50)) "
            "panel:set_clipOffset(v2(10, 0)) end");
    }
};

TEST_P(PanelBinding, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// With soft the centre moves to x = 10, so the corners run from 10 - 50 = -40 to 10 + 50 = 60 and
// from -25 to 25, starting bottom left and going up first. SetRect turns a width of 3 into 2 and a
// height of 0.5 into 2. Clipping code 2 is kept as given yet does not count as clipping. The
// expected 44 is two side counts of 4 written together.
INSTANTIATE_TEST_SUITE_P(
    FieldsAndProperties, PanelBinding,
    ::testing::Values(
        UICase{"ShownInPanelTool", "panel:get_showInPanelTool()", "true"},
        UICase{"RenderQueueUnchecked", "(function() panel:set_renderQueue(7) return panel:get_renderQueue() end)()",
               "7"},
        UICase{"ClippingTwoIsNoMode",
               "(function() panel:set_clipping(2) return panel:get_clipping() .. tostring(panel:get_hasClipping()) .. "
               "tostring(panel:get_canBeAnchored()) end)()",
               "2falsetrue"},
        UICase{"AlphaClamped", "(function() panel:set_alpha(1.5) return panel:get_alpha() end)()", "1"},
        UICase{"WidthWithoutClippingIsTheScreen", "panel:get_width() .. ',' .. panel:get_height()", "1280,720"},
        UICase{"WidthWithClippingIsTheRegion", "(function() soft() return panel:get_width() end)()", "100"},
        UICase{
            "SoftClipCorners",
            "(function() soft() local c = panel:get_localCorners() return #c .. ' ' .. vec(c[1]) .. ' ' .. vec(c[2]) "
            ".. ' ' .. vec(c[3]) .. ' ' .. vec(c[4]) end)()",
            "4 -40,-25,0 -40,25,0 60,25,0 60,-25,0"},
        UICase{
            "FinalClipRegion",
            "(function() soft() local r = panel:get_finalClipRegion() return r.x .. ',' .. r.y .. ',' .. r.z .. ',' .. "
            "r.w end)()",
            "10,0,100,50"},
        UICase{"SetRectRounds",
               "(function() panel:set_clipping(3) panel:SetRect(0.4, 0, 3, 0.5) local r = panel:get_baseClipRegion() "
               "return r.x .. ',' .. r.y .. ',' .. r.z .. ',' .. r.w end)()",
               "0,0,2,2"},
        UICase{"CornersAreCopies",
               "(function() local a = panel:get_worldCorners() local x = a[1].x soft() panel:get_worldCorners() "
               "return a[1].x == x end)()",
               "true"},
        UICase{"NoParentPanel", "tostring(panel:get_parentPanel())", "nil"},
        UICase{"ConstrainOffsetHasNoDepth",
               "(function() soft() return panel:CalculateConstrainOffset(v2(0, 0), v2(500, 10)).z end)()", "0"},
        UICase{"WidgetSelfRefused", "err(UIPanel.get_showInPanelTool, s):sub(1, 12)", "nullobj call"},
        UICase{"NextDepthIgnoresArguments", "UIPanel.get_nextUnusedDepth(panel, 5) == UIPanel.get_nextUnusedDepth()",
               "true"},
        UICase{"SidesWithoutTransform", "#panel:GetSides() .. #panel:GetSides(nil)", "44"}),
    [](const auto& info) { return std::string(info.param.name); });

// A nil target matters only once it is needed: without clipping the constraint returns false, but
// with the region moved to 500,500 it has to shift the target and reports that there is none.
// RemoveWidget accepts nil, while AddWidget and IsVisibleWidget raise an error. The 00 from the
// comparison is two separate zeros, one for the same panel twice and one for a nil side.
INSTANTIATE_TEST_SUITE_P(
    WidgetsAndLookUps, PanelBinding,
    ::testing::Values(
        UICase{"InvisibleBelowAlpha", "(function() panel:set_alpha(0) return panel:IsVisiblePoint(v2(0, 0)) end)()",
               "false"},
        UICase{"VisibleWithoutClipping", "panel:IsVisiblePoint(v2(5000, 5000))", "true"},
        UICase{"AffectsNil", "panel:Affects(nil)", "false"},
        UICase{"VisibleWidgetNil", "err(panel.IsVisibleWidget, panel, nil):match('no widget to test')",
               "no widget to test"},
        UICase{"FindDrawCallNil", "err(panel.FindDrawCall, panel):match('no widget to find')", "no widget to find"},
        UICase{"AddWidgetNil", "err(panel.AddWidget, panel, nil):match('no widget to add')", "no widget to add"},
        UICase{"AddWidgetPanelRefused",
               "(function() local e = err(panel.AddWidget, panel, panel) return e:match('cast is not valid') .. "
               "panel:get_depth() end)()",
               "cast is not valid0"},
        UICase{"RemoveWidgetNil", "(function() panel:RemoveWidget(nil) return select('#', panel:RemoveWidget()) end)()",
               "0"},
        UICase{"FindNil", "err(UIPanel.Find, nil):match('no transform')", "no transform"},
        UICase{"FindFromAChild", "UIPanel.Find(s:get_cachedTransform()) == panel", "true"},
        UICase{"FindExWithoutPanel", "tostring(UIPanel.FindEx(tr, false))", "nil"},
        UICase{"FindByLayerWithoutARoot", "tostring(UIPanel.FindByLayer(tr, true, 3))", "nil"},
        UICase{"ConstrainNilInside", "panel:ConstrainTargetToBounds(nil, true)", "false"},
        UICase{"ConstrainNilOutside",
               "(function() soft() panel:set_clipOffset(v2(500, 500)) "
               "return err(panel.ConstrainTargetToBounds, panel, nil, true):match('no target') end)()",
               "no target"},
        UICase{"CompareSameAndNil", "UIPanel.CompareFunc(panel, panel) .. UIPanel.CompareFunc(nil, panel)", "00"},
        UICase{"CompareAWidget", "err(UIPanel.CompareFunc, panel, s):match('cast is not valid')", "cast is not valid"}),
    [](const auto& info) { return std::string(info.param.name); });

// The next free depth: 0 with no enabled panel, one above the highest otherwise, and no overflow at
// the highest depth a script can set.
TEST_F(UIBindingFixture, NextUnusedDepth) {
    Frames(1);
    panel->Setenabled(false);
    EXPECT_EQ(Eval("UIPanel.get_nextUnusedDepth()"), "0");
    // The fixture's panel is disabled at this point, so 3 and 7 are the depths that count and the
    // answer is 7 + 1 = 8.
    for (int32_t depth : {3, 7}) Node("p" + std::to_string(depth))->AddComponent<UIPanel>()->Setdepth(depth);
    Frames(1);
    EXPECT_EQ(Eval("UIPanel.get_nextUnusedDepth()"), "8");
    panel->Setenabled(true);
    Frames(1);
    // This is the largest 32-bit signed value, and adding one would overflow, so the next depth
    // has to stay at 2147483647.
    Run("panel:set_depth(2147483647)");
    EXPECT_EQ(Eval("UIPanel.get_nextUnusedDepth()"), std::to_string(INT32_MAX));
}

// Neither panel is given a depth here, so the instance number decides. The expected sign is worked
// out at run time, because the test should not assume which of the two received the lower number.
TEST_F(UIBindingFixture, PanelCompareOrdersEqualDepthsByInstance) {
    UIPanel* other = Node("other")->AddComponent<UIPanel>();
    SetGlobal("other", other);
    const bool panelFirst = panel->GetInstanceID() < other->GetInstanceID();
    EXPECT_EQ(Eval("UIPanel.CompareFunc(panel, other)"), panelFirst ? "-1" : "1");
}

// Destroys the panel natively while the scripts still hold it and the sprite still exists. A call
// through the old handle must raise an error that begins with nullobj call, and the sprite must
// report no panel instead of the dead one.
TEST_F(UIBindingFixture, DestroyedPanel) {
    Run("p = panel");
    VornicEngine::Object::DestroyImmediate(panel);
    EXPECT_EQ(ErrorOf("p:get_alpha()").rfind("nullobj call", 0), 0u);
    EXPECT_EQ(Eval("tostring(s:get_panel())"), "nil");
    // Two more frames run with the sprite left without its panel, so an update that still reached
    // for the destroyed panel would show up here.
    Frames(2);
}

}  // namespace
}  // namespace BindingTest
