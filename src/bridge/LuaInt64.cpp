/*
 * Converts 8-byte strings to and from integers, decimal text and doubles, working on unsigned bits
 * through the Int64Form helpers. Reading a byte string passes on the argument errors of FromBytes,
 * while unusable text or numbers give a fallback value instead.
 */
#include "bridge/LuaInt64.h"

#include <cmath>

#include "bridge/LuaInt64Form.h"

namespace LuaInterface {

using namespace Int64Form;

std::string LuaInt64::Int64ToBytes(int64_t v) { return ToBytes(static_cast<uint64_t>(v)); }

int64_t LuaInt64::BytesToInt64(std::string_view b) { return static_cast<int64_t>(FromBytes(b)); }

std::string LuaInt64::Make(int32_t high, int32_t low) {
    // The uint32_t casts prevent sign extension: Make(1, -1) gives 0x1FFFFFFFF, whereas a
    // sign-extended low half would set the upper 32 bits too.
    return ToBytes(static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32 | static_cast<uint32_t>(low));
}

std::string LuaInt64::FromString(std::string_view s) {
    bool negative = false;
    uint64_t magnitude = 0;
    if (!ParseDecimal(s, negative, magnitude)) return ToBytes(0);
    constexpr uint64_t kMaxPositive = static_cast<uint64_t>(INT64_MAX);
    if (negative) {
        // The negative side reaches one further, so a magnitude of 2^63 passes and becomes
        // INT64_MIN.
        if (magnitude > kMaxPositive + 1) return ToBytes(0);
        return ToBytes(0 - magnitude);  // two's complement of the magnitude
    }
    return ToBytes(magnitude > kMaxPositive ? 0 : magnitude);
}

std::string LuaInt64::And(std::string_view a, std::string_view b) { return ToBytes(FromBytes(a) & FromBytes(b)); }
std::string LuaInt64::Or(std::string_view a, std::string_view b) { return ToBytes(FromBytes(a) | FromBytes(b)); }
std::string LuaInt64::Xor(std::string_view a, std::string_view b) { return ToBytes(FromBytes(a) ^ FromBytes(b)); }

std::string LuaInt64::FromDouble(double d) {
    if (std::isnan(d)) return ToBytes(0);
    // The limit is 2^63 because INT64_MAX has no exact double; casting a value outside the range
    // would be undefined.
    if (d >= 9223372036854775808.0) return Int64ToBytes(INT64_MAX);
    if (d < -9223372036854775808.0) return Int64ToBytes(INT64_MIN);
    return Int64ToBytes(static_cast<int64_t>(d));
}

double LuaInt64::ToDouble(std::string_view b) { return static_cast<double>(BytesToInt64(b)); }

std::string LuaInt64::ToString(std::string_view b) { return std::to_string(BytesToInt64(b)); }

}  // namespace LuaInterface
