#pragma once
// PatcherSpace::VersionInfo: a resource or program version number; a negative number means no valid
// version. The patcher bridge names it PatcherSpace::Patcher::VersionInfo (an alias of this type).

#include <cstdint>
#include <string>

namespace PatcherSpace {

struct VersionInfo {
    int32_t ver = -1;

    VersionInfo() = default;
    explicit VersionInfo(int32_t version) : ver(version) {}

    static VersionInfo MakeInvalid() { return VersionInfo(-1); }
    bool IsValid() const { return ver >= 0; }
    bool operator<(const VersionInfo& other) const { return ver < other.ver; }
    bool operator>(const VersionInfo& other) const { return ver > other.ver; }
    bool operator==(const VersionInfo& other) const = default;
    // "--" for an invalid version, else the decimal number.
    std::string ToString() const { return ver < 0 ? "--" : std::to_string(ver); }
    // The 32-bit decimal number `text` holds (nothing else around it), or the invalid version.
    static VersionInfo FromString(const std::string& text);
};

}  // namespace PatcherSpace
