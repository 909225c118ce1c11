/*
 * Judges paths purely as text, without touching the file system, and makes the lower-case keys by
 * which entries are matched.
 */
#include "native/pack/PathRules.h"

namespace VelmoraPack {

std::optional<std::string> NormaliseRelative(std::string_view path, std::string& normalised) {
    normalised.clear();
    normalised.reserve(path.size());
    if (path.empty()) return "it is empty";
    if (path.find('\0') != std::string_view::npos) return "it contains a NUL byte";
    if (path.front() == '/' || path.front() == '\\') return "it is an absolute path";
    // Setting bit 0x20 folds upper-case letters to lower case, so "C:x" and "c:x" are both
    // refused.
    if (path.size() >= 2 && path[1] == ':' && ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z')) {
        return "it names a drive";
    }
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = start;
        while (end < path.size() && path[end] != '/' && path[end] != '\\') ++end;
        const std::string_view part = path.substr(start, end - start);
        // Refused even where it would stay inside, as in "a/../b".
        if (part == "..") return "it climbs out of its root with '..'";
        // Empty and "." parts vanish, so "a\.\b//c" becomes "a/b/c".
        if (!part.empty() && part != ".") {
            if (!normalised.empty()) normalised.push_back('/');
            normalised.append(part);
        }
        start = end + 1;
    }
    if (normalised.empty()) return "it names no file";
    return std::nullopt;
}

std::string LowerKey(std::string_view text) {
    std::string key(text);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    }
    return key;
}

}  // namespace VelmoraPack
