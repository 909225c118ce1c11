// ECAssetBundleHeader: round trips, the string length prefix, the count rule and truncated data.
#include <gtest/gtest.h>

#include "support/PackFixture.h"
#include "assets/AFileStream.h"
#include "assets/ECAssetBundleHeader.h"
#include "system/Exception.h"
#include "system/IO/MemoryStream.h"

using BundleHeader = ECAssetBundleHeader;
using System::IO::MemoryStream;

namespace {

// Takes ints so that the tables can list values such as 0xFF without a cast; each one is narrowed
// to a byte here.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values) out.push_back(static_cast<uint8_t>(v));
    return out;
}

// Lays the value out with the low byte first, so 77 becomes 4D 00 00 00. Going through uint32_t
// keeps the shifts well defined for negative values: -1 becomes four FF bytes.
std::vector<uint8_t> Int32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    return {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
            static_cast<uint8_t>(u >> 24)};
}

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct RoundTrip {
    const char* name;
    BundleHeader::BundleSpecialType type;
    int32_t option;
    std::vector<BundleHeader::DepInfo> deps;
};

class HeaderRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Saves a header, writes four marker bytes straight after it and rewinds. Load must restore the
// fields and also consume exactly what Save produced, or the next byte would not be the marker's
// B.
TEST_P(HeaderRoundTrip, LoadGivesBackWhatSaveWrote) {
    BundleHeader written;
    written.specialType = GetParam().type;
    // The cast lets a case combine flags as a plain number, for example 2 | 8.
    written.option = static_cast<BundleHeader::BundleOption>(GetParam().option);
    written.deps = GetParam().deps;
    MemoryStream stream;
    written.Save(stream);
    const std::vector<uint8_t> bundle = {'B', 'U', 'N', 'D'};
    stream.Write(bundle, 0, 4);
    stream.SetPosition(0);
    BundleHeader read;
    ASSERT_TRUE(read.Load(stream));
    EXPECT_EQ(read.specialType, written.specialType);
    EXPECT_EQ(read.option, written.option);
    EXPECT_EQ(read.deps, written.deps);
    EXPECT_EQ(stream.ReadByte(), 'B');  // left at the first byte of the engine bundle
}

// The long case crosses both steps of the length prefix: 200 needs two bytes, and 20000 needs
// three because two hold at most 16383. The material case also covers an entry with an empty name.
const RoundTrip kRoundTrips[] = {
    {"empty", BundleHeader::BundleSpecialType::None, 0, {}},
    {"material",
     BundleHeader::BundleSpecialType::Material,
     2 | 8,
     {{"_MainTex", "arts/tex/a.bundle"}, {"", "arts/b.bundle"}}},
    {"custom",
     BundleHeader::BundleSpecialType::CustomAssetHolder,
     4,
     {{BundleHeader::CusAssetConstName, "models/x.bundle"}}},
    {"non_ascii", BundleHeader::BundleSpecialType::Texture, 16, {{"贴图", "arts/界面/图标.bundle"}, {"ü", "é"}}},
    {"long_name", BundleHeader::BundleSpecialType::None, 1, {{std::string(200, 'n'), std::string(20000, 'p')}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, HeaderRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// Pins the layout of the fixed part: version, special type, option and dependency count, four
// bytes each, 4 * 4 = 16.
TEST(ECAssetBundleHeader, EmptyHeaderIsSixteenBytes) {
    MemoryStream stream;
    BundleHeader().Save(stream);
    EXPECT_EQ(stream.ToArray(), Concat({Int32(1), Int32(0), Int32(0), Int32(0)}));
    stream.SetPosition(0);
    BundleHeader read;
    // An entry left over from earlier use shows that Load replaces the list and does not append to
    // it.
    read.deps.push_back({"stale", "stale"});
    ASSERT_TRUE(read.Load(stream));
    EXPECT_TRUE(read.deps.empty());
    EXPECT_EQ(stream.Position(), 16);
}

// The first name starts right after the 16 fixed bytes. Its length 200 is stored seven bits at a
// time, low bits first: 200 & 0x7F = 0x48, plus the continuation bit 0x80, gives 0xC8; 200 >> 7 =
// 1 gives the second byte.
TEST(ECAssetBundleHeader, TwoHundredByteNameHasTwoBytePrefix) {
    BundleHeader h;
    h.deps.push_back({std::string(200, 'n'), "p"});
    MemoryStream stream;
    h.Save(stream);
    const auto& bytes = stream.ToArray();
    // Stops the test before the indexing below could run past a shorter array.
    ASSERT_GT(bytes.size(), 18u);
    EXPECT_EQ(bytes[16], 0xC8);
    EXPECT_EQ(bytes[17], 0x01);
    EXPECT_EQ(bytes[18], 'n');
}

TEST(ECAssetBundleHeader, AnyVersionLoads) {
    // The first field is 77 where Save writes 1, and the rest is an ordinary header with one
    // dependency, so Load must not reject it for its version.
    MemoryStream stream(Concat({Int32(77), Int32(1), Int32(2), Int32(1), Bytes({1, 'a', 1, 'b'})}));
    BundleHeader h;
    ASSERT_TRUE(h.Load(stream));
    EXPECT_EQ(h.deps, (std::vector<BundleHeader::DepInfo>{{"a", "b"}}));
}

struct CountCase {
    const char* name;
    int32_t count;
    bool rejected;
};

class HeaderCount : public PackFixture, public ::testing::WithParamInterface<CountCase> {};

// Runs one stream with a varying count through the three possible outcomes: rejected by the rule,
// loaded, or allowed by the rule but out of data. The six data bytes hold the entry a/b and an
// entry of two empty strings.
TEST_P(HeaderCount, CountsAboveTheLimitAreRejectedAndLogged) {
    const CountCase& c = GetParam();
    // Two entries of data follow, so counts up to 2 load and larger allowed counts run out of data.
    MemoryStream stream(Concat({Int32(1), Int32(3), Int32(4), Int32(c.count), Bytes({1, 'a', 1, 'b', 0, 0})}));
    BundleHeader h;
    if (c.rejected) {
        EXPECT_FALSE(h.Load(stream));
        // Type and option come before the count in the stream, so they are already set when the
        // count is refused. Load reports this case by returning false and logging, not by
        // throwing.
        EXPECT_EQ(h.specialType, BundleHeader::BundleSpecialType::CustomAssetHolder);
        EXPECT_EQ(h.option, BundleHeader::BundleOption::SepFile);
        EXPECT_TRUE(h.deps.empty());
        EXPECT_EQ(LogCount(VornicEngine::LogType::Error, "load: count invalid! " + std::to_string(c.count)), 1)
            << LogText();
    } else if (c.count <= 2) {
        EXPECT_TRUE(h.Load(stream));
        EXPECT_EQ(h.deps.size(), static_cast<size_t>(c.count));
    } else {
        // The count passes the rule; the data behind it is missing.
        EXPECT_THROW(h.Load(stream), System::IO::EndOfStreamException);
        // For the limit case two entries could be read before the data ran out; a failed load must
        // not leave them in the header.
        EXPECT_TRUE(h.deps.empty());
        EXPECT_EQ(LogCount(VornicEngine::LogType::Error, "count invalid"), 0);
    }
}

// 90000000 is the last count that passes and 90000001 the first that does not. Negative counts are
// refused by the same rule, down to INT32_MIN.
const CountCase kCounts[] = {
    {"zero", 0, false},         {"two", 2, false},
    {"limit", 90000000, false}, {"above_limit", 90000001, true},
    {"minus_one", -1, true},    {"most_negative", INT32_MIN, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, HeaderCount, ::testing::ValuesIn(kCounts),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadHeader {
    const char* name;
    std::vector<uint8_t> bytes;
    bool format;  // FormatException rather than the end of the stream
};

class HeaderBadData : public ::testing::TestWithParam<BadHeader> {};

// Load signals damaged data with an exception, in contrast to the false it returns for a bad
// count, and must leave no dependencies behind.
TEST_P(HeaderBadData, FailsWithoutReadingPastTheData) {
    MemoryStream stream(GetParam().bytes);
    BundleHeader h;
    if (GetParam().format) {
        EXPECT_THROW(h.Load(stream), System::FormatException);
    } else {
        EXPECT_THROW(h.Load(stream), System::IO::EndOfStreamException);
    }
    EXPECT_TRUE(h.deps.empty());
}

// The huge length FF FF FF FF 07 decodes to 2147483647, a valid int32, so it fails only because
// one byte follows. A fifth byte of 0x10 would set bit 32, and a prefix with a sixth byte is too
// long; both are format errors. The lone 0x80 announces another byte that never comes, so it
// counts as the end of the stream.
const BadHeader kBadHeaders[] = {
    {"cut_in_fields", Concat({Int32(1), Int32(0)}), false},
    {"cut_in_length", Concat({Int32(1), Int32(0), Int32(0), Int32(1), Bytes({0x80})}), false},
    {"length_past_data", Concat({Int32(1), Int32(0), Int32(0), Int32(1), Bytes({5, 'a', 'b'})}), false},
    {"huge_length_past_data",
     Concat({Int32(1), Int32(0), Int32(0), Int32(1), Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a'})}), false},
    {"path_missing", Concat({Int32(1), Int32(0), Int32(0), Int32(1), Bytes({1, 'a'})}), false},
    {"six_byte_length", Concat({Int32(1), Int32(0), Int32(0), Int32(1), Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x01})}),
     true},
    {"fifth_byte_too_big", Concat({Int32(1), Int32(0), Int32(0), Int32(1), Bytes({0x80, 0x80, 0x80, 0x80, 0x10})}),
     true},
};

INSTANTIATE_TEST_SUITE_P(Cases, HeaderBadData, ::testing::ValuesIn(kBadHeaders),
                         [](const auto& info) { return std::string(info.param.name); });

class HeaderInPack : public PackFixture {};

// Loads a header through a stream over a stored pack entry. An entry in front of the bundle makes
// sure that Position is counted from the start of the bundle's own file, not from the start of the
// pack.
TEST_F(HeaderInPack, LoadFromAStoredBundleLeavesTheStreamAtTheEngineBundle) {
    BundleHeader h;
    h.specialType = BundleHeader::BundleSpecialType::Material;
    h.deps = {{"_MainTex", "arts/t.bundle"}};
    MemoryStream bytes;
    h.Save(bytes);
    std::string file(bytes.ToArray().begin(), bytes.ToArray().end());
    // The length is taken before the engine bytes are appended, so it marks the exact place where
    // Load has to stop.
    const int64_t headerLength = static_cast<int64_t>(file.size());
    file += "ENGINEBUNDLE";
    MakePack("layer/arts.png",
             {{"first.bundle", "xxxx", VelmoraPack::Method::Stored}, {"m.bundle", file, VelmoraPack::Method::Stored}});
    ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(0, (Root() / "layer").string(), false));
    ASSERT_TRUE(AFileWrapper::af_OpenFilePackage(0, "arts.png", "Arts"));
    Ref<AFileStream> stream = AFileStream::Open("arts/m.bundle");
    BundleHeader read;
    ASSERT_TRUE(read.Load(*stream));
    EXPECT_EQ(read.deps, h.deps);
    EXPECT_EQ(stream->Position(), headerLength);
    EXPECT_EQ(stream->ReadByte(), 'E');
}

}  // namespace
