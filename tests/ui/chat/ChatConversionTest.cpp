// Chat text conversion: the four grammars, the message-table callbacks and their fall-backs, the
// host's escaping of untrusted text, hostile input, and the script stack left as found.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChatFixture.h"
#include "ui/chat/ECChatUtility.h"

namespace {

using ChatTests::ChatFixture;
using ChatTests::S;
using ChatTests::U;
using LuaInterface::LuaDLL;

// Feeds ECChatUtility's conversions literal and generated chat lines and compares the text that
// comes out. Each test starts on the fixture's fresh script VM with no message table. Table then
// installs Lua callbacks, which often note their arguments in the global `calls`. A line goes
// through U to UTF-16, through the conversion and whatever callbacks it makes, and back through S
// for comparison as UTF-8. Table empties `calls`, so a test that counts calls for several
// conversions under one table has to empty it again in between.
class ChatConversion : public ChatFixture {};

TEST_F(ChatConversion, TypedTextLosesItsColourCodes) {
    // A code needs six hex digits, in either case: four digits or a G leave the brackets as text.
    // Resets go even when nothing is open, so "[ff00aa]x[-][-]" gives "x". A backslash before the
    // bracket keeps the code, and the backslash itself stays too.
    const std::pair<std::string, std::string> cases[] = {
        {"a[FF0000]b[-]c", "abc"},
        {"\\[FF0000]x", "\\[FF0000]x"},
        {"[FF00]", "[FF00]"},
        {"[ff00aa]x[-][-]", "x"},
        {"", ""},
        {"[GG0000]", "[GG0000]"},
        {"中[00FF00]文[-]", "中文"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(S(ECChatUtility::PreProcessChatInput(U(in))), out) << in;
}

TEST_F(ChatConversion, ItemTagsReachTheFormatterWithTheirParts) {
    // table.concat raises an error on nil, so this formatter also proves that absent parts arrive
    // as empty strings: "[ item ]" records "[ item ]|item||||true". The boolean needs tostring
    // because concat takes only strings and numbers.
    Table(
        "ChatItemFormatter = function(self, tag, t, v1, v2, v3, input) "
        "  calls[#calls + 1] = table.concat({tag, t, v1, v2, v3, tostring(input)}, '|') "
        "  return '<' .. t .. '>', nil, true end");
    struct Case {
        std::string text;
        std::string converted;
        std::vector<std::string> calls;
    };
    // An empty call list means the text must stay as it is without the formatter being asked. That
    // holds for a six-letter type, five digits written straight after the type, four values, a
    // missing "]" and an escaped bracket. A colour code has the shape of a tag here: "[FF8800]"
    // splits into type FF and value 8800.
    const Case cases[] = {
        {"[item 1001,2:3]", "<item>", {"[item 1001,2:3]|item|1001|2|3|true"}},
        {"[ item ]", "<item>", {"[ item ]|item||||true"}},
        {"[em12]", "<em>", {"[em12]|em|12|||true"}},
        {"a[x_y 1]b[face 2]", "a<x_y>b<face>", {"[x_y 1]|x_y|1|||true", "[face 2]|face|2|||true"}},
        {"[abcdef 1]", "[abcdef 1]", {}},
        {"[ab12345]", "[ab12345]", {}},
        {"[a 1 2 3 4]", "[a 1 2 3 4]", {}},
        {"[item 1", "[item 1", {}},
        {"\\[item 1]", "\\[item 1]", {}},
        {"[[item 1]]", "[<item>]", {"[item 1]|item|1|||true"}},
        // The parts are the runs between separators; a short value written right after the type
        // may hold letters, and separators may repeat and mix.
        {"[ab1x]", "<ab>", {"[ab1x]|ab|1x|||true"}},
        {"[ab1x 22]", "<ab>", {"[ab1x 22]|ab|1x|22||true"}},
        {"[:,it::a, ,b c :]", "<it>", {"[:,it::a, ,b c :]|it|a|b|c|true"}},
        {"[FF8800]", "<FF>", {"[FF8800]|FF|8800|||true"}},
    };
    for (const Case& c : cases) {
        Run("calls = {}");
        Ref<VASK::Common::Octets> data;
        EXPECT_EQ(S(ECChatUtility::InputToClient(U(c.text), data)), c.converted) << c.text;
        // The count is compared first, since the loop below looks only at the expected entries and
        // would not notice extra calls.
        EXPECT_EQ(std::stoi(Eval("#calls")), static_cast<int>(c.calls.size())) << c.text;
        for (size_t i = 0; i < c.calls.size(); ++i)
            EXPECT_EQ(Eval("calls[" + std::to_string(i + 1) + "]"), c.calls[i]) << c.text;
    }
    // From the server the input flag is false.
    Run("calls = {}");
    EXPECT_EQ(S(ECChatUtility::ServerToText(u"[item 5]", nullptr)), "<item>");
    EXPECT_EQ(Eval("calls[1]"), "[item 5]|item|5|||false");
}

TEST_F(ChatConversion, ClearItemByTypeCallsNoCallback) {
    // Were this formatter called, it would leave an X in the text and an entry in `calls`, so both
    // checks below would show it.
    Table("ChatItemFormatter = function() calls[#calls + 1] = 1 return 'X', nil, true end");
    EXPECT_EQ(S(ECChatUtility::ClearItemByType(u"x[item 1]y[face 2]", u"item")), "xy[face 2]");
    EXPECT_EQ(Eval("#calls"), "0");
    // ClearItem does ask the formatter, so the same table gives "xXy" here where ClearItemByType
    // gave "xy".
    EXPECT_EQ(S(ECChatUtility::ClearItem(u"x[item 1]y")), "xXy");
}

TEST_F(ChatConversion, FormatterDataIsCollectedEvenWhenNotAccepted) {
    // The three results are the replacement text, the data and whether the tag is accepted; only
    // the value 2 is refused.
    Table("ChatItemFormatter = function(self, tag, t, v1) return 'T' .. v1, NewOctets(v1), v1 ~= '2' end");
    Ref<VASK::Common::Octets> data;
    // The refused tag keeps its own text in the output, yet its byte still joins the others in tag
    // order, giving "123" below.
    EXPECT_EQ(S(ECChatUtility::InputToClient(u"[i 1][i 2][i 3]", data)), "T1[i 2]T3");
    ASSERT_TRUE(data);
    const std::vector<uint8_t> bytes = data->getBytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "123");
}

TEST_F(ChatConversion, NoMessageTableMeansFallBacks) {
    Ref<VASK::Common::Octets> data;
    // With no formatter to ask, the tag stays as typed and `data` stays null rather than becoming
    // an empty buffer.
    EXPECT_EQ(S(ECChatUtility::InputToClient(u"hi [item 1]", data)), "hi [item 1]");
    EXPECT_FALSE(data);
    // A colour span ends at its "[-]" or at the end of the line, so "[FF0000]red" still gets its
    // closing tag. Two end codes in a row make no span, and the codes stay as text. With text
    // between them, as in the nested a, b, c line, each one closes a level. A text item becomes
    // "(None:type,param,text)", and an escaping backslash is dropped.
    const std::pair<std::string, std::string> rich[] = {
        // The host escapes what no script escaped: this mends «a<b» passing as markup.
        {"a<b", "a&lt;b"},
        {"[FF0000]red", "<font color=#FF0000>red</font>"},
        {"[FF0000]a[-][-]", "[FF0000]a[-][-]"},
        {"[FF0000]a[-]b", "<font color=#FF0000>a</font>b"},
        {"{link:42:Sword}", "(None:link,42,Sword)"},
        {"[FF0000]<a href=x>y[-]", "<font color=#FF0000>&lt;a href=x&gt;y</font>"},
        {"[FF0000]a[00FF00]b[-]c[-]", "<font color=#FF0000>a<font color=#00FF00>b</font>c</font>"},
        {"\\[FF0000]x", "[FF0000]x"},
        {"x & y > z", "x &amp; y &gt; z"},
        {"\\<", "&lt;"},
        {"😀", "😀"},
    };
    for (const auto& [in, out] : rich) EXPECT_EQ(S(ECChatUtility::GenerateRichText(U(in))), out) << in;
    // Plain text drops bracketed words and lone resets and shows just the last field of a text
    // item, but keeps a whole colour span with its codes. A name that starts with a digit makes no
    // item, so "{1x:1:2}" stays.
    const std::pair<std::string, std::string> plain[] = {
        {"[b]x[/b]{link:42:Sword}[00FF00]y[-]", "xSword[00FF00]y[-]"},
        {"\\[b]", "\\[b]"},
        {"a[-]b", "ab"},
        {"{1x:1:2}", "{1x:1:2}"},
    };
    for (const auto& [in, out] : plain) EXPECT_EQ(S(ECChatUtility::GeneratePlainText(U(in))), out) << in;
}

TEST_F(ChatConversion, ScriptEscapeRunsAndTheHostBacksItUp) {
    Table(
        "HtmlEscape = function(self, ch) calls[#calls + 1] = ch "
        "  if ch == '\\n' then return '<br>' end if ch == 'q' then return nil end return ch end,"
        "FormatHtmlText = function(self, t, p, x) return '<a href=' .. t .. '#ECTextItemComponent#' .. p .. '>' .. x "
        "  .. '</a>' end");
    // The script hands "<" back unchanged, and the host turns it into "&lt;". The longer answer
    // "<br>" is kept as markup, and the nil for "q" leaves nothing in the output.
    EXPECT_EQ(S(ECChatUtility::GenerateRichText(u"a<\nq")), "a&lt;<br>");
    // One call for each character outside a span: a, "<", the newline and q.
    EXPECT_EQ(Eval("#calls"), "4");
    Run("calls = {}");
    // Inside a span characters are copied without the script, escaped by the host.
    EXPECT_EQ(S(ECChatUtility::GenerateRichText(u"[FF0000]<b>[-]")), "<font color=#FF0000>&lt;b&gt;</font>");
    EXPECT_EQ(Eval("#calls"), "0");
    // A text item's fields go to FormatHtmlText raw (backslashes included) and its answer is kept.
    EXPECT_EQ(S(ECChatUtility::GenerateRichText(u"{item:1001:a\\}b}")),
              "<a href=item#ECTextItemComponent#1001>a\\}b</a>");
}

TEST_F(ChatConversion, FailingCallbacksAreLoggedAndFallBack) {
    Table(
        "HtmlEscape = function() error('escape broke') end,"
        "FormatHtmlText = function() error('format broke') end,"
        "ChatItemFormatter = function() error('formatter broke') end");
    // Both callbacks raise an error in one conversion, and each piece falls back by itself: "<" to
    // the host's escape, the item to its "(None:...)" form.
    EXPECT_EQ(S(ECChatUtility::GenerateRichText(u"<{a:b:c}")), "&lt;(None:a,b,c)");
    Ref<VASK::Common::Octets> data;
    EXPECT_EQ(S(ECChatUtility::InputToClient(u"[item 1]", data)), "[item 1]");
    // Each callback raises its own message, so one logged failure cannot stand in for another.
    EXPECT_GE(log.CountContaining(VornicEngine::LogType::Error, "escape broke"), 1);
    EXPECT_GE(log.CountContaining(VornicEngine::LogType::Error, "format broke"), 1);
    EXPECT_GE(log.CountContaining(VornicEngine::LogType::Error, "formatter broke"), 1);
}

TEST_F(ChatConversion, StackIsBalancedAfterEveryConversion) {
    // The callbacks return more results than are used, fewer than the formatter's three, or raise
    // an error. Each of these leaves a different number of values on the stack to clean up.
    Table(
        "HtmlEscape = function(self, ch) return ch, 1, 2 end,"
        "ChatItemFormatter = function() return 'x' end,"
        "FormatHtmlText = function() error('no') end,"
        "S2CItem_ParseData = function() return {'a', 'b'} end");
    const int top = LuaDLL::lua_gettop(L);
    Ref<VASK::Common::Octets> data;
    ECChatUtility::InputToClient(u"[item 1] x", data);
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
    ECChatUtility::ServerToText(u"[item 1]", data);
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
    ECChatUtility::GenerateRichText(u"<{a:b:c}");
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
    ECChatUtility::GeneratePlainText(u"[b]x");
    ECChatUtility::ClearItem(u"[item 1]");
    // The installed table has no OnClickHTML, so this covers a missing callback as well as a null
    // object.
    ECChatUtility::OnClickHTML(nullptr, "p");
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
}

TEST_F(ChatConversion, CallbacksMayReenterOrReplaceTheTable) {
    // HtmlEscape converts again and then installs another table while the conversion runs.
    Table(
        "HtmlEscape = function(self, ch) "
        "  if ch == 'r' then return ECChatUtility.GenerateRichText('[00FF00]<') end "
        "  if ch == 's' then ECChatUtility.SetMsgTable({}, {}) end return ch end");
    // For "r" the inner conversion's whole answer is kept as markup and not escaped again. The
    // next "<" still goes through the first table. "s" then installs an empty table, so the last
    // "<" is escaped by the host alone.
    EXPECT_EQ(S(ECChatUtility::GenerateRichText(u"r<s<")), "<font color=#00FF00>&lt;</font>&lt;s&lt;");
}

TEST_F(ChatConversion, HostileLinesOf64KiBConvert) {
    Table("HtmlEscape = function(self, ch) return ch end");
    std::vector<std::u16string> lines;
    auto repeat = [](std::u16string_view unit) {
        // Whole units are added until the line holds at least 65536 UTF-16 code units, so the last
        // unit is never cut and the line may run slightly over.
        std::u16string s;
        while (s.size() < 65536) s += unit;
        return s;
    };
    for (std::u16string_view unit : {u"[", u"[FF0000]", u"[FF0000]a[-]", u"{a:", u"{a:b:", u"\\", u"[item ", u"[a 1,",
                                     u"[-]", u"<", u"]", u"[FF0000]{x:y:z"}) {
        lines.push_back(repeat(unit));
    }
    for (const std::u16string& line : lines) {
        Ref<VASK::Common::Octets> data;
        EXPECT_NO_THROW(ECChatUtility::PreProcessChatInput(line));
        EXPECT_NO_THROW(ECChatUtility::InputToClient(line, data));
        EXPECT_NO_THROW(ECChatUtility::GeneratePlainText(line));
        std::u16string html;
        EXPECT_NO_THROW(html = ECChatUtility::GenerateRichText(line));
        // Every "<" left is one of the spans' own tags.
        for (size_t at = html.find(u'<'); at != std::u16string::npos; at = html.find(u'<', at + 1)) {
            // The lengths 13 and 7 are those of the two literals. A "<" from the input must have
            // become "&lt;", so any other one found here is unescaped text.
            const bool own = html.compare(at, 13, u"<font color=#") == 0 || html.compare(at, 7, u"</font>") == 0;
            // ASSERT stops at the first stray "<"; otherwise one bad line could report tens of
            // thousands of failures.
            ASSERT_TRUE(own) << at;
        }
    }
}

// 100,000 nested colour spans, and a text item whose shown text is 100,000 nested spins: the
// conversion takes them in whole, with no native recursion per level (the rich-text layout bounds
// what it nests). The same opens closed by "[-]" codes in a row are no spans at all (two end codes
// meet), decided in one pass rather than by trying every nesting.
TEST_F(ChatConversion, DeeplyNestedLinesConvert) {
    Table(
        "HtmlEscape = function(self, ch) return ch end,"
        "FormatHtmlText = function(self, t, p, x) return '<a href=' .. t .. '>' .. x .. '</a>' end");
    constexpr size_t kLevels = 100000;
    const auto count = [](const std::u16string& html, std::u16string_view what) {
        size_t n = 0;
        for (size_t at = html.find(what); at != std::u16string::npos; at = html.find(what, at + 1)) ++n;
        return n;
    };
    std::u16string closedApart, closedInARow, spins;
    for (size_t i = 0; i < kLevels; ++i) closedApart += u"[FF0000]a";
    // Copied before any end code is added, so both lines have the same opens and differ only in
    // the "b" between the closes.
    closedInARow = closedApart;
    for (size_t i = 0; i < kLevels; ++i) closedApart += u"[-]b";
    for (size_t i = 0; i < kLevels; ++i) closedInARow += u"[-]";
    const std::u16string apartHtml = ECChatUtility::GenerateRichText(closedApart);
    EXPECT_EQ(count(apartHtml, u"<font color=#FF0000>"), kLevels);
    EXPECT_EQ(count(apartHtml, u"</font>"), kLevels);
    EXPECT_EQ(ECChatUtility::GenerateRichText(closedInARow), closedInARow) << "no span: the text as it is";
    // Plain text keeps spans with their codes, so the length must not change.
    EXPECT_EQ(ECChatUtility::GeneratePlainText(closedApart).size(), closedApart.size()) << "spans stay";
    spins = u"{item:1:";
    for (size_t i = 0; i < kLevels; ++i) spins += u"<spin>";
    spins += u"}";
    const std::u16string spinHtml = ECChatUtility::GenerateRichText(spins);
    // The item's "{item:1:" and "}" take 9 characters, and the link's "<a href=item>" and "</a>"
    // put 17 in their place. The spins between them pass unescaped: 600,009 characters in, 600,017
    // out.
    EXPECT_EQ(spinHtml.size(), spins.size() - 9 + 17);  // "<a href=item>" ... "</a>"
}

// Lines built to make a backtracking matcher try every way to nest their colour codes convert as
// the grammar says, each span decided once.
TEST_F(ChatConversion, ColourCodesThatCannotCloseAreText) {
    Table("HtmlEscape = function(self, ch) return ch end");
    std::u16string codes;
    for (int i = 0; i < 14; ++i) codes += u"[FF0000]";
    // A failed span does not spoil its neighbours: the green "b" before it still converts, and so
    // does a text item inside it. In the fifth line the "[-]" closes the inner span and the end of
    // the line closes the outer one.
    const struct {
        std::u16string line;
        std::u16string rich;
    } cases[] = {
        {codes + u"x[-][-]", codes + u"x[-][-]"},
        {u"[FF0000]a[00FF00]b[-][-]c", u"[FF0000]a[00FF00]b[-][-]c"},
        {u"[FF0000]a[00FF00]b[-][-]c[-]", u"[FF0000]a[00FF00]b[-][-]c[-]"},
        {u"[00FF00]b[-]c[FF0000]a[-][-]", u"<font color=#00FF00>b</font>c[FF0000]a[-][-]"},
        {u"[FF0000]a[00FF00]b[-]c", u"<font color=#FF0000>a<font color=#00FF00>b</font>c</font>"},
        {u"[FF0000]{x:y:z}[-][-]", u"[FF0000](None:x,y,z)[-][-]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(S(ECChatUtility::GenerateRichText(c.line)), S(c.rich)) << S(c.line);
    }
    std::u16string hostile;
    size_t units = 0;
    // Each repeat is 14 codes of 8 characters plus "x[-][-]", 119 in all, so the loop stops after
    // 551 repeats at 65,569 characters.
    for (; hostile.size() < 65536; ++units) hostile += codes + u"x[-][-]";
    EXPECT_EQ(ECChatUtility::GenerateRichText(hostile), hostile);
    // As none of these codes forms a span, plain text drops them all and leaves one "x" for each
    // repeat.
    EXPECT_EQ(ECChatUtility::GeneratePlainText(hostile), std::u16string(units, u'x'))
        << "codes and resets are brackets";
}

TEST_F(ChatConversion, ServerItemContentAndState) {
    using State = ECChatUtility::ChatItemPatternState;
    // The state holds one parsed entry, so index 0 is the only valid one; 1 and -1 must give null
    // and not read outside the list.
    Ref<State> state = State::MakeServer(ECChatUtility::DestType::Text, nullptr, std::vector<std::u16string>{u"a"});
    ASSERT_NE(state->GetServerItemContent(0), nullptr);
    EXPECT_EQ(*state->GetServerItemContent(0), u"a");
    EXPECT_EQ(state->GetServerItemContent(1), nullptr);
    EXPECT_EQ(state->GetServerItemContent(-1), nullptr);
    state->GenerateItemHelper(nullptr);
    EXPECT_EQ(state->inputItemIndex, 0);
    // A state made for typed input carries no parsed server entries, so even index 0 gives null.
    EXPECT_EQ(State::MakeInput(ECChatUtility::DestType::Clear, nullptr)->GetServerItemContent(0), nullptr);
}

}  // namespace
