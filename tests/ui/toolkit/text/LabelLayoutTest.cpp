// The label over the fixture font: overflow modes, effects, pivot offsets and queries.
#include <gtest/gtest.h>

#include "../ToolkitFixture.h"
#include "FixtureFont.h"
#include "ui/toolkit/text/UILabel.h"

namespace ToolkitTests {
namespace {

// Short texts are laid out with a fixed test font, and the sizes, wrapped texts, vertices and
// character indices are compared with numbers worked out from the glyph widths. At size 10 a
// letter used here advances 6, a space 4 and a period 3, and a line is 10 high. Setters leave the
// layout to be done when a result is read, which is why several tests call processedText and
// ignore what it returns. With the top-left pivot from SetUp, text runs right from x 0 and down
// into negative y.
class LabelLayout : public ToolkitFixture {
protected:
    // Members are destroyed in reverse order, so the font declared here outlives the fixture's
    // reference to the label's object.
    FixtureFont fixture;
    Ref<GameObject> go = MakeRef<GameObject>("label");
    UILabel* label = go->AddComponent<UILabel>();

    void SetUp() override {
        ToolkitFixture::SetUp();
        label->SetbitmapFont(fixture.font);
        label->SetfontSize(10);
        label->Setpivot(UIWidget::Pivot::TopLeft);
        label->SetsupportEncoding(true);
    }
    void TearDown() override {
        FeskTextScope::Reset();
        ToolkitFixture::TearDown();
    }

    struct Filled {
        BetterList<Vector3> verts;
        BetterList<Vector2> uvs;
        BetterList<Color> cols;
    };
    // Each call starts with empty lists, so the sizes count just what this fill wrote: four
    // vertices for a printed letter.
    Filled Fill() {
        Filled f;
        label->OnFill(f.verts, f.uvs, f.cols);
        return f;
    }
};

TEST_F(LabelLayout, ShrinkingThatNeverFitsStopsAtTwoOrOne) {
    struct Case {
        int32_t fontSize;
        int32_t finalSize;
    };
    for (const Case& c : {Case{10, 2}, Case{9, 1}}) {
        fixture.font->bmFont()->SetcharSize(c.fontSize);
        // The size was changed on the glyph data itself, so the font has to be told before its
        // labels take notice.
        fixture.font->MarkAsChanged();
        label->SetDimensions(20, 20);
        label->SetdrawRegion({0, 0, 1, 1});
        label->SetoverflowMethod(UILabel::Overflow::ShrinkContent);
        // The last character differs in each case, because setting an equal text would not mark
        // the label.
        label->Settext(std::u16string(u"ab") + static_cast<char16_t>(u'0' + c.fontSize));
        // Measured while the whole region is open, to have a size to compare with after the failed
        // fit.
        const Vector2 before = label->printedSize();
        // A box 20 high times 0.01 leaves 0.2 units.
        label->SetdrawRegion({0, 0, 1, 0.01f});  // no line fits in a region under one unit high
        label->processedText();
        // The end size keeps the parity of the font's size, 10 going down to 2 and 9 to 1, and the
        // failed fit leaves the earlier printed size in place.
        EXPECT_EQ(label->finalFontSize(), c.finalSize) << c.fontSize;
        EXPECT_EQ(label->printedSize(), before);
    }
}

TEST_F(LabelLayout, ShrinkingFindsTheSizeThatFits) {
    label->SetDimensions(30, 10);
    label->SetoverflowMethod(UILabel::Overflow::ShrinkContent);
    label->Settext(u"abcdefgh");  // 48 wide at size 10; fits at 6 (28.8)
    EXPECT_EQ(label->processedText(), u"abcdefgh");
    EXPECT_EQ(label->finalFontSize(), 6);
}

TEST_F(LabelLayout, ClampWithEllipsisOnOneLine) {
    label->SetDimensions(30, 10);
    label->SetoverflowMethod(UILabel::Overflow::ClampContent);
    label->SetoverflowEllipsis(true);
    label->SetmaxLineCount(1);
    label->Settext(u"abcdefgh");
    // Three letters and three periods take 18 + 9 = 27 of the 30 units; a fourth letter would need
    // 33.
    EXPECT_EQ(label->processedText(), u"abc...");
    EXPECT_EQ(label->printedSize(), Vector2(27, 10));
}

TEST_F(LabelLayout, ResizeFreelyWrapsAtTheOverflowWidthAndGrowsToAnEvenSize) {
    int changes = 0;
    label->onChange = [&changes] { ++changes; };
    label->SetoverflowMethod(UILabel::Overflow::ResizeFreely);
    label->SetoverflowWidth(200);
    struct Case {
        std::u16string text;
        int32_t width;
        int32_t height;
    };
    // Under the limit of 200 a line holds 33 letters, 33 * 6 = 198, and the other 17 go to a
    // second line. "a." is 6 + 3 = 9 wide and is rounded up to 10.
    for (const Case& c : {Case{std::u16string(50, u'a'), 198, 20}, Case{u"a.", 10, 10}}) {
        label->Settext(c.text);
        label->processedText();
        EXPECT_EQ(label->width(), c.width);
        EXPECT_EQ(label->height(), c.height);
    }
    // Width and height both change for the first text, yet each text reports one change.
    EXPECT_EQ(changes, 2);
    label->SetoverflowMethod(UILabel::Overflow::ResizeHeight);
    label->SetDimensions(20, 2);
    // Three letters take 18 of the 20 units and a fourth would not fit, so the height grows from 2
    // to two lines of 10 while the width stays.
    label->Settext(u"abcdef");  // two lines of 20
    label->processedText();
    EXPECT_EQ(label->width(), 20);
    EXPECT_EQ(label->height(), 20);
}

TEST_F(LabelLayout, Outline8DrawsEightCopiesUnderTheText) {
    label->SetDimensions(100, 10);
    label->SetoverflowMethod(UILabel::Overflow::ClampContent);
    label->Settext(u"ab");
    const Filled plain = Fill();
    ASSERT_EQ(plain.verts.size, 8);
    label->SeteffectStyle(UILabel::Effect::Outline8);
    label->SeteffectColor(Color::black());
    const Filled outlined = Fill();
    // Nine sets of 8 vertices: eight copies come first and the text itself last, from index 64, so
    // that it is drawn over them.
    ASSERT_EQ(outlined.verts.size, 72);
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(outlined.verts[64 + i], plain.verts[i]);
        EXPECT_EQ(outlined.cols[64 + i], plain.cols[i]);
    }
    // The first copy is the shadow: moved by (1, -1) and drawn in the effect colour.
    EXPECT_EQ(outlined.verts[0], plain.verts[0] + Vector3(1, -1, 0));
    EXPECT_EQ(outlined.cols[0], Color::black());
    // Outline moves the copies to the four diagonals.
    label->SeteffectStyle(UILabel::Effect::Outline);
    // Four copies and the text make 5 * 8 = 40 vertices.
    EXPECT_EQ(Fill().verts.size, 40);
}

TEST_F(LabelLayout, PivotOffsetsThePrintedText) {
    label->SetDimensions(100, 40);
    label->SetoverflowMethod(UILabel::Overflow::ClampContent);
    label->Setalignment(UILabel::Alignment::Left);
    label->Settext(u"a");
    struct Case {
        UIWidget::Pivot pivot;
        Vector3 first;
    };
    // The text is 10 high in a box 40 high: centred vertically by half the difference.
    for (const Case& c : {Case{UIWidget::Pivot::TopLeft, {0, -9, 0}}, Case{UIWidget::Pivot::Center, {-50, -4, 0}},
                          Case{UIWidget::Pivot::BottomRight, {-100, 1, 0}}}) {
        // The first vertex lies 9 below the top of the line. For Center the box top is at 20 and
        // half the spare height is 15, so y is 20 - 15 - 9 = -4; for BottomRight it is 40 - 30 - 9
        // = 1.
        label->Setpivot(c.pivot);
        const Filled f = Fill();
        ASSERT_EQ(f.verts.size, 4);
        EXPECT_EQ(f.verts[0], c.first);
    }
}

TEST_F(LabelLayout, CharacterWordAndLinkQueries) {
    label->SetDimensions(200, 20);
    label->SetoverflowMethod(UILabel::Overflow::ClampContent);
    label->Settext(u"go [url=http://x/y][u]link[/u][/url] now.");
    EXPECT_EQ(label->GetWordAtCharacterIndex(1), u"go");
    // Indices count the raw text with its tags. Index 40 is the closing period, which still finds
    // the word before it, without the period.
    EXPECT_EQ(label->GetWordAtCharacterIndex(40), u"now");
    EXPECT_EQ(label->GetWordAtCharacterIndex(-1), u"");
    EXPECT_EQ(label->GetUrlAtCharacterIndex(24), u"http://x/y");
    EXPECT_EQ(label->GetUrlAtCharacterIndex(1), u"");
    // "go " is 16 wide; the tags take no room, so "l" of "link" starts at 16.
    EXPECT_EQ(label->GetCharacterIndexAtPosition(Vector2(17, -5), true), 22);
    EXPECT_EQ(label->GetCharacterIndexAtPosition(Vector2(7, -5), true), 1);
    EXPECT_EQ(label->GetCharacterIndexAtPosition(Vector2(7, -5), false), 1);
    // End gives the length of the raw text, 41, which is one past the last character.
    EXPECT_EQ(label->GetCharacterIndex(1, KeyCode::End), 41);
    EXPECT_EQ(label->GetCharacterIndex(5, KeyCode::Home), 0);
}

TEST_F(LabelLayout, ALabelWithoutAFontDrawsNothing) {
    label->SetbitmapFont(nullptr);
    label->Settext(u"abc");
    EXPECT_EQ(Fill().verts.size, 0);
    EXPECT_EQ(label->GetCharacterIndexAtPosition(Vector2(1, 1), true), 0);
    // With no font to measure by, the index passed in comes back unchanged.
    EXPECT_EQ(label->GetCharacterIndex(2, KeyCode::End), 2);
}

}  // namespace
}  // namespace ToolkitTests
