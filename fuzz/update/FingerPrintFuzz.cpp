// Any bytes as a download's fingerprint file: it reads as a fingerprint or as none, and a fingerprint
// written back reads the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "update/downloader/DownloadData.h"
#include "update/downloader/FileDownloader.h"

namespace fs = std::filesystem;
using Downloader::DownloadData;

// Each input replaces the fingerprint file of one fixed destination, and the two loads around a
// save are compared by time stamp and size, not by the file's bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made on the first call and reused by later inputs in the process.
    static const fs::path root = [] {
        // A writable array, because mkdtemp replaces the X's in place.
        char pattern[] = "/tmp/fuzz_fingerprint_XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (made == nullptr) std::abort();
        return fs::path(made);
    }();
    const std::string dest = (root / "file.bin").string();
    {
        // The enclosing block closes the stream, flushing the bytes before the load; trunc drops
        // what the previous input left.
        std::ofstream out(Downloader::FileDownloader::MakeFingerPrintFilePath(dest),
                          std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const DownloadData::FingerPrint read = DownloadData::LoadFingerPrint(dest);
    DownloadData::SaveFingerPrint(dest, read);
    const DownloadData::FingerPrint again = DownloadData::LoadFingerPrint(dest);
    if (again.timeStamp != read.timeStamp || again.fileSize != read.fileSize) std::abort();
    return 0;
}
