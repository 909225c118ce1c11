// Rectangles and widgets from the scripts: the self test along the class chain, anchor points as
// shared objects (and sides left without one), corners as new tables, scalar and colour arguments,
// unchecked enumerations, the widget-only members, non-finite numbers, and a widget destroyed from
// inside a script callback.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "UIBindingFixture.h"
#include "engine/core/Object.h"

namespace BindingTest {
namespace {

// Checks one-expression answers on the sprite s, the texture tex and the panel that the base
// fixture supplies, adding no state of its own. Tests that need several steps, frames or a look at
// the C++ objects use UIBindingFixture directly. The two kinds meet in the same rule: a script
// call must either act on a live object of the right class or raise a recognisable error.
class RectWidgetBinding : public UIBindingFixture, public ::testing::WithParamInterface<UICase> {};

// Many expressions end in match, which gives nil when the wanted text is absent, so a different
// error message fails the comparison as surely as no error.
TEST_P(RectWidgetBinding, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// The prefix "nullobj call" is twelve characters long, hence sub(1, 12); nil, a missing argument
// and an object of the wrong class share it. A panel is a rect but not a widget, so UIRect
// functions take it and UIWidget functions refuse it. GetSides exists in both tables, and the test
// applied is that of the table it was taken from, not that of the object.
INSTANTIATE_TEST_SUITE_P(
    SelfAndChain, RectWidgetBinding,
    ::testing::Values(
        UICase{"RectOnNil", "err(UIRect.get_alpha, nil):sub(1, 12)", "nullobj call"},
        UICase{"RectWithoutArgument", "err(UIRect.get_alpha):sub(1, 12)", "nullobj call"},
        UICase{"RectOnUnrelatedClass", "err(UIRect.get_alpha, go):sub(1, 12)", "nullobj call"},
        UICase{"WidgetOnPanel", "err(UIWidget.get_width, panel):sub(1, 12)", "nullobj call"},
        UICase{"RectOnPanelPasses", "UIRect.get_isAnchored(panel)", "false"},
        UICase{"RectOnSpritePasses", "UIRect.get_alpha(s)", "1"},
        UICase{"WidgetOnTexturePasses", "UIWidget.get_width(tex)", "100"},
        UICase{"SpriteReachesTheRectTable", "s:get_isFullyAnchored()", "false"},
        UICase{"SpriteReachesTheComponentTable", "s:get_cachedGameObject() == s:get_gameObject()", "true"},
        UICase{"WidgetFindsRectNamesThroughItsChain",
               "tostring(rawget(UIWidget_, 'get_isAnchored_')) .. tostring(UIRect_.get_isAnchored_ ~= nil)", "niltrue"},
        UICase{"OverriddenEntryHasItsOwnClassTest",
               "#UIRect.GetSides(panel) .. ' ' .. err(UIWidget.GetSides, panel):sub(1, 12)", "4 nullobj call"},
        UICase{"ParentAndTransform", "s:get_parent() == panel and s:get_cachedTransform() == s:get_transform()",
               "true"},
        UICase{"NoRootAbove", "tostring(s:get_root())", "nil"},
        UICase{"EmptyClassesHaveTheirTables",
               "UIWidgetContainer.name .. UI2DSpriteAnimation.name .. UIOrthoCamera.name .. UICenterOnClick.name",
               "UIWidgetContainerUI2DSpriteAnimationUIOrthoCameraUICenterOnClick"}),
    [](const auto& info) { return std::string(info.param.name); });

// A setter stores the point itself, and SetAnchor_2 writes into the existing points. After tex has
// taken the left point of s, anchoring s therefore also anchors tex horizontally, while its own
// vertical points stay free. One anchored side is enough for the horizontal test. SetAnchor takes
// a transform and SetAnchor_2 a game object, and neither accepts the other's kind. The final alpha
// 0.1 is narrowed to single precision, then printed with Lua's fourteen significant digits.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectWidgetBinding,
    ::testing::Values(
        UICase{"SameUserdataTwice", "s:get_leftAnchor() == s:get_leftAnchor()", "true"},
        UICase{"FourDistinctPoints",
               "s:get_leftAnchor() ~= s:get_rightAnchor() and s:get_bottomAnchor() ~= s:get_topAnchor() and "
               "s:get_leftAnchor() ~= s:get_topAnchor()",
               "true"},
        UICase{"SharedPoint",
               "(function() tex:set_leftAnchor(s:get_leftAnchor()) s:SetAnchor_2(go) "
               "return tostring(tex:get_leftAnchor() == s:get_leftAnchor()) .. "
               "tostring(tex:get_isAnchoredHorizontally()) .. tostring(tex:get_isAnchoredVertically()) end)()",
               "truetruefalse"},
        UICase{"VectorTableRefused",
               "(function() local old = s:get_topAnchor() local e = err(s.set_topAnchor, s, s:get_localCenter()) "
               "return tostring(s:get_topAnchor() == old) .. ' ' .. e:match('cast is not valid') end)()",
               "true cast is not valid"},
        UICase{"NumberRefused", "err(s.set_topAnchor, s, 3):match('cast is not valid')", "cast is not valid"},
        UICase{"StringRefused", "err(s.set_topAnchor, s, 'left'):match('cast is not valid')", "cast is not valid"},
        UICase{"NilEmptiesTheSide", "(function() s:set_leftAnchor(nil) return tostring(s:get_leftAnchor()) end)()",
               "nil"},
        UICase{"UpdateModeDefault", "s:get_updateAnchors()", "1"},
        UICase{"UpdateModeUnchecked", "(function() s:set_updateAnchors(7) return s:get_updateAnchors() end)()", "7"},
        UICase{"FinalAlphaNarrowed", "(function() s:set_finalAlpha(0.1) return s:get_finalAlpha() end)()",
               "0.10000000149012"},
        UICase{"TransformWhereObjectExpected", "err(s.SetAnchor_2, s, tr):match('cast is not valid')",
               "cast is not valid"},
        UICase{"ObjectWhereTransformExpected", "err(s.SetAnchor, s, go):match('cast is not valid')",
               "cast is not valid"},
        UICase{"AnchorCleared",
               "(function() s:SetAnchor_2(go) local a = s:get_isAnchored() s:SetAnchor(nil) "
               "return tostring(a) .. tostring(s:get_isAnchored()) end)()",
               "truefalse"},
        UICase{"MissingNumbersReadAsZero", "(function() s:SetAnchor_3(go) return s:get_isFullyAnchored() end)()",
               "true"}),
    [](const auto& info) { return std::string(info.param.name); });

// The sprite is 100 by 100 about its centre, so corner 1 has x = -50 and corner 3 has y = 50.
// SetRect without arguments reads four zeros, and the width stops at its minimum of 2. Zero counts
// as true for hideIfOffScreen because Lua treats only nil and false as false. Changing a fetched
// colour leaves the widget alone until set_color is called: before is 1, afterwards 0.25. The
// bounds case uses rawequal so that an equality metamethod cannot hide whether two objects are the
// same.
INSTANTIATE_TEST_SUITE_P(
    CornersAndScalars, RectWidgetBinding,
    ::testing::Values(
        UICase{"CornersNewTableEachCall", "s:get_worldCorners() ~= s:get_worldCorners()", "true"},
        UICase{"CornerKeys", "keys(s:get_localCorners()) .. ' ' .. keys(UIRect.get_worldCorners(s))",
               "1,2,3,4 1,2,3,4"},
        UICase{"CornerValues", "(function() local c = s:get_localCorners() return c[1].x .. ',' .. c[3].y end)()",
               "-50,50"},
        UICase{"SidesWithoutArgumentAreWithNil",
               "(function() local a, b = s:GetSides(), s:GetSides(nil) for i = 1, 4 do "
               "if a[i].x ~= b[i].x or a[i].y ~= b[i].y then return false end end return #a end)()",
               "4"},
        UICase{"NumericStringWidth", "(function() s:set_width('150') return s:get_width() end)()", "150"},
        UICase{"FractionTruncated", "(function() s:set_height(40.9) return s:get_height() end)()", "40"},
        UICase{"SetRectWithoutArguments", "(function() s:SetRect() return s:get_width() end)()", "2"},
        UICase{"ZeroIsTrue", "(function() s:set_hideIfOffScreen(0) return s:get_hideIfOffScreen() end)()", "true"},
        UICase{"PivotCodes",
               "(function() s:set_pivot(4) local a = s:get_pivot() s:set_rawPivot(8) "
               "return a .. ',' .. s:get_rawPivot() end)()",
               "4,8"},
        UICase{"AspectSourceUnchecked",
               "(function() s:set_keepAspectRatio(1) local a = s:get_keepAspectRatio() "
               "s:set_keepAspectRatio(9) return a .. ',' .. s:get_keepAspectRatio() .. ',' .. s:get_width() end)()",
               "1,9,100"},
        UICase{"ColourNilIsZero", "(function() s:set_color(nil) return s:get_color():ToString() end)()",
               "RGBA(0.000, 0.000, 0.000, 0.000)"},
        UICase{"ColourMissingIsZero", "(function() s:set_color() return s:get_color():get_a() end)()", "0"},
        UICase{"ColourCopiesAreIndependent",
               "(function() local c = s:get_color() c:set_r(0.25) local before = s:get_color():get_r() "
               "s:set_color(c) return before .. ',' .. s:get_color():get_r() .. tostring(c ~= s:get_color()) end)()",
               "1,0.25true"},
        UICase{"ColourNumberRefused", "err(s.set_color, s, 3):match('cast is not valid')", "cast is not valid"},
        UICase{"BoundsAreNewBoxes", "not rawequal(s:CalculateBounds(), s:CalculateBounds())", "true"}),
    [](const auto& info) { return std::string(info.param.name); });

// Members that make no sense for a sprite split two ways: reading the model gives nil, but setting
// it or asking for IsLayerChanglable raises an error naming the class. The depth case gives 1 for
// s at depth 3 against tex and -1 the other way round, so the greater depth sorts later. "0.5000"
// is x = 0.5 followed by three zeros for the fields left out of the table.
INSTANTIATE_TEST_SUITE_P(
    WidgetMembers, RectWidgetBinding,
    ::testing::Values(
        UICase{"NoModelOnASprite", "tostring(s:get_modelGameObject())", "nil"},
        UICase{"ModelSetterRefused",
               "err(s.set_modelGameObject, s, go):match('UISprite has no modelGameObject setter')",
               "UISprite has no modelGameObject setter"},
        UICase{"LayerQueryRefused", "err(s.get_IsLayerChanglable, s):match('UISprite has no IsLayerChanglable getter')",
               "UISprite has no IsLayerChanglable getter"},
        UICase{"PanelFieldCleared", "(function() s:set_panel(nil) return tostring(s:get_panel()) end)()", "nil"},
        UICase{"PanelFieldRefusesAWidget", "err(s.set_panel, s, tex):match('cast is not valid')", "cast is not valid"},
        UICase{"GeometryIsNoObject",
               "(function() s:set_geometry(nil) return tostring(s:get_geometry()) .. ' ' .. "
               "err(s.set_geometry, s, go):match('geometry is not a script object') end)()",
               "nil geometry is not a script object"},
        UICase{"CompareWithItself", "UIWidget.FullCompareFunc(s, s) .. UIWidget.PanelCompareFunc(tex, tex)", "00"},
        UICase{"CompareWithNil", "err(UIWidget.FullCompareFunc, nil, s):match('widget is null')", "widget is null"},
        UICase{"CompareBothNil", "err(UIWidget.PanelCompareFunc):match('widget is null')", "widget is null"},
        UICase{"CompareWithAPanel", "err(UIWidget.PanelCompareFunc, s, panel):match('cast is not valid')",
               "cast is not valid"},
        UICase{"CompareByDepth",
               "(function() s:set_depth(3) return UIWidget.PanelCompareFunc(s, tex) .. ',' .. "
               "UIWidget.PanelCompareFunc(tex, s) end)()",
               "1,-1"},
        UICase{"DrawRegionMissingFieldsAreZero",
               "(function() s:set_drawRegion({x = 0.5}) local r = s:get_drawRegion() return r.x .. r.y .. r.z .. r.w "
               "end)()",
               "0.5000"},
        UICase{"LocalCenterIsAVector3", "s:get_localCenter().z", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

// Screen coordinates run down from the top left, anchor offsets run up. The left side is 10 and
// the right 10 + 100 = 110, both from relative 0. The top is -20 and the bottom -(20 + 50) = -70,
// both from relative 1.
TEST_F(UIBindingFixture, ScreenRectWritesTheFourPoints) {
    Run("s:SetScreenRect(10, 20, 100, 50)");
    struct Side {
        const char* name;
        // A reference to the sprite's own field, so the loop reads the slot itself and needs no
        // copy of it.
        const UIRect::AnchorSlot& slot;
        float relative;
        int32_t absolute;
    };
    for (const Side& side : {Side{"left", sprite->leftAnchor, 0, 10}, Side{"bottom", sprite->bottomAnchor, 1, -70},
                             Side{"right", sprite->rightAnchor, 0, 110}, Side{"top", sprite->topAnchor, 1, -20}}) {
        EXPECT_EQ(side.slot->relative, side.relative) << side.name;
        EXPECT_EQ(side.slot->absolute, side.absolute) << side.name;
        // The offsets mean nothing without their target: the four points must hang on the panel's
        // transform.
        EXPECT_EQ(side.slot->targetTransform(), panel->transform()) << side.name;
    }
}

// A side emptied from a script counts as unanchored; anchoring writes only the sides that have a
// point, and the frames that follow read all four sides without failing.
TEST_F(UIBindingFixture, SidesWithoutPointsStayUnanchoredOverFrames) {
    // The numbers come in pairs of relative and absolute, and the third pair, 1 and 7, belongs to
    // the right side.
    Run("s:set_leftAnchor(nil) s:set_topAnchor(nil) s:SetAnchor_5(go, 0, 5, 0, 6, 1, 7, 1, 8)");
    // Anchoring must not create a new point for a side that a script emptied.
    EXPECT_EQ(sprite->leftAnchor.get(), nullptr);
    EXPECT_EQ(sprite->rightAnchor->absolute, 7);
    // The right side alone makes the widget horizontally anchored, but the missing left and top
    // keep it from being fully anchored.
    EXPECT_EQ(Eval("tostring(s:get_isAnchoredHorizontally()) .. tostring(s:get_isFullyAnchored())"), "truefalse");
    Frames(3);
    // Now no side has a point. The rectangle has nowhere to be written, and the direct calls make
    // the update code meet four empty sides at once.
    Run("s:set_rightAnchor(nil) s:set_bottomAnchor(nil) s:SetScreenRect(1, 2, 3, 4) s:UpdateAnchors() s:Update()");
    Frames(2);
    EXPECT_EQ(Eval("s:get_isAnchored()"), "false");
}

// A copied widget gets copies of the anchor points, not the original's.
TEST_F(UIBindingFixture, CopyOwnsItsAnchorPoints) {
    Run("s:SetAnchor_3(go, 1, 2, 3, 4)");
    Ref<VornicEngine::Object> copy = VornicEngine::Object::Instantiate(sprite->gameObject());
    auto* copied = static_cast<VornicEngine::GameObject*>(copy.Get())->GetComponent<UISprite>();
    // Stops the test here, since the next lines dereference the copied component.
    ASSERT_NE(copied, nullptr);
    // Both checks are needed: a different address shows the point is not shared, and the offset of
    // 1 shows its contents came along.
    EXPECT_NE(copied->leftAnchor.get(), sprite->leftAnchor.get());
    EXPECT_EQ(copied->leftAnchor->absolute, 1);
    // Removes the clone at once, so it is not left in the scene for the teardown.
    VornicEngine::Object::DestroyImmediate(copy.Get());
}

TEST_F(UIBindingFixture, DestroyedWidgetFailsEveryName) {
    // A second script name for the same widget, which keeps a reference to it after the engine
    // object is destroyed.
    Run("t = tex");
    VornicEngine::Object::DestroyImmediate(texture);
    for (const char* call : {"UIRect.get_alpha(t)", "UIRect.SetScreenRect(t, 1, 2, 3, 4)", "UIWidget.get_width(t)",
                             "UIWidget.get_worldCorners(t)", "t:MakePixelPerfect()"}) {
        // rfind with position 0 tests for a prefix, so the rest of the message may vary from call
        // to call.
        EXPECT_EQ(ErrorOf(call).rfind("nullobj call", 0), 0u) << call;
    }
    // A destroyed widget still gets an answer from the comparison, whereas a plain nil raises
    // "widget is null".
    EXPECT_EQ(Eval("type(UIWidget.FullCompareFunc(t, s))"), "number") << "the comparisons have no self test";
}

// A panel that still lists a widget whose panel field a script changed drops it, so destroying
// the widget leaves no panel holding it.
TEST_F(UIBindingFixture, PanelFieldClearedThenWidgetDestroyed) {
    // The panel needs these frames to take the sprite into its list. If it had not, the final loop
    // would pass without testing anything.
    Frames(2);
    ASSERT_EQ(sprite->panel.Get(), panel);
    // Only the widget's side of the link is cut here; the panel finds out for itself.
    Run("s:set_panel(nil)");
    VornicEngine::Object::DestroyImmediate(sprite->gameObject());
    Frames(3);
    // Compares addresses only; sprite must not be dereferenced after the destruction above.
    for (int32_t i = 0; i < panel->widgets.get().size; ++i) EXPECT_NE(panel->widgets.get()[i], sprite);
}

// The values cover NaN, both infinities, magnitudes far beyond a 32-bit integer, zero and a
// negative number. Each pass switches the aspect ratio mode on before SetRect, so the bad ratio
// also takes part in the size calculation. The frames afterwards let anchoring and drawing work on
// whatever was stored.
TEST_F(UIBindingFixture, NonFiniteNumbersNeitherCrashNorHang) {
    Run("s:SetAnchor_2(go) "
        "for _, v in ipairs({0/0, 1/0, -1/0, 1e30, -1e30, 0, -5}) do "
        "  s:set_alpha(v) s:set_finalAlpha(v) s:set_aspectRatio(v) s:set_keepAspectRatio(1) "
        "  s:SetRect(v, v, v, v) s:SetAnchor_4(go, v, v, v, v) s:SetAnchor_6(v, 1, v, 2, v, 3, v, 4) "
        "  s:CalculateFinalAlpha(v) s:set_drawRegion({x = v, y = v, z = v, w = v}) s:set_pivot(v) "
        "  panel:set_alpha(v) UIRect.SetRect(panel, v, v, v, v) "
        "end");
    Frames(3);
    // The pivots 12 and -3 are stored unchecked, so the offset and the drawing dimensions must
    // cope with codes that name no pivot.
    Run("s:set_pivot(12) s:set_rawPivot(-3) s:MakePixelPerfect() s:get_pivotOffset() s:get_drawingDimensions()");
    Frames(2);
    EXPECT_FALSE(std::isnan(static_cast<float>(sprite->width())));
}

// The widget's change notice calls a script that destroys the widget, once from a script's own
// call and once from the panel's frame walk over its widgets: each finishes on the object it holds,
// and later calls see a destroyed widget.
TEST_F(UIBindingFixture, ScriptCallbackDestroysTheWidget) {
    // Lets the widgets settle in the panel first, so that the move below is what sets off the
    // notice.
    Frames(2);
    Run("function onChange(w) package.loaded['VornicEngine.Object'].DestroyImmediate(w:get_gameObject()) end");
    // Installed from C++, so the engine code calls back into Lua while the outer script call is
    // still on the stack.
    sprite->onChange = [this] { Run("onChange(s)"); };
    // UpdateTransform reports a change only if the widget has moved, hence the new position before
    // the call.
    sprite->transform()->SetlocalPosition({40, 0, 0});
    // pcall gives true only if UpdateTransform returns normally, although its own widget is
    // destroyed halfway through.
    EXPECT_EQ(Eval("tostring(pcall(s.UpdateTransform, s, 1000))"), "true") << LogText();
    EXPECT_EQ(ErrorOf("s:get_width()").rfind("nullobj call", 0), 0u);
    Frames(2);

    // No script call starts this one: the frames below reach the callback while the panel is
    // walking the list that the destruction affects.
    texture->onChange = [this] { Run("onChange(tex)"); };
    texture->transform()->SetlocalPosition({0, 40, 0});
    Frames(3);
    EXPECT_EQ(ErrorOf("tex:get_width()").rfind("nullobj call", 0), 0u);
    // Both widgets are gone, so an entry left over from either destruction would show here.
    EXPECT_EQ(panel->widgets.get().size, 0);
}

// Bounds without a transform are the bounds relative to none.
TEST_F(UIBindingFixture, BoundsWithoutArgumentAreWithNil) {
    // A size other than zero keeps the real bounds apart from the empty ones that the lambda
    // returns when a lookup fails.
    sprite->SetDimensions(40, 20);
    // b3 is only computed, to show that a real transform is accepted; its value is not compared.
    Run("b1 = s:CalculateBounds() b2 = s:CalculateBounds_2(nil) b3 = s:CalculateBounds_2(tr)");
    // Reads a script global as a boxed Bounds. The global itself keeps the box alive after the
    // pop, which restores the Lua stack, and anything that is not a Bounds yields an empty one.
    const auto bounds = [this](const char* name) {
        LuaDLL::lua_getglobal(L, name);
        auto* boxed = System::As<System::Boxed<VornicEngine::Bounds>>(LuaInterface::LuaStatic::FindObj(L, -1));
        LuaDLL::lua_pop(L, 1);
        return boxed != nullptr ? boxed->Value : VornicEngine::Bounds{};
    };
    // Must hold before the comparisons mean anything: two failed lookups would also be equal to
    // each other.
    EXPECT_EQ(bounds("b1").size().x, 40.0f);
    EXPECT_EQ(bounds("b1").center.x, bounds("b2").center.x);
    EXPECT_EQ(bounds("b1").size().y, bounds("b2").size().y);
}

}  // namespace
}  // namespace BindingTest
