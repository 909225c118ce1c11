#pragma once
// PatcherSpace::VersionInfo: a resource or program version. A negative number is no valid version.

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace PatcherSpace {

struct VersionInfo {
    int32_t ver = -1;

    constexpr VersionInfo() = default;
    constexpr explicit VersionInfo(int32_t version) : ver(version) {}

    static constexpr VersionInfo MakeInvalid() { return VersionInfo(-1); }
    constexpr bool IsValid() const { return ver >= 0; }
    constexpr bool operator<(const VersionInfo& other) const { return ver < other.ver; }
    constexpr bool operator>(const VersionInfo& other) const { return ver > other.ver; }
    constexpr bool operator==(const VersionInfo& other) const = default;

    // "--" for a negative number, else the decimal number.
    std::string ToString() const { return ver < 0 ? "--" : std::to_string(ver); }
    // The 32-bit decimal number the text holds (an optional sign, blanks around it), or -1.
    static VersionInfo FromString(std::string_view text) {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        int32_t value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return MakeInvalid();
        return VersionInfo(value);
    }
};

}  // namespace PatcherSpace
