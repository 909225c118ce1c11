// The tooltip: sized by the printed text (and the background's borders), kept on screen near the
// right and bottom edges, faded in and out, hidden by an empty text, and silent without an instance.
#include <gtest/gtest.h>

#include <string>

#include "../ToolkitFixture.h"
#include "../text/FixtureFont.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/controls/UITooltip.h"
#include "ui/toolkit/widgets/UISprite.h"
#include "ui/toolkit/text/UILabel.h"

namespace ToolkitTests {
namespace {

class TooltipTest : public ToolkitFixture {
protected:
    // A tooltip whose label box (200 x 40) is far larger than its printed text, so that placing
    // by the box and placing by the text differ.
    UITooltip* MakeTooltip() {
        UIPanel* panel = MakePanel("tips");
        go = Node("tooltip", panel->gameObject());
        keep.push_back(go);
        auto* tip = go->AddComponent<UITooltip>();
        auto labelGo = Node("label", go.Get());
        label = labelGo->AddComponent<UILabel>();
        label->SetbitmapFont(font.font);
        label->SetfontSize(10);
        label->SetDimensions(200, 40);
        tip->text = Ref<UILabel>(label);
        return tip;
    }
    Vector2 Printed(const char* text) {
        label->Settext(text);
        return label->printedSize();
    }

    FixtureFont font;
    Ref<GameObject> go;
    UILabel* label = nullptr;
};

TEST_F(TooltipTest, StaysOnScreenByItsPrintedSizeFadesAndHidesOnAnEmptyText) {
    UITooltip::Hide();  // nothing without an instance
    UITooltip::ShowText("ignored");
    EXPECT_FALSE(UITooltip::isVisible());

    UITooltip* tip = MakeTooltip();
    Frames(1);
    const Vector2 hello = Printed("Hello");
    ASSERT_GT(hello.x, 0.0f);
    ASSERT_LT(hello.x, 200.0f) << "the text is narrower than the label's box";
    ASSERT_GT(hello.y, 0.0f);
    ASSERT_LT(hello.y, 40.0f);
    const Vector2 wide = Printed("Hello Hello Hello");
    ASSERT_GT(wide.x, hello.x);
    // Screen 1280 x 720; the panel's origin is the screen's centre.
    struct Case {
        const char* text;
        Vector2 pointer;
        Vector2 placed;  // in screen pixels
    };
    const Case cases[] = {
        {"Hello", {100, 300}, {100, 300}},
        {"Hello", {1250, 300}, {1280 - hello.x, 300}},            // right edge: moved left by the overshoot
        {"Hello", {1280 - hello.x, 300}, {1280 - hello.x, 300}},  // exactly touching: stays
        {"Hello", {100, 3}, {100, hello.y}},                      // bottom edge: moved up to its height
        {"Hello", {100, hello.y}, {100, hello.y}},
        {"Hello", {1279, 0}, {1280 - hello.x, hello.y}},  // the corner
        {"Hello Hello Hello", {1250, 300}, {1280 - wide.x, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.pointer.x) + "," + std::to_string(c.pointer.y));
        UICamera::SetlastEventPosition(c.pointer);
        UITooltip::ShowText(c.text);
        EXPECT_TRUE(UITooltip::isVisible());
        EXPECT_EQ(label->textUtf8(), c.text);
        EXPECT_EQ(go->transform()->localPosition(), Vector3(c.placed.x - 640, c.placed.y - 360, 0));
    }
    Frames(60);
    EXPECT_EQ(tip->visibility(), 1.0f) << "faded in";
    EXPECT_EQ(label->alpha(), 1.0f);
    UITooltip::Hide();
    EXPECT_FALSE(UITooltip::isVisible());
    Frames(60);
    EXPECT_EQ(tip->visibility(), 0.0f) << "faded out";
    EXPECT_EQ(label->alpha(), 0.0f);

    // An empty text hides a shown tooltip and leaves its text and place alone.
    UICamera::SetlastEventPosition({100, 300});
    UITooltip::ShowText("Hello");
    const Vector3 shown = go->transform()->localPosition();
    UICamera::SetlastEventPosition({500, 500});
    UITooltip::ShowText("");
    EXPECT_FALSE(UITooltip::isVisible()) << "an empty text hides it";
    EXPECT_EQ(label->textUtf8(), "Hello");
    EXPECT_EQ(go->transform()->localPosition(), shown);
    Frames(60);
    EXPECT_EQ(tip->visibility(), 0.0f);
    Object::DestroyImmediate(go.Get());
    EXPECT_EQ(UITooltip::mInstance, nullptr);
}

// A background is sized around the printed text: its borders, and the label's offset from them
// repeated on the far side; the tooltip is kept on screen by that size.
TEST_F(TooltipTest, TheBackgroundFramesThePrintedText) {
    UITooltip* tip = MakeTooltip();
    font.AddSprite("frame", 0, 220, 16, 16, 0, 0);
    font.atlas->spriteList().back()->SetBorder(3, 2, 3, 4);
    auto bgGo = Node("background", go.Get());
    auto* bg = bgGo->AddComponent<UISprite>();
    bg->Setatlas(font.atlas);
    bg->SetspriteName("frame");
    tip->background = Ref<UISprite>(bg);
    label->transform()->SetlocalPosition({5, -6, 0});  // 2 right of the left border, 4 below the bottom one
    Frames(1);
    const Vector2 hello = Printed("Hello");
    UICamera::SetlastEventPosition({1279, 0});
    UITooltip::ShowText("Hello");
    const float w = hello.x + 3 + 3 + (5 - 3) * 2;
    const float h = hello.y + 2 + 4 + (6 - 2) * 2;
    EXPECT_EQ(bg->width(), static_cast<int32_t>(w));
    EXPECT_EQ(bg->height(), static_cast<int32_t>(h));
    EXPECT_EQ(go->transform()->localPosition(), Vector3(1280 - w - 640, h - 360, 0));
}

}  // namespace
}  // namespace ToolkitTests
