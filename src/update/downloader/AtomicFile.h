#pragma once
// Writes a file whole without ever leaving it half-written: the bytes go to a temporary file beside
// it, are flushed to disk, and the temporary file is renamed over the old one.

#include <filesystem>
#include <string_view>

namespace Downloader {

class AtomicFile {
public:
    // Throws System::UnauthorizedAccessException when access is denied and System::IO::IOException for
    // any other failure; the old file is then untouched and no temporary file is left.
    static void Write(const std::filesystem::path& path, std::string_view bytes);
};

}  // namespace Downloader
