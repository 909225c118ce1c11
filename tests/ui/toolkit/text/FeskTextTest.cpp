// FeskText over the fixture font: markup, wrapping, measuring, printing and character positions,
// with the fixture's exact figures.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "FixtureFont.h"
#include "ui/toolkit/text/FeskText.h"

namespace ToolkitTests {
namespace {

using VornicEngine::Color;
using VornicEngine::Vector2;
using VornicEngine::Vector3;

class FeskTextTest : public ::testing::Test {
protected:
    FixtureFont fixture;
    FeskTextScope scope{fixture.font};

    struct Printed {
        BetterList<Vector3> verts;
        BetterList<Vector2> uvs;
        BetterList<Color> cols;
    };
    static Printed Print(std::u16string_view text, const Color& color = Color::white()) {
        Printed p;
        FeskText::Print(text, p.verts, &p.uvs, &p.cols, color);
        return p;
    }
    static void Set(int32_t regionWidth, int32_t maxLines = 0, int32_t regionHeight = 1000000) {
        FeskText::regionWidth = FeskText::rectWidth = regionWidth;
        FeskText::regionHeight = FeskText::rectHeight = regionHeight;
        FeskText::maxLines = maxLines;
        FeskText::Update();
    }
};

bool Near(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
}

TEST_F(FeskTextTest, ColourTagsPushAndPopOnTheStack) {
    struct Case {
        const char16_t* text;
        int32_t index;
        bool premultiply;
        bool recognised;
        int32_t after;
        Color top;
    };
    const Color bottom{1.0f, 1.0f, 1.0f, 0.5f};
    const float a80 = 128.0f / 255.0f;
    for (const Case& c : {
             Case{u"[FF0000]red", 0, false, true, 8, {1, 0, 0, 0.5f}},              // alpha of the entry below
             Case{u"[ff00aa]x", 0, false, true, 8, {1, 0, 170.0f / 255.0f, 0.5f}},  // lower case
             Case{u"[FF00G0]x", 0, false, false, 0, bottom},                        // not hexadecimal
             Case{u"[FF000080]", 0, true, true, 10, {a80, 0, 0, a80 * a80}},        // blended halfway from clear
             Case{u"[FF000080]", 0, false, true, 10, {1, 0, 0, a80}},
             Case{u"[-]", 0, false, true, 3, bottom},  // the bottom entry is never popped
             Case{u"x[-]", 1, false, true, 4, bottom},
         }) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)).c_str());
        BetterList<Color> stack;
        stack.Add(bottom);
        int32_t sub = 0;
        bool b = false, i = false, u = false, s = false, ic = false;
        int32_t index = c.index;
        EXPECT_EQ(FeskText::ParseSymbol(c.text, index, &stack, c.premultiply, sub, b, i, u, s, ic), c.recognised);
        EXPECT_EQ(index, c.recognised ? c.after : c.index);
        EXPECT_TRUE(Near(stack[stack.size - 1], c.top));
    }
}

// A script passes any index: one past the text or near the integers' end reads no tag, with no
// arithmetic overflow and no read past the text.
TEST_F(FeskTextTest, AnyIndexReadsNoTagOutsideTheText) {
    for (const int32_t at : {INT32_MAX, INT32_MAX - 2, INT32_MAX - 9, INT32_MIN, -1, 3, 4, 100}) {
        SCOPED_TRACE(at);
        BetterList<Color> stack;
        stack.Add(Color::white());
        int32_t sub = 0;
        bool b = false, i = false, u = false, s = false, ic = false;
        int32_t index = at;
        EXPECT_FALSE(FeskText::ParseSymbol(u"[b]", index, &stack, false, sub, b, i, u, s, ic));
        EXPECT_EQ(index, at);
        EXPECT_FALSE(FeskText::ParseSymbol(u"[FF0000]", index));
    }
}

TEST_F(FeskTextTest, StripEscapesAndLinks) {
    FeskText::encoding = true;
    struct Case {
        const char16_t* text;
        const char16_t* stripped;
    };
    for (const Case& c :
         {Case{u"[b][i]x[/i][/b]", u"x"}, Case{u"a[url=xyz b", u"a"}, Case{u"[url=t]go[/url]", u"go"},
          Case{u"\\[b]x", u"\\[b]x"}, Case{u"[10]", u"[10]"}, Case{u"[sub]2[/sub][sup]3[/sup][u][s][c]", u"23"},
          // A tag that only forms once another is taken out stays: the strip never reads back.
          Case{u"[[b]b]", u"[b]"}, Case{u"[[-]-]x", u"[-]x"}, Case{u"a\\", u"a\\"}, Case{u"[FF0000]r[-]", u"r"}}) {
        EXPECT_EQ(FeskText::StripSymbols(c.text), c.stripped);
    }
    // Megabytes of tags strip in one pass (taking each out in place took minutes).
    std::u16string tags;
    for (int i = 0; i < 1 << 20; ++i) tags += u"[b]";
    EXPECT_EQ(FeskText::StripSymbols(tags + u"x" + tags), u"x");
    EXPECT_EQ(FeskText::EncodeColor(u"hi", Color::red()), u"[c][FF0000]hi[-][/c]");
    EXPECT_EQ(FeskText::EncodeColor32({1, 0.5f, 0, 0.2f}), "FF800033");
    EXPECT_EQ(FeskText::EncodeAlpha(2.0f), "FF");

    // An escaped tag prints its characters without the backslash; with encoding off both print.
    EXPECT_EQ(Print(u"\\[b]x").verts.size, 16);
    FeskText::encoding = false;
    FeskText::Update();
    EXPECT_EQ(Print(u"\\[b]x").verts.size, 20);
}

TEST_F(FeskTextTest, ReplaceLinksWrapsPlainAddresses) {
    struct Case {
        const char16_t* text;
        const char16_t* replaced;
    };
    for (const Case& c : {
             Case{u"see http://host.com/page now", u"see [url=http://host.com/page][u]host.com[/u][/url] now"},
             Case{u"go http://host now", u"go [url=http://host][u]host[/u][/url] now"},
             Case{u"go http://host", u"go http://host"},  // no slash or space after the host
             Case{u"https://a.b/c", u"[url=https://a.b/c][u]a.b[/u][/url]"},
             Case{u"http:// x", u"http:// x"},
         }) {
        std::u16string text = c.text;
        FeskText::ReplaceLinks(text);
        EXPECT_EQ(text, c.replaced);
    }
    std::u16string text = u"open the door";
    int32_t index = 0;
    EXPECT_TRUE(FeskText::InsertHyperlink(text, index, u"door", u"item:1"));
    EXPECT_EQ(text, u"open the [url=item:1][u]door[/u][/url]");
    EXPECT_FALSE(FeskText::InsertHyperlink(text, index, u"door", u"item:1"));
}

TEST_F(FeskTextTest, AlphaTagsOnlyUnderATypewriter) {
    FeskText::encoding = true;
    FeskText::Update();
    // A plain label prints "[10]" as text.
    EXPECT_EQ(Print(u"a[10]b").verts.size, 6 * 4);
    FeskText::alphaTags = true;
    const Printed p = Print(u"a[80]b[00]c");
    ASSERT_EQ(p.verts.size, 3 * 4);
    EXPECT_FLOAT_EQ(p.cols[0].a, 1.0f);
    EXPECT_FLOAT_EQ(p.cols[4].a, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(p.cols[8].a, 0.0f);
    EXPECT_EQ(p.verts[8].x, 12.0f);  // the tags take no width
    EXPECT_EQ(FeskText::StripSymbols(u"a[80]b"), u"ab");
}

struct WrapCase {
    const char* name;
    const char16_t* text;
    int32_t regionWidth;
    int32_t maxLines;
    int32_t regionHeight;
    bool keepCharCount;
    bool ellipsis;
    const char16_t* wrapped;
    bool fits;
};

class Wrapping : public FeskTextTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(Wrapping, BreaksLinesAsTheRulesSay) {
    const WrapCase& c = GetParam();
    Set(c.regionWidth, c.maxLines, c.regionHeight);
    std::u16string out = u"stale";
    EXPECT_EQ(FeskText::WrapText(c.text, out, c.keepCharCount, false, c.ellipsis), c.fits);
    EXPECT_EQ(out, c.wrapped);
    EXPECT_EQ(FeskText::mColors.size, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Wrapping,
    ::testing::Values(
        WrapCase{"WordTooWideIsCutByCharacters", u"abcdef", 20, 0, 1000000, false, false, u"abc\ndef", false},
        WrapCase{"WordMovesToTheNextLine", u"ab cd", 20, 0, 1000000, false, false, u"ab\ncd", true},
        WrapCase{"OverflowingSpaceStillFits", u"ab cd", 12, 0, 1000000, false, false, u"ab\ncd", true},
        WrapCase{"EasternBreaksAnywhere", u"中文字中", 25, 0, 1000000, false, false, u"中文\n字中", true},
        WrapCase{"NoBreakAfterOpeningOrBeforeClosing", u"中“文，字。", 35, 0, 1000000, false, false, u"中\n“文，\n字。",
                 true},
        WrapCase{"ChineseAfterALatinWord", u"ab中", 15, 0, 1000000, false, false, u"ab\n中", true},
        WrapCase{"EllipsisOnTheOnlyLine", u"abcdefgh", 30, 1, 1000000, false, true, u"abc...", false},
        WrapCase{"EllipsisWithoutASpaceBeforeIt", u"ab cdefgh", 30, 1, 1000000, false, true, u"ab...", false},
        WrapCase{"OneLineWithoutEllipsis", u"abcdefgh", 30, 1, 1000000, false, false, u"abcde", false},
        WrapCase{"LineFeedOnTheLastLineStops", u"ab\ncd\nef", 100, 2, 1000000, false, false, u"ab\ncd", true},
        WrapCase{"LineFeedOnTheLastLineWithoutMaxLines", u"ab\ncd\nef", 100, 0, 20, false, false, u"ab\ncd", false},
        WrapCase{"KeepCharCountInsertsLineTabulation", u"abcdef", 20, 0, 1000000, true, false,
                 u"abc\x0B"
                 u"def",
                 false},
        WrapCase{"KeepCharCountTurnsTheSpaceIntoAFeed", u"ab cd", 20, 0, 1000000, true, false, u"ab\ncd", true},
        WrapCase{"RegionLowerThanOneLine", u"ab", 100, 0, 5, false, false, u"", false},
        WrapCase{"EmptyTextIsASpace", u"", 100, 0, 1000000, false, false, u" ", true}),
    [](const auto& info) { return info.param.name; });

TEST_F(FeskTextTest, MeasuringWithKerningSymbolsAndMarkup) {
    FeskText::encoding = true;
    FeskText::symbolStyle = FeskText::SymbolStyle::Normal;
    fixture.font->AddSymbol(u":)", "smile");
    fixture.font->AddSymbol(u":))", "wink");
    fixture.font->AddSymbol(u":(", "missing");
    FeskText::Update();
    struct Case {
        const char16_t* text;
        Vector2 size;
    };
    for (const Case& c : {Case{u"[b][FF0000][-]", {0, 10}}, Case{u"AV", {11, 10}}, Case{u"VA", {12, 10}},
                          Case{u":))", {18, 10}},  // the symbol added first wins and leaves ")"
                          Case{u":(", {12, 10}},   // an unknown sprite never matches
                          Case{u"a\nbc", {12, 20}}, Case{u"", {0, 0}}, Case{u"a\x01z", {12, 10}}}) {
        EXPECT_EQ(FeskText::CalculatePrintedSize(c.text), c.size);
    }
    EXPECT_EQ(FeskText::GetSymbol(u":))", 0, 3)->spriteName, "smile");
    EXPECT_EQ(FeskText::GetSymbol(u":))", 0, 1), nullptr);  // never past the given length

    Set(20);
    FeskText::encoding = false;
    FeskText::Update();
    EXPECT_EQ(FeskText::CalculateOffsetToFit(u"abcdef"), 3);
    EXPECT_EQ(FeskText::CalculateOffsetToFit(u"ab\x01"
                                             u"cdef"),
              4);  // a character without width keeps its place
    EXPECT_EQ(FeskText::GetEndOfLineThatFits(u"abcdefg"), u"efg");
}

TEST_F(FeskTextTest, PrintingStyles) {
    FeskText::encoding = true;
    FeskText::Update();
    const Printed bold = Print(u"[b]a");
    EXPECT_EQ(bold.verts.size, 16);
    EXPECT_EQ(bold.uvs.size, 16);
    EXPECT_EQ(bold.cols.size, 16);
    EXPECT_EQ(bold.verts[0], Vector3(-0.25f, -9, 0));

    // "a", its underline, the space as an underscore with its underline, "b" and its underline.
    const Printed under = Print(u"[u]a b");
    ASSERT_EQ(under.verts.size, 24);
    EXPECT_EQ(under.verts[4], Vector3(0, -9, 0));  // the underline runs from the pen before
    EXPECT_EQ(under.verts[6], Vector3(6, -1, 0));  // to the pen after the character
    EXPECT_EQ(under.verts[8].x, 6.0f);             // the underscore at the space
    EXPECT_EQ(under.verts[16].x, 10.0f);           // "b" after the space's own advance
    const float underscoreU = (('_' - 32) % 16 * 8) / 256.0f;
    EXPECT_FLOAT_EQ(under.uvs[8].x, underscoreU);
    const Printed strike = Print(u"[s] ");
    ASSERT_EQ(strike.verts.size, 8);
    EXPECT_FLOAT_EQ(strike.uvs[0].x, (('-' - 32) % 16 * 8) / 256.0f);

    // Subscript: three quarters of the advance, snapped to whole units (halves to even).
    const Printed sub = Print(u"[sub]ab");
    ASSERT_EQ(sub.verts.size, 8);
    EXPECT_EQ(sub.verts[4].x, 4.0f);
    EXPECT_FLOAT_EQ(sub.verts[0].y, -9 * 0.75f - 4.0f);

    // Italic slants by a tenth of the height.
    const Printed italic = Print(u"[i]a");
    EXPECT_FLOAT_EQ(italic.verts[0].x, -0.8f);
    EXPECT_FLOAT_EQ(italic.verts[1].x, 0.8f);
}

TEST_F(FeskTextTest, PrintingColoursAndRegion) {
    fixture.font->bmFont()->GetGlyph('a', false)->channel = 4;
    const Color c{0.2f, 0.4f, 0.6f, 1.0f};
    const Printed packed = Print(u"a", c);
    ASSERT_EQ(packed.cols.size, 4);
    EXPECT_TRUE(Near(packed.cols[0], {0.2f * 0.49f + 0.51f, 0.4f * 0.49f, 0.6f * 0.49f, 0.49f}));

    // A first character wider than the region prints nothing; a later one starts a line.
    Set(5);
    EXPECT_EQ(Print(u"ab").verts.size, 0);
    Set(14);
    const Printed two = Print(u"abc");
    ASSERT_EQ(two.verts.size, 12);
    EXPECT_EQ(two.verts[8], Vector3(0, -19, 0));

    // Colour tags: the top of the stack times the tint; [c] ignores the tint's colour.
    FeskText::encoding = true;
    FeskText::tint = {0.5f, 0.5f, 0.5f, 1.0f};
    FeskText::Update();
    const Printed tagged = Print(u"x[FF0000]b[c]c");
    ASSERT_EQ(tagged.cols.size, 12);
    EXPECT_TRUE(Near(tagged.cols[0], {0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(Near(tagged.cols[4], {0.5f, 0, 0, 1}));
    EXPECT_TRUE(Near(tagged.cols[8], {1, 0, 0, 1}));
    EXPECT_EQ(FeskText::mColors.size, 0);
}

TEST_F(FeskTextTest, AlignmentMovesEachLine) {
    struct Case {
        FeskText::Alignment alignment;
        float firstX;
        float secondLineX;
    };
    // "ab" is 12 wide, "c" 6, in a box 21 wide.
    for (const Case& c : {Case{FeskText::Alignment::Left, 0, 0}, Case{FeskText::Alignment::Right, 9, 15},
                          Case{FeskText::Alignment::Center, 4.5f, 7.5f}}) {
        Set(21);
        FeskText::alignment = c.alignment;
        const Printed p = Print(u"ab\nc");
        ASSERT_EQ(p.verts.size, 12);
        EXPECT_FLOAT_EQ(p.verts[0].x, c.firstX);
        EXPECT_FLOAT_EQ(p.verts[8].x, c.secondLineX);
    }
}

TEST_F(FeskTextTest, CharacterPositionsCountTheUnwrappedText) {
    // "abcdef" wrapped with keep-char-count at 20.
    const std::u16string wrapped =
        u"abc\x0B"
        u"def";
    BetterList<Vector3> verts;
    BetterList<int32_t> indices;
    FeskText::PrintApproximateCharacterPositions(wrapped, verts, indices);
    EXPECT_EQ(FeskText::GetApproximateCharacterIndex(verts, indices, {18, -15}), 6);
    EXPECT_EQ(FeskText::GetApproximateCharacterIndex(verts, indices, {1, -15}), 3);
    EXPECT_EQ(FeskText::GetApproximateCharacterIndex(verts, indices, {7, -4}), 1);

    BetterList<Vector3> caret, highlight;
    FeskText::PrintCaretAndSelection(wrapped, 4, 4, &caret, nullptr);
    ASSERT_EQ(caret.size, 4);
    EXPECT_EQ(caret[0], Vector3(5, -20, 0));
    FeskText::PrintCaretAndSelection(wrapped, 1, 5, nullptr, &highlight);
    // One rectangle on each line: "bc" and "de" (indices 1 to 4 of the unwrapped text).
    ASSERT_EQ(highlight.size, 8);
    EXPECT_EQ(highlight[0], Vector3(6, -10, 0));
    EXPECT_EQ(highlight[2], Vector3(18, 0, 0));
    EXPECT_EQ(highlight[4], Vector3(0, -20, 0));
    EXPECT_EQ(highlight[6], Vector3(12, -10, 0));

    // Exact boxes: lines 14 apart, boxes 10 high; a point between them hits nothing.
    FeskText::spacingY = 4;
    FeskText::Update();
    verts.Clear();
    indices.Clear();
    FeskText::PrintExactCharacterPositions(u"ab\ncd", verts, indices);
    struct Case {
        Vector2 point;
        int32_t index;
    };
    for (const Case& c : {Case{{3, -5}, 0}, Case{{9, -5}, 1}, Case{{3, -12}, 0}, Case{{9, -16}, 4}, Case{{6, 0}, 0},
                          Case{{12, -10}, 1}, Case{{40, -5}, 0}}) {
        EXPECT_EQ(FeskText::GetExactCharacterIndex(verts, indices, c.point), c.index) << c.point.x << ", " << c.point.y;
    }
}

// Texts made of markup pieces, escapes, breaks and eastern marks, in every region size from 1 to 40
// and with every switch: no operation may read outside the text or leave the colour stack filled.
TEST_F(FeskTextTest, MarkupFragmentsInAnyOrderStayInsideTheText) {
    const char16_t* pieces[] = {u"[",      u"]",  u"[-]", u"[b]", u"[/b]", u"[FF00", u"[FF0000]", u"[url=",
                                u"[/url]", u"\\", u"\n",  u"\n",  u"\x0B", u" ",     u"a",        u"W",
                                u"中",     u"“",  u"，",  u".",   u"[80]", u":)",    u"[sub]"};
    fixture.font->AddSymbol(u":)", "smile");
    uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    for (int round = 0; round < 600; ++round) {
        std::u16string text;
        const int count = static_cast<int>(next() % 12);
        for (int k = 0; k < count; ++k) text += pieces[next() % (sizeof(pieces) / sizeof(pieces[0]))];
        FeskText::encoding = (round & 1) != 0;
        FeskText::alphaTags = (round & 2) != 0;
        FeskText::symbolStyle = (round & 4) != 0 ? FeskText::SymbolStyle::Colored : FeskText::SymbolStyle::None;
        FeskText::alignment = static_cast<FeskText::Alignment>(round % 5);
        Set(1 + round % 40, round % 3, (round % 7) * 10);
        std::u16string out;
        FeskText::WrapText(text, out, (round & 8) != 0, (round & 16) != 0, (round & 32) != 0);
        const Printed p = Print(out);
        EXPECT_EQ(p.verts.size, p.cols.size);
        BetterList<Vector3> verts, caret, highlight;
        BetterList<int32_t> indices;
        FeskText::PrintApproximateCharacterPositions(out, verts, indices);
        FeskText::GetApproximateCharacterIndex(verts, indices, {3, -3});
        verts.Clear();
        indices.Clear();
        FeskText::PrintExactCharacterPositions(out, verts, indices);
        FeskText::GetExactCharacterIndex(verts, indices, {3, -3});
        FeskText::PrintCaretAndSelection(out, static_cast<int32_t>(next() % 8), static_cast<int32_t>(next() % 8),
                                         &caret, &highlight);
        FeskText::CalculatePrintedSize(text);
        FeskText::CalculateOffsetToFit(text);
        FeskText::StripSymbols(text);
        ASSERT_EQ(FeskText::mColors.size, 0) << round;
    }
}

// A symbol inside a word is the symbol, for printing and wrapping alike: ";)" is the wink (advance
// 10), not ";" and ")" (6 each). In a region of 23 the word breaks after the symbol.
TEST_F(FeskTextTest, SymbolsInsideWordsPrintAndWrapAsSymbols) {
    fixture.font->AddSymbol(u";)", "wink");
    FeskText::encoding = true;
    FeskText::symbolStyle = FeskText::SymbolStyle::Normal;
    Set(23);
    std::u16string wrapped;
    FeskText::WrapText(u"ab;)cd", wrapped, false);
    EXPECT_EQ(wrapped, u"ab;)\ncd");
    Set(1000);
    const Printed p = Print(u"ab;)cd");
    ASSERT_EQ(p.verts.size, 20);
    EXPECT_EQ(p.verts[8].x, 13.0f);   // the wink's quad, 1 unit in from the pen at 12
    EXPECT_EQ(p.verts[16].x, 28.0f);  // "d" after "c" at the pen 22
}

// Runs of plain characters are laid out by short loops beside the full rules, and stop at any
// character that may begin one of the font's symbols. A font whose symbols begin with every
// character, and never match, so sends every character through the full rules: each text prints
// and wraps the same in it as in the plain fixture font, to the bit, under every style and setting
// (kerning, styles, colour tags, gradients, packed channels, symbols, spacing, scale, alignment, a
// narrow region, missing glyphs, escapes, controls and eastern text).
TEST_F(FeskTextTest, PlainRunsLayOutAsTheFullRulesDo) {
    FixtureFont blocked;
    for (char16_t c = 32; c < 127; ++c) blocked.font->AddSymbol(std::u16string{c, u'\xE000'}, "smile");
    blocked.font->AddSymbol(u"中\xE000", "smile");
    // Symbols that match, inside words and in eastern text, in both fonts.
    for (FixtureFont* f : {&fixture, &blocked}) {
        f->font->bmFont()->GetGlyph('e', false)->channel = 2;
        f->font->AddSymbol(u":)", "smile");
        f->font->AddSymbol(u"文字", "wink");
    }
    const char16_t* texts[] = {
        u"Wave:)AVA VA:). The quick [b]bold[/b] and [i]slanted[/i] words, [FF8000]orange [80FF0080]and[-] back[-]",
        u"x[sub]2[/sub]y[sup]3[/sup] [u]under line[/u] [s]struck out[/s] [c][00FF00]ignored[-][/c] [b][i]both[/i][/b]",
        u"\\[b] \\n escaped\\t and \\\\ back; \x01 control \x7F DEL \u00E9 missing ~ [url=x]link[/url]",
        u"line one\nline two\x0Bthree  two  spaces\n\nan empty line WWWWWWWWWWWWWWWWWWWWW Latin then 中文字，。“”VA",
        u"A long paragraph of words that must wrap several times in a narrow region, VAVAVA AVAVAV, and end.",
    };
    struct Setting {
        float scale;
        float spacingX;
        bool gradient;
        FeskText::Alignment alignment;
        int32_t region;
    };
    const Setting settings[] = {
        {1.0f, 0.0f, false, FeskText::Alignment::Left, 1000000},
        {0.6f, 0.0f, false, FeskText::Alignment::Left, 1000000},
        {1.0f, 1.5f, true, FeskText::Alignment::Center, 1000000},
        {1.0f, -1.0f, false, FeskText::Alignment::Right, 300},
        {0.6f, -0.5f, true, FeskText::Alignment::Justified, 40},
        {1.0f, 0.0f, false, FeskText::Alignment::Left, 40},
        {1.3f, 2.0f, true, FeskText::Alignment::Justified, 97},
        {1.0f, 0.0f, false, FeskText::Alignment::Center, 11},
    };
    const auto bytes = [](const auto& list) {
        return std::string(reinterpret_cast<const char*>(list.buffer.data()),
                           static_cast<size_t>(list.size) * sizeof(list.buffer[0]));
    };
    for (const Setting& setting : settings) {
        for (const char16_t* text : texts) {
            SCOPED_TRACE(::testing::Message() << "scale " << setting.scale << ", spacing " << setting.spacingX
                                              << ", region " << setting.region << ": " << text - texts[0]);
            std::string printed[2], wrappedText[2];
            bool fits[2] = {false, false};
            for (int full = 0; full < 2; ++full) {
                FeskTextScope::Reset();
                FeskText::bitmapFont = Ref<UIFont>(full != 0 ? blocked.font : fixture.font);
                FeskText::fontSize = 10;
                FeskText::encoding = true;
                FeskText::symbolStyle = FeskText::SymbolStyle::Normal;
                FeskText::fontScale = setting.scale;
                FeskText::spacingX = setting.spacingX;
                FeskText::gradient = setting.gradient;
                FeskText::gradientTop = {1.0f, 0.5f, 0.25f, 1.0f};
                FeskText::gradientBottom = {0.25f, 0.5f, 1.0f, 0.5f};
                FeskText::tint = {0.9f, 0.8f, 0.7f, 0.75f};
                FeskText::alignment = setting.alignment;
                Set(setting.region);
                std::u16string wrapped;
                fits[full] = FeskText::WrapText(text, wrapped, false);
                wrappedText[full] = std::string(reinterpret_cast<const char*>(wrapped.data()), wrapped.size() * 2);
                // The text as given, so the print meets lines that overflow, and as wrapped.
                Printed p = Print(text, {1.0f, 0.9f, 0.8f, 1.0f});
                FeskText::Print(wrapped, p.verts, &p.uvs, &p.cols);
                FeskText::Print(wrapped, p.verts, nullptr, nullptr);
                printed[full] = bytes(p.verts) + bytes(p.uvs) + bytes(p.cols);
            }
            EXPECT_EQ(fits[0], fits[1]);
            EXPECT_TRUE(wrappedText[0] == wrappedText[1]);
            EXPECT_GT(printed[0].size(), 0u);
            EXPECT_TRUE(printed[0] == printed[1]);
        }
    }
}

}  // namespace
}  // namespace ToolkitTests
