// Any bytes as a pack file on disk: once its index is accepted, every entry reads back whole, its
// CRC-32 checked and a compressed one inflated to exactly its size, or the read throws PackError.
// Nothing reads or writes past the entry's bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "native/pack/PackFile.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path pack = [] {
        char pattern[] = "/tmp/fuzz_pack_entry_XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (made == nullptr) std::abort();
        return fs::path(made) / "fuzz.png";
    }();
    {
        std::ofstream out(pack, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::unique_ptr<VelmoraPack::PackFile> file;
    try {
        file = VelmoraPack::PackFile::Open(pack.string());
    } catch (const VelmoraPack::PackError&) {
        return 0;
    }
    for (const VelmoraPack::Entry& entry : file->Index().Entries()) {
        if (entry.size > (uint64_t{64} << 20)) continue;  // a claim this large is the index reader's case
        std::vector<uint8_t> bytes(static_cast<size_t>(entry.size));
        try {
            file->Read(entry, bytes.data());
        } catch (const VelmoraPack::PackError&) {}
    }
    return 0;
}
