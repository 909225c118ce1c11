#pragma once
// Joins a relative path from outside under its root: refuses "..", absolute paths, drive letters,
// NUL bytes and symbolic links that lead out of the root. The error names the path and why.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace VelmoraPack {

// The joined path, or nullopt with `error` set to e.g. "refused path '../x' under '/data': it climbs
// out of its root with '..'".
std::optional<std::filesystem::path> SafeJoin(const std::filesystem::path& root, std::string_view relative,
                                              std::string& error);

// True when the existing file `joined` (already joined lexically under `root`) still lies under `root`
// once symbolic links are resolved; otherwise false with `error` set.
bool StaysUnderRoot(const std::filesystem::path& root, const std::filesystem::path& joined, std::string_view relative,
                    std::string& error);

}  // namespace VelmoraPack
