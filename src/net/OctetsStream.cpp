/*
 * Implements the variable-length integer forms, the length-prefixed strings and the checked reads
 * of the stream. Writers append at the end of the used bytes, while readers start at `pos` and
 * move it forward. Length-prefixed readers go through TakeLength, which proves the bytes are
 * present before anything is copied. A short read ends in ThrowShortRead, and callers that want to
 * retry call Begin beforehand and Rollback after the exception, as Protocol::Decode does.
 */
#include "net/OctetsStream.h"

#include "net/NetLog.h"
#include "system/Exception.h"

namespace VASK::Common {

OctetsStream& OctetsStream::operator=(const OctetsStream& o) {
    // Self-assignment must be skipped: the lines below would otherwise move the transaction mark
    // up to the read position.
    if (this != &o) {
        Octets::operator=(o);
        pos = o.pos;
        tranpos = o.pos;
    }
    return *this;
}

OctetsStream OctetsStream::wrap(Octets& o) {
    OctetsStream stream;
    stream.swap(o);
    return stream;
}

int32_t OctetsStream::position(int32_t p) {
    // `p` equal to `count` is legal and means end of stream.
    if (p < 0 || p > count) {
        throw System::ArgumentOutOfRangeException("OctetsStream.position: " + std::to_string(p) + " outside 0.." +
                                                  std::to_string(count));
    }
    pos = p;
    return pos;
}

// Commit calls this once `pos` reaches MAXSPARE, so the cost of shifting the unread bytes is
// spread over many reads. `tranpos` is not adjusted, so a new Begin must come before the next
// Rollback.
void OctetsStream::DiscardConsumed() {
    erase(0, pos);
    pos = 0;
}

OctetsStream& OctetsStream::marshal(const Octets& o) {
    compact_sint32(o.size());
    append(o.data(), static_cast<size_t>(o.size()));
    return *this;
}

OctetsStream& OctetsStream::marshal(std::span<const uint8_t> bytes) {
    compact_sint32(static_cast<int32_t>(bytes.size()));
    append(bytes.data(), bytes.size());
    return *this;
}

OctetsStream& OctetsStream::marshal(std::string_view str, std::string_view charset) {
    std::vector<uint8_t> bytes;
    try {
        bytes = System::Text::Encoding::GetEncoding(charset).GetBytes(str);
    } catch (const System::Exception& e) {
        throw System::SystemException(e.Message());
    }
    return marshal(std::span<const uint8_t>(bytes));
}

OctetsStream& OctetsStream::marshal(std::string_view str) {
    std::vector<uint8_t> bytes = System::Text::Encoding::Default().GetBytes(str);
    return marshal(std::span<const uint8_t>(bytes));
}

OctetsStream& OctetsStream::push_bytes(std::span<const uint8_t> bytes, int32_t len) {
    if (len < 0 || static_cast<size_t>(len) > bytes.size()) {
        throw System::ArgumentOutOfRangeException("OctetsStream.push_bytes: length " + std::to_string(len) +
                                                  " outside the array of " + std::to_string(bytes.size()));
    }
    append(bytes.data(), static_cast<size_t>(len));
    return *this;
}

// The leading bits tell the reader the width: 0 for one byte, 10 for two, 110 for four, and the
// marker 0xE0 before a full four-byte value. The argument type picks the Put width, so the casts
// matter. For example 0x1234 becomes 0x9234, written as 92 34.
OctetsStream& OctetsStream::compact_uint32(uint32_t x) {
    if (x < 0x40) return Put(static_cast<uint8_t>(x));
    if (x < 0x4000) return Put(static_cast<uint16_t>(x | 0x8000));
    if (x < 0x20000000) return Put(x | 0xC0000000u);
    Put(static_cast<uint8_t>(0xE0));
    return Put(x);
}

OctetsStream& OctetsStream::compact_sint32(int32_t x) {
    uint8_t bytes[5];
    return push_bytes(std::span<const uint8_t>(bytes, static_cast<size_t>(EncodeCompactSint32(x, bytes))));
}

// Negative numbers are stored as magnitude plus a sign bit inside the tag, which is why the
// two-byte limit is 0x2000 here and not 0x4000: bit 13 holds the sign. For example 300 (0x012C)
// gives 81 2C, and -300 gives A1 2C. For non-negative values the bytes can also be read by
// uncompact_uint32, which TakeLength relies on for length prefixes.
int32_t OctetsStream::EncodeCompactSint32(int32_t x, uint8_t* out) {
    auto put = [out](uint32_t v, int32_t n) {
        for (int32_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(v >> (8 * (n - 1 - i)));
        return n;
    };
    auto five = [out](uint8_t marker, uint32_t v) {
        out[0] = marker;
        for (int32_t i = 0; i < 4; ++i) out[1 + i] = static_cast<uint8_t>(v >> (8 * (3 - i)));
        return 5;
    };
    if (x >= 0) {
        uint32_t v = static_cast<uint32_t>(x);
        if (v <= 0x3F) return put(v, 1);
        if (v < 0x2000) return put(v | 0x8000, 2);
        if (v <= 0x0FFFFFFF) return put(v | 0xC0000000u, 4);
        return five(0xE0, v);
    }
    // -2^31 negates to itself as an unsigned value: 0xF0 then 80 00 00 00.
    uint32_t n = 0u - static_cast<uint32_t>(x);
    if (n <= 0x3F) return put(n | 0x40, 1);
    if (n < 0x2000) return put(n | 0xA000, 2);
    if (n <= 0x0FFFFFFF) return put(n | 0xD0000000u, 4);
    return five(0xF0, n);
}

void OctetsStream::ThrowShortRead(const std::string& what, int64_t size) const {
    const int64_t left = static_cast<int64_t>(count) - pos;
    throw MarshalException("cannot read " + what + ": " + std::to_string(size) + (size == 1 ? " byte" : " bytes") +
                           " needed at position " + std::to_string(pos) + ", " + std::to_string(left < 0 ? 0 : left) +
                           " left");
}

uint32_t OctetsStream::UncompactLongForm() {
    if (pos == count) ThrowShortRead("compact uint32", 1);
    uint8_t b = _buffer[static_cast<size_t>(pos)];
    // The first byte is only peeked at, because in the two- and four-byte forms it also carries
    // value bits: Take rereads it and the mask strips the tag. Only the five-byte form has a
    // separate marker to step over.
    switch (b & 0xE0) {
        case 0x80:
        case 0xA0:
            return Take<uint16_t>("compact uint32") & 0x7FFFu;
        case 0xC0:
            return Take<uint32_t>("compact uint32") & 0x3FFFFFFFu;
        case 0xE0:
            ++pos;
            return Take<uint32_t>("compact uint32");
        default:
            ++pos;
            return b;
    }
}

int32_t OctetsStream::uncompact_sint32() {
    constexpr const char* kWhat = "compact sint32";
    if (pos == count) ThrowShortRead(kWhat, 1);
    uint8_t b = _buffer[static_cast<size_t>(pos)];
    switch (b & 0xF0) {
        case 0x40:
        case 0x50:
        case 0x60:
        case 0x70:
            ++pos;
            return -static_cast<int32_t>(b & ~0x40u);
        case 0x80:
        case 0x90:
            return Take<uint16_t>(kWhat) & 0x7FFF;
        case 0xA0:
        case 0xB0:
            // The mask clears both the tag bit 0x8000 and the sign bit 0x2000: A1 2C gives 0xA12C
            // & 0x5FFF = 300, returned as -300. The four-byte negative form does the same with
            // 0x2FFFFFFF.
            return -(Take<uint16_t>(kWhat) & 0x5FFF);
        case 0xC0:
            return static_cast<int32_t>(Take<uint32_t>(kWhat) & 0x3FFFFFFFu);
        case 0xD0:
            return -static_cast<int32_t>(Take<uint32_t>(kWhat) & 0x2FFFFFFFu);
        case 0xE0:
            ++pos;
            return static_cast<int32_t>(Take<uint32_t>(kWhat));
        case 0xF0:
            ++pos;
            // Negating as unsigned avoids signed overflow when the magnitude is 0x80000000, which
            // yields -2^31.
            return static_cast<int32_t>(0u - Take<uint32_t>(kWhat));
        default:
            ++pos;
            return b;
    }
}

// On success `pos` stands at the first byte of the string and the caller must advance it by the
// returned size. On failure `pos` is not restored here.
int32_t OctetsStream::TakeLength(const char* who) {
    const int32_t start = pos;
    uint32_t n = uncompact_uint32();
    // Only the five-byte form can carry a value this large; unchecked, it would turn negative in
    // the cast below and pass the size comparison.
    if (n >= 0x80000000u) {
        if (who != nullptr) {
            NetLog::Warning(std::string(who) + ": uncompact size = " + std::to_string(static_cast<int32_t>(n)));
        }
        throw MarshalException("cannot read a length-prefixed byte string at position " + std::to_string(start) +
                               ": its stated length " + std::to_string(static_cast<int32_t>(n)) + " is negative");
    }
    int32_t size = static_cast<int32_t>(n);
    // Comparing with the remaining count, instead of adding `size` to `pos`, cannot overflow for a
    // stated length near 2^31.
    if (size > count - pos) {
        if (who != nullptr) {
            NetLog::Warning(std::string(who) + ": pos = " + std::to_string(pos) + " size =" + std::to_string(size));
        }
        ThrowShortRead("a byte string of stated length " + std::to_string(size), size);
    }
    return size;
}

Octets OctetsStream::unmarshal_Octets() {
    int32_t n = TakeLength("uncompact_octets");
    Octets o(std::span<const uint8_t>(_buffer.data() + pos, static_cast<size_t>(n)));
    pos += n;
    return o;
}

OctetsStream OctetsStream::unmarshal_OctetsStream() {
    int32_t n = TakeLength("unmarshal_OctetsStream");
    // Storage is sized for `n` up front, so the append need not grow it; the result is an
    // independent copy that reads from position 0.
    OctetsStream o(n);
    o.append(_buffer.data() + pos, static_cast<size_t>(n));
    pos += n;
    return o;
}

std::vector<uint8_t> OctetsStream::unmarshal_bytes() {
    int32_t n = TakeLength(nullptr);
    std::vector<uint8_t> bytes(_buffer.begin() + pos, _buffer.begin() + pos + n);
    pos += n;
    return bytes;
}

OctetsStream& OctetsStream::unmarshal(Octets& os) {
    int32_t n = TakeLength(nullptr);
    // This replaces content only: if `os` is itself a stream, its read position stays where it
    // was.
    os.replace(std::span<const uint8_t>(_buffer.data() + pos, static_cast<size_t>(n)));
    pos += n;
    return *this;
}

OctetsStream& OctetsStream::unmarshal(Octets& os, int32_t size) {
    // A negative size would pass the check below and become a huge length in the cast to size_t.
    if (size < 0) throw MarshalException("cannot read " + std::to_string(size) + " raw bytes: the count is negative");
    if (size > count - pos) ThrowShortRead("raw bytes", size);
    os.replace(std::span<const uint8_t>(_buffer.data() + pos, static_cast<size_t>(size)));
    pos += size;
    return *this;
}

std::string OctetsStream::unmarshal_String(std::string_view charset) {
    int32_t n = TakeLength(nullptr);
    std::span<const uint8_t> bytes(_buffer.data() + pos, static_cast<size_t>(n));
    // The position moves before decoding, so a text that fails to decode is already consumed and
    // the next read starts after it. The view stays valid because decoding does not touch
    // `_buffer`.
    pos += n;
    return DecodeText(bytes, nullptr, charset);
}

std::string OctetsStream::unmarshal_String() {
    int32_t n = TakeLength(nullptr);
    std::span<const uint8_t> bytes(_buffer.data() + pos, static_cast<size_t>(n));
    pos += n;
    return DecodeText(bytes, &DEFAULT_CHARSET(), {});
}

std::string OctetsStream::DecodeText(std::span<const uint8_t> bytes, const System::Text::Encoding* encoding,
                                     std::string_view charset) {
    try {
        return (encoding != nullptr ? *encoding : System::Text::Encoding::GetEncoding(charset)).GetString(bytes);
    } catch (const System::Exception& e) {
        throw System::SystemException(e.Message());
    }
}

}  // namespace VASK::Common
