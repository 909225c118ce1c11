#pragma once
// LuaUInt64: unsigned 64-bit values in their 8-byte script form (see LuaInt64Form.h).

#include <cstdint>
#include <string>
#include <string_view>

namespace LuaInterface {

class LuaUInt64 {
public:
    static std::string UInt64ToBytes(uint64_t v);
    static uint64_t BytesToUInt64(std::string_view b);
    // high * 2^32 + low.
    static std::string Make(uint32_t high, uint32_t low);
    // A decimal integer; a text that does not parse, a negative value or one out of range gives 0.
    static std::string FromString(std::string_view s);
    static std::string And(std::string_view a, std::string_view b);
    static std::string Or(std::string_view a, std::string_view b);
    static std::string Xor(std::string_view a, std::string_view b);
    // Truncated toward zero; negative or not-a-number gives 0, 2^64 and above 2^64 - 1.
    static std::string FromDouble(double d);
    static double ToDouble(std::string_view b);
    static std::string ToString(std::string_view b);
};

}  // namespace LuaInterface
