// The text reader and writer at their block boundaries: a character split between two reads, a
// line end split between two reads, and a surrogate pair split between two encodings.
#include <gtest/gtest.h>

#include "system/IO/MemoryStream.h"
#include "system/IO/StreamReader.h"
#include "system/IO/StreamWriter.h"
#include "system/Text/Encoding.h"

namespace {

using System::IO::MemoryStream;
using System::IO::StreamReader;
using System::IO::StreamWriter;

std::vector<uint8_t> TextBytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(TextStream, Utf8SequenceSplitAcrossReads) {
    // The reader takes 128 bytes at a time: put a three-byte character across the first boundary.
    const std::string text = std::string(127, 'a') + "\xE2\x82\xAC" + "z";
    StreamReader reader(MakeRef<MemoryStream>(TextBytes(text)), System::Text::Encoding::Default(), true, 128);
    EXPECT_EQ(reader.ReadToEnd(), text);
}

TEST(TextStream, Utf16UnitSplitAcrossReads) {
    std::vector<uint8_t> bytes{0xFF, 0xFE};
    for (int i = 0; i < 100; ++i) bytes.insert(bytes.end(), {'x', 0});
    StreamReader reader(MakeRef<MemoryStream>(bytes), System::Text::Encoding::Default(), true, 127);
    EXPECT_EQ(reader.ReadToEnd(), std::string(100, 'x'));
}

TEST(TextStream, CarriageReturnAndLineFeedSplitAcrossReads) {
    const std::string text = std::string(127, 'a') + "\r\nb";
    StreamReader reader(MakeRef<MemoryStream>(TextBytes(text)), System::Text::Encoding::Default(), true, 128);
    EXPECT_EQ(reader.ReadLine(), std::string(127, 'a'));
    EXPECT_EQ(reader.ReadLine(), "b");
    EXPECT_EQ(reader.ReadLine(), std::nullopt);
}

TEST(TextStream, IncompleteSequenceAtTheEndBecomesAReplacement) {
    StreamReader reader(MakeRef<MemoryStream>(TextBytes("a\xE2\x82")));
    EXPECT_EQ(reader.ReadToEnd(), "a\xEF\xBF\xBD");
}

TEST(TextStream, SurrogatePairSplitByTheWritersBuffer) {
    auto stream = MakeRef<MemoryStream>();
    StreamWriter writer(stream, System::Text::Encoding::Default(), 2);
    writer.Write(u'a');
    writer.Write(std::u16string_view(u"\U0001F600"));  // the buffer fills between the two halves
    writer.Close();
    EXPECT_EQ(std::string(stream->ToArray().begin(), stream->ToArray().end()), "a\xF0\x9F\x98\x80");
}

}  // namespace
