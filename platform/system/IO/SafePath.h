#pragma once
// System::IO::SafePath: joins a path that comes from outside (server replies, patch and download
// lists, archive entries, pack data, script arguments) under the root it must stay in.
//
// The relative path is split at '/' and '\' (outside paths are often written the Windows way);
// empty and "." components are dropped. Refused, with an error that names the path, the root and
// the reason:
//   - an empty path (no component left), unless the caller allows the root itself;
//   - a NUL byte;
//   - an absolute path ("/etc/passwd", "\\server\share") or a drive letter ("C:\x", "c:x");
//   - any ".." component, even one that would come back inside ("a/../b");
//   - a path whose existing part leads, through symbolic links, out of the root.
// Symbolic links that stay inside the root are fine. The result is the root joined with the
// cleaned components; it is not resolved, so logs show the path as the caller knows it.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace System::IO {

class SafePath {
public:
    enum class Empty {
        Refuse,  // the path must name something under the root
        Allow,   // an empty path means the root itself
    };

    // Throws System::UnauthorizedAccessException when the path is refused, and
    // System::IO::IOException when the file system cannot resolve it.
    static std::filesystem::path Join(const std::filesystem::path& root, std::string_view relative,
                                      Empty empty = Empty::Refuse);

    // The same checks without throwing: returns an empty text and sets `joined` when the path is
    // accepted, or returns the error text and leaves `joined` alone.
    static std::string TryJoin(const std::filesystem::path& root, std::string_view relative,
                               std::filesystem::path& joined, Empty empty = Empty::Refuse);

    // The checks that need no file system: the components of `relative` (empty and "." ones dropped),
    // or the reason it is refused (NUL byte, absolute path, drive letter, "..", nothing left).
    static std::string Split(std::string_view relative, Empty empty, std::vector<std::string_view>& components);
    // The text of a refusal: "refused path '<relative>' under '<root>': <reason>".
    static std::string Refusal(const std::filesystem::path& root, std::string_view relative, const std::string& reason);
};

}  // namespace System::IO
