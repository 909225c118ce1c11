#pragma once
// One opened pack: its file descriptor and parsed index. Reads use pread(2), so any number of
// threads may read entries of the same pack at once.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "native/pack/PackIndex.h"

namespace VelmoraPack {

class PackFile {
public:
    // Opens and checks the pack at `path`. Throws PackError naming the pack.
    static std::unique_ptr<PackFile> Open(const std::string& path);
    ~PackFile();
    PackFile(const PackFile&) = delete;
    PackFile& operator=(const PackFile&) = delete;

    const std::string& Path() const { return m_path; }
    const PackIndex& Index() const { return m_index; }

    // Reads the file bytes of `entry` (exactly entry.size bytes) into `out`, checking the payload's
    // CRC-32 and, for a compressed entry, that it inflates to exactly its size. Throws PackError
    // naming the pack and the entry.
    void Read(const Entry& entry, uint8_t* out) const;

private:
    PackFile(std::string path, int fd, PackIndex index);
    void ReadPayload(const Entry& entry, uint8_t* out) const;

    std::string m_path;
    int m_fd;
    PackIndex m_index;
};

}  // namespace VelmoraPack
