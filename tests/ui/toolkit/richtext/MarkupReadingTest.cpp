// Reading rich-text markup into chunks, the colour parser and the engine's logging.

#include <gtest/gtest.h>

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

// The chunks `chunks` reads from `markup`, as "w:text" for words and "t:name", "t:/name",
// "t:name/" for tags, a tag's attributes after it as "name=value".
std::vector<std::string> ReadInto(HtmlChunkCollection& chunks, std::u16string_view markup) {
    Core::Reader reader;
    reader.SetSource(markup);
    chunks.Read(reader);
    std::vector<std::string> out;
    for (const Ref<HtmlChunk>& c : chunks.list) {
        if (c->IsWord()) {
            out.push_back("w:" + Utf::ToUtf8(static_cast<HtmlChunkWord*>(c.Get())->Text));
        } else {
            auto* tag = static_cast<HtmlChunkTag*>(c.Get());
            std::string text =
                std::string("t:") + (tag->IsClosing ? "/" : "") + Utf::ToUtf8(tag->Tag) + (tag->IsSingle ? "/" : "");
            for (std::size_t i = 0; i < tag->Attrs.Count(); ++i) {
                text += " " + Utf::ToUtf8(tag->Attrs.At(i).name) + "=" + Utf::ToUtf8(tag->Attrs.At(i).value);
            }
            out.push_back(std::move(text));
        }
    }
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
