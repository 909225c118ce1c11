// LuaUInt64 and LuaInt64: the 8-byte little-endian form, Make, FromString, FromDouble, the bitwise
// operations, and the refusal of strings shorter than 8 bytes.
#include <gtest/gtest.h>

#include <cmath>

#include "bridge/LuaInt64.h"
#include "bridge/LuaUInt64.h"
#include "system/Exception.h"

namespace {

using LuaInterface::LuaInt64;
using LuaInterface::LuaUInt64;

// Building from the iterator pair keeps zero bytes, which a C string literal would cut off.
std::string Bytes(std::initializer_list<uint8_t> b) { return std::string(b.begin(), b.end()); }

const std::string kOne = Bytes({1, 0, 0, 0, 0, 0, 0, 0});
// The same eight bytes mean -1 when read as signed and 18446744073709551615 when read as unsigned.
const std::string kAllOnes(8, '\xFF');

TEST(Int64Form, BytesAreLittleEndian) {
    EXPECT_EQ(LuaUInt64::UInt64ToBytes(1), kOne);
    EXPECT_EQ(LuaUInt64::BytesToUInt64(kOne), 1u);
    // The lowest byte, 0x08, comes first in the string.
    EXPECT_EQ(LuaUInt64::UInt64ToBytes(0x0102030405060708ull), Bytes({8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(LuaInt64::Int64ToBytes(-1), kAllOnes);
    EXPECT_EQ(LuaUInt64::UInt64ToBytes(UINT64_MAX), kAllOnes);
    EXPECT_EQ(LuaInt64::ToString(kAllOnes), "-1");
    EXPECT_EQ(LuaUInt64::ToString(kAllOnes), "18446744073709551615");
    EXPECT_EQ(LuaInt64::BytesToInt64(LuaInt64::Int64ToBytes(INT64_MIN)), INT64_MIN);
    // INT64_MIN has no positive counterpart in 64 bits, so formatting that negates the value first
    // would go wrong here.
    EXPECT_EQ(LuaInt64::ToString(LuaInt64::Int64ToBytes(INT64_MIN)), "-9223372036854775808");
    // The first argument of Make is the high half: 1 there is 2 to the power 32, or 4294967296.
    EXPECT_EQ(LuaUInt64::ToDouble(LuaUInt64::Make(1, 0)), 4294967296.0);
    EXPECT_EQ(LuaInt64::ToDouble(kAllOnes), -1.0);
}

TEST(Int64Form, OnlyTheFirstEightBytesAreReadAndShorterIsRefused) {
    EXPECT_EQ(LuaUInt64::BytesToUInt64(kOne + "\x09"), 1u);
    EXPECT_EQ(LuaInt64::ToString(kAllOnes + "junk"), "-1");
    const std::string seven(7, '\x01');
    // Runs one call that must throw; the trace puts the call's name into a failure message, as the
    // check itself is shared.
    const auto refuse = [](const char* name, auto&& call) {
        SCOPED_TRACE(name);
        EXPECT_THROW(call(), System::ArgumentException);
    };
    refuse("BytesToUInt64", [&] { LuaUInt64::BytesToUInt64(seven); });
    refuse("BytesToInt64", [&] { LuaInt64::BytesToInt64(seven); });
    refuse("ToString", [&] { LuaUInt64::ToString(seven); });
    refuse("ToDouble", [&] { LuaInt64::ToDouble(""); });
    // A good first operand does not excuse a short second one; both lengths are checked.
    refuse("And, second", [&] { LuaUInt64::And(kOne, seven); });
    refuse("Xor, first", [&] { LuaInt64::Xor(seven, kOne); });
    // A default string_view has a null data pointer as well as length 0, and is refused like other
    // short input.
    refuse("missing", [&] { LuaUInt64::BytesToUInt64(std::string_view()); });
}

TEST(Int64Form, Make) {
    EXPECT_EQ(LuaUInt64::BytesToUInt64(LuaUInt64::Make(1, 2)), (1ull << 32) + 2);
    EXPECT_EQ(LuaUInt64::Make(0xFFFFFFFF, 0xFFFFFFFF), kAllOnes);
    // The low half is not sign-extended.
    EXPECT_EQ(LuaInt64::BytesToInt64(LuaInt64::Make(0, -1)), 4294967295ll);
    EXPECT_EQ(LuaInt64::BytesToInt64(LuaInt64::Make(-1, -1)), -1);
    // The bytes are 0xFFFFFFFF00000000, which is -4294967296 when read as signed.
    EXPECT_EQ(LuaInt64::BytesToInt64(LuaInt64::Make(-1, 0)), -4294967296ll);
}

TEST(Int64Form, FromString) {
    struct Case {
        const char* text;
        uint64_t unsignedValue;
        int64_t signedValue;
    };
    // Outer whitespace and a leading plus are accepted. Text that is malformed, empty or out of
    // range gives 0 and no error, so a caller cannot tell it from a real "0". The range depends on
    // the type: 9223372036854775808 fits the unsigned form but gives 0 in the signed one.
    const Case cases[] = {
        {"0", 0, 0},
        {"42", 42, 42},
        {"  +42\t\n", 42, 42},
        {"-5", 0, -5},
        {"-0", 0, 0},
        {"12ab", 0, 0},
        {"", 0, 0},
        {"   ", 0, 0},
        {"-", 0, 0},
        {"1 2", 0, 0},
        {"0x10", 0, 0},
        {"18446744073709551615", UINT64_MAX, 0},
        {"18446744073709551616", 0, 0},
        {"9223372036854775807", 9223372036854775807ull, INT64_MAX},
        {"9223372036854775808", 9223372036854775808ull, 0},
        {"-9223372036854775808", 0, INT64_MIN},
        {"-9223372036854775809", 0, 0},
        {"99999999999999999999999", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(LuaUInt64::BytesToUInt64(LuaUInt64::FromString(c.text)), c.unsignedValue);
        EXPECT_EQ(LuaInt64::BytesToInt64(LuaInt64::FromString(c.text)), c.signedValue);
    }
}

TEST(Int64Form, FromDouble) {
    struct Case {
        double d;
        uint64_t unsignedValue;
        int64_t signedValue;
    };
    // Fractions are cut toward zero, so -5.7 becomes -5. Unlike FromString, values out of range
    // stop at the nearest limit: 2 to the power 63 gives INT64_MAX when signed, and negative input
    // gives 0 when unsigned. NaN gives 0. The limits must be tested before converting, because a
    // C++ cast of a double that does not fit is undefined.
    const Case cases[] = {
        {0.0, 0, 0},
        {5.7, 5, 5},
        {-5.7, 0, -5},
        {-0.5, 0, 0},
        {NAN, 0, 0},
        {4294967296.5, 4294967296ull, 4294967296ll},
        {9223372036854775808.0, 9223372036854775808ull, INT64_MAX},
        {-9223372036854775808.0, 0, INT64_MIN},
        {-1e30, 0, INT64_MIN},
        {18446744073709551616.0, UINT64_MAX, INT64_MAX},
        {INFINITY, UINT64_MAX, INT64_MAX},
        {-INFINITY, 0, INT64_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        EXPECT_EQ(LuaUInt64::BytesToUInt64(LuaUInt64::FromDouble(c.d)), c.unsignedValue);
        EXPECT_EQ(LuaInt64::BytesToInt64(LuaInt64::FromDouble(c.d)), c.signedValue);
    }
}

TEST(Int64Form, BitwiseOperations) {
    // The top bytes show the pattern: 0xF0 with 0xFF gives 0xF0 for And, 0xFF for Or and 0x0F for
    // Xor.
    const std::string a = LuaUInt64::UInt64ToBytes(0xF0F0F0F0FFFF0000ull);
    const std::string b = LuaUInt64::UInt64ToBytes(0xFF00FF000F0F0F0Full);
    EXPECT_EQ(LuaUInt64::BytesToUInt64(LuaUInt64::And(a, b)), 0xF000F0000F0F0000ull);
    EXPECT_EQ(LuaUInt64::BytesToUInt64(LuaUInt64::Or(a, b)), 0xFFF0FFF0FFFF0F0Full);
    EXPECT_EQ(LuaUInt64::BytesToUInt64(LuaUInt64::Xor(a, b)), 0x0FF00FF0F0F00F0Full);
    // Bitwise results do not depend on the sign, so both classes must return identical bytes.
    EXPECT_EQ(LuaInt64::And(a, b), LuaUInt64::And(a, b));
    EXPECT_EQ(LuaInt64::Or(kAllOnes, kOne), kAllOnes);
    EXPECT_EQ(LuaInt64::Xor(kAllOnes, kAllOnes), std::string(8, '\0'));
}

}  // namespace
