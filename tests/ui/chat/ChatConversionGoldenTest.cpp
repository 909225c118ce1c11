// Chat conversion against a golden table: a fixed corpus of generated lines (colour codes, item
// tags of every shape, text items, escapes, markup characters, wide characters) run through every
// conversion, with and without a message table, must give the outputs recorded in
// ChatConversionGolden.txt byte for byte. The matcher and the replay are tuned for speed; this
// table holds them to the results they had before.
//
// Where the table is missing or differs, the outputs of this build are written to
// <build>/ChatConversionGolden.txt, to compare (or, after a deliberate change, to commit).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChatFixture.h"
#include "ui/chat/ECChatUtility.h"

namespace {

using ChatTests::ChatFixture;
using ChatTests::S;
using ChatTests::U;

// The pieces lines are made of: well-formed and broken notations, and ordinary text.
const char* const kPieces[] = {
    "[FF8800]",
    "[ff00aa]",
    "[-]",
    "[-][-]",
    "[item 1001,2]",
    "[it 7]",
    "[FF]",
    "[item]",
    "[ item : 5 ]",
    "[abcdef 1]",
    "[abcde]",
    "[x12345]",
    "[a_b 9]",
    "[a 1 2 3 4]",
    "[a 1,2:3]",
    "[ab1x 22]",
    "[ABCDEF",
    "[12345]",
    "[GG0000]",
    "{Item:12:Sword}",
    "{x:y:z\\}w}",
    "{bad:",
    "{1x:1:2}",
    "\\[",
    "\\",
    "\\[FF0000]",
    "<",
    ">",
    "&",
    "a",
    " ",
    ",",
    ":",
    "]",
    "[",
    "{",
    "}",
    "word",
    "Trader",
    "中",
    "😀",
    "\n",
    "~",
    "q",
    "[b]",
    "[/b]",
    "[[it 1]]",
    "[ :,it::a, ,b c :]",
};

// A small linear congruential generator: the same corpus on every platform.
class Lcg {
public:
    uint32_t Next(uint32_t bound) {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(m_state >> 33) % bound;
    }

private:
    uint64_t m_state = 20261219;
};

std::vector<std::string> Corpus() {
    std::vector<std::string> lines;
    Lcg random;
    constexpr uint32_t kCount = sizeof(kPieces) / sizeof(kPieces[0]);
    for (int i = 0; i < 300; ++i) {
        std::string line;
        const uint32_t pieces = 1 + random.Next(12);
        for (uint32_t p = 0; p < pieces; ++p) line += kPieces[random.Next(kCount)];
        lines.push_back(std::move(line));
    }
    return lines;
}

// A line of the table: control characters and backslashes escaped, so each entry is one line.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

class ChatConversionGolden : public ChatFixture {
protected:
    // Every conversion of `line`, one table line each.
    void Convert(const std::string& line, std::ostream& out) {
        const std::u16string text = U(line);
        out << "in  " << Escaped(line) << "\n";
        Ref<VASK::Common::Octets> data;
        out << "pre " << Escaped(S(ECChatUtility::PreProcessChatInput(text))) << "\n";
        Run("calls = {}");
        out << "cli " << Escaped(S(ECChatUtility::InputToClient(text, data))) << "\n";
        out << "srv " << Escaped(S(ECChatUtility::ServerToText(text, nullptr))) << "\n";
        out << "clr " << Escaped(S(ECChatUtility::ClearItem(text))) << "\n";
        out << "typ " << Escaped(S(ECChatUtility::ClearItemByType(text, u"item"))) << "\n";
        out << "rich " << Escaped(S(ECChatUtility::GenerateRichText(text))) << "\n";
        out << "plain " << Escaped(S(ECChatUtility::GeneratePlainText(text))) << "\n";
        out << "calls " << Eval("table.concat(calls, ';')") << "\n";
    }
};

TEST_F(ChatConversionGolden, EveryConversionGivesTheRecordedOutput) {
    std::ostringstream produced;
    const std::vector<std::string> corpus = Corpus();
    // No message table: the host's fall-backs.
    for (const std::string& line : corpus) {
        const std::u16string text = U(line);
        Ref<VASK::Common::Octets> data;
        produced << "in  " << Escaped(line) << "\n";
        produced << "srv " << Escaped(S(ECChatUtility::ServerToText(text, nullptr))) << "\n";
        produced << "cli " << Escaped(S(ECChatUtility::InputToClient(text, data))) << "\n";
        produced << "typ " << Escaped(S(ECChatUtility::ClearItemByType(text, u"it"))) << "\n";
        produced << "rich " << Escaped(S(ECChatUtility::GenerateRichText(text))) << "\n";
    }
    // A table whose callbacks show what they were given; "it" tags are refused, "~" maps to markup
    // and "q" escapes to nothing.
    Table(
        "ChatItemFormatter = function(self, tag, t, v1, v2, v3, input) "
        "  calls[#calls + 1] = tag "
        "  if t == 'it' then return nil, nil, false end "
        "  return '<' .. t .. '|' .. v1 .. '|' .. v2 .. '|' .. v3 .. (input and '|i' or '|s') .. '>', nil, true end,"
        "HtmlEscape = function(self, ch) if ch == '~' then return '<i>' end if ch == 'q' then return '' end "
        "  return ch end,"
        "FormatHtmlText = function(self, t, p, x) return '(' .. t .. '/' .. p .. '/' .. x .. ')' end");
    for (const std::string& line : corpus) Convert(line, produced);

    const std::filesystem::path golden =
        std::filesystem::path(GC_SOURCE_DIR) / "tests/ui/chat/ChatConversionGolden.txt";
    std::ifstream in(golden, std::ios::binary);
    std::stringstream expected;
    expected << in.rdbuf();
    if (expected.str() == produced.str()) return;

    const std::filesystem::path written = std::filesystem::path(GC_BINARY_DIR) / "ChatConversionGolden.txt";
    std::ofstream(written, std::ios::binary) << produced.str();
    ASSERT_TRUE(in.is_open()) << "no golden table at " << golden << "; this build's outputs are in " << written;
    // The first line that differs, with the input it belongs to.
    std::istringstream want(expected.str()), got(produced.str());
    std::string wantLine, gotLine, input;
    while (std::getline(want, wantLine)) {
        if (!std::getline(got, gotLine)) gotLine = "(missing)";
        if (wantLine.rfind("in  ", 0) == 0) input = wantLine;
        ASSERT_EQ(gotLine, wantLine) << input << "\n(this build's outputs are in " << written << ")";
    }
    FAIL() << "this build gives more lines than the table; its outputs are in " << written;
}

}  // namespace
