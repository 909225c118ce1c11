#pragma once
// Lexical rules for paths that come from outside (requests of the game, entry names inside packs):
// relative, '/'-separated, no empty, "." or ".." component, no NUL byte, no drive letter. The key form
// used for lookups folds ASCII letters to lower case, since packs are mounted under "Arts" while callers
// ask for lower-case unified paths.

#include <optional>
#include <string>
#include <string_view>

namespace VelmoraPack {

// Turns backslashes into '/' and drops a leading "./" and repeated separators; returns the reason the
// path is refused, or nullopt when `normalised` holds an acceptable relative path.
std::optional<std::string> NormaliseRelative(std::string_view path, std::string& normalised);

// ASCII lower case of `text` (UTF-8 bytes above 0x7F are kept as they are).
std::string LowerKey(std::string_view text);

}  // namespace VelmoraPack
