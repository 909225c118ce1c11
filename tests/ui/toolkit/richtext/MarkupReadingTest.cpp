// Reading rich-text markup into chunks, the colour parser and the engine's logging.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "RichTextFixture.h"
#include "system/Text/Utf.h"
#include "ui/toolkit/richtext/HtColor.h"
#include "ui/toolkit/richtext/HtSpan.h"
#include "ui/toolkit/richtext/HtmlChunkCollection.h"
#include "ui/toolkit/richtext/Reader.h"

namespace {

using namespace Kestrane;
using RichTextTests::EngineScope;
using System::Text::Utf;

// A chunk as "w:text" for a word and "t:name", "t:/name", "t:name/" for a tag, a tag's attributes
// after it as "name=value".
std::string Describe(const HtmlChunk& c) {
    if (c.IsWord()) return "w:" + Utf::ToUtf8(static_cast<const HtmlChunkWord&>(c).Text);
    const auto& tag = static_cast<const HtmlChunkTag&>(c);
    std::string text =
        std::string("t:") + (tag.IsClosing ? "/" : "") + Utf::ToUtf8(tag.Tag) + (tag.IsSingle ? "/" : "");
    for (std::size_t i = 0; i < tag.Attrs.Count(); ++i) {
        text += " " + Utf::ToUtf8(tag.Attrs.At(i).name) + "=" + Utf::ToUtf8(tag.Attrs.At(i).value);
    }
    return text;
}

// The chunks `chunks` reads from `markup`.
std::vector<std::string> ReadInto(HtmlChunkCollection& chunks, std::u16string_view markup) {
    Core::Reader reader;
    reader.SetSource(markup);
    chunks.Read(reader);
    std::vector<std::string> out;
    for (const Ref<HtmlChunk>& c : chunks.list) out.push_back(Describe(*c));
    return out;
}

// The chunks of `markup` read into a fresh collection, without attributes.
std::vector<std::string> Chunks(std::u16string_view markup) {
    Ref<HtmlChunkCollection> chunks = OP_HtmlChunkCollection::Acquire();
    std::vector<std::string> out = ReadInto(*chunks, markup);
    chunks->Dispose();
    for (std::string& c : out) {
        if (c.rfind("t:", 0) == 0) c = c.substr(0, c.find(' '));
    }
    return out;
}

TEST(RichTextReading, ChunksOfMarkup) {
    EngineScope engine;
    struct Case {
        std::u16string markup;
        std::vector<std::string> chunks;
    };
    const Case cases[] = {
        {u"Hello  <b>world</b>", {"w:Hello", "t:b", "w:world", "t:/b"}},
        {u"<br/>", {"t:br/"}},
        {u"<br>", {"t:br/"}},
        {u"<hr>x", {"w:x"}},              // single, but unsupported: dropped
        {u"<FONT color=red>x", {"w:x"}},  // tag names are case-sensitive
        {u"<font COLOR=red>x</font>", {"t:font", "w:x", "t:/font"}},
        {u"a&nbsp;b", {"w:a b"}},
        {u"&lt;i&gt; &amp;lt; &quot;q&quot;", {"w:<i>", "w:&lt;", "w:\"q\""}},
        // Each entity decoded once, left to right; what it gives never starts another.
        {u"&amp;amp; &&lt; &lt &NBSP; &amp;nbsp;x", {"w:&amp;", "w:&<", "w:&lt", "w:&NBSP;", "w:&nbsp;x"}},
        {u"&gt;&lt;&quot;&nbsp;&amp;", {"w:><\" &"}},
        {u"x < y", {"w:x"}},  // a "<" without ">" takes the rest of the text
        {u"", {}},
        {u"   ", {}},
        {u"< b >x", {"t:b", "w:x"}},
        {u"<img src='a:b'/><gameobj width=3 />", {"t:img/", "t:gameobj/"}},
        {u"a<span id=s>b</span>", {"w:a", "t:span", "w:b", "t:/span"}},
        {u"<a href=\"x y\">link</a>", {"t:a", "w:link", "t:/a"}},
        {u"<", {}},
        {u"<>x", {"w:x"}},  // an empty tag name is unsupported
    };
    for (const Case& c : cases) EXPECT_EQ(Chunks(c.markup), c.chunks) << Utf::ToUtf8(c.markup);
}

TEST(RichTextReading, ReadingAgainReusesTheChunksAndLosesNone) {
    EngineScope engine;
    // Texts of different shapes read one after another into one collection (its chunks read into
    // again slot by slot) give what a fresh collection gives, with no attribute or text left over.
    const std::u16string texts[] = {u"<font color=red size=3>a b</font>",
                                    u"<font>x</font>",
                                    u"a b c d e",
                                    u"<b>x</b><i>y</i>",
                                    u"<hr>z",
                                    u"",
                                    u"w <a href=item#ECTextItemComponent#1001>Iron Sword</a> &amp;",
                                    u"<font face=f>q</font> r s t u v"};
    // The chunks out of their pools: as many after as before.
    const auto outstanding = [] {
        return OP_HtmlChunkWord::Instance().CreatedCount() - OP_HtmlChunkWord::Instance().IdleCount() +
               OP_HtmlChunkTag::Instance().CreatedCount() - OP_HtmlChunkTag::Instance().IdleCount();
    };
    const std::size_t before = outstanding();
    Ref<HtmlChunkCollection> again = OP_HtmlChunkCollection::Acquire();
    for (const std::u16string& text : texts) {
        Ref<HtmlChunkCollection> fresh = OP_HtmlChunkCollection::Acquire();
        EXPECT_EQ(ReadInto(*again, text), ReadInto(*fresh, text)) << Utf::ToUtf8(text);
        fresh->Dispose();
    }
    again->Dispose();
    EXPECT_EQ(outstanding(), before);
}

// What a reading gave: the chunks, whether every tag was kept, where the reader stopped, its
// whitespace skip and the messages logged.
struct Reading {
    std::vector<std::string> chunks;
    bool everyTag = true;
    int32_t position = 0;
    bool autoSkip = false;
    std::vector<std::string> log;
    bool operator==(const Reading&) const = default;
    friend void PrintTo(const Reading& r, std::ostream* os) {
        for (const std::string& c : r.chunks) *os << "[" << c << "]";
        *os << (r.everyTag ? " every tag" : " a tag dropped") << ", at " << r.position
            << (r.autoSkip ? ", skipping" : "");
        for (const std::string& m : r.log) *os << "; " << m;
    }
};

std::vector<std::string> Messages(const RichTextTests::KeptLog& log) {
    std::vector<std::string> out;
    for (const auto& line : log.lines) out.push_back(line.message);
    return out;
}

// The markup read by the collection.
Reading ByCollection(std::u16string_view markup, Core::Reader& reader) {
    EngineScope engine;
    reader.SetSource(markup);
    Ref<HtmlChunkCollection> chunks = OP_HtmlChunkCollection::Acquire();
    Reading r;
    r.everyTag = chunks->Read(reader);
    for (const Ref<HtmlChunk>& c : chunks->list) r.chunks.push_back(Describe(*c));
    chunks->Dispose();
    r.position = reader.Position();
    r.autoSkip = reader.AutoSkipWhitespace;
    r.log = Messages(*engine.log);
    return r;
}

// The same markup read chunk by chunk with ReadTag and ReadWord on a reader (its token reads).
Reading ByTokenReads(std::u16string_view markup) {
    EngineScope engine;
    Core::Reader reader;
    reader.SetSource(markup);
    Reading r;
    while (!reader.IsEof()) {
        reader.SkipWhitespace();
        if (reader.IsOnChar(u'<')) {
            HtmlChunkTag tag;
            if (tag.ReadTag(reader)) {
                r.chunks.push_back(Describe(tag));
            } else {
                r.everyTag = false;
            }
            continue;
        }
        HtmlChunkWord word;
        if (!word.ReadWord(reader)) break;
        r.chunks.push_back(Describe(word));
    }
    r.position = reader.Position();
    r.autoSkip = reader.AutoSkipWhitespace;
    r.log = Messages(*engine.log);
    return r;
}

TEST(RichTextReading, CollectionReadsWhatTheTokenReadsGive) {
    // The collection scans the text itself; each markup here reads the same as the chunk reads
    // through the reader's tokens give, down to the attributes, the dropped tags and their warnings,
    // and where the reader is left.
    const std::u16string markups[] = {
        u"",
        u" \t\n ",
        u"<",
        u"</",
        u"<>",
        u"< / b >x",
        u"<b",
        u"x<b>",
        u"x<br",
        u"word<",
        u"<b\n>x<b\t>y",
        std::u16string(u"<b\0>x\0y", 7),
        u"\x01"
        u"a\x1F b\x7F",
        u"<font color=\"#F00\" face='a b' size=3>x</font>",
        u"<a href=\"x>y\">t</a>",
        u"<font face=\"abc>x y",
        u"<font face='it\"s'>q",
        u"<font color red>x=y>z",
        u"<font size>",
        u"<font size = 3 >",
        u"<font size= \"3\">",
        u"<font size=\"3\"color=red>",
        u"<font COLOR=red color=blue Color=green>",
        u"<font 1=2 color=red>",
        u"<font -x=1>",
        u"<font color=red/>",
        u"<br/ >x",
        u"</font color=red>",
        u"<hr>x<FONT>y<meta/>z",
        u"<img src='a:b'/><gameobj width=3 /><strike>s</strike><effect name=shadow>",
        u"<spin width=4><span id=s><code>c</code></span></spin>",
        u"<font \u540D\u524D=\u5024>\u5B57 \u00E9&amp; \xD83D\xDE00",
        u"&amp;amp; &&lt; &lt &NBSP; a& & &quot &nbsp;&nbsp;x &gt;&lt;&quot;&amp;",
        u"<a href=item#ECTextItemComponent#1001>Iron Sword</a> &lt;deal&gt;",
    };
    for (const std::u16string& markup : markups) {
        Core::Reader reader;
        EXPECT_EQ(ByCollection(markup, reader), ByTokenReads(markup)) << Utf::ToUtf8(markup);
    }
    // A reader that skips comments reads through its token reads: the comment a word's read skips
    // leaves an empty word there, which ends the reading.
    Core::Reader comments;
    comments.AutoSkipMLComments = true;
    EXPECT_EQ(ByCollection(u"a /* b */ c", comments).chunks, std::vector<std::string>{"w:a"});
}

TEST(RichTextReading, UnsupportedTagIsLoggedAsWarning) {
    EngineScope engine;
    Chunks(u"<hr>");
    EXPECT_TRUE(engine.log->Has(HtLogLevel::Warning, "Ignoring unsupported tag: hr"));
}

TEST(RichTextReading, AttributesAndTheirCaseRules) {
    EngineScope engine;
    Core::Reader reader;
    reader.SetSource(u"<font COLOR=red size=\"12\" face='a b' color=blue spacing-x=3/>");
    HtmlChunkTag tag;
    ASSERT_TRUE(tag.ReadTag(reader));
    EXPECT_TRUE(tag.IsSingle);
    ASSERT_NE(tag.GetAttr(u"color"), nullptr);
    EXPECT_EQ(*tag.GetAttr(u"Color"), u"blue");  // a repeated name overwrites
    EXPECT_EQ(*tag.GetAttr(u"size"), u"12");
    EXPECT_EQ(*tag.GetAttr(u"face"), u"a b");
    EXPECT_EQ(*tag.GetAttr(u"spacing-x"), u"3");
    EXPECT_EQ(tag.GetAttr(u"missing"), nullptr);
    EXPECT_EQ(tag.GetAllAttributes().Count(), 4u);
}

TEST(RichTextReading, ColourValues) {
    struct Case {
        std::u16string text;
        HtColor color;
    };
    const HtColor err = HtColor::error();
    const Case cases[] = {
        {u"#F00", {255, 0, 0, 255}},
        {u"#F008", err},
        {u"#00FF00", {0, 255, 0, 255}},
        {u"#00ff0080", {0, 255, 0, 128}},
        {u"#GG0000", {16, 0, 0, 255}},  // digits are not validated: G counts 16, (16 * 16 + 16) & 0xFF
        {u"red", HtColor::red()},
        {u"Red", err},
        {u"transparent", {0, 0, 0, 0}},
        {u"gray", {128, 128, 128, 255}},
        {u"", err},
        {u"#", err},
        {u"orange", {255, 165, 0, 255}},
    };
    for (const Case& c : cases) EXPECT_EQ(HtColor::Parse(c.text), c.color) << Utf::ToUtf8(c.text);
    EXPECT_EQ(HtColor::Parse(u"nope", HtColor::blue()), HtColor::blue());
    EXPECT_TRUE(HtColor::transparent().IsTransparent());
}

TEST(RichTextReading, FontColourThroughTheReader) {
    for (std::u16string markup : {u"<font color=#F00>", u"<font color=\"#F00\">"}) {
        Core::Reader reader;
        reader.SetSource(markup);
        HtmlChunkTag tag;
        ASSERT_TRUE(tag.ReadTag(reader));
        EXPECT_EQ(HtColor::Parse(*tag.GetAttr(u"color")), HtColor(255, 0, 0, 255));
    }
}

TEST(RichTextReading, ReaderCommentsAndQuotes) {
    Core::Reader reader;
    reader.AutoSkipWhitespace = true;
    reader.AutoSkipSLComments = true;
    reader.AutoSkipMLComments = true;
    reader.SetSource(u"  /* a */ // b\n word 'quoted \" x' \"open");
    EXPECT_EQ(reader.ReadToWhitespace(), u"word");
    EXPECT_EQ(reader.ReadQuotedString(), u"quoted \" x");
    EXPECT_EQ(reader.ReadQuotedString(), u"open");  // unterminated: the rest
    EXPECT_TRUE(reader.IsEof());
    reader.SetSource(u"abc");
    EXPECT_TRUE(reader.IsOnText(u"AB", true));
    EXPECT_FALSE(reader.IsOnText(u"AB", false));
    EXPECT_FALSE(reader.IsOnText(u"abcd"));
    reader.Skip(99);
    EXPECT_TRUE(reader.IsEof());
    EXPECT_EQ(reader.CurrChar(), u'\0');
}

TEST(RichTextReading, SpanLookupAndTextForms) {
    auto outer = MakeRef<HtSpan>();
    outer->m_id = u"outer";
    outer->m_attributes.Set(u"Kind", u"x");
    auto inner = MakeRef<HtSpan>();
    inner->m_parent = outer;
    EXPECT_EQ(inner->FindRecursivelyById(u"outer"), outer.Get());
    EXPECT_EQ(inner->FindRecursivelyById(u"OUTER"), nullptr);
    EXPECT_EQ(*(*outer)[u"kind"], u"x");
    EXPECT_EQ((HtRect{1, 2, 3, 4}.ToString()), "(X:1 Y:2 Width:3 Height:4)");
    EXPECT_EQ((HtPoint{1, 2}.ToString()), "(X:1 Y:2)");
    EXPECT_EQ((HtSize{3, 4}.ToString()), "(Width:3 Height:4)");
}

TEST(RichTextReading, LogGoesToLoggerWhateverTheLevelSetting) {
    EngineScope engine;
    HtEngine::LogLevel = HtLogLevel::Error;
    HtEngine::Log(HtLogLevel::Debug, "{0} and {1}", 1, "two");
    HtEngine::Log(HtLogLevel::Info, "braces {0} stay");  // a plain message is not formatted
    EXPECT_TRUE(engine.log->Has(HtLogLevel::Debug, "1 and two"));
    EXPECT_TRUE(engine.log->Has(HtLogLevel::Info, "braces {0} stay"));
}

}  // namespace
