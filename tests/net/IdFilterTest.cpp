/*
 * Checks that an id held in a double is classified by its raw 64 bits rather than by its numeric
 * value, and that the byte-array wrapper shares the vector it is given. Each row of the id table
 * goes through all six predicates, so a pattern claimed by two kinds fails as surely as one
 * claimed by none. In these rows the top byte decides: 00 to 04 and 80 each select one kind, while
 * 05, 81 and FF select nothing.
 */
#include <gtest/gtest.h>

#include <bit>

#include "net/ByteArray.h"
#include "net/ID_FILTER.h"

namespace {

// Keeps the bits as they are. A numeric cast would turn 0x0100000000000005 into about 7.2e16,
// whose top byte is 43.
double FromBits(uint64_t bits) { return std::bit_cast<double>(bits); }

}  // namespace

TEST(ID_FILTER, TellsTheKindFromTheBitPattern) {
    struct Case {
        uint64_t bits;
        bool player, npc, matter, subobj, dynbld, proxy;
    };
    const Case cases[] = {
        {0x0000000000000000ull, true, false, false, false, false, false},
        {0x0000000012345678ull, true, false, false, false, false, false},
        {0x0100000000000005ull, false, true, false, false, false, false},  // about 1e-303 as a number
        {0x0200000000000001ull, false, false, true, false, false, false},
        {0x0300000000000001ull, false, false, false, true, false, false},
        {0x04000000000000FFull, false, false, false, false, true, false},
        {0x8000000000000005ull, false, false, false, false, false, true},  // the double -2.5e-323
        {0x8000000000000000ull, false, false, false, false, false, true},  // -0.0
        {0x0500000000000000ull, false, false, false, false, false, false},
        {0x8100000000000000ull, false, false, false, false, false, false},
        {0xFF00000000000000ull, false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        double id = FromBits(c.bits);
        EXPECT_EQ(ID_FILTER::ISPLAYERID(id), c.player) << std::hex << c.bits;
        EXPECT_EQ(ID_FILTER::ISNPCID(id), c.npc) << std::hex << c.bits;
        EXPECT_EQ(ID_FILTER::ISMATTERID(id), c.matter) << std::hex << c.bits;
        EXPECT_EQ(ID_FILTER::ISSUBOBJECTID(id), c.subobj) << std::hex << c.bits;
        EXPECT_EQ(ID_FILTER::ISDYNBLDID(id), c.dynbld) << std::hex << c.bits;
        EXPECT_EQ(ID_FILTER::ISMODELPROXYRENDERMODEL(id), c.proxy) << std::hex << c.bits;
    }
    EXPECT_DOUBLE_EQ(FromBits(0x8000000000000005ull), -2.5e-323);
    // 0.0 and -0.0 compare equal as numbers and differ only in the sign bit, so a classifier using
    // == would confuse these two kinds.
    EXPECT_TRUE(ID_FILTER::ISPLAYERID(0.0));
    EXPECT_TRUE(ID_FILTER::ISMODELPROXYRENDERMODEL(-0.0));
}

TEST(ByteArray, KeepsTheArrayItIsGiven) {
    EXPECT_EQ(ByteArray().length(), 0);
    // A null pointer counts as an empty array.
    EXPECT_EQ(ByteArray(std::shared_ptr<std::vector<uint8_t>>()).length(), 0);
    auto bytes = std::make_shared<std::vector<uint8_t>>(3, 1);
    ByteArray array(bytes);
    EXPECT_EQ(array.length(), 3);
    bytes->push_back(2);
    EXPECT_EQ(array.length(), 4);  // the same array, not a copy
    EXPECT_EQ(ByteArray::StaticType().FullName(), "ByteArray");
}
