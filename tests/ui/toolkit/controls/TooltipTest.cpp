// The tooltip: kept on screen near the right and bottom edges, faded in and out, hidden by an
// empty text, and silent without an instance.
#include <gtest/gtest.h>

#include <string>

#include "../ToolkitFixture.h"
#include "ui/toolkit/UICamera.h"
#include "ui/toolkit/controls/UITooltip.h"
#include "ui/toolkit/text/UILabel.h"

namespace ToolkitTests {
namespace {

using TooltipTest = ToolkitFixture;

TEST_F(TooltipTest, StaysOnScreenFadesAndHidesOnAnEmptyText) {
    UITooltip::Hide();  // nothing without an instance
    UITooltip::ShowText("ignored");
    EXPECT_FALSE(UITooltip::isVisible());

    UIPanel* panel = MakePanel("tips");
    auto go = Node("tooltip", panel->gameObject());
    keep.push_back(go);
    auto* tip = go->AddComponent<UITooltip>();
    auto labelGo = Node("label", go.Get());
    auto* label = labelGo->AddComponent<UILabel>();
    label->SetDimensions(200, 40);
    tip->text = Ref<UILabel>(label);
    Frames(1);
    struct Case {
        Vector2 pointer;
        Vector3 placed;  // in the panel's space: the screen's centre is the origin
    };
    const Case cases[] = {
        {{100, 300}, {100 - 640, 300 - 360, 0}},
        {{1250, 300}, {1080 - 640, 300 - 360, 0}},  // right edge: moved left by the overshoot
        {{100, 10}, {100 - 640, 40 - 360, 0}},      // bottom edge: moved up to its height
        {{1279, 0}, {1080 - 640, 40 - 360, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pointer.x) + "," + std::to_string(c.pointer.y));
        UICamera::SetlastEventPosition(c.pointer);
        UITooltip::ShowText("Hello");
        EXPECT_TRUE(UITooltip::isVisible());
        EXPECT_EQ(label->textUtf8(), "Hello");
        EXPECT_EQ(go->transform()->localPosition(), c.placed);
    }
    Frames(60);
    EXPECT_EQ(tip->visibility(), 1.0f) << "faded in";
    EXPECT_EQ(label->alpha(), 1.0f);
    UITooltip::Hide();
    EXPECT_FALSE(UITooltip::isVisible());
    Frames(60);
    EXPECT_EQ(tip->visibility(), 0.0f) << "faded out";
    EXPECT_EQ(label->alpha(), 0.0f);
    UITooltip::ShowText("");
    EXPECT_FALSE(UITooltip::isVisible()) << "an empty text hides it";
    Object::DestroyImmediate(go.Get());
    EXPECT_EQ(UITooltip::mInstance, nullptr);
}

}  // namespace
}  // namespace ToolkitTests
