#include "net/security/Decompress.h"

#include <bit>
#include <cstring>

#include "system/Exception.h"

namespace VASK::Common::Security {
namespace {

// The longest symbol: a 16-bit offset and a 24-bit length code.
constexpr uint32_t MAX_SYMBOL_BITS = 40;
// A symbol is taken only when this many input bits follow it.
constexpr uint32_t TRAILING_BITS = 8;
// Zero bytes kept after the input so that an eight-byte read at its last byte stays inside the storage.
constexpr int32_t READ_PAD = 8;

// The next 57 or more input bits from `bitpos`, most significant first.
inline uint64_t Peek(const uint8_t* in, uint32_t bitpos) {
    uint64_t v;
    std::memcpy(&v, in + (bitpos >> 3), 8);
    return __builtin_bswap64(v) << (bitpos & 7);
}

[[noreturn]] void LiteralPastEnd() {
    throw System::IndexOutOfRangeException("MPPC: literal past the end of the history");
}

[[noreturn]] void CopyOutside(uint32_t offset, uint32_t length, uint32_t histptr) {
    throw System::IndexOutOfRangeException("MPPC: copy of " + std::to_string(length) + " bytes at offset " +
                                           std::to_string(offset) + " outside the history at " +
                                           std::to_string(histptr));
}

[[noreturn]] void InvalidLength() { throw System::FormatException("MPPC: invalid length code"); }

}  // namespace

Octets& Decompress::Update(Octets& buffer) {
    // The kept input gains the new bytes, followed by zero padding for the reads.
    const int32_t kept = legacy_in.size();
    legacy_in.reserve(kept + buffer.size() + READ_PAD);
    legacy_in.append(buffer.data(), static_cast<size_t>(buffer.size()));
    std::memset(legacy_in.data() + legacy_in.size(), 0, READ_PAD);
    buffer.clear();

    const uint8_t* in = legacy_in.data();
    const uint32_t endbits = 8u * static_cast<uint32_t>(legacy_in.size());
    uint8_t* hist = history.data();
    uint32_t bitpos = l;
    uint32_t hp = histptr;
    uint32_t delivered = hp;
    // The input byte at which the last taken symbol's last read began: the bytes before it are released.
    uint32_t lastRead = 0;

    while (bitpos + TRAILING_BITS < endbits) {
        const bool checked = bitpos + MAX_SYMBOL_BITS + TRAILING_BITS > endbits;
        const uint64_t v = Peek(in, bitpos);
        const uint32_t top = static_cast<uint32_t>(v >> 32);
        if (top < 0xC0000000u) {
            // Literal: 0 and seven bits, or 10 and seven bits; `high` tells the two apart without a branch.
            const uint32_t high = top >> 31;
            const uint32_t n = 8 + high;
            if (checked && bitpos + n + TRAILING_BITS > endbits) break;
            if (hp >= MPPC_HIST_LEN) LiteralPastEnd();
            hist[hp++] = static_cast<uint8_t>(((top >> (24 - high)) & 0x7F) | (high << 7));
            lastRead = bitpos >> 3;
            bitpos += n;
            if (!checked) {
                // More literals from the same read while they lie within the bits known to be there.
                uint64_t w = v << n;
                uint32_t used = n;
                while (used + 9 <= MAX_SYMBOL_BITS && (w >> 62) != 3) {
                    const uint32_t h = static_cast<uint32_t>(w >> 63);
                    if (hp >= MPPC_HIST_LEN) LiteralPastEnd();
                    hist[hp++] = static_cast<uint8_t>(((w >> (56 - h)) & 0x7F) | (h << 7));
                    lastRead = bitpos >> 3;
                    bitpos += 8 + h;
                    used += 8 + h;
                    w <<= 8 + h;
                }
            }
            continue;
        }
        uint32_t offset;
        uint32_t n;
        if (top >= 0xF0000000u) {
            offset = (top >> 22) & 0x3F;
            n = 10;
            if (offset == CTRL_OFF_EOB) {
                // End of block: the code, then the bits up to the next byte boundary.
                const uint32_t next = (bitpos + n + 7) & ~7u;
                if (checked && next + TRAILING_BITS > endbits) break;
                lastRead = bitpos >> 3;
                bitpos = next;
                buffer.append(hist + delivered, hp - delivered);
                if (hp == MPPC_HIST_LEN) hp = 0;
                delivered = hp;
                continue;
            }
        } else if (top >= 0xE0000000u) {
            offset = ((top >> 20) & 0xFF) + 64;
            n = 12;
        } else {
            offset = ((top >> 16) & 0x1FFF) + 320;
            n = 16;
        }
        // The length code follows the offset.
        const uint64_t w = v << n;
        uint32_t length;
        uint32_t ln;
        if ((w >> 63) == 0) {
            length = 3;
            ln = 1;
        } else {
            const uint32_t ones = static_cast<uint32_t>(std::countl_one(w));
            if (ones >= 12) {
                // Twelve ones are input bits (the padding is zero): no valid code starts this way.
                if (bitpos + n + 12 <= endbits) InvalidLength();
                break;
            }
            const uint32_t k = ones + 1;
            length = (1u << k) | static_cast<uint32_t>((w << k) >> (64 - k));
            ln = 2 * k;
        }
        if (checked && bitpos + n + ln + TRAILING_BITS > endbits) break;
        if (offset > hp || hp + length > MPPC_HIST_LEN) CopyOutside(offset, length, hp);
        lastRead = (bitpos + n) >> 3;
        bitpos += n + ln;
        uint8_t* dst = hist + hp;
        const uint8_t* src = dst - offset;
        if (offset >= 8) {
            // Eight bytes at a time: each store reads only bytes already in place, so repeats still work.
            for (uint32_t i = 0; i < length; i += 8) std::memcpy(dst + i, src + i, 8);
        } else {
            for (uint32_t i = 0; i < length; ++i) dst[i] = src[i];
        }
        hp += length;
    }

    buffer.append(hist + delivered, hp - delivered);
    histptr = hp;
    // Release the input bytes wholly behind the last read; `l` stays relative to the first kept byte.
    legacy_in.erase(0, static_cast<int32_t>(lastRead));
    l = bitpos - 8 * lastRead;
    return buffer;
}

}  // namespace VASK::Common::Security
