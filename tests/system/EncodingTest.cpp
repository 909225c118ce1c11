/*
 * Checks text conversion at two levels: the UTF-8 and UTF-16 routines on their own, then the
 * encodings that turn text into bytes and back. Tables give exact units and bytes for well-formed
 * and ill-formed input, and further tests cover how bad input is replaced, how byte-order marks
 * are treated and how encodings are looked up. Two sweeps widen this beyond chosen examples: one
 * over code points, and one over short byte strings with the C library's iconv as a second
 * opinion.
 */
#include <gtest/gtest.h>

#include <iconv.h>

#include <functional>
#include <string>
#include <vector>

#include "system/Exception.h"
#include "system/Ref.h"
#include "system/Text/Encoding.h"
#include "system/Text/UTF8Encoding.h"
#include "system/Text/Utf.h"

namespace {

using System::Text::Encoding;
using System::Text::Utf;
using Bytes = std::vector<uint8_t>;

// ---- UTF-8 <-> UTF-16 ----------------------------------------------------------------------

struct Utf8Case {
    const char* name;
    std::string utf8;
    // The expected units after decoding, with U+FFFD already in place of whatever is ill-formed.
    std::u16string utf16;
};

// The number of replacements depends on how far a sequence stays possible. E2 82 is a proper start
// that merely breaks off, so both bytes become one U+FFFD. In ED A0 80 the second byte can never
// follow ED, so each of the three bytes is replaced by itself. Literals are split before a letter
// such as A, which a hex escape would otherwise swallow as another digit.
const std::vector<Utf8Case> kUtf8Cases = {
    {"empty", "", u""},
    {"ascii", "hello, world", u"hello, world"},
    {"ascii longer than a word", "abcdefghijklmnopq", u"abcdefghijklmnopq"},
    {"cjk", "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97", u"\u4E2D\u6587\u5B57"},
    {"two-byte", "caf\xC3\xA9", u"caf\u00E9"},
    {"emoji as surrogate pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
    {"mixed", "ab\xE4\xB8\xAD\xF0\x9F\x98\x80z", u"ab\u4E2D\xD83D\xDE00z"},
    {"highest code point", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
    // Ill-formed input: one U+FFFD per maximal ill-formed subpart.
    {"lone continuation", "\x80", u"\uFFFD"},
    {"cut-off three-byte", "a\xE2\x82", u"a\uFFFD"},
    {"cut-off four-byte", "\xF0\x9F\x98", u"\uFFFD"},
    {"overlong NUL", "\xC0\x80", u"\uFFFD\uFFFD"},
    {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
    {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"bad second byte", "\xE2\x28\xA1", u"\uFFFD(\uFFFD"},
    {"invalid lead bytes", "\xFF\xFEx", u"\uFFFD\uFFFDx"},
    {"invalid after an ascii word", "abcdefgh\x80ij", u"abcdefgh\uFFFDij"},
    {"byte-order mark is a character",
     "\xEF\xBB\xBF"
     "A",
     u"\uFEFFA"},
};

class Utf8ToUtf16 : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToUtf16, DecodesAndCounts) {
    const Utf8Case& c = GetParam();
    EXPECT_EQ(Utf::ToUtf16(c.utf8), c.utf16);
    // The length is in UTF-16 units rather than characters, so an emoji counts as two.
    EXPECT_EQ(Utf::Utf16Length(c.utf8), c.utf16.size());
    // Back to UTF-8 gives the sanitized input, which is the input itself when it was well-formed.
    const std::string back = Utf::ToUtf8(c.utf16);
    EXPECT_EQ(Utf::Sanitize(c.utf8), back);
    // Holds because a replacement always changes the bytes: only input that needed none comes back
    // identical.
    EXPECT_EQ(Utf::IsWellFormed(c.utf8), back == c.utf8);
}

// GoogleTest accepts only letters, digits and underscores in a parameter name and requires names
// to be distinct, so "two-byte" becomes "two_byte". Two case names that differ only in punctuation
// would collide.
INSTANTIATE_TEST_SUITE_P(Table, Utf8ToUtf16, testing::ValuesIn(kUtf8Cases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
});

// Only the unpaired half is replaced. In D83D D83D DE00 the first unit has no partner, while the
// second still joins DE00 into one emoji; a pair in reverse order gives two replacements.
TEST(Utf16ToUtf8, UnpairedSurrogatesBecomeReplacement) {
    const struct {
        std::u16string utf16;
        std::string utf8;
    } cases[] = {
        {u"\xD800", "\xEF\xBF\xBD"},
        {u"a\xDC00"
         u"b",
         "a\xEF\xBF\xBD"
         "b"},
        {u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {u"x\xD83D", "x\xEF\xBF\xBD"},
        {u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        {u"\u07FF\u0800\uFFFF", "\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf::ToUtf8(c.utf16), c.utf8);
}

TEST(Utf16ToUtf8, EveryCodePointRoundTrips) {
    // Takes each code point below U+20000 and from there one in 257, a step that changes the low
    // bits each time while keeping the run short.
    for (char32_t cp = 0; cp <= 0x10FFFF; cp += (cp < 0x20000 ? 1 : 0x101)) {
        // Surrogates are not characters of their own; a lone one would come back as U+FFFD and
        // fail the round trip.
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        std::u16string units;
        if (cp < 0x10000) {
            units = std::u16string(1, static_cast<char16_t>(cp));
        } else {
            // Builds the pair by hand so that the converter is not checked against itself. For
            // U+1F600 the offset is F600: its upper bits 3D give D83D and its lower ten bits 200
            // give DE00.
            units = {static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)),
                     static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF))};
        }
        const std::string utf8 = Utf::ToUtf8(units);
        // The cast makes the failure message show a hexadecimal number.
        ASSERT_TRUE(Utf::IsWellFormed(utf8)) << std::hex << uint32_t(cp);
        ASSERT_EQ(Utf::ToUtf16(utf8), units) << std::hex << uint32_t(cp);
    }
}

// ---- Encodings --------------------------------------------------------------------------------

struct EncodingCase {
    const char* name;
    // Holds a function rather than a reference, so the encoding is looked up when the test runs
    // and not while this table is being initialised.
    std::function<Encoding&()> encoding;
    // Always UTF-8, whatever the encoding under test; bytes holds the same text in that encoding.
    std::string text;
    Bytes bytes;
};

const std::vector<EncodingCase> kEncodingCases = {
    {"utf8_ascii", Encoding::UTF8, "abc", {'a', 'b', 'c'}},
    {"utf8_cjk", Encoding::UTF8, "\xE4\xB8\xAD", {0xE4, 0xB8, 0xAD}},
    {"utf8_emoji", Encoding::Default, "\xF0\x9F\x98\x80", {0xF0, 0x9F, 0x98, 0x80}},
    {"utf16le", Encoding::Unicode, "A\xE4\xB8\xAD", {0x41, 0x00, 0x2D, 0x4E}},
    {"utf16le_emoji", Encoding::Unicode, "\xF0\x9F\x98\x80", {0x3D, 0xD8, 0x00, 0xDE}},
    {"utf16be", Encoding::BigEndianUnicode, "A\xE4\xB8\xAD", {0x00, 0x41, 0x4E, 0x2D}},
    {"cp936_zhongwen",
     []() -> Encoding& { return Encoding::GetEncoding(936); },
     "\xE4\xB8\xAD\xE6\x96\x87",
     {0xD6, 0xD0, 0xCE, 0xC4}},
    {"cp936_nihao_shijie",
     []() -> Encoding& { return Encoding::GetEncoding("GBK"); },
     "\xE4\xBD\xA0\xE5\xA5\xBD\xEF\xBC\x8C\xE4\xB8\x96\xE7\x95\x8C",
     {0xC4, 0xE3, 0xBA, 0xC3, 0xA3, 0xAC, 0xCA, 0xC0, 0xBD, 0xE7}},
    {"cp936_mixed_ascii",
     []() -> Encoding& { return Encoding::GetEncoding("gb2312"); },
     "id=7 \xE4\xB8\xAD",
     {'i', 'd', '=', '7', ' ', 0xD6, 0xD0}},
    {"cp1252", []() -> Encoding& { return Encoding::GetEncoding(1252); }, "caf\xC3\xA9", {'c', 'a', 'f', 0xE9}},
};

class EncodingRoundTrip : public testing::TestWithParam<EncodingCase> {};

// Runs each row along four routes, from UTF-8 and UTF-16 text to bytes and from bytes back to
// both, so the two text forms cannot drift apart.
TEST_P(EncodingRoundTrip, BothDirections) {
    const EncodingCase& c = GetParam();
    const Encoding& encoding = c.encoding();
    EXPECT_EQ(encoding.GetBytes(c.text), c.bytes);
    EXPECT_EQ(encoding.GetBytes(Utf::ToUtf16(c.text)), c.bytes);
    EXPECT_EQ(encoding.GetString(c.bytes), c.text);
    EXPECT_EQ(encoding.GetChars(c.bytes), Utf::ToUtf16(c.text));
}

// These names are already made of letters, digits and underscores, so they are used unchanged.
INSTANTIATE_TEST_SUITE_P(Table, EncodingRoundTrip, testing::ValuesIn(kEncodingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the broken part is replaced and decoding resumes right after it. In 41 00 42 the A survives
// and the odd last byte becomes one U+FFFD; in D800 followed by A the letter is kept; and in GBK
// the a after FF is not taken for a second byte.
TEST(Encoding, BadBytesDecodeToReplacement) {
    Encoding& gbk = Encoding::GetEncoding(936);
    const struct {
        Encoding& encoding;
        Bytes bytes;
        std::string text;
    } cases[] = {
        {Encoding::UTF8(),
         {'a', 0xC0, 0x80, 'b'},
         "a\xEF\xBF\xBD\xEF\xBF\xBD"
         "b"},
        {Encoding::Unicode(), {0x41, 0x00, 0x42}, "A\xEF\xBF\xBD"},
        {Encoding::Unicode(),
         {0x00, 0xD8, 0x41, 0x00},
         "\xEF\xBF\xBD"
         "A"},
        {Encoding::BigEndianUnicode(), {0xDC, 0x00}, "\xEF\xBF\xBD"},
        {gbk, {0xD6, 0xD0, 0xD6}, "\xE4\xB8\xAD\xEF\xBF\xBD"},
        {gbk,
         {0xFF, 'a'},
         "\xEF\xBF\xBD"
         "a"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.encoding.GetString(c.bytes), c.text) << c.encoding.WebName();
}

TEST(Encoding, UnencodableTextBecomesQuestionMarkOrReplacement) {
    // The emoji is two UTF-16 units and four UTF-8 bytes, yet it yields a single question mark.
    // Encodings that can express U+FFFD write that instead, as the last two checks show.
    EXPECT_EQ(Encoding::GetEncoding(936).GetBytes("a\xF0\x9F\x98\x80"
                                                  "b"),
              (Bytes{'a', '?', 'b'}));
    EXPECT_EQ(Encoding::GetEncoding(936).GetBytes(u"a\xD800"), (Bytes{'a', '?'}));
    EXPECT_EQ(Encoding::Unicode().GetBytes(u"\xDC00"), (Bytes{0xFD, 0xFF}));
    EXPECT_EQ(Encoding::UTF8().GetBytes(std::string_view("\xFF")), (Bytes{0xEF, 0xBF, 0xBD}));
}

TEST(Encoding, PreamblesAreNeverWrittenOrStripped) {
    EXPECT_EQ(Encoding::UTF8().GetPreamble(), (Bytes{0xEF, 0xBB, 0xBF}));
    EXPECT_TRUE(Encoding::Default().GetPreamble().empty());
    EXPECT_TRUE(System::Text::UTF8Encoding(false).GetPreamble().empty());
    EXPECT_EQ(Encoding::Unicode().GetPreamble(), (Bytes{0xFF, 0xFE}));
    EXPECT_EQ(Encoding::BigEndianUnicode().GetPreamble(), (Bytes{0xFE, 0xFF}));
    EXPECT_EQ(Encoding::UTF8().GetBytes("A"), (Bytes{'A'}));
    // The mark is decoded like other text and stays in front as U+FEFF, so a caller that does not
    // want it has to remove it.
    EXPECT_EQ(Encoding::UTF8().GetString(Bytes{0xEF, 0xBB, 0xBF, 'A'}),
              "\xEF\xBB\xBF"
              "A");
}

TEST(Encoding, LookupByCodePageAndName) {
    Encoding& gbk = Encoding::GetEncoding(936);
    EXPECT_EQ(gbk.CodePage(), 936);
    EXPECT_EQ(gbk.WebName(), "gb2312");
    // Comparing addresses proves that each name, in either case, leads to the one shared instance
    // and not to an equal copy.
    for (const char* name : {"gb2312", "GBK", "cp936", "GB2312"}) EXPECT_EQ(&Encoding::GetEncoding(name), &gbk) << name;
    EXPECT_EQ(&Encoding::GetEncoding(65001), &Encoding::UTF8());
    EXPECT_EQ(&Encoding::GetEncoding("utf-8"), &Encoding::UTF8());
    EXPECT_EQ(&Encoding::GetEncoding(1200), &Encoding::Unicode());
    EXPECT_EQ(&Encoding::GetEncoding("utf-16BE"), &Encoding::BigEndianUnicode());
    EXPECT_EQ(&Encoding::GetEncoding(0), &Encoding::Default());
    EXPECT_TRUE(gbk.Is<Encoding>());
    // A Ref to a shared instance must not free it.
    { Ref<Encoding> held(&gbk); }
    // Uses the encoding once more after the Ref has been released; had that freed it, this call
    // would touch a dead object.
    EXPECT_EQ(gbk.GetString(Bytes{0xD6, 0xD0}), "\xE4\xB8\xAD");
}

TEST(Encoding, UnknownCodePagesAndNamesAreClearErrors) {
    // Numbers outside 0 to 65535 are an argument error, whereas 1 lies within the range and is
    // merely unsupported, so it raises a different exception.
    EXPECT_THROW(Encoding::GetEncoding(-1), System::ArgumentOutOfRangeException);
    EXPECT_THROW(Encoding::GetEncoding(65536), System::ArgumentOutOfRangeException);
    try {
        Encoding::GetEncoding(1);
        // Reached only when nothing was thrown; without it the test would pass silently.
        FAIL() << "code page 1 was accepted";
    } catch (const System::NotSupportedException& e) {
        EXPECT_NE(e.Message().find("encoding 1"), std::string::npos) << e.Message();
    }
    try {
        Encoding::GetEncoding("klingon-8");
        FAIL() << "an unknown name was accepted";
    } catch (const System::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "'klingon-8' is not a supported encoding name");
    }
}

}  // namespace

namespace {

// glibc's iconv as an independent judge of UTF-8 well-formedness: it converts the whole input
// only when every sequence is well-formed.
class IconvJudge {
public:
    // iconv_open takes the destination first and the source second.
    IconvJudge() : m_cd(iconv_open("UTF-16LE", "UTF-8")) {}
    ~IconvJudge() { iconv_close(m_cd); }
    bool Accepts(std::string_view text) {
        // Null arguments put the descriptor back into its initial state, so a rejected input
        // cannot affect the next one.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        // iconv takes a pointer to non-const input, although it only advances the pointer.
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        // Must hold the whole result, because a full buffer also returns -1 and would look like a
        // rejection. The inputs here are at most four bytes and yield at most four units, or eight
        // bytes.
        char buffer[64];
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        return iconv(m_cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0;
    }

private:
    iconv_t m_cd;
};

// Every short byte string keeps the decoder's promises: well-formedness agrees with iconv, the
// length matches the conversion, and converting back gives the sanitized input.
TEST(Utf8ToUtf16, ShortByteStringsAgreeWithIconv) {
    IconvJudge judge;
    std::vector<std::string> inputs;
    for (int a = 0; a < 256; ++a) {
        // The brace list builds a string of exactly two bytes, so zero bytes count as content.
        for (int b = 0; b < 256; ++b) inputs.push_back({static_cast<char>(a), static_cast<char>(b)});
    }
    // Mixes leads that narrow the range of their second byte, such as E0, ED, F0 and F4, with
    // ordinary ones.
    for (int lead : {0xE0, 0xE1, 0xED, 0xEF, 0xF0, 0xF3, 0xF4}) {
        // Covers the continuation bytes 80 to BF with sixteen values on either side, so both edges
        // are crossed.
        for (int b = 0x70; b < 0xD0; ++b) {
            for (int c = 0x70; c < 0xD0; ++c) {
                inputs.push_back({static_cast<char>(lead), static_cast<char>(b), static_cast<char>(c)});
                // The fixed last byte lets a four-byte sequence be completed; after a three-byte
                // lead it is a stray continuation.
                inputs.push_back({static_cast<char>(lead), static_cast<char>(b), static_cast<char>(c), '\x80'});
            }
        }
    }
    for (const std::string& input : inputs) {
        const std::u16string units = Utf::ToUtf16(input);
        const std::string back = Utf::ToUtf8(units);
        ASSERT_EQ(Utf::IsWellFormed(input), judge.Accepts(input)) << testing::PrintToString(input);
        ASSERT_EQ(Utf::Utf16Length(input), units.size()) << testing::PrintToString(input);
        ASSERT_EQ(Utf::Sanitize(input), back) << testing::PrintToString(input);
        // Sanitized output has to satisfy the outside judge too, not only the library's own check.
        ASSERT_TRUE(judge.Accepts(back)) << testing::PrintToString(input);
    }
}

}  // namespace
