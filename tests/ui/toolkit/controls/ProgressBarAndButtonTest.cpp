// The progress bar's value rules and change callbacks, and the button's enabled state and clicks.
#include <gtest/gtest.h>

#include "../ToolkitFixture.h"
#include "engine/physics/BoxCollider.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/controls/UIButton.h"
#include "ui/toolkit/controls/UISlider.h"
#include "ui/toolkit/tweens/TweenColor.h"

namespace ToolkitTests {
namespace {

using Controls = ToolkitFixture;

// A slider with a foreground widget on a child object and a callback that counts change reports.
// The callback captures this, so a Bar must stay where it was built and must not be copied or
// moved.
struct Bar {
    Ref<GameObject> go = MakeRef<GameObject>("bar");
    Ref<GameObject> fgObject = MakeRef<GameObject>("fg");
    UISlider* bar = go->AddComponent<UISlider>();
    QuadWidget* fg = fgObject->AddComponent<QuadWidget>();
    int changes = 0;
    Bar() {
        fgObject->transform()->SetParent(go->transform(), false);
        bar->SetforegroundWidget(fg);
        EventDelegate::Add(&bar->onChange.get(), EventDelegate::Callback([this] {
            EXPECT_EQ(UIProgressBar::current, bar);
            ++changes;
        }));
    }
};

TEST_F(Controls, TheValueIsClampedAndDrawnAsTheForegroundsShare) {
    Bar b;
    // With a maximum of 100 the value 25 is a share of 0.25, which is also where the foreground's
    // draw region ends. Values outside the range are held at 100 and 0.
    b.bar->SetMaxValue(100.0f);
    Frames(1);
    EXPECT_EQ(b.changes, 1) << "the initial value is reported once";
    b.bar->Setvalue(25.0f);
    EXPECT_FLOAT_EQ(b.bar->normalizedValue(), 0.25f);
    EXPECT_FLOAT_EQ(b.fg->drawRegion().z, 0.25f);
    EXPECT_EQ(b.changes, 2);
    b.bar->Setvalue(250.0f);
    EXPECT_EQ(b.bar->value(), 100.0f);
    b.bar->Setvalue(-3.0f);
    EXPECT_EQ(b.bar->value(), 0.0f);
    EXPECT_FALSE(b.fg->enabled()) << "an empty bar hides its foreground";
}

TEST_F(Controls, StepsSnapTheValueAndAChangeInsideAStepReportsNothing) {
    Bar b;
    // Five steps put the stops at 0, 0.25, 0.5, 0.75 and 1. Both 0.26 and 0.3 snap to 0.25, so the
    // second assignment changes nothing.
    b.bar->numberOfSteps = 5;
    Frames(1);
    b.bar->Setvalue(0.26f);
    const int before = b.changes;
    b.bar->Setvalue(0.3f);
    EXPECT_FLOAT_EQ(b.bar->value(), 0.25f);
    EXPECT_EQ(b.changes, before);
}

TEST_F(Controls, AnInactiveBarStoresTheValueWithoutCallbacks) {
    Bar b;
    // Uses up the report of the initial value, so the count stays at 1 below if the inactive bar
    // keeps quiet.
    Frames(1);
    b.go->SetActive(false);
    b.bar->Setvalue(0.5f);
    EXPECT_EQ(b.changes, 1);
    EXPECT_FLOAT_EQ(b.bar->value(), 0.5f);
}

TEST_F(Controls, TheStartReportsThroughTheNotifyHook) {
    int reports = 0;
    // Installed before the bar exists, because the report comes in its first frame. It captures a
    // local and so is removed before the test ends.
    UICamera::onNotifyHandler = [&reports](GameObject*, const std::string& name, System::Object*, System::Object*) {
        reports += name == "UIProgressBarChange" ? 1 : 0;
    };
    Bar b;
    Frames(1);
    UICamera::onNotifyHandler = nullptr;
    EXPECT_EQ(reports, 1);
}

TEST_F(Controls, AutoProgressReachesItsEndInItsTime) {
    Bar b;
    Frames(1);
    // Runs from 0 to 1 in 2 s. At 50 frames a second that is 0.01 a frame: 0.5 after 50 frames,
    // and after 110 frames, or 2.2 s, the value rests at the end.
    b.bar->AutoProgress(true, 0.0f, 1.0f, 2.0f);
    Frames(50);  // 1 s
    EXPECT_NEAR(b.bar->value(), 0.5f, 0.03f);
    Frames(60);
    EXPECT_FLOAT_EQ(b.bar->value(), 1.0f);
    EXPECT_GT(b.changes, 50);
}

// A button with a widget, a collider and a click counter on one object. The callback captures
// this, so a Button must not be copied or moved.
struct Button {
    Ref<GameObject> go = MakeRef<GameObject>("button");
    BoxCollider* collider = go->AddComponent<BoxCollider>();
    QuadWidget* widget = go->AddComponent<QuadWidget>();
    UIButton* button = go->AddComponent<UIButton>();
    int clicks = 0;
    Button() {
        // Coloured before the first frame, since the button takes the widget's colour as its
        // default when it starts.
        widget->Setcolor(Color(0.2f, 0.4f, 0.6f, 1.0f));
        EventDelegate::Add(&button->onClick.get(), EventDelegate::Callback([this] {
            EXPECT_EQ(UIButton::current, button);
            ++clicks;
        }));
    }
};

TEST_F(Controls, AClickRunsTheListOnlyWhileTheButtonCanBeTouched) {
    Button b;
    Frames(1);
    b.go->SendMessage("OnClick");
    EXPECT_EQ(b.clicks, 1);
    b.button->SetisEnabled(false);
    EXPECT_FALSE(b.collider->enabled());
    EXPECT_EQ(b.button->state(), UIButtonColor::State::Disabled);
    // Calls the handler directly, past the disabled collider, to show that OnClick checks the
    // enabled state itself.
    b.button->OnClick();
    EXPECT_EQ(b.clicks, 1);
    b.button->SetisEnabled(true);
    b.button->OnClick();
    EXPECT_EQ(b.clicks, 2);
}

TEST_F(Controls, AClickFromInsideAnotherButtonsListRunsNothing) {
    Button outer, inner;
    // The inner click arrives while the outer button is still running its list, and it is dropped,
    // not queued.
    EventDelegate::Add(&outer.button->onClick.get(), EventDelegate::Callback([&inner] { inner.button->OnClick(); }));
    Frames(1);
    outer.button->OnClick();
    EXPECT_EQ(outer.clicks, 1);
    EXPECT_EQ(inner.clicks, 0);
}

TEST_F(Controls, TheDefaultColorIsTheWidgetsAndWritingItReappliesTheState) {
    Button b;
    Frames(1);
    EXPECT_EQ(b.button->defaultColor(), Color(0.2f, 0.4f, 0.6f, 1.0f));
    // With true as the second argument the state's colour applies at once, so it can be compared
    // without a frame passing.
    b.button->SetState(UIButtonColor::State::Pressed, true);
    EXPECT_EQ(b.widget->color(), b.button->pressed);
    b.button->SetState(UIButtonColor::State::Normal, true);
    b.button->SetdefaultColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    // The tint eases over the duration.
    Frames(20);
    EXPECT_EQ(b.widget->color(), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_NE(b.go->GetComponent<TweenColor>(), nullptr);
}

TEST_F(Controls, AButtonWithoutColliderCannotBeTouched) {
    auto go = MakeRef<GameObject>("plain");
    UIButton* button = go->AddComponent<UIButton>();
    int clicks = 0;
    EventDelegate::Add(&button->onClick.get(), EventDelegate::Callback([&clicks] { ++clicks; }));
    button->OnClick();
    // Nothing has disabled this button: having no collider is enough for it to count as not
    // enabled.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace ToolkitTests
