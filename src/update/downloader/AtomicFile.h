#pragma once
// Writes a file whole without ever leaving it half-written: the bytes go to a temporary file beside
// it, are flushed to disk, and the temporary file is renamed over the old one. A file whose loss in a
// crash costs nothing but work done again (a download's fingerprint) may skip the flush: the rename
// still never shows a half-written file to a running process.

#include <filesystem>
#include <string>
#include <string_view>

namespace Downloader {

class AtomicFile {
public:
    // Throws System::UnauthorizedAccessException when access is denied and System::IO::IOException for
    // any other failure; the old file is then untouched and no temporary file is left.
    enum class Flush { ToDisk, No };
    static void Write(const std::filesystem::path& path, std::string_view bytes, Flush flush = Flush::ToDisk);
    // The same for `name` in the folder `folder` (a descriptor, or AT_FDCWD with a path as the name);
    // `shown` names the file in messages.
    static void WriteAt(int folder, const std::string& name, const std::string& shown, std::string_view bytes,
                        Flush flush = Flush::ToDisk);
};

}  // namespace Downloader
