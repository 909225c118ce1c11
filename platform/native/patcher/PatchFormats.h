#pragma once
// The patcher's small text formats (README.md describes them): the version file of a resource
// folder, the patch list the resource server serves, and the patcher's own text table. Parsing
// never throws; a malformed document gives false and a reason that names the line.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Patcher {

// <resource folder>/res_version.txt
struct LocalVersion {
    int32_t current = 0;
    int32_t base = 0;
};
inline constexpr const char* kVersionFileName = "res_version.txt";
// The file's text for `version`.
std::string FormatLocalVersion(const LocalVersion& version);
std::optional<LocalVersion> ParseLocalVersion(std::string_view text);

struct PatchFile {
    std::string path;  // relative to the resource folder, '/'-separated
    int64_t size = 0;
    std::string md5;     // 32 upper-case hexadecimal digits
    std::string sha256;  // 64 lower-case hexadecimal digits
};

struct PatchStep {
    int32_t from = 0;
    int32_t to = 0;
    std::vector<PatchFile> files;
    std::vector<std::string> deletes;
};

struct PatchList {
    int32_t latest = 0;
    std::vector<PatchStep> steps;
};
inline constexpr const char* kPatchListName = "patchlist.txt";

// Checks the header, every line's form, the digests' forms, sizes (summed without overflow), that
// each step goes up, and that the end line's counts and byte total agree with what was read (a
// list cut short is refused). Paths are checked for form only (not empty, no control character);
// where they may land is the caller's check against its folder.
bool ParsePatchList(std::string_view text, PatchList& list, std::string& error);

// The steps from `current` to `list.latest`, in order, each starting where the previous ended;
// empty with an error text when no chain of steps leads there. Linear in the number of steps.
std::vector<const PatchStep*> ChainSteps(const PatchList& list, int32_t current, std::string& error);

// "key=translation" lines after an optional U+FEFF; a missing key shows as itself.
class TextTable {
public:
    void Load(std::string_view content);
    std::string Get(const std::string& key) const;

private:
    std::map<std::string, std::string> m_map;
};

// The decimal 32-bit number `text` holds (blanks around it allowed), or none.
std::optional<int32_t> ParseVersionNumber(std::string_view text);

}  // namespace Velmora::Patcher
