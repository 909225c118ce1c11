/*
 * Converts between uint64_t and the byte-string form, with each operation decoding its operands,
 * working on plain integers and encoding the result again.
 */
#include "bridge/LuaUInt64.h"

#include <cmath>

#include "bridge/LuaInt64Form.h"

namespace LuaInterface {

using namespace Int64Form;

std::string LuaUInt64::UInt64ToBytes(uint64_t v) { return ToBytes(v); }

uint64_t LuaUInt64::BytesToUInt64(std::string_view b) { return FromBytes(b); }

// The widening cast comes first because shifting a 32-bit value by 32 is undefined; high 1 and low
// 2 give 4294967298.
std::string LuaUInt64::Make(uint32_t high, uint32_t low) { return ToBytes(static_cast<uint64_t>(high) << 32 | low); }

std::string LuaUInt64::FromString(std::string_view s) {
    bool negative = false;
    uint64_t magnitude = 0;
    if (!ParseDecimal(s, negative, magnitude) || (negative && magnitude != 0)) return ToBytes(0);
    return ToBytes(magnitude);
}

std::string LuaUInt64::And(std::string_view a, std::string_view b) { return ToBytes(FromBytes(a) & FromBytes(b)); }
std::string LuaUInt64::Or(std::string_view a, std::string_view b) { return ToBytes(FromBytes(a) | FromBytes(b)); }
std::string LuaUInt64::Xor(std::string_view a, std::string_view b) { return ToBytes(FromBytes(a) ^ FromBytes(b)); }

// Both range checks must precede the cast, which is undefined for values outside uint64_t.
std::string LuaUInt64::FromDouble(double d) {
    if (std::isnan(d) || d <= 0.0) return ToBytes(0);
    if (d >= 18446744073709551616.0) return ToBytes(UINT64_MAX);
    return ToBytes(static_cast<uint64_t>(d));
}

// Values above 2^53 may be rounded, as a double has 53 bits of precision.
double LuaUInt64::ToDouble(std::string_view b) { return static_cast<double>(FromBytes(b)); }

std::string LuaUInt64::ToString(std::string_view b) { return std::to_string(FromBytes(b)); }

}  // namespace LuaInterface
