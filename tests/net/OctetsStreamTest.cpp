/*
 * Pins the wire format of the byte stream: compact integers, big-endian fixed-width values,
 * length-prefixed bytes and text. Many tests write to a stream and then read the same one back,
 * which works because writes append at the end while reads advance a separate position; eos() then
 * proves that the reads consumed exactly what was written. Failing reads start from hand-written
 * bytes. The last tests cover what moves or resets the position: Commit, Begin with Rollback,
 * Clone and wrap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NetTestUtil.h"
#include "net/OctetsStream.h"

using nettest::Hex;
using nettest::ToHex;
using VASK::Common::MarshalException;
using VASK::Common::Octets;
using VASK::Common::OctetsStream;

namespace {

OctetsStream StreamOf(const std::string& hex) { return OctetsStream(Octets(Hex(hex))); }

struct UnsignedRow {
    uint32_t value;
    const char* bytes;
};

// The leading bits give the length. Up to 63 takes one byte, up to 16383 two bytes starting with
// bits 10, up to 0x1FFFFFFF four bytes starting with 110, and anything larger the marker E0 plus
// four bytes. So 16383 is 0x3FFF | 0x8000 = BF FF, and 16384 is 0x4000 | 0xC0000000 = C0 00 40 00.
const UnsignedRow kUnsignedRows[] = {
    {0, "00"},
    {63, "3F"},
    {64, "80 40"},
    {8191, "9F FF"},
    {8192, "A0 00"},
    {16383, "BF FF"},
    {16384, "C0 00 40 00"},
    {0x0FFFFFFF, "CF FF FF FF"},
    {0x10000000, "D0 00 00 00"},
    {0x1FFFFFFF, "DF FF FF FF"},
    {0x20000000, "E0 20 00 00 00"},
    {2147483647, "E0 7F FF FF FF"},
    {4294967295u, "E0 FF FF FF FF"},
};

struct SignedRow {
    int32_t value;
    const char* bytes;
};

// Sign and magnitude, not two's complement: one bit below the length bits holds the sign, so each
// short form reaches half as far as its unsigned twin. The limits are 63, 8191 and 0x0FFFFFFF. For
// example -8191 is 0x1FFF | 0xA000 = BF FF. In the five-byte form the marker carries the sign, E0
// or F0. The minimum has no positive int32 counterpart, so its magnitude 0x80000000 only fits when
// taken as unsigned.
const SignedRow kSignedRows[] = {
    {0, "00"},
    {63, "3F"},
    {64, "80 40"},
    {8191, "9F FF"},
    {8192, "C0 00 20 00"},
    {16383, "C0 00 3F FF"},
    {16384, "C0 00 40 00"},
    {0x0FFFFFFF, "CF FF FF FF"},
    {0x10000000, "E0 10 00 00 00"},
    {0x1FFFFFFF, "E0 1F FF FF FF"},
    {0x20000000, "E0 20 00 00 00"},
    {2147483647, "E0 7F FF FF FF"},
    {-1, "41"},
    {-63, "7F"},
    {-64, "A0 40"},
    {-8191, "BF FF"},
    {-8192, "D0 00 20 00"},
    {-268435455, "DF FF FF FF"},
    {-268435456, "F0 10 00 00 00"},
    {-2147483647, "F0 7F FF FF FF"},
    {std::numeric_limits<int32_t>::min(), "F0 80 00 00 00"},
};

}  // namespace

TEST(CompactUint32, EveryBoundaryRowWritesAndReadsBack) {
    for (const auto& row : kUnsignedRows) {
        OctetsStream os;
        os.compact_uint32(row.value);
        EXPECT_EQ(ToHex(os), row.bytes) << row.value;
        EXPECT_EQ(os.uncompact_uint32(), row.value) << row.value;
        // Nothing may be left over, which catches a reader that gets the value right but takes the
        // wrong number of bytes.
        EXPECT_TRUE(os.eos());
    }
}

TEST(CompactSint32, EveryBoundaryRowWritesAndReadsBack) {
    for (const auto& row : kSignedRows) {
        OctetsStream os;
        os.compact_sint32(row.value);
        EXPECT_EQ(ToHex(os), row.bytes) << row.value;
        EXPECT_EQ(os.uncompact_sint32(), row.value) << row.value;
        EXPECT_TRUE(os.eos());
    }
}

TEST(CompactForms, CrossReaders) {
    struct Case {
        const char* bytes;
        bool signedReader;
        int64_t expected;
    };
    // Writer and reader must agree on the form, because nothing in the bytes tells them apart. In
    // A0 00 the signed reader takes bit 0x20 as the sign and is left with magnitude 0. In A0 40
    // the unsigned reader keeps that bit as part of the value: 0x2040 = 8256.
    const Case cases[] = {
        {"A0 00", true, 0},            // 8192 written unsigned reads as 0 through the signed reader
        {"41", false, 65},             // -1 written signed
        {"A0 40", false, 8256},        // -64 written signed
        {"C0 00 20 00", false, 8192},  // non-negative signed values are safe for the unsigned reader
        {"E0 10 00 00 00", false, 0x10000000},
        {"D0 00 00 00", true, 0},  // 0x10000000 written unsigned
        {"40", true, 0},
    };
    for (const auto& c : cases) {
        OctetsStream os = StreamOf(c.bytes);
        // Widening to int64_t lets one expected column hold the results of both readers.
        int64_t got =
            c.signedReader ? static_cast<int64_t>(os.uncompact_sint32()) : static_cast<int64_t>(os.uncompact_uint32());
        EXPECT_EQ(got, c.expected) << c.bytes;
    }
}

TEST(CompactForms, TruncatedFormsLeaveThePositionAsDocumented) {
    struct Case {
        const char* bytes;
        bool signedReader;
        int32_t positionAfter;
    };
    // A short two- or four-byte form leaves the position where it was, so the same read can be
    // repeated once more bytes arrive. The five-byte form has already consumed its marker, and a
    // second attempt from there would take a value byte for a new leading byte. Code that wants to
    // retry has to restore the position itself.
    const Case cases[] = {
        {"", false, 0},         {"", true, 0},
        {"80", false, 0},       {"A0", true, 0},     // two-byte forms: at the first byte
        {"C0 00 00", false, 0}, {"D0 00", true, 0},  // four-byte forms: at the first byte
        {"E0 00 00", false, 1}, {"F0 00", true, 1},  // five-byte forms: just after the marker
        {"E0", true, 1},
    };
    for (const auto& c : cases) {
        OctetsStream os = StreamOf(c.bytes);
        if (c.signedReader) {
            EXPECT_THROW(os.uncompact_sint32(), MarshalException) << c.bytes;
        } else {
            EXPECT_THROW(os.uncompact_uint32(), MarshalException) << c.bytes;
        }
        EXPECT_EQ(os.position(), c.positionAfter) << c.bytes;
    }
}

TEST(OctetsStream, FixedWidthValuesAreBigEndian) {
    OctetsStream os;
    // The C++ type of each argument picks the width, so the casts matter: a plain -2 would be an
    // int and take four bytes instead of one or two.
    os.marshal(true).marshal(static_cast<int8_t>(-2)).marshal(static_cast<int16_t>(-2)).marshal(0x01020304);
    os.marshal(static_cast<uint64_t>(0x0102030405060708ull)).marshal(1.0f).marshal(1.0);
    EXPECT_EQ(ToHex(os), "01 FE FF FE 01 02 03 04 01 02 03 04 05 06 07 08 3F 80 00 00 3F F0 00 00 00 00 00 00");
    EXPECT_TRUE(os.unmarshal_boolean());
    EXPECT_EQ(os.unmarshal_sbyte(), -2);
    EXPECT_EQ(os.unmarshal_short(), -2);
    EXPECT_EQ(os.unmarshal_int(), 0x01020304);
    EXPECT_EQ(os.unmarshal_ulong(), 0x0102030405060708ull);
    EXPECT_EQ(os.unmarshal_float(), 1.0f);
    EXPECT_EQ(os.unmarshal_double(), 1.0);
    EXPECT_TRUE(os.eos());
}

TEST(OctetsStream, BooleanIsTrueOnlyForOne) {
    // The byte is compared with 1 rather than tested for non-zero, so 02 and FF read as false.
    for (auto [byte, expected] : {std::pair{0x00, false}, {0x01, true}, {0x02, false}, {0xFF, false}}) {
        OctetsStream os = StreamOf(ToHex(std::vector<uint8_t>{static_cast<uint8_t>(byte)}));
        EXPECT_EQ(os.unmarshal_boolean(), expected) << byte;
    }
}

TEST(OctetsStream, FailedFixedReadLeavesPosition) {
    OctetsStream os = StreamOf("01 02 03");
    os.unmarshal_byte();
    // Two bytes remain and four are needed. The read fails before moving, which is why the ushort
    // below still finds 02 03.
    EXPECT_THROW(os.unmarshal_int(), MarshalException);
    EXPECT_EQ(os.position(), 1);
    EXPECT_EQ(os.unmarshal_ushort(), 0x0203);
    EXPECT_THROW(os.unmarshal_byte(), MarshalException);
}

TEST(OctetsStream, OctetsAreLengthPrefixed) {
    OctetsStream os;
    os.marshal(Octets(Hex("68 65 6C 6C 6F")));
    EXPECT_EQ(ToHex(os), "05 68 65 6C 6C 6F");
    os.marshal_Octets(nullptr);  // a null buffer writes nothing
    EXPECT_EQ(os.size(), 6);
    EXPECT_EQ(ToHex(os.unmarshal_Octets()), "68 65 6C 6C 6F");
    // A long one takes the two-byte length form.
    OctetsStream big;
    big.marshal(std::vector<uint8_t>(300, 7));
    // 300 is 0x012C, and with the two-byte marker 0x8000 it becomes 81 2C. Looking through array()
    // does not move the read position, so the read below still starts at the prefix.
    EXPECT_EQ(ToHex(big.array(0, 2)), "81 2C");
    EXPECT_EQ(big.unmarshal_bytes().size(), 300u);
}

TEST(OctetsStream, ShortLengthPrefixedReadsWarnAndThrow) {
    struct Case {
        const char* bytes;
        int which;  // 0 unmarshal_Octets, 1 unmarshal_OctetsStream, 2 unmarshal_bytes
        const char* warning;
    };
    // The length is reported as an int32, so E0 FF FF FF FF means -1 and must be refused as
    // negative rather than treated as a huge size. In the 05 rows pos = 1 is the position after
    // the one-byte prefix. unmarshal_bytes throws without logging.
    const Case cases[] = {
        {"05 68 65 6C", 0, "uncompact_octets: pos = 1 size =5"},
        {"05 68 65 6C", 1, "unmarshal_OctetsStream: pos = 1 size =5"},
        {"E0 80 00 00 00", 0, "uncompact_octets: uncompact size = -2147483648"},
        {"E0 FF FF FF FF", 1, "unmarshal_OctetsStream: uncompact size = -1"},
        {"05 68", 2, nullptr},
    };
    for (const auto& c : cases) {
        // A fresh capture for each row keeps a warning from an earlier row from satisfying this
        // one.
        NetLogCapture log;
        OctetsStream os = StreamOf(c.bytes);
        if (c.which == 0) {
            EXPECT_THROW(os.unmarshal_Octets(), MarshalException);
        }
        if (c.which == 1) {
            EXPECT_THROW(os.unmarshal_OctetsStream(), MarshalException);
        }
        if (c.which == 2) {
            EXPECT_THROW(os.unmarshal_bytes(), MarshalException);
        }
        if (c.warning != nullptr) {
            EXPECT_TRUE(log.Has(c.warning)) << c.bytes;
        } else {
            EXPECT_TRUE(log.Empty()) << c.bytes;
        }
    }
}

TEST(OctetsStream, StringsRoundTripInTheirCharset) {
    OctetsStream os;
    os.marshal("héllo");
    os.marshal("你好", "GBK");
    // The prefix counts encoded bytes, not characters: é takes two bytes in UTF-8, so five
    // characters give 6.
    EXPECT_EQ(ToHex(os.array(0, 1)), "06");
    EXPECT_EQ(os.unmarshal_String(), "héllo");
    // The reader has to name the charset the writer used.
    EXPECT_EQ(os.unmarshal_String("GBK"), "你好");
    EXPECT_TRUE(os.eos());
}

TEST(OctetsStream, RawReadsAndWrites) {
    OctetsStream os;
    // Two of the three bytes are written, with no length in front, so the reader below must know
    // the count itself.
    os.push_bytes(Hex("01 02 03"), 2);
    EXPECT_EQ(ToHex(os), "01 02");
    Octets into;
    os.unmarshal(into, 2);
    EXPECT_EQ(ToHex(into), "01 02");
    EXPECT_THROW(os.unmarshal(into, 1), MarshalException);
}

TEST(OctetsStream, CommitCompactsOnlyFromMaxSpare) {
    // One value just below the compaction limit and one at it.
    for (int32_t consumed : {16383, 16384}) {
        OctetsStream os;
        os.resize(consumed + 2);
        // Marks the first unread byte. After compaction it must be found at index 0, which shows
        // that the unread tail was moved to the front and not cut off.
        os.setByte(consumed, 0xAB);
        os.position(consumed);
        os.Commit();
        if (consumed < OctetsStream::MAXSPARE) {
            EXPECT_EQ(os.position(), consumed);
            EXPECT_EQ(os.size(), consumed + 2);
        } else {
            EXPECT_EQ(os.position(), 0);
            EXPECT_EQ(os.size(), 2);
            EXPECT_EQ(os.unmarshal_byte(), 0xAB);
        }
    }
}

TEST(OctetsStream, TransactionMarks) {
    OctetsStream os = StreamOf("01 02 03");
    os.unmarshal_byte();
    // Begin records position 1. The ushort moves it to 3 and Rollback brings it back to 1.
    os.Begin();
    os.unmarshal_ushort();
    os.Rollback();
    EXPECT_EQ(os.position(), 1);
    OctetsStream copy = os.Clone();
    EXPECT_EQ(copy.position(), 1);
    copy.unmarshal_byte();
    copy.Rollback();  // the clone's mark is its copied position
    EXPECT_EQ(copy.position(), 1);
}

TEST(OctetsStream, WrapTakesOverTheStorage) {
    Octets o(Hex("01 02 03"));
    OctetsStream os = OctetsStream::wrap(o);
    EXPECT_EQ(ToHex(os), "01 02 03");
    EXPECT_EQ(o.size(), 0);
    // The source ends up with the capacity of a default-constructed buffer, so it no longer shares
    // storage with the stream.
    EXPECT_EQ(o.capacity(), 128);
}
