// Snapshot points and tooltips from the scripts: fields stored as given (the field of view an
// integer, numbers narrowed), object fields refusing other classes, and the current tooltip's
// text and visibility, including texts that are not strings and no tooltip at all.
#include <gtest/gtest.h>

#include <string>

#include "UIBindingFixture.h"
#include "engine/core/Object.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/controls/UITooltip.h"
#include "ui/toolkit/debug/UISnapshotPoint.h"
#include "ui/toolkit/text/UILabel.h"

namespace BindingTest {
namespace {

// A scene with one snapshot point and one tooltip whose label sits below it, all published as
// script globals. The table of cases and the two plain tests share this class; a TEST_F here must
// not call GetParam(), which gtest allows only inside a TEST_P.
class SnapshotTooltipBinding : public UIBindingFixture, public ::testing::WithParamInterface<UICase> {
protected:
    // The base goes first because the panel that parents the tooltip's node comes from it. The
    // label is assigned before Frames(1), so the tooltip's first frame already runs with it.
    void SetUp() override {
        UIBindingFixture::SetUp();
        UICamera::ResetState();
        point = Node("snapshot")->AddComponent<UISnapshotPoint>();
        auto tipGo = Node("tooltip", panel->gameObject());
        label = Node("tip text", tipGo.Get())->AddComponent<UILabel>();
        tip = tipGo->AddComponent<UITooltip>();
        tip->text = Ref<UILabel>(label);
        thumb = MakeRef<VornicEngine::Texture2D>(4, 4, VornicEngine::TextureFormat::RGBA32, false);
        // A render texture is not a Texture2D, which makes rt the wrong class that
        // ThumbnailRefusesOtherKinds offers to set_thumbnail.
        target = MakeRef<VornicEngine::RenderTexture>(4, 4, 0);
        SetGlobal("sp", point);
        SetGlobal("tip", tip);
        SetGlobal("label", label);
        SetGlobal("thumb", thumb.Get());
        SetGlobal("rt", target.Get());
        Frames(1);
    }
    void TearDown() override {
        // The camera's state is static and outlives a test, so it is reset here as well as in
        // SetUp.
        UIBindingFixture::TearDown();
        UICamera::ResetState();
    }
    // The three components belong to their game objects, so these pointers hold only until a test
    // destroys the object. The two textures below are kept by the fixture itself.
    UISnapshotPoint* point = nullptr;
    UITooltip* tip = nullptr;
    UILabel* label = nullptr;
    Ref<VornicEngine::Texture2D> thumb;
    Ref<VornicEngine::RenderTexture> target;
};

TEST_P(SnapshotTooltipBinding, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// Answers are joined into one text, often without separators: "10truefalse" is the speed 10,
// scaling true, visible false. A failed match gives nil, and joining nil raises an error, so a
// missing refusal cannot pass. EmptyNilAndNothingHide shows 'x' before each of its four calls, so
// each one has something to hide. In MethodFormTakesTheUserdataAsText the colon passes tip as the
// first argument; it is no text, so it hides the tooltip just as {} does.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotTooltipBinding,
    ::testing::Values(
        UICase{"SnapshotDefaults",
               "tostring(sp:get_isOrthographic()) .. sp:get_nearClip() .. ' ' .. sp:get_farClip() .. ' ' .. "
               "sp:get_fieldOfView() .. ' ' .. sp:get_orthoSize()",
               "true-100 100 35 30"},
        UICase{"FieldOfViewIsAnInteger", "(function() sp:set_fieldOfView(35.7) return sp:get_fieldOfView() end)()",
               "35"},
        UICase{"NearClipNonNumberIsZero", "(function() sp:set_nearClip('far') return sp:get_nearClip() end)()", "0"},
        UICase{"ThumbnailRoundTripAndNil",
               "(function() sp:set_thumbnail(thumb) local same = sp:get_thumbnail() == thumb sp:set_thumbnail(nil) "
               "return tostring(same) .. tostring(sp:get_thumbnail()) end)()",
               "truenil"},
        UICase{"ThumbnailRefusesOtherKinds",
               "(function() sp:set_thumbnail(thumb) local a = err(UISnapshotPoint.set_thumbnail, sp, rt) "
               "local b = err(UISnapshotPoint.set_thumbnail, sp, go) return a:match('cast is not valid') .. "
               "b:match('cast is not valid') .. tostring(sp:get_thumbnail() == thumb) end)()",
               "cast is not validcast is not validtrue"},
        UICase{"SnapshotReceiver", "err(UISnapshotPoint.get_farClip, tip):sub(1, 12)", "nullobj call"},
        UICase{"TooltipDefaults",
               "tip:get_appearSpeed() .. tostring(tip:get_scalingTransitions()) .. "
               "tostring(UITooltip.get_isVisible())",
               "10truefalse"},
        UICase{"ShowMakesVisibleAtOnce",
               "(function() UITooltip.ShowText('hello') return tostring(UITooltip.get_isVisible()) end)()", "true"},
        UICase{"EmptyNilAndNothingHide",
               "(function() local out = '' for _, f in ipairs({function() UITooltip.ShowText('') end, "
               "function() UITooltip.ShowText(nil) end, function() UITooltip.ShowText() end, "
               "function() UITooltip.ShowText({}) end}) do UITooltip.ShowText('x') f() "
               "out = out .. tostring(UITooltip.get_isVisible()) end return out end)()",
               "falsefalsefalsefalse"},
        UICase{"MethodFormTakesTheUserdataAsText",
               "(function() UITooltip.ShowText('x') tip:ShowText() return tostring(UITooltip.get_isVisible()) end)()",
               "false"},
        UICase{
            "WithoutLabelShowHides",
            "(function() tip:set_text(nil) UITooltip.ShowText('x') return tostring(UITooltip.get_isVisible()) end)()",
            "false"},
        UICase{
            "FieldsRefuseOtherClasses",
            "(function() local a = err(UITooltip.set_text, tip, s) local b = err(UITooltip.set_background, tip, label) "
            "return a:match('cast is not valid') .. b:match('cast is not valid') .. tostring(tip:get_text() == label) "
            "end)()",
            "cast is not validcast is not validtrue"},
        UICase{"TooltipReceiver", "err(UITooltip.get_appearSpeed, nil):sub(1, 12)", "nullobj call"}),
    [](const auto& info) { return std::string(info.param.name); });

// The text reaches the label as given; a number as its text.
TEST_F(SnapshotTooltipBinding, TheLabelShowsTheText) {
    Run("UITooltip.ShowText('hello')");
    EXPECT_EQ(label->text(), u"hello");
    // A number counts as a text here, unlike the table in EmptyNilAndNothingHide, which hides the
    // tooltip.
    Run("UITooltip.ShowText(12)");
    EXPECT_EQ(label->text(), u"12");
}

// Without a current tooltip neither static function fails.
TEST_F(SnapshotTooltipBinding, NoTooltipAtAll) {
    // DestroyImmediate acts within the call, so the next expression already runs without a
    // tooltip. The global tip stays set and now names a destroyed component, and the member tip
    // must not be used after this.
    VornicEngine::Object::DestroyImmediate(tip->gameObject());
    // "no errorfalse" is err's answer for a call that did not fail, followed by the visibility.
    EXPECT_EQ(Eval("err(UITooltip.ShowText, 'x') .. tostring(UITooltip.get_isVisible())"), "no errorfalse");
    EXPECT_EQ(Eval("err(UITooltip.get_appearSpeed, tip):sub(1, 12)"), "nullobj call");
}

}  // namespace
}  // namespace BindingTest
