#pragma once
// LuaInt64: signed 64-bit values in their 8-byte script form (see LuaInt64Form.h).

#include <cstdint>
#include <string>
#include <string_view>

namespace LuaInterface {

class LuaInt64 {
public:
    static std::string Int64ToBytes(int64_t v);
    static int64_t BytesToInt64(std::string_view b);
    // The bits of `high` become bits 32..63, those of `low` bits 0..31 (`low` is not sign-extended).
    static std::string Make(int32_t high, int32_t low);
    // A signed decimal integer; only a text that does not parse or a value out of range gives 0.
    static std::string FromString(std::string_view s);
    static std::string And(std::string_view a, std::string_view b);
    static std::string Or(std::string_view a, std::string_view b);
    static std::string Xor(std::string_view a, std::string_view b);
    // Truncated toward zero; not-a-number gives 0, values beyond the range the nearest limit.
    static std::string FromDouble(double d);
    static double ToDouble(std::string_view b);
    // Decimal digits, with a leading "-" when negative.
    static std::string ToString(std::string_view b);
};

}  // namespace LuaInterface
