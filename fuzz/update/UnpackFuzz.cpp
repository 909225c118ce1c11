// Any bytes as an archive unpacked into a fresh folder inside a temporary root: the unpacker accepts
// or refuses, and nothing is ever written outside the destination; a refused archive leaves the
// destination as it was (here: holding only the one file put there first).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "native/patcher/Unpack.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path root = [] {
        char pattern[] = "/tmp/fuzz_unpack_XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (made == nullptr) std::abort();
        return fs::path(made);
    }();
    std::error_code ec;
    fs::remove_all(root / "out", ec);
    fs::create_directories(root / "out", ec);
    std::ofstream(root / "out" / "kept.txt") << "kept";
    {
        std::ofstream archive(root / "archive.bin", std::ios::binary | std::ios::trunc);
        archive.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    const bool ok = Velmora::Patcher::UnpackArchive((root / "archive.bin").string(), (root / "out").string(), error);
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        const std::string name = entry.path().filename().string();
        if (name != "out" && name != "archive.bin") std::abort();  // written outside the destination
    }
    if (!ok) {
        if (error.empty()) std::abort();
        std::size_t count = 0;
        for (auto it = fs::recursive_directory_iterator(root / "out", ec); !ec && it != fs::end(it); it.increment(ec))
            ++count;
        if (count != 1) std::abort();  // a refused archive changed the destination
    }
    return 0;
}
