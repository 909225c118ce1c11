/*
 * Exercises a growable byte buffer whose used size and storage capacity are separate numbers.
 * Comparison, hashing and text conversion cover only the used bytes, while single-byte access
 * reaches the whole storage. Growth rounds up to a power of two and reserve never gives storage
 * back, but an adopted array keeps its exact size.
 */
#include <gtest/gtest.h>

#include "NetTestUtil.h"
#include "net/Octets.h"
#include "system/Exception.h"

using nettest::Hex;
using nettest::OctetsOf;
using nettest::ToHex;
using VASK::Common::Octets;

TEST(Octets, CapacityFollowsPowerOfTwoRule) {
    struct Case {
        int32_t asked;
        int32_t capacity;
    };
    // The request is rounded up to a power of two, with 16 as the minimum: 17 gives 32 and 129
    // gives 256.
    for (Case c : {Case{0, 16}, Case{5, 16}, Case{16, 16}, Case{17, 32}, Case{100, 128}, Case{129, 256}}) {
        Octets o(c.asked);
        EXPECT_EQ(o.capacity(), c.capacity) << c.asked;
        EXPECT_EQ(o.size(), 0) << c.asked;
    }
    EXPECT_EQ(Octets().capacity(), 128);
}

TEST(Octets, ReserveKeepsContentAndNeverShrinks) {
    Octets o(16);
    o.replace(Hex("01 02 03"));
    o.reserve(17);
    EXPECT_EQ(o.capacity(), 32);
    EXPECT_EQ(ToHex(o), "01 02 03");
    o.reserve(4);
    EXPECT_EQ(o.capacity(), 32);
    // 2^30 is the largest power of two an int32_t can hold, so a request above it has no capacity
    // to round up to.
    EXPECT_THROW(o.reserve((1 << 30) + 1), System::ArgumentOutOfRangeException);
}

TEST(Octets, ResizeExposesOldStorage) {
    Octets o(16);
    o.resize(3);
    EXPECT_EQ(ToHex(o), "00 00 00");
    o.replace(Hex("AA BB CC"));
    // Shrinking changes only the size and leaves BB CC in the storage, so growing again exposes
    // them. A caller that needs zeros after a resize must write them.
    o.resize(1);
    o.resize(3);
    EXPECT_EQ(ToHex(o), "AA BB CC");
}

TEST(Octets, EditingOperations) {
    Octets o = OctetsOf("01 02 03 04 05");
    // The end index is exclusive: indexes 1 and 2 go, index 3 stays.
    o.erase(1, 3);
    EXPECT_EQ(ToHex(o), "01 04 05");
    // The last two arguments are the start and count within the source, which selects BB CC.
    o.insert(1, Hex("AA BB CC"), 1, 2);
    EXPECT_EQ(ToHex(o), "01 BB CC 04 05");
    // Opening the gap moves the very bytes being copied, so the source must survive its own shift.
    o.insert(0, o);  // a buffer inserted into itself
    EXPECT_EQ(ToHex(o), "01 BB CC 04 05 01 BB CC 04 05");
    o.push_back(0xEE);
    EXPECT_EQ(o.size(), 11);
    // A count of -1 means up to the end of the used bytes.
    EXPECT_EQ(ToHex(o.array(9, -1)), "05 EE");
    EXPECT_THROW(o.erase(2, 20), System::ArgumentOutOfRangeException);
    EXPECT_THROW(o.insert(12, Hex("00")), System::ArgumentOutOfRangeException);
}

TEST(Octets, ByteAccessIsCheckedAgainstCapacity) {
    Octets o(16);
    o.setByte(15, 7);  // beyond count, inside the storage
    EXPECT_EQ(o.getByte(15), 7);
    EXPECT_THROW(o.getByte(16), System::IndexOutOfRangeException);
    EXPECT_THROW(o.setByte(-1, 0), System::IndexOutOfRangeException);
}

TEST(Octets, ReplaceWithBadRangeWarnsAndThrows) {
    NetLogCapture log;
    Octets o;
    EXPECT_THROW(o.replace(Hex("01 02"), 1, 5), System::ArgumentOutOfRangeException);
    EXPECT_TRUE(log.Has("Octets.replace: Exception! pos = 1 size = 5"));
}

TEST(Octets, CompareOrdersBySizeFirst) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // Length outranks content, so FF FF sorts before 00 00 00. At equal length the first differing
    // byte decides.
    for (Case c : {Case{"FF FF", "00 00 00", -1}, Case{"01 02", "01 03", -1}, Case{"01 80", "01 7F", 1},
                   Case{"", "", 0}, Case{"05 06", "05 06", 0}}) {
        int r = OctetsOf(c.a).CompareTo(OctetsOf(c.b));
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
    EXPECT_EQ(OctetsOf("01 80").CompareTo(OctetsOf("01 7F")), 1);  // bytes taken as unsigned
}

TEST(Octets, EqualsAndHashCode) {
    Octets a = OctetsOf("68 69");
    Octets b = OctetsOf("68 69");
    EXPECT_TRUE(a.Equals(&b));
    // The hash starts at 1 and takes each byte as h * 31 + byte: 31 + 104 = 135, then 135 * 31 +
    // 105 = 4290.
    EXPECT_EQ(a.GetHashCode(), (31 * (31 * 1 + 0x68)) + 0x69);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_FALSE(a.Equals(nullptr));
    // Storage beyond count does not take part.
    b.push_back(1);
    b.resize(2);
    EXPECT_TRUE(a.Equals(&b));
}

TEST(Octets, TextForms) {
    Octets utf8("héllo");
    EXPECT_EQ(utf8.size(), 6);
    EXPECT_EQ(utf8.getString(), "héllo");
    Octets unicode;
    unicode.setStringUnicode("hé");
    EXPECT_EQ(ToHex(unicode), "68 00 E9 00");
    EXPECT_EQ(unicode.getStringUnicode(), "hé");
    // Code page 936: only the used bytes convert, whatever the storage holds beyond them.
    Octets gbk(64);
    gbk.replace(Hex("C4 E3 BA C3 FF FF"));
    // Leaves FF FF in the storage just past the used bytes, where a conversion running over the
    // capacity would pick them up.
    gbk.resize(4);
    EXPECT_EQ(gbk.getStringUnicodeFromPage936(), "你好");
    EXPECT_EQ(Octets::wrap("你好", "GBK").size(), 4);
    EXPECT_THROW(Octets::wrap("x", "NO-SUCH-ENCODING"), System::ArgumentException);
}

TEST(Octets, WrapAdoptsTheArray) {
    std::vector<uint8_t> bytes = Hex("01 02 03");
    // Taken before the move, so the comparison below proves that the array was adopted and not
    // copied.
    const uint8_t* storage = bytes.data();
    Octets o = Octets::wrap(std::move(bytes));
    EXPECT_EQ(o.data(), storage);
    EXPECT_EQ(o.size(), 3);
    EXPECT_EQ(o.capacity(), 3);
}
