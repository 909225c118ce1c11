// The bars beyond their value rules: an empty range, the scroll bar's size and reports, the
// slider's pointer input and pan, and fill directions a script writes outside the enumeration.
#include <gtest/gtest.h>

#include <string>

#include "../ToolkitFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/controls/UIScrollBar.h"
#include "ui/toolkit/controls/UISlider.h"

namespace ToolkitTests {
namespace {

// Builds bars with a foreground of known size, so that pointer positions and draw regions can be
// worked out by hand, and counts their change callbacks.
class BarTest : public ToolkitFixture {
protected:
    // These are static and outlive a test: the camera belongs to one test's object, and the
    // handler may capture a local by reference.
    ~BarTest() override {
        UICamera::currentCamera = nullptr;
        UICamera::onNotifyHandler = nullptr;
    }
    // A bar on its own object with a 200 x 20 foreground centred on it.
    template <typename T>
    T* MakeBar(const std::string& name) {
        auto go = Node(name);
        keep.push_back(go);
        auto fgGo = Node("fg", go.Get());
        auto* fg = fgGo->AddComponent<QuadWidget>();
        fg->SetDimensions(200, 20);
        auto* bar = go->template AddComponent<T>();
        bar->SetforegroundWidget(fg);
        // Hooked up before the first frame, so the report a bar makes when it starts is counted
        // too.
        EventDelegate::Add(&bar->onChange.get(), EventDelegate::Callback([this] { ++changes; }));
        return bar;
    }
    // Shared by the bars a test makes; tests compare it after the first frame, which already adds
    // one for a scroll bar.
    int changes = 0;
};

TEST_F(BarTest, AnEmptyRangeGivesZeroNeverNaN) {
    auto* bar = MakeBar<UISlider>("bar");
    // With both ends at 5 the normalized value would be 0 / 0, which is NaN.
    bar->SetMinValue(5.0f);
    bar->SetMaxValue(5.0f);
    Frames(1);
    bar->Setvalue(5.0f);
    // NaN equals nothing, itself included, so this exact comparison would fail on it too.
    EXPECT_EQ(bar->normalizedValue(), 0.0f);
    EXPECT_EQ(bar->foregroundWidget()->drawRegion().z, 0.0f);
}

TEST_F(BarTest, TheScrollBarsSizeReportsOnlyRealChangesOnActiveBars) {
    int reports = 0;
    // The hook hears notifications of other kinds as well, so only the bar's own name is counted.
    UICamera::onNotifyHandler = [&reports](GameObject*, const std::string& name, System::Object*, System::Object*) {
        reports += name == "UIProgressBarChange" ? 1 : 0;
    };
    auto* bar = MakeBar<UIScrollBar>("scroll");
    Frames(1);
    // Starting reports once through the hook and once through onChange; later counts build on
    // this.
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(changes, 1);
    bar->SetbarSize(1.0f);
    EXPECT_EQ(reports, 1) << "the same size reports nothing";
    struct Case {
        float value;
        float size;
        VornicEngine::Vector4 region;
    };
    // The shown part runs from value * (1 - size) to that plus size. Value 0.5 with size 0.5 gives
    // 0.25 to 0.75; value 1 with size 0.5 gives 0.5 to 1. At size 1 the start is 0 for every
    // value.
    const Case cases[] = {
        {0.0f, 1.0f, {0, 0, 1, 1}},         {0.7f, 1.0f, {0, 0, 1, 1}},  // size 1 fills the whole track
        {0.0f, 0.5f, {0, 0, 0.5f, 1}},      {1.0f, 0.5f, {0.5f, 0, 1, 1}},
        {0.5f, 0.5f, {0.25f, 0, 0.75f, 1}}, {0.5f, 2.0f, {0, 0, 1, 1}},  // clamped to 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " " + std::to_string(c.size));
        bar->SetbarSize(c.size);
        bar->Setvalue(c.value);
        bar->ForceUpdate();
        const VornicEngine::Vector4 r = bar->foregroundWidget()->drawRegion();
        EXPECT_NEAR(r.x, c.region.x, 1e-5f);
        EXPECT_NEAR(r.z, c.region.z, 1e-5f);
    }
    const int before = reports;
    bar->gameObject()->SetActive(false);
    bar->SetbarSize(0.3f);
    EXPECT_EQ(reports, before) << "an inactive bar reports nothing";
    bar->gameObject()->SetActive(true);
    Frames(1);
    // The size set while inactive was stored all the same. The width z - x equals the size
    // wherever the bar stands: at value 0.5 it runs from 0.35 to 0.65.
    EXPECT_NEAR(bar->foregroundWidget()->drawRegion().z - bar->foregroundWidget()->drawRegion().x, 0.3f, 1e-5f)
        << "and refreshes on its next frame";
    // NaN compares false with both limits, so a plain clamp could let it through; it has to end as
    // 0.
    bar->SetbarSize(std::nanf(""));
    EXPECT_EQ(bar->barSize(), 0.0f);
}

TEST_F(BarTest, ASliderFollowsThePointerAndThePan) {
    auto camGo = Node("camera");
    keep.push_back(camGo);
    auto* cam = camGo->AddComponent<Camera>();
    cam->Setorthographic(true);
    // This is half the view height, so the view is 720 units high. With the screen's centre at
    // (640, 360), one pixel is then one world unit.
    cam->SetorthographicSize(360);
    camGo->transform()->Setposition({0, 0, -100});
    UICamera::currentCamera = Ref<VornicEngine::Camera>(cam);

    auto* slider = MakeBar<UISlider>("slider");
    slider->gameObject()->AddComponent<BoxCollider>();
    int finished = 0;
    slider->onDragFinished = [&finished] { ++finished; };
    Frames(1);
    auto press = [&](bool down, float screenX) {
        // The slider reads the pointer from UICamera, not from the message, so the position must
        // be set before sending.
        UICamera::SetlastEventPosition({screenX, 360});
        slider->gameObject()->SendMessage("OnPress", System::Box(down).Get(), SendMessageOptions::DontRequireReceiver);
    };
    press(true, 640 + 50);  // a quarter of the way from the centre to the right end
    // The foreground covers screen x from 540 to 740, so 690 gives 150 / 200 = 0.75.
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
    // The left end of the foreground, hence 0. The value follows this position; the delta in the
    // message only matches the move from 690 to 540.
    UICamera::SetlastEventPosition({640 - 100, 360});
    slider->gameObject()->SendMessage("OnDrag", System::Box(VornicEngine::Vector2(-150, 0)).Get(),
                                      SendMessageOptions::DontRequireReceiver);
    EXPECT_NEAR(slider->value(), 0.0f, 1e-3f);
    press(false, 640 - 100);
    EXPECT_EQ(finished, 1);
    // The start, the press and the drag each change the value or report it; only a lower bound is
    // checked.
    EXPECT_GE(changes, 3);

    // Pan moves the value along the fill direction, only while the collider is on.
    slider->SetfillDirection(UIProgressBar::FillDirection::RightToLeft);
    // Filling from right to left turns the sign round, so a pan of -0.25 raises the value from 0
    // to 0.25.
    slider->OnPan({-0.25f, 0});
    EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
    slider->gameObject()->GetComponent<BoxCollider>()->Setenabled(false);
    slider->OnPan({-0.25f, 0});
    EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);

    // Under the controller scheme the pointer is ignored.
    UICamera::SetcurrentScheme(UICamera::ControlScheme::Controller);
    // Switched on again so that only the scheme can be the reason the press is ignored.
    slider->gameObject()->GetComponent<BoxCollider>()->Setenabled(true);
    // The right end is value 0 in this direction, so a press that was heard would show as a change
    // from 0.25.
    press(true, 640 + 100);
    EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
    // The scheme is static and the fixture's destructor does not reset it, so it must be put back
    // here.
    UICamera::SetcurrentScheme(UICamera::ControlScheme::Mouse);
}

TEST_F(BarTest, AFillDirectionOutsideTheEnumerationIndexesNothing) {
    auto* bar = MakeBar<UIScrollBar>("odd");
    bar->SetfillDirection(static_cast<UIProgressBar::FillDirection>(7));
    Frames(2);
    bar->Setvalue(0.5f);
    // A direction that matches no case gives the pan no axis, so the 0.5 just set has to survive
    // it.
    bar->OnPan({0.1f, 0.1f});
    bar->ForceUpdate();
    EXPECT_EQ(bar->value(), 0.5f);
}

}  // namespace
}  // namespace ToolkitTests
