/*
 * Checks how a clipping panel brings content back into its visible area, either at once or through
 * a spring that runs over several frames, and how the text helper encodes colours and reads
 * escapes. The panel tests share one setup, a 200 by 200 region, and ask for the same correction,
 * so the instant and the animated path must end at the same position. The text test stands apart
 * from the fixture and sets a static flag itself.
 */
#include "ToolkitFixture.h"
#include "ui/toolkit/widgets/SpringPosition.h"
#include "ui/toolkit/text/FeskText.h"

namespace ToolkitTests {
namespace {

class ConstrainTest : public ToolkitFixture {};

TEST_F(ConstrainTest, ContentInsideTheAreaIsLeftAlone) {
    // The region spans -100 to 100, and the soft edge of 4 leaves -96 to 96 for content. The box
    // reaches 25 from the centre, so nothing moves and the call returns false.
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
    // The box ends at 120 + 25 = 145 and the limit is 96, so the target moves by -49. The bounds
    // passed in are shifted too: their centre becomes 71, which puts the right edge at 96.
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
    // With false as the last argument the move is handed to a SpringPosition on the target, which
    // needs frames to carry it out.
    ASSERT_TRUE(panel->ConstrainTargetToBounds(content->transform(), outside, false));
    auto* spring = content->GetComponent<SpringPosition>();
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(spring->ignoreTimeScale);
    int finished = 0;
    spring->onFinished = [&] { ++finished; };
    // Four seconds of frames are enough for the spring to settle, report once and switch itself
    // off.
    Frames(200, 0.02f);
    EXPECT_EQ(content->transform()->localPosition(), Vector3(-49, 0, 0));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(spring->enabled());
}

TEST(FeskText, EncodeAndEscapes) {
    // Alpha is dropped, and 0.5 becomes 127.5, which rounds up to 128, or 80 in hex.
    EXPECT_EQ(FeskText::EncodeColor24({1, 0.5f, 0, 0.2f}), "FF8000");
    FeskText::encoding = true;
    struct Case {
        std::u16string text;
        int index;
        bool escape;
        char16_t ch;
        int after;
    };
    // When an escape is read, index moves to its second character, so a caller's own increment
    // steps past the pair. An unknown escape yields the character after the backslash, a lone
    // backslash at the end stands for itself, and an index past the end gives 0 and stays put.
    for (const Case& c :
         {Case{u"a\\nb", 1, true, u'\n', 2}, Case{u"\\t", 0, true, u'\t', 1}, Case{u"\\q", 0, true, u'q', 1},
          Case{u"ab", 0, false, u'a', 0}, Case{u"a\\", 1, false, u'\\', 1}, Case{u"x", 5, false, 0, 5}}) {
        int index = c.index;
        char16_t ch = 0;
        EXPECT_EQ(FeskText::GetChar(c.text, index, ch), c.escape);
        EXPECT_EQ(index, c.after);
        EXPECT_EQ(ch, c.ch);
    }
    // With the flag off, a backslash is an ordinary character. The flag is static, so the value
    // set here outlives this test.
    FeskText::encoding = false;
    int index = 0;
    char16_t ch = 0;
    EXPECT_FALSE(FeskText::GetChar(u"\\n", index, ch));
    EXPECT_EQ(ch, u'\\');
}

}  // namespace
}  // namespace ToolkitTests
