/*
 * Builds a pack front to back: a blank header reserves the first 32 bytes, Add appends payloads,
 * and Finish appends the index and then goes back to fill in the real header. m_at tracks where
 * the next payload byte lands, so whatever Add writes must also advance it. Until Finish succeeds
 * the header on disk holds index offset 0, which ParseHeader refuses.
 */
#include "native/pack/PackWriter.h"

#include <zlib.h>

#include "native/pack/PackIndex.h"
#include "native/pack/PathRules.h"

namespace VelmoraPack {

PackWriter::PackWriter(std::string path) : m_path(std::move(path)) {
    m_out.open(m_path, std::ios::binary | std::ios::trunc);
    if (!m_out) throw PackError("pack '" + m_path + "': cannot create");
    const auto placeholder = PackIndex::EncodeHeader(Header{});
    Write(placeholder.data(), placeholder.size());
}

void PackWriter::Write(const void* data, size_t size) {
    m_out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!m_out) throw PackError("pack '" + m_path + "': write failed");
}

void PackWriter::Add(std::string_view path, std::span<const uint8_t> bytes, Method method, int level) {
    if (m_finished) throw PackError("pack '" + m_path + "': already finished");
    std::string normalised;
    if (auto why = NormaliseRelative(path, normalised)) {
        throw PackError("pack '" + m_path + "': entry '" + std::string(path) + "' is refused: " + *why);
    }
    if (bytes.size() > kMaxEntrySize) throw PackError("pack '" + m_path + "': entry '" + normalised + "' is too large");
    if (!m_keys.insert(LowerKey(normalised)).second) {
        throw PackError("pack '" + m_path + "': entry '" + normalised + "' is added twice (letter case ignored)");
    }
    if (method == Method::Stored && m_at % kStoredAlignment != 0) {
        // Stored files are read in place: starting them on a page boundary keeps every page-sized
        // read of the file inside one page of the pack.
        const std::vector<uint8_t> padding(static_cast<size_t>(kStoredAlignment - m_at % kStoredAlignment), 0);
        // At position 5000 the remainder is 904, so 3192 zero bytes move the payload to 8192.
        Write(padding.data(), padding.size());
        m_at += padding.size();
    }
    Entry e;
    e.path = std::move(normalised);
    e.method = method;
    // Taken after the padding, so it points at the payload itself.
    e.offset = m_at;
    e.size = bytes.size();
    std::vector<uint8_t> packed;
    std::span<const uint8_t> payload = bytes;
    if (method == Method::Compressed) {
        // `bound` goes in as the buffer's capacity, large enough for the worst case, and comes
        // back as the real compressed length, to which the buffer is then cut.
        uLongf bound = compressBound(static_cast<uLong>(bytes.size()));
        packed.resize(bound);
        const int rc = compress2(packed.data(), &bound, bytes.data(), static_cast<uLong>(bytes.size()), level);
        if (rc != Z_OK) throw PackError("pack '" + m_path + "': entry '" + e.path + "': compression failed");
        packed.resize(bound);
        payload = packed;
    }
    e.storedSize = payload.size();
    // Covers the bytes as they lie in the pack, so a compressed payload can be checked without
    // inflating it.
    e.crc = static_cast<uint32_t>(crc32_z(0L, payload.data(), payload.size()));
    Write(payload.data(), payload.size());
    m_at += payload.size();
    m_entries.push_back(std::move(e));
}

void PackWriter::Finish() {
    if (m_finished) return;
    const std::vector<uint8_t> index = PackIndex::EncodeEntries(m_entries);
    Write(index.data(), index.size());
    Header h;
    h.entryCount = static_cast<uint32_t>(m_entries.size());
    // Writing the index did not advance m_at, so it still marks where the index begins.
    h.indexOffset = m_at;
    h.indexSize = index.size();
    h.indexCrc = static_cast<uint32_t>(crc32_z(0L, index.data(), index.size()));
    const auto header = PackIndex::EncodeHeader(h);
    m_out.seekp(0);
    Write(header.data(), header.size());
    // Closing flushes buffered bytes, so a late write error may show up only here; m_finished is
    // set after that test.
    m_out.close();
    if (!m_out) throw PackError("pack '" + m_path + "': write failed");
    m_finished = true;
}

}  // namespace VelmoraPack
