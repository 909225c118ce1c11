/*
 * Checks the wire form of the element vectors by writing them to a stream as hex and reading hex
 * back into them. A vector is a compact count followed by its elements in order, with multi-byte
 * numbers big-endian. Reading adds to what the vector already holds, and cloning copies the
 * elements, which for buffers means the references.
 */
#include <gtest/gtest.h>

#include "NetTestUtil.h"
#include "net/ByteVector.h"
#include "net/IntVector.h"
#include "net/LongVector.h"
#include "net/OctetsVector.h"
#include "net/ShortVector.h"

using nettest::Hex;
using nettest::ToHex;
using System::MakeRef;
using VASK::Common::ByteVector;
using VASK::Common::IntVector;
using VASK::Common::LongVector;
using VASK::Common::MarshalException;
using VASK::Common::Octets;
using VASK::Common::OctetsStream;
using VASK::Common::OctetsVector;
using VASK::Common::ShortVector;

namespace {

template <typename V>
std::string Written(const V& v) {
    OctetsStream os;
    os.marshal(v);
    return ToHex(os);
}

// Leftover bytes fail the check, so a reader that consumes too little is noticed even when its
// values are right.
template <typename V>
V ReadBack(const std::string& hex) {
    OctetsStream os{Octets(Hex(hex))};
    V v;
    os.unmarshal(v);
    EXPECT_TRUE(os.eos()) << hex;
    return v;
}

}  // namespace

TEST(ElementVectors, CountThenElementsInOrder) {
    EXPECT_EQ(Written(ByteVector{1, 0xFF}), "02 01 FF");
    EXPECT_EQ(Written(ShortVector{-1, 2}), "02 FF FF 00 02");
    EXPECT_EQ(Written(IntVector{1}), "01 00 00 00 01");
    EXPECT_EQ(Written(LongVector{-2}), "01 FF FF FF FF FF FF FF FE");
    EXPECT_EQ(Written(IntVector{}), "00");
    // The empty buffer is still written as an element, as a lone length of 00.
    OctetsVector octets{MakeRef<Octets>(Hex("AA")), MakeRef<Octets>()};
    EXPECT_EQ(Written(octets), "02 01 AA 00");

    EXPECT_EQ(ReadBack<ShortVector>("02 FF FF 00 02"), (ShortVector{-1, 2}));
    EXPECT_EQ(ReadBack<LongVector>("01 FF FF FF FF FF FF FF FE"), (LongVector{-2}));
    OctetsVector back = ReadBack<OctetsVector>("02 01 AA 00");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(ToHex(*back[0]), "AA");
    EXPECT_EQ(back[1]->size(), 0);
}

TEST(ElementVectors, ReadingAppendsAndFailsAtTheFirstMissingElement) {
    OctetsStream os{Octets(Hex("01 07"))};
    ByteVector v{5};
    os.unmarshal(v);
    EXPECT_EQ(v, (ByteVector{5, 7}));
    // E0 announces a four-byte count, here 0xFFFFFFFF, with two bytes left behind it. Reading must
    // end in an exception at the first integer.
    OctetsStream huge{Octets(Hex("E0 FF FF FF FF 01 02"))};
    IntVector ints;
    EXPECT_THROW(huge.unmarshal(ints), MarshalException);
}

TEST(ElementVectors, OctetsVectorCloneSharesTheBuffers) {
    OctetsVector v{MakeRef<Octets>(Hex("01"))};
    OctetsVector copy = v.Clone();
    // Both vectors point at the same buffer object, while the cloned integers below can be changed
    // without touching the source.
    EXPECT_EQ(copy[0].Get(), v[0].Get());
    IntVector ints{1, 2};
    IntVector intsCopy = ints.Clone();
    intsCopy[0] = 9;
    EXPECT_EQ(ints[0], 1);
}
