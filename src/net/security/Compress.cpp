#include "net/security/Compress.h"

#include <bit>
#include <cstring>

namespace VASK::Common::Security {
namespace {

// Writes bits most significant first into a byte area, four bytes at a time from a left-aligned
// 64-bit accumulator.
class BitWriter {
public:
    explicit BitWriter(uint8_t* out) : m_out(out) {}

    // n <= 32
    void Put(uint32_t bits, uint32_t n) {
        m_acc |= static_cast<uint64_t>(bits) << (64 - m_bits - n);
        m_bits += n;
        if (m_bits >= 32) {
            uint32_t word = __builtin_bswap32(static_cast<uint32_t>(m_acc >> 32));
            std::memcpy(m_out + m_pos, &word, 4);
            m_pos += 4;
            m_acc <<= 32;
            m_bits -= 32;
        }
    }
    void Literal(uint8_t c) {
        if (c < 0x80)
            Put(c, 8);
        else
            Put(0x100u | (c & 0x7Fu), 9);
    }
    void Copy(uint32_t offset, uint32_t length) {
        if (offset < 64)
            Put(0x3C0u | offset, 10);
        else if (offset < 320)
            Put(0xE00u | (offset - 64), 12);
        else
            Put(0xC000u | (offset - 320), 16);
        if (length == 3) {
            Put(0, 1);
        } else {
            // Lengths 2^k to 2^(k+1) - 1: k - 1 ones and a zero, then the k low bits.
            uint32_t k = static_cast<uint32_t>(std::bit_width(length)) - 1;
            Put(((1u << k) - 2) << k | (length & ((1u << k) - 1)), 2 * k);
        }
    }
    // End of block, then zero bits to the byte boundary; answers the bytes written in all.
    size_t EndBlock() {
        Put(0x3C0u, 10);
        while (m_bits > 0) {
            m_out[m_pos++] = static_cast<uint8_t>(m_acc >> 56);
            m_acc <<= 8;
            m_bits = m_bits > 8 ? m_bits - 8 : 0;
        }
        return m_pos;
    }

private:
    uint8_t* m_out;
    size_t m_pos = 0;
    uint64_t m_acc = 0;
    uint32_t m_bits = 0;
};

uint64_t Load64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

}  // namespace

void Compress::CompressBlock(uint32_t n) {
    // Worst case 9 bits per byte, plus the end of block and the writer's four-byte stores.
    size_t need = m_outSize + n + n / 8 + 16;
    if (m_out.size() < need) m_out.resize(need + need / 2);
    BitWriter out(m_out.data() + m_outSize);
    const uint8_t* h = history.data();
    uint32_t r = histptr;
    const uint32_t end = histptr + n;
    while (end - r > 2) {
        uint8_t c = h[r];
        uint32_t p = hash[c];
        hash[c] = r;
        if (p < r && h[p] == c && h[p + 1] == h[r + 1] && h[p + 2] == h[r + 2]) {
            uint32_t len = 3;
            // Extend eight bytes at a time while they fit in the block, then byte by byte.
            while (r + len + 8 <= end) {
                uint64_t diff = Load64(h + p + len) ^ Load64(h + r + len);
                if (diff != 0) {
                    len += static_cast<uint32_t>(std::countr_zero(diff)) / 8;
                    goto matched;
                }
                len += 8;
            }
            while (r + len < end && h[p + len] == h[r + len]) ++len;
        matched:
            out.Copy(r - p, len);
            r += len;
        } else {
            out.Literal(c);
            ++r;
        }
    }
    while (r < end) out.Literal(h[r++]);
    m_outSize += out.EndBlock();
    histptr = end;
    legacy_in = 0;
}

void Compress::Take(const Octets& buffer) {
    const uint8_t* src = buffer.data();
    uint32_t n = static_cast<uint32_t>(buffer.size());
    uint32_t room = MPPC_HIST_LEN - histptr - legacy_in;
    if (n < room) {
        if (n > 0) std::memcpy(history.data() + histptr + legacy_in, src, n);
        legacy_in += n;
        return;
    }
    std::memcpy(history.data() + histptr + legacy_in, src, room);
    CompressBlock(MPPC_HIST_LEN - histptr);
    histptr = 0;
    src += room;
    n -= room;
    while (n >= MPPC_HIST_LEN) {
        std::memcpy(history.data(), src, MPPC_HIST_LEN);
        CompressBlock(MPPC_HIST_LEN);
        histptr = 0;
        src += MPPC_HIST_LEN;
        n -= MPPC_HIST_LEN;
    }
    if (n > 0) std::memcpy(history.data(), src, n);
    legacy_in = n;
}

Octets& Compress::Update(Octets& buffer) {
    m_outSize = 0;
    Take(buffer);
    return buffer.replace(std::span<const uint8_t>(m_out.data(), m_outSize));
}

Octets& Compress::Final(Octets& buffer) {
    if (buffer.size() == 0 && legacy_in == 0) return buffer;
    m_outSize = 0;
    Take(buffer);
    CompressBlock(legacy_in);
    return buffer.replace(std::span<const uint8_t>(m_out.data(), m_outSize));
}

}  // namespace VASK::Common::Security
