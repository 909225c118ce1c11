// The colour field's samples, the nearest-colour marker, the controller scheme and the sound
// volume slider.
#include <gtest/gtest.h>

#include "../ToolkitFixture.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/controls/UIColorPicker.h"
#include "ui/toolkit/controls/UISlider.h"
#include "ui/toolkit/controls/UISoundVolume.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/widgets/UITexture.h"

namespace ToolkitTests {
namespace {

using ColorPickerTest = ToolkitFixture;

// Red, green and blue come from interpolation and get a small tolerance. Alpha must be exactly 1,
// whatever the wanted colour holds.
void ExpectColor(const Color& got, const Color& want) {
    EXPECT_NEAR(got.r, want.r, 1e-4f);
    EXPECT_NEAR(got.g, want.g, 1e-4f);
    EXPECT_NEAR(got.b, want.b, 1e-4f);
    EXPECT_EQ(got.a, 1.0f);
}

TEST_F(ColorPickerTest, SamplesRunFromBlackThroughTheHueToWhite) {
    struct Case {
        float x, y;
        Color want;
    };
    // Along x the hue moves in sevenths: red at 0, yellow at 1/7, cyan at 3/7, blue at 4/7, and
    // grey at 1. Along y, 0 is black, 0.5 the pure hue and 1 white, so red at 0.25 is (0.5, 0, 0)
    // and at 0.75 is (1, 0.5, 0.5). An x of -5 is clamped to 0.
    const Case cases[] = {
        {0.0f, 0.5f, {1, 0, 0, 1}},        {1.0f / 7.0f, 0.5f, {1, 1, 0, 1}},   {3.0f / 7.0f, 0.5f, {0, 1, 1, 1}},
        {4.0f / 7.0f, 0.5f, {0, 0, 1, 1}}, {1.0f, 0.5f, {0.5f, 0.5f, 0.5f, 1}}, {0.3f, 0.0f, {0, 0, 0, 1}},
        {0.3f, 1.0f, {1, 1, 1, 1}},        {0.0f, 0.25f, {0.5f, 0, 0, 1}},      {-5.0f, 0.5f, {1, 0, 0, 1}},
        {0.0f, 0.75f, {1, 0.5f, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        ExpectColor(UIColorPicker::Sample(c.x, c.y), c.want);
    }
}

TEST_F(ColorPickerTest, TheFieldTheNearestMarkerAndTheControllerScheme) {
    UIPanel* panel = MakePanel("panel");
    auto go = Node("picker", panel->gameObject());
    keep.push_back(go);
    auto* tex = go->AddComponent<UITexture>();
    // The generated field takes its size from the widget, so this must be set before the first
    // frame.
    tex->SetDimensions(28, 10);
    auto* picker = go->AddComponent<UIColorPicker>();
    int changes = 0;
    EventDelegate::Add(&picker->onChange.get(), EventDelegate::Callback([&] {
        // The static current names the picker while its callbacks run.
        EXPECT_EQ(UIColorPicker::current, picker);
        ++changes;
    }));
    Frames(1);
    ASSERT_NE(picker->texture(), nullptr);
    EXPECT_EQ(picker->texture()->width(), 28);
    EXPECT_EQ(tex->mainTexture(), picker->texture());
    EXPECT_EQ(changes, 1) << "the start selects the value";

    const Color wanted(0.1f, 0.9f, 0.95f, 1.0f);  // no exact match in the field
    picker->Select(wanted);
    EXPECT_EQ(picker->value, wanted) << "the given colour is kept";
    const Vector2 p = picker->selectedPoint();
    const Color near = UIColorPicker::Sample(p.x, p.y);
    // Squared distance over red and green only; blue is not checked. Pure cyan, for instance,
    // would give 0.01 + 0.01 = 0.02.
    EXPECT_LT((near.r - wanted.r) * (near.r - wanted.r) + (near.g - wanted.g) * (near.g - wanted.g), 0.05f);

    UICamera::SetcurrentScheme(UICamera::ControlScheme::Controller);
    const int before = changes;
    go->SendMessage("OnPress", System::Box(true).Get());
    EXPECT_EQ(changes, before) << "a press is ignored under the controller scheme";
    picker->Select(Vector2(0.0f, 0.5f));
    // From y = 0.5 a pan of 2 overshoots the field, so the point stops at the top edge, where the
    // colour is white.
    picker->OnPan({0.0f, 2.0f});
    EXPECT_EQ(picker->selectedPoint(), Vector2(0.0f, 1.0f)) << "the pan moves the point, clamped";
    ExpectColor(picker->value, Color(1, 1, 1, 1));
    // The scheme is static and would carry over into later tests.
    UICamera::SetcurrentScheme(UICamera::ControlScheme::Mouse);
    // NaN passes ordinary comparisons unnoticed, so it must be turned into 0 and not be kept as
    // the point.
    picker->Select(Vector2(std::nanf(""), 0.5f));
    EXPECT_EQ(picker->selectedPoint().x, 0.0f);
}

TEST_F(ColorPickerTest, TheSoundVolumeSliderSetsTheGlobalVolume) {
    FeskTools::SetsoundVolume(0.4f);
    auto go = Node("volume");
    keep.push_back(go);
    // Inactive until both components are there, so that the volume component finds the slider when
    // it wakes.
    go->SetActive(false);
    auto* slider = go->AddComponent<UISlider>();
    go->AddComponent<UISoundVolume>();
    go->SetActive(true);
    Frames(1);
    // The slider starts from the global volume set above, not from its own default.
    EXPECT_FLOAT_EQ(slider->value(), 0.4f);
    slider->Setvalue(0.9f);
    EXPECT_FLOAT_EQ(FeskTools::soundVolume(), 0.9f);
    // The volume is global, so full volume is set again for the tests that follow.
    FeskTools::SetsoundVolume(1.0f);
}

}  // namespace
}  // namespace ToolkitTests
