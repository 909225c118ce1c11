// The pack index reader against damaged and foreign packs: every case fails with a message naming
// the pack (and the entry where there is one), never a crash or a wrong read.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "native/pack/PackIndex.h"

using namespace VelmoraPack;

namespace {

// A pack image with two stored entries "a.txt" ("hello") and "b.txt" ("world"), built field by field
// so a case can change any of them and still carry correct checksums.
struct Image {
    std::vector<Entry> entries;
    // The payloads of both entries, back to back. Entry offsets count from the start of the file,
    // so "a.txt" begins at kHeaderSize and "b.txt" five bytes later.
    std::vector<uint8_t> data{'h', 'e', 'l', 'l', 'o', 'w', 'o', 'r', 'l', 'd'};
    Header header;

    Image() {
        entries.push_back({"a.txt", Method::Stored, kHeaderSize, 5, 5, Crc("hello")});
        entries.push_back({"b.txt", Method::Stored, kHeaderSize + 5, 5, 5, Crc("world")});
    }
    static uint32_t Crc(const std::string& s) {
        return static_cast<uint32_t>(crc32_z(0L, reinterpret_cast<const uint8_t*>(s.data()), s.size()));
    }
    // Lays out header, payloads and index in that order and derives the header's count, position,
    // size and checksum from the current entries. A case that edits the Image before this call
    // gets a consistent pack with one wrong field; a case that edits the returned bytes breaks the
    // agreement itself.
    std::vector<uint8_t> Bytes(bool fixCrc = true) {
        const std::vector<uint8_t> index = PackIndex::EncodeEntries(entries);
        header.entryCount = static_cast<uint32_t>(entries.size());
        header.indexOffset = kHeaderSize + data.size();
        header.indexSize = index.size();
        if (fixCrc) header.indexCrc = static_cast<uint32_t>(crc32_z(0L, index.data(), index.size()));
        const auto head = PackIndex::EncodeHeader(header);
        std::vector<uint8_t> out(head.begin(), head.end());
        out.insert(out.end(), data.begin(), data.end());
        out.insert(out.end(), index.begin(), index.end());
        return out;
    }
};

struct BadCase {
    const char* name;
    // Receives a fresh Image for each case, so changes made by one case cannot reach another.
    std::function<std::vector<uint8_t>(Image&)> build;
    const char* expected;  // part of the message
};

class PackIndexBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(PackIndexBadInput, FailsNamingPackAndEntry) {
    Image image;
    const std::vector<uint8_t> bytes = GetParam().build(image);
    try {
        // The bytes come from memory, so the name serves only to identify the pack in the messages
        // checked below.
        PackIndex::ParseImage(bytes, "demo.png");
        FAIL() << "parsed a damaged pack";
    } catch (const PackError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("pack 'demo.png'"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
    }
}

const BadCase kBadCases[] = {
    {"empty", [](Image&) { return std::vector<uint8_t>{}; }, "truncated"},
    {"header_cut",
     [](Image& i) {
         auto b = i.Bytes();
         // Twenty bytes do not hold a whole header, so the parser must notice the length before it
         // reads any field.
         b.resize(20);
         return b;
     },
     "truncated"},
    {"index_cut",
     [](Image& i) {
         auto b = i.Bytes();
         // The header still gives the old index size, so the index would now end one byte past the
         // file.
         b.pop_back();
         return b;
     },
     "does not end the"},
    {"foreign",
     [](Image& i) {
         auto b = i.Bytes();
         // Replaces the leading mark with the four bytes that begin a zip file's first record,
         // leaving the rest intact.
         std::memcpy(b.data(), "PK\3\4", 4);
         return b;
     },
     "not a pack file"},
    {"version",
     [](Image& i) {
         i.header.version = 2;
         return i.Bytes();
     },
     "format version 2"},
    {"algorithm",
     [](Image& i) {
         i.header.algorithmId = 7;
         return i.Bytes();
     },
     "pack algorithm 7"},
    {"index_crc",
     [](Image& i) {
         auto b = i.Bytes();
         // One flipped bit in the last index byte. The checksum in the header was computed before
         // the flip and no longer fits.
         b.back() ^= 0x01;
         return b;
     },
     "index checksum"},
    {"outside_file",
     [](Image& i) {
         i.entries[1].offset = 1000;
         return i.Bytes();
     },
     "entry 'b.txt' points outside"},
    {"into_index",
     [](Image& i) {
         // "b.txt" starts 5 bytes into the 10 bytes of data, so a size of 6 reaches one byte into
         // the index. Both sizes change together, or the entry would break the rule that stored
         // sizes are equal as well.
         i.entries[1].storedSize = i.entries[1].size = 6;
         return i.Bytes();
     },
     "entry 'b.txt' points outside"},
    {"into_header",
     [](Image& i) {
         // Offset 4 lies within the header, where no payload may begin.
         i.entries[0].offset = 4;
         return i.Bytes();
     },
     "entry 'a.txt' points outside"},
    {"offset_wraps",
     [](Image& i) {
         i.entries[1].offset = kHeaderSize + 5;
         // The size is 2^64 - 11, so adding it to the offset kHeaderSize + 5 wraps round to
         // kHeaderSize - 6. A bounds check that simply adds the two would see a small end position
         // and accept the entry.
         i.entries[1].storedSize = ~0ull - 10;
         i.entries[1].size = ~0ull - 10;
         return i.Bytes();
     },
     "entry 'b.txt' points outside"},
    {"size_overflows",
     [](Image& i) {
         i.entries[1].method = Method::Compressed;
         // This is 2^31, one more than a signed 32-bit length can hold. The entry is marked
         // compressed because a stored one must have equal sizes.
         i.entries[1].size = 0x80000000ull;
         return i.Bytes();
     },
     "entry 'b.txt' has a size that overflows"},
    {"stored_sizes_differ",
     [](Image& i) {
         i.entries[0].size = 4;
         return i.Bytes();
     },
     "entry 'a.txt' is stored but"},
    {"unknown_method",
     [](Image& i) {
         i.entries[0].method = static_cast<Method>(9);
         return i.Bytes();
     },
     "unknown storage method 9"},
    {"climbing_path",
     [](Image& i) {
         i.entries[0].path = "../x";
         return i.Bytes();
     },
     "'..'"},
    {"absolute_path",
     [](Image& i) {
         i.entries[0].path = "/etc/passwd";
         return i.Bytes();
     },
     "absolute"},
    {"duplicate_case",
     [](Image& i) {
         // Differs from the first entry only in letter case. Lookups ignore case, so the two would
         // compete for the same name.
         i.entries[1].path = "A.TXT";
         return i.Bytes();
     },
     "entry 'A.TXT' is listed twice"},
    {"count_too_big",
     [](Image& i) {
         auto b = i.Bytes();
         // Changes the entry count after encoding. The index checksum covers only the index bytes
         // and still matches, so the parser has to compare the count with the size of the index.
         b[8] = 0xFF;
         b[9] = 0xFF;
         return b;
     },
     "too short for its"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PackIndexBadInput, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PackIndex, GoodImageParsesAndFindsIgnoringCase) {
    Image image;
    // The image is a temporary that is gone after this statement, so the lookups below work only
    // if the index keeps its own entries.
    const PackIndex index = PackIndex::ParseImage(image.Bytes(), "demo.png");
    ASSERT_EQ(index.Entries().size(), 2u);
    const Entry* b = index.FindLower("b.txt");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->offset, kHeaderSize + 5);
    EXPECT_EQ(index.FindLower("c.txt"), nullptr);
}

TEST(PackIndex, TrailingIndexBytesAreRefused) {
    // One entry counted but two encoded, with a checksum over both: the second is left over.
    Image image;
    // Put together by hand, because Image::Bytes would set the count back to the number of
    // entries.
    std::vector<uint8_t> index = PackIndex::EncodeEntries(image.entries);
    image.header.entryCount = 1;
    image.header.indexOffset = kHeaderSize + image.data.size();
    image.header.indexSize = index.size();
    image.header.indexCrc = static_cast<uint32_t>(crc32_z(0L, index.data(), index.size()));
    const auto head = PackIndex::EncodeHeader(image.header);
    std::vector<uint8_t> bytes(head.begin(), head.end());
    bytes.insert(bytes.end(), image.data.begin(), image.data.end());
    bytes.insert(bytes.end(), index.begin(), index.end());
    EXPECT_THROW(
        {
            try {
                PackIndex::ParseImage(bytes, "demo.png");
            } catch (const PackError& e) {
                EXPECT_NE(std::string(e.what()).find("after its last entry"), std::string::npos) << e.what();
                // Thrown on after the message check, so that the surrounding EXPECT_THROW still
                // sees the exception and its type.
                throw;
            }
        },
        PackError);
}

}  // namespace
