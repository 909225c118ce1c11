/*
 * Trims blanks, takes off a plus sign by hand because std::from_chars rejects one, and writes
 * value only on full success.
 */
#include "update/DecimalText.h"

#include <charconv>

namespace PatcherSpace {

bool TryParseDecimalInt32(std::string_view text, int32_t& value) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would lose its plus and parse as -5; "+5" goes on as "5".
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    int32_t parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

}  // namespace PatcherSpace
