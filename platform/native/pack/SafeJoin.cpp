/*
 * Joins a relative path to a root in two stages: the text rules of NormaliseRelative first, then a
 * comparison of both paths with symbolic links resolved. Either stage can refuse, and both word
 * the error through Refused.
 */
#include "native/pack/SafeJoin.h"

#include "native/pack/PathRules.h"

namespace VelmoraPack {
namespace {

std::string Refused(std::string_view relative, const std::filesystem::path& root, std::string_view why) {
    return "refused path '" + std::string(relative) + "' under '" + root.string() + "': " + std::string(why);
}

}  // namespace

bool StaysUnderRoot(const std::filesystem::path& root, const std::filesystem::path& joined, std::string_view relative,
                    std::string& error) {
    std::error_code ec;
    const std::filesystem::path realRoot = std::filesystem::weakly_canonical(root, ec);
    if (ec) {
        error = Refused(relative, root, "its root cannot be resolved: " + ec.message());
        return false;
    }
    // weakly_canonical resolves the part of the path that exists and tidies the rest as text, so a
    // missing file is not an error in itself.
    const std::filesystem::path realPath = std::filesystem::weakly_canonical(joined, ec);
    if (ec) {
        error = Refused(relative, root, "it cannot be resolved: " + ec.message());
        return false;
    }
    // Component-wise prefix test, so "/data2" is not taken to lie under "/data".
    auto r = realRoot.begin();
    auto p = realPath.begin();
    for (; r != realRoot.end(); ++r, ++p) {
        if (r->empty()) continue;  // a trailing separator of the root
        // A resolved path that ends before the root does lies outside it too.
        if (p == realPath.end() || *r != *p) {
            error = Refused(relative, root, "a symbolic link leads out of its root");
            return false;
        }
    }
    return true;
}

std::optional<std::filesystem::path> SafeJoin(const std::filesystem::path& root, std::string_view relative,
                                              std::string& error) {
    std::string normalised;
    if (auto why = NormaliseRelative(relative, normalised)) {
        error = Refused(relative, root, *why);
        return std::nullopt;
    }
    // Joining an absolute path would replace the root altogether, so the text rules must have
    // passed before this.
    std::filesystem::path joined = root / normalised;
    if (!StaysUnderRoot(root, joined, relative, error)) return std::nullopt;
    // Returns the path as joined, not its resolved form.
    return joined;
}

}  // namespace VelmoraPack
