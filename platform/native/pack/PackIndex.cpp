/*
 * Turns the header and index bytes of a pack into a PackIndex and back again. ParseHeader has to
 * run first, because its result says where the index lies and which checksum it must have; Parse
 * verifies that checksum before it reads a record, and ParseImage chains the two for a pack held
 * in memory. Records are taken in order through one cursor, and each passes its checks before it
 * joins the entry list. The two encoders write the same field order and widths that the parsers
 * read, so a change on one side needs its match on the other.
 */
#include "native/pack/PackIndex.h"

#include <zlib.h>

#include <cstring>

#include "native/pack/PathRules.h"

namespace VelmoraPack {
namespace {

uint64_t LoadLE(const uint8_t* p, int bytes) {
    uint64_t v = 0;
    // Starts at the last byte, so the first ends up lowest: the bytes 34 12 (hex) give 0x12, then
    // 0x1234. At most 8 bytes fit the result.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

void StoreLE(uint8_t* p, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void AppendLE(std::vector<uint8_t>& out, uint64_t v, int bytes) {
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(bytes));
    StoreLE(out.data() + at, v, bytes);
}

std::string QuoteName(std::string_view s) { return "'" + std::string(s) + "'"; }

[[noreturn]] void Fail(std::string_view packName, const std::string& what) {
    throw PackError("pack " + QuoteName(packName) + ": " + what);
}

// An empty `path` makes the message fall back to the record's number, which counts from 0.
[[noreturn]] void FailEntry(std::string_view packName, size_t index, std::string_view path, const std::string& what) {
    std::string who = path.empty() ? "entry #" + std::to_string(index) : "entry " + QuoteName(path);
    Fail(packName, who + " " + what);
}

// Reads the index records in order, failing with the pack's name on the first byte that is missing.
class RecordCursor {
public:
    RecordCursor(std::span<const uint8_t> bytes, std::string_view packName) : m_bytes(bytes), m_packName(packName) {}

    const uint8_t* Take(uint64_t count, size_t index) {
        // Compares with the bytes left instead of adding to m_at, so a large count cannot wrap
        // around and pass. m_at never exceeds the size, which keeps the subtraction valid.
        if (count > m_bytes.size() - m_at) FailEntry(m_packName, index, {}, "is cut off by the end of the index");
        const uint8_t* p = m_bytes.data() + m_at;
        m_at += static_cast<size_t>(count);
        return p;
    }
    uint64_t Number(int bytes, size_t index) { return LoadLE(Take(static_cast<uint64_t>(bytes), index), bytes); }
    size_t Left() const { return m_bytes.size() - m_at; }

private:
    std::span<const uint8_t> m_bytes;
    std::string_view m_packName;
    size_t m_at = 0;
};

}  // namespace

Header PackIndex::ParseHeader(std::span<const uint8_t> bytes, uint64_t fileSize, std::string_view packName) {
    // Both lengths are tested because `bytes` may be just the start of the file; the fixed offsets
    // read below rely on 32 bytes being there.
    if (bytes.size() < kHeaderSize || fileSize < kHeaderSize) {
        Fail(packName, "is truncated: " + std::to_string(fileSize) + " bytes cannot hold the " +
                           std::to_string(kHeaderSize) + "-byte header");
    }
    if (std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) Fail(packName, "is not a pack file (bad magic)");
    Header h;
    h.version = static_cast<uint16_t>(LoadLE(bytes.data() + 4, 2));
    h.algorithmId = static_cast<uint16_t>(LoadLE(bytes.data() + 6, 2));
    h.entryCount = static_cast<uint32_t>(LoadLE(bytes.data() + 8, 4));
    h.indexCrc = static_cast<uint32_t>(LoadLE(bytes.data() + 12, 4));
    h.indexOffset = LoadLE(bytes.data() + 16, 8);
    h.indexSize = LoadLE(bytes.data() + 24, 8);
    if (h.version != kFormatVersion) Fail(packName, "has format version " + std::to_string(h.version) + ", not 1");
    if (h.algorithmId != kAlgorithmId) {
        Fail(packName,
             "uses pack algorithm " + std::to_string(h.algorithmId) + ", not " + std::to_string(kAlgorithmId));
    }
    // The index must run exactly to the end of the file: in a 1000-byte file, an index at 900 must
    // be 100 bytes long. The offset is compared with fileSize before the subtraction, which would
    // otherwise wrap.
    if (h.indexOffset < kHeaderSize || h.indexOffset > fileSize || h.indexSize != fileSize - h.indexOffset) {
        Fail(packName, "is truncated or corrupt: its index (offset " + std::to_string(h.indexOffset) + ", " +
                           std::to_string(h.indexSize) + " bytes) does not end the " + std::to_string(fileSize) +
                           "-byte file");
    }
    return h;
}

PackIndex PackIndex::Parse(const Header& header, std::span<const uint8_t> indexBytes, std::string_view packName) {
    if (indexBytes.size() != header.indexSize) Fail(packName, "index is truncated");
    if (crc32_z(0L, indexBytes.data(), indexBytes.size()) != header.indexCrc) {
        Fail(packName, "index checksum does not match");
    }
    // A record takes at least 31 bytes, so a 100-byte index can hold at most 3 entries. Testing
    // this before the reserve calls keeps a wrong count from asking for a huge allocation.
    if (header.entryCount > indexBytes.size() / kRecordFixedSize) {
        Fail(packName, "index is too short for its " + std::to_string(header.entryCount) + " entries");
    }
    PackIndex index;
    index.m_entries.reserve(header.entryCount);
    index.m_byKey.reserve(header.entryCount);
    RecordCursor cursor(indexBytes, packName);
    std::string normalised;
    for (size_t i = 0; i < header.entryCount; ++i) {
        Entry e;
        const uint64_t pathLength = cursor.Number(2, i);
        const uint8_t* pathBytes = cursor.Take(pathLength, i);
        e.path.assign(reinterpret_cast<const char*>(pathBytes), static_cast<size_t>(pathLength));
        const uint64_t method = cursor.Number(1, i);
        e.offset = cursor.Number(8, i);
        e.storedSize = cursor.Number(8, i);
        e.size = cursor.Number(8, i);
        e.crc = static_cast<uint32_t>(cursor.Number(4, i));

        // The refused path is kept out of the message, which names the record by number instead.
        if (auto why = NormaliseRelative(e.path, normalised)) FailEntry(packName, i, {}, "has a refused path: " + *why);
        // A path such as "a//b" is rejected, not repaired to "a/b", so each accepted entry has a
        // single spelling.
        if (normalised != e.path) FailEntry(packName, i, e.path, "has a path that is not in normal form");
        // Tested as a plain number before the cast, so e.method can only hold a declared Method.
        if (method > static_cast<uint64_t>(Method::Compressed)) {
            FailEntry(packName, i, e.path, "has unknown storage method " + std::to_string(method));
        }
        e.method = static_cast<Method>(method);
        // With the index at 900, a payload at 800 may have up to 100 bytes. An empty payload may
        // sit at 900 itself. The offset tests come first so that the subtraction cannot wrap.
        if (e.offset < kHeaderSize || e.offset > header.indexOffset || e.storedSize > header.indexOffset - e.offset) {
            FailEntry(packName, i, e.path,
                      "points outside the pack's data (offset " + std::to_string(e.offset) + ", " +
                          std::to_string(e.storedSize) + " bytes)");
        }
        if (e.size > kMaxEntrySize || e.storedSize > kMaxEntrySize) {
            FailEntry(packName, i, e.path, "has a size that overflows a 32-bit length");
        }
        if (e.method == Method::Stored && e.storedSize != e.size) {
            FailEntry(packName, i, e.path, "is stored but its sizes differ");
        }
        // `i` is also the position the entry is about to get in m_entries, since every earlier
        // record was either appended or ended the parse. The key must be built before the move
        // below empties e.path.
        if (!index.m_byKey.emplace(LowerKey(e.path), i).second) {
            FailEntry(packName, i, e.path, "is listed twice (letter case ignored)");
        }
        index.m_entries.push_back(std::move(e));
    }
    // Leftover bytes mean that the entry count and the index length disagree, so the whole index
    // is refused.
    if (cursor.Left() != 0)
        Fail(packName, "index has " + std::to_string(cursor.Left()) + " bytes after its last entry");
    return index;
}

PackIndex PackIndex::ParseImage(std::span<const uint8_t> image, std::string_view packName) {
    const Header header = ParseHeader(image, image.size(), packName);
    // ParseHeader has shown that indexOffset lies inside the image and that the index ends it, so
    // the subspan is in range and has exactly indexSize bytes.
    return Parse(header, image.subspan(static_cast<size_t>(header.indexOffset)), packName);
}

std::array<uint8_t, kHeaderSize> PackIndex::EncodeHeader(const Header& header) {
    std::array<uint8_t, kHeaderSize> out{};
    std::memcpy(out.data(), kMagic, sizeof(kMagic));
    StoreLE(out.data() + 4, header.version, 2);
    StoreLE(out.data() + 6, header.algorithmId, 2);
    StoreLE(out.data() + 8, header.entryCount, 4);
    StoreLE(out.data() + 12, header.indexCrc, 4);
    StoreLE(out.data() + 16, header.indexOffset, 8);
    StoreLE(out.data() + 24, header.indexSize, 8);
    return out;
}

std::vector<uint8_t> PackIndex::EncodeEntries(std::span<const Entry> entries) {
    std::vector<uint8_t> out;
    for (const Entry& e : entries) {
        // The length field has two bytes; a path of 65536 bytes would be written with length 0 and
        // shift every field after it.
        if (e.path.size() > 0xFFFF)
            throw PackError("entry path longer than 65535 bytes: " + e.path.substr(0, 64) + "...");
        AppendLE(out, e.path.size(), 2);
        out.insert(out.end(), e.path.begin(), e.path.end());
        AppendLE(out, static_cast<uint8_t>(e.method), 1);
        AppendLE(out, e.offset, 8);
        AppendLE(out, e.storedSize, 8);
        AppendLE(out, e.size, 8);
        AppendLE(out, e.crc, 4);
    }
    return out;
}

const Entry* PackIndex::FindLower(std::string_view key) const {
    // The transparent hash allows a lookup by string_view without building a string. A key with
    // upper-case letters finds nothing. The returned pointer refers into m_entries and must not
    // outlive this index.
    auto it = m_byKey.find(key);
    return it == m_byKey.end() ? nullptr : &m_entries[it->second];
}

}  // namespace VelmoraPack
