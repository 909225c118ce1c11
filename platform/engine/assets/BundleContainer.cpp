/*
 * Turns container bytes into entries and back, with numbers in little-endian order. Reading goes
 * through Cursor, whose Take checks the bounds, so a false length ends in a FormatException and
 * not in a read past the buffer. Parse validates the header through TotalSize, then walks it again
 * for the flags and count. Serialize writes the same fields in the same order, so a change to one
 * must be matched in the other.
 */
#include "engine/assets/BundleContainer.h"

#include <algorithm>

#include "system/Exception.h"

namespace VornicEngine {

namespace {

class Cursor {
public:
    explicit Cursor(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
    std::span<const uint8_t> Take(uint64_t n, const char* what) {
        // Compared by subtraction, since m_at + n could wrap for a huge n; m_at never passes the
        // size, so the difference cannot go below zero.
        if (n > m_bytes.size() - m_at)
            throw System::FormatException(std::string("bundle container: ") + what + " runs past the end");
        auto part = m_bytes.subspan(m_at, static_cast<size_t>(n));
        m_at += static_cast<size_t>(n);
        return part;
    }
    uint32_t U32(const char* what) {
        auto b = Take(4, what);
        return uint32_t{b[0]} | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 24);
    }
    uint64_t U64(const char* what) {
        // The low half is read in its own statement because the operands of | have no fixed order
        // of evaluation, and the two calls must take their bytes in turn.
        const uint64_t low = U32(what);
        return low | (uint64_t{U32(what)} << 32);
    }
    bool AtEnd() const { return m_at == m_bytes.size(); }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_at = 0;
};

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutBytes(std::vector<uint8_t>& out, std::span<const uint8_t> bytes) {
    PutU32(out, static_cast<uint32_t>(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

}  // namespace

uint64_t BundleContainer::TotalSize(std::span<const uint8_t> header) {
    Cursor in(header);
    auto magic = in.Take(4, "magic");
    if (!std::equal(magic.begin(), magic.end(), kMagic)) throw System::FormatException("bundle container: bad magic");
    if (in.U32("version") != kVersion) throw System::FormatException("bundle container: unknown version");
    in.U32("flags");
    in.U32("count");
    const uint64_t total = in.U64("size");
    if (total < kHeaderSize) throw System::FormatException("bundle container: size below the header's");
    return total;
}

BundleContainer BundleContainer::Parse(std::span<const uint8_t> bytes) {
    // A short input is passed on as it is: with 10 bytes, magic and version are read and Take
    // throws at the flags.
    const uint64_t total = TotalSize(bytes.first(std::min<size_t>(bytes.size(), kHeaderSize)));
    if (total > bytes.size()) {
        throw System::FormatException("bundle container: claims " + std::to_string(total) + " bytes, but " +
                                      std::to_string(bytes.size()) + " are there");
    }
    // Bytes beyond the claimed total are cut off and ignored, while bytes left over inside it are
    // refused after the loop.
    Cursor in(bytes.first(static_cast<size_t>(total)));
    in.Take(8, "header");
    BundleContainer container;
    container.flags = in.U32("flags");
    const uint32_t count = in.U32("count");
    in.U64("size");
    for (uint32_t i = 0; i < count; ++i) {
        Entry entry;
        const uint8_t kind = in.Take(1, "entry kind")[0];
        // Tested on the raw byte before the cast; a kind added after AudioMixer must widen this
        // range.
        if (kind < static_cast<uint8_t>(Kind::Text) || kind > static_cast<uint8_t>(Kind::AudioMixer)) {
            throw System::FormatException("bundle container: unknown entry kind " + std::to_string(kind));
        }
        entry.kind = static_cast<Kind>(kind);
        auto name = in.Take(in.U32("name length"), "entry name");
        entry.name.assign(name.begin(), name.end());
        auto data = in.Take(in.U32("data length"), "entry data");
        entry.data.assign(data.begin(), data.end());
        container.entries.push_back(std::move(entry));
    }
    if (!in.AtEnd()) throw System::FormatException("bundle container: bytes after the last entry");
    return container;
}

std::vector<uint8_t> BundleContainer::Serialize() const {
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    PutU32(out, kVersion);
    PutU32(out, flags);
    PutU32(out, static_cast<uint32_t>(entries.size()));
    PutU32(out, 0);  // total size, patched below
    PutU32(out, 0);
    for (const Entry& entry : entries) {
        out.push_back(static_cast<uint8_t>(entry.kind));
        PutBytes(out, std::span(reinterpret_cast<const uint8_t*>(entry.name.data()), entry.name.size()));
        PutBytes(out, entry.data);
    }
    const uint64_t total = out.size();
    // The size sits at offset 16, behind four fields of 4 bytes; a total of 300 is written as 44,
    // 1 and six zeros.
    for (int i = 0; i < 8; ++i) out[16 + i] = static_cast<uint8_t>(total >> (8 * i));
    return out;
}

std::vector<uint8_t> BundleContainer::PackTexts(const std::vector<std::string>& texts) {
    std::vector<uint8_t> out;
    PutU32(out, static_cast<uint32_t>(texts.size()));
    for (const std::string& t : texts) PutBytes(out, std::span(reinterpret_cast<const uint8_t*>(t.data()), t.size()));
    return out;
}

std::vector<std::string> BundleContainer::UnpackTexts(std::span<const uint8_t> data) {
    Cursor in(data);
    const uint32_t count = in.U32("text count");
    std::vector<std::string> texts;
    // Nothing is reserved from count, so an inflated one costs no memory up front and ends in
    // Take's exception once the data runs out.
    for (uint32_t i = 0; i < count; ++i) {
        auto t = in.Take(in.U32("text length"), "text");
        texts.emplace_back(t.begin(), t.end());
    }
    return texts;
}

std::vector<uint8_t> BundleContainer::PackNumbers(const std::vector<uint32_t>& numbers) {
    std::vector<uint8_t> out;
    for (uint32_t n : numbers) PutU32(out, n);
    return out;
}

// PackNumbers stores no count, so the caller must know it; too few bytes throw, and extra ones
// stay unread.
std::vector<uint32_t> BundleContainer::UnpackNumbers(std::span<const uint8_t> data, size_t count) {
    Cursor in(data);
    std::vector<uint32_t> numbers;
    for (size_t i = 0; i < count; ++i) numbers.push_back(in.U32("number"));
    return numbers;
}

}  // namespace VornicEngine
