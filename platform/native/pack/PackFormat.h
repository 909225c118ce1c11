#pragma once
// The on-disk layout of a pack file (see platform/native/README.md for the full description).
//
//   [header: 32 bytes][entry payloads, back to back][index]
//
// All integers are little-endian. The header says where the index lies and carries its CRC-32; each
// index record names one entry, where its payload lies, how it is stored and the CRC-32 of the payload
// bytes as they lie in the pack. A stored payload is the file's bytes themselves, so a reader can hand
// out (pack path, offset, length) and let the caller read the file in place.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace VelmoraPack {

inline constexpr char kMagic[4] = {'V', 'M', 'P', 'K'};
inline constexpr uint16_t kFormatVersion = 1;
// The pack algorithm this reader and writer implement: this layout, zlib for compressed payloads and
// CRC-32 (zlib's) for payload and index checksums.
inline constexpr uint16_t kAlgorithmId = 161;
inline constexpr uint64_t kHeaderSize = 32;
// Fixed part of an index record: path length (2), method (1), offset (8), stored size (8), size (8), crc (4).
inline constexpr uint64_t kRecordFixedSize = 31;
// The writer starts every stored payload at a multiple of this (the bytes between are zero); readers
// accept any offset.
inline constexpr uint64_t kStoredAlignment = 4096;
// Entry sizes are handed out with 32-bit signed lengths.
inline constexpr uint64_t kMaxEntrySize = 0x7FFFFFFF;

enum class Method : uint8_t {
    Stored = 0,      // the payload is the file's bytes
    Compressed = 1,  // the payload is one zlib stream that inflates to exactly `size` bytes
};

struct Header {
    uint16_t version = kFormatVersion;
    uint16_t algorithmId = kAlgorithmId;
    uint32_t entryCount = 0;
    uint32_t indexCrc = 0;
    uint64_t indexOffset = 0;
    uint64_t indexSize = 0;
};

struct Entry {
    std::string path;  // as written by the packer: relative, '/'-separated
    Method method = Method::Stored;
    uint64_t offset = 0;      // first payload byte in the pack file
    uint64_t storedSize = 0;  // payload bytes in the pack
    uint64_t size = 0;        // file bytes once read (inflated)
    uint32_t crc = 0;         // CRC-32 of the payload bytes
};

// Every failure of the pack library: the message names the pack and, where there is one, the entry.
class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace VelmoraPack
