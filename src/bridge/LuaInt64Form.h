#pragma once
// The 8-byte form of a 64-bit integer in scripts (script numbers hold integers exactly only up to
// 2^53): the two's-complement bits in little-endian order, byte i = bits 8i .. 8i+7. Only the first
// 8 bytes of a longer string are read; a shorter or missing one is an argument error.
// Shared by LuaUInt64 and LuaInt64, whose values have the same bits.

#include <cstdint>
#include <string>
#include <string_view>

namespace LuaInterface::Int64Form {

std::string ToBytes(uint64_t bits);
// Throws System::ArgumentNullException for a missing string (null data) and
// System::ArgumentException for one shorter than 8 bytes.
uint64_t FromBytes(std::string_view bytes);
// Parses an optionally signed decimal integer with surrounding white space; false when the text is
// no such integer. `negative` tells the sign, `magnitude` the digits' value (false on overflow of
// 64 bits).
bool ParseDecimal(std::string_view text, bool& negative, uint64_t& magnitude);

}  // namespace LuaInterface::Int64Form
