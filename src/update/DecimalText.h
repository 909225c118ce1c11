#pragma once
// Decimal numbers as the version documents write them: optional blanks around an optional sign and
// decimal digits, nothing else; a value outside 32 bits does not parse either.

#include <cstdint>
#include <string_view>

namespace PatcherSpace {

bool TryParseDecimalInt32(std::string_view text, int32_t& value);

}  // namespace PatcherSpace
