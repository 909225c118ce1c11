#include "ToolkitFixture.h"
#include "ui/toolkit/controls/SpringPosition.h"
#include "ui/toolkit/text/FeskText.h"

namespace ToolkitTests {
namespace {

class ConstrainTest : public ToolkitFixture {};

TEST_F(ConstrainTest, ContentInsideTheAreaIsLeftAlone) {
    UIPanel* panel = MakePanel("panel");
    panel->Setclipping(UIDrawCall::Clipping::SoftClip);
    panel->SetbaseClipRegion({0, 0, 200, 200});
    auto content = Node("content", panel->gameObject());
    keep.push_back(content);
    Bounds inside(Vector3::zero(), {50, 50, 0});
    EXPECT_FALSE(panel->ConstrainTargetToBounds(content->transform(), inside, true));
    EXPECT_EQ(content->transform()->localPosition(), Vector3::zero());

    // 40 beyond the right edge (soft edge 4 shrinks the area): moved back at once.
    Bounds outside(Vector3{120, 0, 0}, {50, 50, 0});
    EXPECT_TRUE(panel->ConstrainTargetToBounds(content->transform(), outside, true));
    EXPECT_FLOAT_EQ(content->transform()->localPosition().x, -49);
    EXPECT_FLOAT_EQ(outside.center.x, 71);
}

TEST_F(ConstrainTest, SpringMovesTheTargetAndStops) {
    UIPanel* panel = MakePanel("panel");
    panel->Setclipping(UIDrawCall::Clipping::SoftClip);
    panel->SetbaseClipRegion({0, 0, 200, 200});
    auto content = Node("content", panel->gameObject());
    keep.push_back(content);
    Bounds outside(Vector3{120, 0, 0}, {50, 50, 0});
    ASSERT_TRUE(panel->ConstrainTargetToBounds(content->transform(), outside, false));
    auto* spring = content->GetComponent<SpringPosition>();
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(spring->ignoreTimeScale);
    int finished = 0;
    spring->onFinished = [&] { ++finished; };
    Frames(200, 0.02f);
    EXPECT_EQ(content->transform()->localPosition(), Vector3(-49, 0, 0));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(spring->enabled());
}

TEST(FeskText, EncodeAndEscapes) {
    EXPECT_EQ(FeskText::EncodeColor24({1, 0.5f, 0, 0.2f}), "FF8000");
    FeskText::encoding = true;
    struct Case {
        std::string text;
        int index;
        bool escape;
        char ch;
        int after;
    };
    for (const Case& c : {Case{"a\\nb", 1, true, '\n', 2}, Case{"\\t", 0, true, '\t', 1}, Case{"\\q", 0, true, 'q', 1},
                          Case{"ab", 0, false, 0, 0}, Case{"a\\", 1, false, 0, 1}, Case{"x", 5, false, 0, 5}}) {
        int index = c.index;
        char ch = 0;
        EXPECT_EQ(FeskText::GetChar(c.text, index, ch), c.escape) << c.text;
        EXPECT_EQ(index, c.after) << c.text;
        if (c.escape) {
            EXPECT_EQ(ch, c.ch) << c.text;
        }
    }
    FeskText::encoding = false;
    int index = 0;
    char ch = 0;
    EXPECT_FALSE(FeskText::GetChar("\\n", index, ch));
}

}  // namespace
}  // namespace ToolkitTests
