#include "system/IO/SafePath.h"

#include <iterator>
#include <system_error>
#include <vector>

#include "system/Exception.h"

namespace System::IO {
namespace {

namespace fs = std::filesystem;

enum class Verdict { Accepted, Refused, Unresolved };

// The path as it may appear in a message: printable ASCII and UTF-8 as they are, other bytes as \xNN.
std::string Quoted(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string quoted;
    quoted.reserve(text.size());
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7F) {
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xF];
        } else {
            quoted += ch;
        }
    }
    return quoted;
}

bool IsSeparator(char ch) { return ch == '/' || ch == '\\'; }

bool HasDriveLetter(std::string_view text) {
    return text.size() >= 2 && text[1] == ':' &&
           ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
}

// True when `path` is `root` or lies below it; both are canonical, so comparing components is enough.
bool IsUnder(const fs::path& path, const fs::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty() && std::next(r) == root.end()) break;  // a trailing separator of the root
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

// Walks the components that exist, one lstat each. A symbolic link is resolved and must land
// under the root; walking goes on from where it lands. A link that leads nowhere is refused too:
// writing through it would create its target, wherever that is. Past the first missing component
// nothing exists, so nothing further can be a link.
Verdict CheckLinks(const fs::path& root, const std::vector<std::string_view>& components, std::string& reason) {
    std::error_code error;
    const fs::path realRoot = fs::weakly_canonical(root, error);
    if (error) {
        reason = "its root cannot be resolved: " + error.message();
        return Verdict::Unresolved;
    }
    fs::path current = realRoot;
    for (const std::string_view component : components) {
        fs::path next = current / fs::path(component);
        const fs::file_status status = fs::symlink_status(next, error);
        if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory) {
            reason = "it cannot be resolved: " + error.message();
            return Verdict::Unresolved;
        }
        if (!fs::exists(status)) return Verdict::Accepted;
        if (fs::is_symlink(status)) {
            fs::path target = fs::canonical(next, error);
            if (error == std::errc::no_such_file_or_directory) {
                reason = "it goes through the symbolic link '" + std::string(component) + "', which leads nowhere";
                return Verdict::Refused;
            }
            if (error) {
                reason = "it cannot be resolved: " + error.message();
                return Verdict::Unresolved;
            }
            if (!IsUnder(target, realRoot)) {
                reason = "it leaves its root through a symbolic link (to '" + target.string() + "')";
                return Verdict::Refused;
            }
            next = std::move(target);
        }
        current = std::move(next);
    }
    return Verdict::Accepted;
}

// Checks `relative` and builds the joined path; on refusal `reason` says why.
Verdict Check(const fs::path& root, std::string_view relative, SafePath::Empty empty, fs::path& joined,
              std::string& reason) {
    std::vector<std::string_view> components;
    reason = SafePath::Split(relative, empty, components);
    if (!reason.empty()) return Verdict::Refused;
    fs::path result = root;
    for (const std::string_view component : components) result /= fs::path(component);
    const Verdict links = CheckLinks(root, components, reason);
    if (links == Verdict::Accepted) joined = std::move(result);
    return links;
}

}  // namespace

std::string SafePath::Split(std::string_view relative, Empty empty, std::vector<std::string_view>& components) {
    components.clear();
    if (relative.find('\0') != std::string_view::npos) return "it contains a NUL byte";
    if (!relative.empty() && IsSeparator(relative.front())) return "it is an absolute path";
    if (HasDriveLetter(relative)) return "it names a drive";
    for (std::size_t start = 0; start <= relative.size();) {
        std::size_t end = start;
        while (end < relative.size() && !IsSeparator(relative[end])) ++end;
        const std::string_view component = relative.substr(start, end - start);
        start = end + 1;
        if (component.empty() || component == ".") continue;
        if (component == "..") return "it climbs out of its root with '..'";
        components.push_back(component);
    }
    if (components.empty() && empty == Empty::Refuse) return "it names no file under the root";
    return {};
}

std::string SafePath::Refusal(const fs::path& root, std::string_view relative, const std::string& reason) {
    return "refused path '" + Quoted(relative) + "' under '" + root.string() + "': " + reason;
}

fs::path SafePath::Join(const fs::path& root, std::string_view relative, Empty empty) {
    fs::path joined;
    std::string reason;
    switch (Check(root, relative, empty, joined, reason)) {
        case Verdict::Accepted:
            return joined;
        case Verdict::Refused:
            throw UnauthorizedAccessException(Refusal(root, relative, reason));
        case Verdict::Unresolved:
            break;
    }
    throw IOException(Refusal(root, relative, reason));
}

std::string SafePath::TryJoin(const fs::path& root, std::string_view relative, fs::path& joined, Empty empty) {
    std::string reason;
    if (Check(root, relative, empty, joined, reason) == Verdict::Accepted) return {};
    return Refusal(root, relative, reason);
}

}  // namespace System::IO
