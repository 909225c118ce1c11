// Rich-text layout: lines, spaces, the word split, alignment, tags, link merging and hit tests,
// drawing through the device.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RichTextFixture.h"
#include "TestDevice.h"
#include "system/Text/Utf.h"
#include "ui/toolkit/richtext/HtCompiler.h"

namespace {

using namespace Kestrane;
using RichTextTests::EngineScope;
using RichTextTests::TestDevice;
using System::Text::Utf;

struct RichTextLayout : ::testing::Test {
    EngineScope engine;
    Ref<TestDevice> device = MakeRef<TestDevice>();
    Ref<HtCompiler> compiler;
    RichTextLayout() {
        HtEngine::RegisterDevice(device);
        compiler = HtEngine::GetCompiler();
    }
    ~RichTextLayout() override { compiler->Dispose(); }

    // Every line as "y,h:" then its chunks as "text@x,y,w+extra".
    std::vector<std::string> Lines(std::u16string_view markup, int32_t width) {
        return LinesOf(*compiler, markup, width);
    }
    static std::vector<std::string> LinesOf(HtCompiler& layout, std::u16string_view markup, int32_t width) {
        layout.Compile(markup, width);
        std::vector<std::string> out;
        for (const Ref<DeviceChunkLine>& line : layout.d->list) {
            std::string s = std::to_string(line->Y) + "," + std::to_string(line->Height) + ":";
            for (const Ref<DeviceChunk>& c : line->list) {
                std::string label = "#";
                if (c->kind() == DeviceChunk::Kind::Text || c->kind() == DeviceChunk::Kind::TextEffect)
                    label = Utf::ToUtf8(static_cast<DeviceChunkDrawText&>(*c).Text);
                s += " " + label + "@" + std::to_string(c->Rect.X) + "," + std::to_string(c->Rect.Y) + "," +
                     std::to_string(c->Rect.Width) + "+" + std::to_string(c->ExtraSpace);
            }
            out.push_back(s);
        }
        return out;
    }
};

TEST_F(RichTextLayout, LinesOfMarkup) {
    struct Case {
        std::u16string markup;
        int32_t width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {u"", 100, {}},
        {u"a b", 100, {"0,16: a@0,0,6+4 b@10,0,6+0"}},
        {u"<b>a</b>b", 100, {"0,16: a@0,0,6+0 b@6,0,6+0"}},  // a tag resets the space
        // Too wide for the rest of the line: split by glyph widths, the first piece overrunning by at
        // most its last glyph.
        {u"ab cdefghijkl", 40, {"0,16: ab@0,0,12+4 cdefg@16,0,30+0", "16,16: hijkl@0,16,30+0"}},
        {u"abcdefghijklmnopqrst",
         30,
         {"0,16: abcdef@0,0,36+0", "16,16: ghijk@0,16,30+0", "32,16: lmnop@0,32,30+0", "48,16: qrst@0,48,24+0"}},
        // A glyph wider than the whole line stands alone on its own line.
        {u"abcdWe", 20, {"0,16: abcd@0,0,24+0", "16,16: W@0,16,50+0", "32,16: e@0,32,6+0"}},
        {u"<p lineSpace=4>a<br>b", 100, {"4,16: a@0,4,6+0", "24,18: b@0,26,6+0"}},  // br: a line of line spacing
        {u"<p align=right>ab", 100, {"0,16: ab@88,0,12+0"}},
        {u"<p align=center>ab", 100, {"0,16: ab@44,0,12+0"}},
        {u"<font size=8>a</font> b", 100, {"0,16: a@0,8,6+0 b@6,0,6+0"}},  // bottom aligned by default
        {u"<p valign=top><font size=8>a</font> b", 100, {"0,16: a@0,0,6+0 b@6,0,6+0"}},
        {u"<p valign=middle><font size=8>a</font> b", 100, {"0,16: a@0,4,6+0 b@6,0,6+0"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = Lines(c.markup, c.width);
        EXPECT_EQ(lines, c.lines) << Utf::ToUtf8(c.markup);
    }
}

TEST_F(RichTextLayout, SizesOfEmptyAndFilledLayouts) {
    compiler->Compile(u"", 120);
    EXPECT_EQ(compiler->CompiledHeight, 0);
    EXPECT_EQ(compiler->Height(), 0);
    EXPECT_EQ(compiler->Width(), 120);
    compiler->Compile(u"a b<br>c", 120);
    EXPECT_EQ(compiler->Width(), 16);
    EXPECT_EQ(compiler->CompiledHeight, 16 + 18);
}

TEST_F(RichTextLayout, JustifyOnlySpreadsFullLines) {
    // The image does not fit on the first line, which is then full and spread over the width; the
    // line broken by a word is not.
    EXPECT_EQ(Lines(u"<p align=justify>a b <img src='x:y'/>", 36),
              (std::vector<std::string>{"0,16: a@0,0,6+4 b@30,0,6+0", "16,12: #@0,16,20+0"}));
    EXPECT_EQ(Lines(u"<p align=justify>a b cccccc", 40),
              (std::vector<std::string>{"0,16: a@0,0,6+4 b@10,0,6+4 cccc@20,0,24+0", "16,16: cc@0,16,12+0"}));
}

TEST_F(RichTextLayout, HostileSizesAndWidthsEnd) {
    // Zero, negative and huge widths and sizes: every layout ends, each line holding a character.
    for (int32_t width : {0, -50, 1, 2147483647}) {
        compiler->Compile(u"abc <font size=-5>de</font> <font size=99999999999>f</font> <spin width=-3>g</spin>",
                          width);
        EXPECT_GE(compiler->d->list.size(), 1u) << width;
    }
}

TEST_F(RichTextLayout, LinkRunsMergeAndAnswerHitTests) {
    // (A tag resets the space: the word after "</a>" follows without one.)
    EXPECT_EQ(Lines(u"<a href=x>w1 w2</a> w3", 200), (std::vector<std::string>{"0,16: w1 w2@0,0,28+0 w3@28,0,12+0"}));
    EXPECT_EQ(Lines(u"w1 w2", 200), (std::vector<std::string>{"0,16: w1@0,0,12+4 w2@16,0,12+0"}));
    // Two links with the same text merge too; other texts do not.
    EXPECT_EQ(Lines(u"<a href=x>a</a><a href=x>b</a><a href=y>c</a>", 200),
              (std::vector<std::string>{"0,16: ab@0,0,12+0 c@12,0,6+0"}));
    compiler->Compile(u"plain <a href=item#T#1>click me</a>", 200);
    ASSERT_NE(compiler->GetLink(40, 5), nullptr);
    EXPECT_EQ(*compiler->GetLink(40, 5), u"item#T#1");
    EXPECT_EQ(compiler->GetLink(2, 5), nullptr);
    EXPECT_EQ(compiler->GetLink(40, 30), nullptr);
    ASSERT_EQ(compiler->d->Links.size(), 1u);
}

TEST_F(RichTextLayout, EffectsAndTheirWarnings) {
    Lines(u"<effect name=shadow>a</effect><effect name=glow>b</effect><effect name=glow amount=x color=red>c", 200);
    ASSERT_EQ(compiler->d->list.size(), 1u);
    const auto& chunks = compiler->d->list[0]->list;
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0]->kind(), DeviceChunk::Kind::TextEffect);
    EXPECT_EQ(static_cast<DeviceChunkDrawTextEffect&>(*chunks[0]).Effect, DrawTextEffect::Shadow);
    EXPECT_EQ(chunks[1]->kind(), DeviceChunk::Kind::Text);  // a closed effect and an unknown name: none
    EXPECT_EQ(chunks[2]->kind(), DeviceChunk::Kind::Text);
    EXPECT_TRUE(engine.log->Has(HtLogLevel::Error, "Invalid numeric value: x"));

    Lines(u"<effect name=outline>a</effect><effect name=shadow><effect name=glow amount=3>b", 200);
    const auto& kept = compiler->d->list[0]->list;
    auto& shadow = static_cast<DeviceChunkDrawTextEffect&>(*kept[1]);
    EXPECT_EQ(shadow.Effect, DrawTextEffect::Shadow);  // "glow" keeps the previous effect
    EXPECT_EQ(shadow.EffectAmount, 3);
    EXPECT_EQ(shadow.EffectColor, HtColor(0, 0, 0, 80));

    Lines(u"<p align=middle valign=left>a<spin width=0>", 200);
    EXPECT_TRUE(engine.log->Has(HtLogLevel::Warning, "Invalid attribute align: 'middle'"));
    EXPECT_TRUE(engine.log->Has(HtLogLevel::Warning, "Invalid attribute valign: 'left'"));
}

TEST_F(RichTextLayout, DrawingGoesThroughTheDevice) {
    compiler->Compile(u"<effect name=outline amount=2>a</effect> <u>b</u> <s>c</s> <a href=h id=k>d</a>", 200);
    compiler->Draw(0.0f, nullptr);
    compiler->Draw(0.0f, nullptr);  // drawing again wraps the underline no further
    const std::vector<std::string> expected = {
        "fx a (X:-2 Y:0 Width:6 Height:16) (R:255 G:255 B:255 A:80)",
        "fx a (X:2 Y:0 Width:6 Height:16) (R:255 G:255 B:255 A:80)",
        "fx a (X:0 Y:-2 Width:6 Height:16) (R:255 G:255 B:255 A:80)",
        "fx a (X:0 Y:2 Width:6 Height:16) (R:255 G:255 B:255 A:80)",
        "text a (X:0 Y:0 Width:6 Height:16) (R:255 G:255 B:255 A:255)",
        "text [u]b[/u] (X:6 Y:0 Width:6 Height:16) (R:255 G:255 B:255 A:255)",
        "fill (X:12 Y:8 Width:6 Height:1)",
        "text c (X:12 Y:0 Width:6 Height:16) (R:255 G:255 B:255 A:255)",
        "text d (X:18 Y:0 Width:6 Height:16) (R:255 G:255 B:255 A:255) link id=k",
    };
    ASSERT_EQ(device->draws.size(), expected.size() * 2);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(device->draws[i], expected[i]) << i;
        EXPECT_EQ(device->draws[i + expected.size()], expected[i]) << i;
    }
}

TEST_F(RichTextLayout, NestedSpinBlocks) {
    compiler->Compile(u"a <spin width=30 align=right>b c</spin> d", 200);
    ASSERT_EQ(compiler->d->list.size(), 1u);
    const auto& chunks = compiler->d->list[0]->list;
    ASSERT_EQ(chunks.size(), 3u);
    ASSERT_EQ(chunks[1]->kind(), DeviceChunk::Kind::Compiled);
    auto& spin = static_cast<DeviceChunkDrawCompiled&>(*chunks[1]);
    EXPECT_EQ(spin.Rect.Width, 30);
    EXPECT_EQ(spin.compiled->CompiledHeight, 16);
    compiler->Draw(0.0f, nullptr);
    // The spin's alignment becomes the current one, so the outer line is right-aligned too (at
    // 158); the nested run is right-aligned in its 30 and moved by the block's position.
    EXPECT_EQ(device->draws[0], "text a (X:158 Y:0 Width:6 Height:16) (R:255 G:255 B:255 A:255)");
    EXPECT_EQ(device->draws[1], "text b (X:178 Y:0 Width:6 Height:16) (R:255 G:255 B:255 A:255)");
    EXPECT_EQ(device->draws[2], "text c (X:188 Y:0 Width:6 Height:16) (R:255 G:255 B:255 A:255)");
    // A spin without width room is ignored with a warning, its content laid out inline.
    compiler->Compile(u"<spin width=-4>x</spin>y", 200);
    EXPECT_TRUE(engine.log->Has(HtLogLevel::Warning, "spin width is not given"));
    EXPECT_EQ(compiler->d->list[0]->list.size(), 1u);  // its closing tag ended the layout
}

// How deep the spin layouts under a layout go (0: no spin inside).
int SpinDepth(const HtCompiler& layout) {
    int deepest = 0;
    if (!layout.d) return 0;
    for (const Ref<DeviceChunkLine>& line : layout.d->list) {
        for (const Ref<DeviceChunk>& c : line->list) {
            if (c->kind() != DeviceChunk::Kind::Compiled) continue;
            const auto& spin = static_cast<const DeviceChunkDrawCompiled&>(*c);
            deepest = std::max(deepest, 1 + SpinDepth(*spin.compiled));
        }
    }
    return deepest;
}

// Every markup that nests, 100,000 levels deep (about a megabyte): laid out, drawn and released
// without deepening the native stack. Spins past the bound go on flat, so every word still shows.
TEST_F(RichTextLayout, DeepNestingIsBounded) {
    struct Case {
        std::u16string open, close;
    };
    const Case cases[] = {
        {u"<spin width=100>", u"</spin>"},
        {u"<spin>", u"</spin>"},
        {u"<span id=s>", u"</span>"},
        {u"<font color=#FF0000 size=12>", u"</font>"},
        {u"<b>", u"</b>"},
        {u"<i>", u"</i>"},
        {u"<code>", u"</code>"},
        {u"<a href=x>", u"</a>"},
        {u"<u>", u"</u>"},
        {u"<effect name=shadow>", u"</effect>"},
    };
    constexpr int kLevels = 100000;
    for (const Case& c : cases) {
        std::u16string markup;
        for (int i = 0; i < kLevels; ++i) markup += c.open + u"w ";
        for (int i = 0; i < kLevels; ++i) markup += c.close;
        markup += u" end";
        compiler->Compile(markup, 100);
        EXPECT_LE(SpinDepth(*compiler), HtCompiler::MaxSpinDepth - 1) << Utf::ToUtf8(c.open);
        device->draws.clear();
        compiler->Draw(0.0f, nullptr);
        size_t words = 0;
        for (const std::string& d : device->draws) {
            // Runs of one link are merged into one text.
            if (d.rfind("text ", 0) == 0) words += std::count(d.begin(), d.begin() + d.find(" (X:"), 'w');
        }
        if (c.open == u"<spin width=100>") {
            EXPECT_TRUE(engine.log->Has(HtLogLevel::Warning, "spin nested deeper than 32 levels is laid out flat"));
            EXPECT_EQ(SpinDepth(*compiler), HtCompiler::MaxSpinDepth - 1) << Utf::ToUtf8(c.open);
        }
        EXPECT_GE(words, size_t{kLevels}) << Utf::ToUtf8(c.open);
        compiler->Clear();
    }
}

// Pieces placed by a layout, those of its spins included.
size_t PiecesOf(const HtCompiler& layout) {
    size_t pieces = 0;
    if (!layout.d) return 0;
    for (const Ref<DeviceChunkLine>& line : layout.d->list) {
        for (const Ref<DeviceChunk>& c : line->list) {
            ++pieces;
            if (c->kind() == DeviceChunk::Kind::Compiled)
                pieces += PiecesOf(*static_cast<const DeviceChunkDrawCompiled&>(*c).compiled);
        }
    }
    return pieces;
}

// However long the text, a layout reads at most MaxChunks words and tags and places at most
// MaxPieces pieces (each spin holding some adds its own): the pools it takes from grow up to those
// bounds, never with the text (10 MB of words used to take gigabytes), and what is left out is
// warned about once. The pieces kept are the text's first ones, in order.
TEST_F(RichTextLayout, LongTextsAreBoundedAndWarnedAbout) {
    const std::string readWarning = "the text has more than " + std::to_string(HtmlChunkCollection::MaxChunks) +
                                    " words and tags: the rest is left out";
    const std::string pieceWarning =
        "the text lays out into more than " + std::to_string(HtCompiler::MaxPieces) + " pieces: the rest is left out";
    struct Case {
        const char* name;
        std::u16string markup;
        int32_t width;
        bool readCut;
        const char* first;  // the first line's first piece
    };
    std::u16string words;
    words.reserve(10u << 20);
    while (words.size() < (10u << 20)) words += u"ab ";
    std::u16string spins = u"<spin width=6>" + std::u16string(500000, u'a') + u"</spin> tail";
    const Case cases[] = {
        {"ten megabytes of words", std::move(words), 100, true, "ab"},
        {"a word of a million characters on a line one unit wide", std::u16string(1000000, u'w'), 1, false, "w"},
        {"a spin's split word shares the budget", std::move(spins), 100, false, "#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.log->lines.clear();
        const size_t textsBefore = OP_DeviceChunkDrawText::Instance().CreatedCount();
        const size_t wordsBefore = OP_HtmlChunkWord::Instance().CreatedCount();
        compiler->Compile(c.markup, c.width);
        const size_t pieces = PiecesOf(*compiler);
        EXPECT_GE(pieces, static_cast<size_t>(HtCompiler::MaxPieces));
        EXPECT_LE(pieces, static_cast<size_t>(HtCompiler::MaxPieces) + HtCompiler::MaxSpinDepth);
        // A pool that runs dry grows by a step that doubles, so it may make up to twice what it hands out.
        EXPECT_LE(OP_DeviceChunkDrawText::Instance().CreatedCount(),
                  2 * std::max(textsBefore, static_cast<size_t>(HtCompiler::MaxPieces) + 64));
        EXPECT_LE(OP_HtmlChunkWord::Instance().CreatedCount(),
                  2 * std::max(wordsBefore, HtmlChunkCollection::MaxChunks + 64));
        EXPECT_EQ(engine.log->Has(HtLogLevel::Warning, readWarning), c.readCut);
        int warnings = 0;
        for (const auto& line : engine.log->lines) warnings += line.message == pieceWarning ? 1 : 0;
        EXPECT_EQ(warnings, 1);
        ASSERT_FALSE(compiler->d->list.empty());
        ASSERT_FALSE(compiler->d->list.front()->list.empty());
        const DeviceChunk& first = *compiler->d->list.front()->list.front();
        const std::string firstText = first.kind() == DeviceChunk::Kind::Text
                                          ? Utf::ToUtf8(static_cast<const DeviceChunkDrawText&>(first).Text)
                                          : "#";
        EXPECT_EQ(firstText, c.first);
        compiler->Clear();
    }
    // A short text after a long one lays out whole, with nothing to warn about.
    engine.log->lines.clear();
    EXPECT_EQ(Lines(u"a b", 100), std::vector<std::string>{"0,16: a@0,0,6+4 b@10,0,6+0"});
    EXPECT_TRUE(engine.log->lines.empty());
}

TEST_F(RichTextLayout, PoolsAreGivenBackOnRelayout) {
    compiler->Compile(u"<a href=x>one two</a> <spin width=20>three</spin> <img src='a:b'/>", 100);
    const size_t lines = OP_DeviceChunkLine::Instance().CreatedCount();
    const size_t texts = OP_DeviceChunkDrawText::Instance().CreatedCount();
    for (int i = 0; i < 50; ++i)
        compiler->Compile(u"<a href=x>one two</a> <spin width=20>three</spin> <img src='a:b'/>", 100);
    EXPECT_EQ(OP_DeviceChunkLine::Instance().CreatedCount(), lines);
    EXPECT_EQ(OP_DeviceChunkDrawText::Instance().CreatedCount(), texts);
}

// A relayout of the same markup lays out the chunks kept from its reading: the same lines at the
// same width, the new width's lines at another, and markup that changed is read again. Markup whose
// reading dropped a tag is read (and warned about) at every layout, as a first layout would.
TEST_F(RichTextLayout, RelayoutOfTheSameMarkup) {
    const std::u16string markup = u"<b>one</b> two three four";
    const std::vector<std::string> wide = Lines(markup, 200);
    const std::vector<std::string> narrow = Lines(markup, 20);
    EXPECT_NE(wide, narrow);
    EXPECT_EQ(Lines(markup, 200), wide);
    EXPECT_EQ(Lines(markup, 20), narrow);
    EXPECT_EQ(Lines(u"<b>one</b> two", 200).front(), Lines(u"<b>one</b> two", 200).front());
    EXPECT_NE(Lines(u"<b>one</b> two", 200), wide);
    EXPECT_EQ(Lines(markup, 200), wide);

    const auto warnings = [&] {
        int n = 0;
        for (const auto& line : engine.log->lines) n += line.message == "Ignoring unsupported tag: hr" ? 1 : 0;
        return n;
    };
    Lines(u"x<hr>y", 200);
    Lines(u"x<hr>y", 200);
    EXPECT_EQ(warnings(), 2);
}

// Every markup form, nested and broken markup, entities, hostile sizes and widths: the lines this
// layout gives, the same again when the same markup is laid out once more (from the chunks kept from
// its reading, after a layout at another width), and the same from a compiler that never saw it.
TEST_F(RichTextLayout, EveryMarkupFormLaysOutTheSameFirstAndAgain) {
    struct Case {
        std::u16string markup;
        int32_t width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {u"", 60, {}},
        {u"   ", 60, {}},
        {u"<b>bold <i>both</i></b> <i>it</i> <code>c</code>",
         60,
         {"0,16: bold@0,0,24+0 both@24,0,24+0 i@48,0,6+0", "16,16: t@0,16,6+0 c@6,16,6+0"}},
        {u"<font face=other size=20 color=#FF0000 spacing-x=2 spacing-y=3>big</font> small",
         60,
         {"0,20: big@0,0,18+0 small@18,4,30+0"}},
        {u"<u>under <s>both</s></u> <strike>st</strike> <s>x</s>",
         60,
         {"0,16: under@0,0,30+0 both@30,0,24+0", "16,16: st@0,16,12+0 x@12,16,6+0"}},
        {u"<effect name=outline amount=2 color=#00FF00>o</effect> <effect>d</effect> <effect name=shadow>s",
         60,
         {"0,16: o@0,0,6+0 d@6,0,6+0 s@12,0,6+0"}},
        {u"<a href=x id=i1>link text</a><span id=s1 align=center>sp</span> after",
         60,
         {"0,16: link text@1,0,52+0 s@53,0,6+0", "16,16: p@12,16,6+0 after@18,16,30+0"}},
        {u"<p align=right lineSpace=3>r<br>r2</p><p align=justify>j j j j j j j j j j j <img src='a:b'/>",
         60,
         {"3,16: r@54,3,6+0", "22,18: r2@48,24,12+0",
          "40,16: j@0,40,6+4 j@10,40,6+4 j@20,40,6+4 j@30,40,6+4 j@40,40,6+4 j@50,40,6+4 j@60,40,6+0",
          "56,16: j@0,56,6+4 j@10,56,6+4 j@20,56,6+4 j@30,56,6+0 #@36,60,20+0"}},
        {u"<img src='a:b' width=10 height=30/> <img src='a:b' snap=false/> <gameobj width=8 height=9 id=g/>",
         60,
         {"0,12: #@0,0,20+0 #@20,0,20+0 #@40,3,8+0"}},
        {u"x <spin width=40>in <spin width=20>deep</spin> out</spin> y",
         60,
         {"0,32: x@0,16,6+0 #@6,0,40+0 y@46,16,6+0"}},
        {u"<b>unclosed <i>tags", 60, {"0,16: unclosed@0,0,48+0 ta@48,0,12+0", "16,16: gs@0,16,12+0"}},
        {u"</b></font></a></span></u></effect></spin> stray closers", 60, {}},
        {u"<font", 60, {}},
        {u"a < b > c <", 60, {"0,16: a@0,0,6+0 c@6,0,6+0"}},
        {u"<<b>>x</b>", 60, {"0,16: >x@0,0,12+0"}},
        {u"<unknown>u</unknown> <hr> v", 60, {"0,16: u@0,0,6+4 v@10,0,6+0"}},
        {u"<br/><br/>x<br>", 60, {"0,18:", "18,18: x@0,20,6+0", "36,18:"}},
        {u"<p align=sideways valign=nowhere>x <p valign=middle>y", 60, {"0,16: x@0,0,6+0", "16,16: y@0,16,6+0"}},
        {u"&lt;b&gt; &amp;amp; &nbsp; &quot;q&quot; &bogus; W&amp;M",
         60,
         {"0,16: <b>@0,0,18+4 &amp;@22,0,30+4  @56,0,6+0", "16,16: \"q\"@0,16,18+4 &bogus;@22,16,42+0",
          "32,16: W&@0,32,56+0", "48,16: M@0,48,10+0"}},
        {u"<font size=-3 spacing-x=-999>n</font><font size=99>h</font><spin width=999999999>w</spin>",
         60,
         {"0,99: n@0,102,6+0 h@6,0,6+0", "99,16: #@0,99,60+0"}},
        {u"wrap WW MMM ab",
         0,
         {"0,16: w@0,0,6+0", "16,16: r@0,16,6+0", "32,16: a@0,32,6+0", "48,16: p@0,48,6+0", "64,16: W@0,64,50+0",
          "80,16: W@0,80,50+0", "96,16: M@0,96,10+0", "112,16: M@0,112,10+0", "128,16: M@0,128,10+0",
          "144,16: a@0,144,6+0", "160,16: b@0,160,6+0"}},
        {u"wrap WW MMM ab",
         -40,
         {"0,0:", "0,16: w@0,0,6+0", "16,16: r@0,16,6+0", "32,16: a@0,32,6+0", "48,16: p@0,48,6+0",
          "64,16: W@0,64,50+0", "80,16: W@0,80,50+0", "96,16: M@0,96,10+0", "112,16: M@0,112,10+0",
          "128,16: M@0,128,10+0", "144,16: a@0,144,6+0", "160,16: b@0,160,6+0"}},
        {u"<a href=a>one</a> <a href=a>two</a><b><a href=a>three</a></b> <a href=b>four</a>",
         2147483647,
         {"0,16: onetwo@0,0,36+0 three@36,0,30+0 four@66,0,24+0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf::ToUtf8(c.markup) + " at " + std::to_string(c.width));
        EXPECT_EQ(Lines(c.markup, c.width), c.lines);
        Lines(c.markup, c.width == 60 ? 30 : 60);
        EXPECT_EQ(Lines(c.markup, c.width), c.lines);
        Ref<HtCompiler> fresh = HtEngine::GetCompiler();
        EXPECT_EQ(LinesOf(*fresh, c.markup, c.width), c.lines);
        fresh->Dispose();
    }
}

// A huge text: laid out again from its kept chunks, it gives the lines a first layout gives.
TEST_F(RichTextLayout, HugeTextLaysOutTheSameAgain) {
    std::u16string markup;
    for (int i = 0; i < 3000; ++i)
        markup += u"<font color=#FF8800>w" + Utf::ToUtf16(std::to_string(i)) + u"</font> <a href=x>a b</a> ";
    const std::vector<std::string> first = Lines(markup, 300);
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(Lines(markup, 300), first);
    Ref<HtCompiler> fresh = HtEngine::GetCompiler();
    EXPECT_EQ(LinesOf(*fresh, markup, 300), first);
    fresh->Dispose();
}

// A word's size is used again at the next layout only while its font's stamp reads the same: a font
// whose widths changed under a new stamp, or one that promises nothing (0), is measured again, and
// so is a word read anew into the same chunk (other markup of the same shape).
TEST_F(RichTextLayout, RelayoutMeasuresAgainWhenTheFontMayHaveChanged) {
    struct Case {
        const char* name;
        uint64_t stampBefore;
        uint64_t stampAfter;
        int32_t extraAfter;
        std::u16string first;
        std::u16string second;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"no promise", 0, 0, 2, u"ab c", u"ab c", {"0,16: ab@0,0,16+4 c@20,0,8+0"}},
        {"a new stamp", 7, 8, 2, u"ab c", u"ab c", {"0,16: ab@0,0,16+4 c@20,0,8+0"}},
        {"back to no promise", 9, 0, 1, u"ab c", u"ab c", {"0,16: ab@0,0,14+4 c@18,0,7+0"}},
        {"other words, same shape", 10, 10, 0, u"ab c", u"WWW cd", {"0,16: WWW@0,0,150+4 cd@154,0,12+0"}},
        {"other words, new stamp", 11, 12, 2, u"<b>ab</b> c", u"<b>W</b> cd", {"0,16: W@0,0,52+0 cd@52,0,16+0"}},
    };
    // Both fonts the markup uses are there before the first layout, so each case's stamps reach them.
    device->LoadFont(HtEngine::DefaultFontFace, HtEngine::DefaultFontSize, false, false, 0, 0);
    device->LoadFont(HtEngine::DefaultFontFace, HtEngine::DefaultFontSize, true, false, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& [key, font] : device->fonts) {
            auto& test = static_cast<RichTextTests::TestFont&>(*font);
            test.stamp = c.stampBefore;
            test.extraWidth = 0;
        }
        Lines(c.first, 400);
        for (auto& [key, font] : device->fonts) {
            auto& test = static_cast<RichTextTests::TestFont&>(*font);
            test.stamp = c.stampAfter;
            test.extraWidth = c.extraAfter;
        }
        EXPECT_EQ(Lines(c.second, 400), c.lines);
    }
}

}  // namespace
