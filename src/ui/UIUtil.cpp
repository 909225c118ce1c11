/*
 * Converts text without keeping any state between calls.
 */
#include "ui/UIUtil.h"

#include <charconv>

std::string UIUtil::ConverString(std::string_view src) {
    std::string out;
    out.reserve(src.size());
    for (size_t i = 0; i < src.size(); ++i) {
        // A backslash before any other character, or at the very end, is copied unchanged.
        if (src[i] == '\\' && i + 1 < src.size() && src[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += src[i];
        }
    }
    return out;
}

int32_t UIUtil::StringToInt(std::string_view str) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!str.empty() && space(str.front())) str.remove_prefix(1);
    while (!str.empty() && space(str.back())) str.remove_suffix(1);
    // from_chars accepts a minus but no plus, so the plus is dropped here; the digit test then
    // keeps "+-5" from parsing as -5.
    if (!str.empty() && str.front() == '+') {
        str.remove_prefix(1);
        if (str.empty() || str.front() < '0' || str.front() > '9') return 0;
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(str.data(), str.data() + str.size(), value);
    // The parse must reach the end of the text, so "12a" gives 0, not 12.
    return error == std::errc() && end == str.data() + str.size() ? value : 0;
}
