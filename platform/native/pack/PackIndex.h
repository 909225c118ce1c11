#pragma once
// The header and index of a pack: parsing (every field checked against the file it came from) and
// encoding (used by the writer, and by tests that build damaged packs on purpose).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "native/pack/PackFormat.h"

namespace VelmoraPack {

class PackIndex {
public:
    // Reads the header of a pack of `fileSize` bytes. Throws PackError naming `packName` when the
    // magic, version or algorithm is not ours, or the index does not lie inside the file.
    static Header ParseHeader(std::span<const uint8_t> bytes, uint64_t fileSize, std::string_view packName);

    // Reads the index that `header` points to, after checking its CRC-32. Every entry must lie between
    // the header and the index, name an acceptable relative path that no other entry names (letter case
    // ignored), and have sizes that fit a 32-bit length.
    static PackIndex Parse(const Header& header, std::span<const uint8_t> indexBytes, std::string_view packName);

    // Header and index of a whole pack held in memory.
    static PackIndex ParseImage(std::span<const uint8_t> image, std::string_view packName);

    static std::array<uint8_t, kHeaderSize> EncodeHeader(const Header& header);
    static std::vector<uint8_t> EncodeEntries(std::span<const Entry> entries);

    const std::vector<Entry>& Entries() const { return m_entries; }
    // The entry whose path equals `key` ignoring ASCII letter case; `key` must already be lower case.
    const Entry* FindLower(std::string_view key) const;

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
    };
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> m_byKey;
};

}  // namespace VelmoraPack
