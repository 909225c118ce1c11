/*
 * Computes SHA-1 over a message that may arrive in pieces. Initialize sets the start state,
 * HashCore takes the pieces in order, and HashFinal or FinalHex pads the rest and gives the
 * digest. Bytes short of a 64-byte block wait in _ProcessingBuffer, while whole blocks are
 * compressed into _H by the processor's SHA instructions or by a portable loop. Both ways leave
 * the same _H and count, so the choice can change between blocks without changing the digest.
 */
#include "update/cloud/JubSha1Pure.h"

#include <atomic>
#include <cstring>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#define JUB_SHA_X86 1
#endif

namespace Harnfeld::JubApi::Common {
namespace {

// n must be 1 to 31, since 0 would shift by the full 32 bits, which is undefined.
constexpr uint32_t Rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

std::atomic<bool> s_forcePortable{false};

#ifdef JUB_SHA_X86
// CompressSha is built for all three extensions, so each must be reported; running it on a
// processor without one would raise an illegal instruction.
bool CpuHasSha() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    const bool sse41 = (c & (1U << 19)) != 0;
    const bool ssse3 = (c & (1U << 9)) != 0;
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
    return sse41 && ssse3 && (b & (1U << 29)) != 0;
}

// Reads as false until this file's static initialisation has run; hashing before that takes the
// portable path.
const bool s_cpuHasSha = CpuHasSha();

// Four rounds of group G (0..19) with the message schedule kept in MSG[0..3]; the E registers alternate.
template <int G>
__attribute__((target("sha,sse4.1,ssse3"), always_inline)) inline void ShaGroup(__m128i& abcd, __m128i& e0, __m128i& e1,
                                                                                __m128i* msg) {
    // cur is the slot with this group's four message words; func picks the round function, which
    // changes every 20 rounds. Group 7 covers rounds 28 to 31 with slot 3 and function 1.
    constexpr int cur = G % 4;
    constexpr int func = G / 5;
    // The first group adds E as it stands. Later groups get E from the A of four rounds before,
    // which sha1nexte rotates by 30.
    if constexpr (G == 0) {
        e0 = _mm_add_epi32(e0, msg[0]);
        e1 = abcd;
        abcd = _mm_sha1rnds4_epu32(abcd, e0, func);
    } else if constexpr (G % 2 == 1) {
        e1 = _mm_sha1nexte_epu32(e1, msg[cur]);
        e0 = abcd;
        abcd = _mm_sha1rnds4_epu32(abcd, e1, func);
    } else {
        e0 = _mm_sha1nexte_epu32(e0, msg[cur]);
        e1 = abcd;
        abcd = _mm_sha1rnds4_epu32(abcd, e0, func);
    }
    // A slot is renewed over three groups: msg1, then the xor, then msg2. The words for group 4 go
    // into slot 0 during groups 1, 2 and 3. The bounds stop the work once group 19 has its words.
    if constexpr (G >= 3 && G <= 18) msg[(G + 1) % 4] = _mm_sha1msg2_epu32(msg[(G + 1) % 4], msg[cur]);
    if constexpr (G >= 1 && G <= 16) msg[(G + 3) % 4] = _mm_sha1msg1_epu32(msg[(G + 3) % 4], msg[cur]);
    if constexpr (G >= 2 && G <= 17) msg[(G + 2) % 4] = _mm_xor_si128(msg[(G + 2) % 4], msg[cur]);
}

template <int... G>
__attribute__((target("sha,sse4.1,ssse3"), always_inline)) inline void ShaRounds(__m128i& abcd, __m128i& e0,
                                                                                 __m128i& e1, __m128i* msg,
                                                                                 std::integer_sequence<int, G...>) {
    (ShaGroup<G>(abcd, e0, e1, msg), ...);
}

__attribute__((target("sha,sse4.1,ssse3"))) void CompressSha(uint32_t* state, const uint8_t* data, int64_t blocks) {
    // Reverses all 16 bytes, which turns big-endian words into native ones and puts the first word
    // in the highest lane, where the SHA instructions expect it.
    const __m128i mask = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
    __m128i abcd = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state));
    __m128i e0 = _mm_set_epi32(static_cast<int>(state[4]), 0, 0, 0);
    abcd = _mm_shuffle_epi32(abcd, 0x1B);
    for (int64_t block = 0; block < blocks; ++block, data += 64) {
        const __m128i abcdSave = abcd;
        const __m128i e0Save = e0;
        __m128i msg[4];
        for (int i = 0; i < 4; ++i)
            msg[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * i)), mask);
        __m128i e1;
        ShaRounds(abcd, e0, e1, msg, std::make_integer_sequence<int, 20>{});
        // e0 holds the A from before the last four rounds; this rotates it into the final E and
        // adds the saved one.
        e0 = _mm_sha1nexte_epu32(e0, e0Save);
        abcd = _mm_add_epi32(abcd, abcdSave);
    }
    abcd = _mm_shuffle_epi32(abcd, 0x1B);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), abcd);
    state[4] = static_cast<uint32_t>(_mm_extract_epi32(e0, 3));
}
#else
constexpr bool s_cpuHasSha = false;
#endif

bool UseSha() { return s_cpuHasSha && !s_forcePortable.load(std::memory_order_relaxed); }

}  // namespace

bool JubSha1Pure::UsesShaInstructions() { return UseSha(); }
void JubSha1Pure::ForcePortable(bool portable) { s_forcePortable.store(portable); }

void JubSha1Pure::Initialize() {
    _H[0] = 0x67452301U;
    _H[1] = 0xEFCDAB89U;
    _H[2] = 0x98BADCFEU;
    _H[3] = 0x10325476U;
    _H[4] = 0xC3D2E1F0U;
    count = 0;
    _ProcessingBufferCount = 0;
}

// With 60 bytes waiting and 100 arriving, 4 complete the buffered block, 64 are compressed
// straight from the caller's memory and 32 are kept. Between calls the buffer holds 0 to 63 bytes.
void JubSha1Pure::HashCore(const uint8_t* rgb, int64_t ibStart, int64_t cbSize) {
    if (cbSize <= 0) return;
    if (_ProcessingBufferCount != 0) {
        if (cbSize < BLOCK_SIZE_BYTES - _ProcessingBufferCount) {
            std::memcpy(_ProcessingBuffer + _ProcessingBufferCount, rgb + ibStart, static_cast<size_t>(cbSize));
            _ProcessingBufferCount += static_cast<int32_t>(cbSize);
            return;
        }
        const int32_t fill = BLOCK_SIZE_BYTES - _ProcessingBufferCount;
        std::memcpy(_ProcessingBuffer + _ProcessingBufferCount, rgb + ibStart, static_cast<size_t>(fill));
        ibStart += fill;
        cbSize -= fill;
        ProcessBlock(_ProcessingBuffer, 0);
        _ProcessingBufferCount = 0;
    }
    const int64_t blocks = cbSize / BLOCK_SIZE_BYTES;
    if (blocks > 0) {
        ProcessBlocks(rgb + ibStart, blocks);
        ibStart += blocks * BLOCK_SIZE_BYTES;
        cbSize -= blocks * BLOCK_SIZE_BYTES;
    }
    if (cbSize > 0) {
        std::memcpy(_ProcessingBuffer, rgb + ibStart, static_cast<size_t>(cbSize));
        _ProcessingBufferCount = static_cast<int32_t>(cbSize);
    }
}

// Padding changes _H and count, so call this once per message and Initialize before the next.
// Words are written high byte first.
std::array<uint8_t, JubSha1Pure::HASH_SIZE_BYTES> JubSha1Pure::HashFinal() {
    ProcessFinalBlock(_ProcessingBuffer, 0, _ProcessingBufferCount);
    std::array<uint8_t, HASH_SIZE_BYTES> digest{};
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j) digest[i * 4 + j] = static_cast<uint8_t>(_H[i] >> (24 - 8 * j));
    return digest;
}

std::string JubSha1Pure::FinalHex() {
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : HashFinal()) {
        text += hex[byte >> 4];
        text += hex[byte & 15];
    }
    return text;
}

// Shows _H as it stands, without padding or waiting bytes, and low byte first: right after
// Initialize the text begins 01234567. It is therefore not the text FinalHex gives.
std::string JubSha1Pure::GetDigest() const {
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (uint32_t word : _H)
        for (int j = 0; j < 4; ++j) {
            const uint8_t byte = static_cast<uint8_t>(word >> (8 * j));
            text += hex[byte >> 4];
            text += hex[byte & 15];
        }
    return text;
}

void JubSha1Pure::ProcessBlocks(const uint8_t* input, int64_t blocks) {
#ifdef JUB_SHA_X86
    if (UseSha()) {
        CompressSha(_H, input, blocks);
        // CompressSha leaves count alone, so it is advanced here; on the portable path
        // ProcessBlock does it.
        count += static_cast<uint64_t>(blocks) * BLOCK_SIZE_BYTES;
        return;
    }
#endif
    for (int64_t i = 0; i < blocks; ++i) ProcessBlock(input, i * BLOCK_SIZE_BYTES);
}

void JubSha1Pure::ProcessBlock(const uint8_t* inputBuffer, int64_t inputOffset) {
    count += BLOCK_SIZE_BYTES;
#ifdef JUB_SHA_X86
    if (UseSha()) {
        CompressSha(_H, inputBuffer + inputOffset, 1);
        return;
    }
#endif
    // buff is a scratch member overwritten for each block, so one object must not hash on two
    // threads at once.
    InitialiseBuff(buff, inputBuffer, inputOffset);
    FillBuff(buff);
    uint32_t a = _H[0], b = _H[1], c = _H[2], d = _H[3], e = _H[4];
    for (int i = 0; i < 80; ++i) {
        uint32_t f;
        uint32_t k;
        if (i < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999U;
        } else if (i < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1U;
        } else if (i < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCU;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6U;
        }
        const uint32_t t = Rotl(a, 5) + f + e + k + buff[i];
        e = d;
        d = c;
        c = Rotl(b, 30);
        b = a;
        a = t;
    }
    _H[0] += a;
    _H[1] += b;
    _H[2] += c;
    _H[3] += d;
    _H[4] += e;
}

void JubSha1Pure::ProcessFinalBlock(const uint8_t* inputBuffer, int64_t inputOffset, int32_t inputCount) {
    // Must be taken before ProcessBlock, which adds padding blocks to count as well.
    const uint64_t total = count + static_cast<uint64_t>(inputCount);
    const int32_t paddingSize = 56 - static_cast<int32_t>(total % BLOCK_SIZE_BYTES);
    // Padding is 1 to 64 bytes, leaving room for the 0x80 mark. With 3 bytes left it is 53 and end
    // is 64; with 56 left it is 64 and end is 128, so a second block follows.
    const int32_t padded = paddingSize < 1 ? paddingSize + BLOCK_SIZE_BYTES : paddingSize;
    uint8_t fooBuffer[2 * BLOCK_SIZE_BYTES] = {};
    std::memcpy(fooBuffer, inputBuffer + inputOffset, static_cast<size_t>(inputCount));
    fooBuffer[inputCount] = 0x80;
    const int32_t end = inputCount + padded + 8;
    AddLength(total << 3, fooBuffer, inputCount + padded);
    ProcessBlock(fooBuffer, 0);
    if (end == 2 * BLOCK_SIZE_BYTES) ProcessBlock(fooBuffer, BLOCK_SIZE_BYTES);
}

void JubSha1Pure::InitialiseBuff(uint32_t* buff, const uint8_t* input, int64_t inputOffset) {
    const uint8_t* p = input + inputOffset;
    // Building words by shifts makes the result independent of the host's byte order and of
    // alignment.
    for (int i = 0; i < 16; ++i)
        buff[i] = (static_cast<uint32_t>(p[4 * i]) << 24) | (static_cast<uint32_t>(p[4 * i + 1]) << 16) |
                  (static_cast<uint32_t>(p[4 * i + 2]) << 8) | static_cast<uint32_t>(p[4 * i + 3]);
}

void JubSha1Pure::FillBuff(uint32_t* buff) {
    for (int i = 16; i < 80; ++i) buff[i] = Rotl(buff[i - 3] ^ buff[i - 8] ^ buff[i - 14] ^ buff[i - 16], 1);
}

// Writes the length in bits, high byte first: a 3-byte message gives 24, seven zero bytes and
// 0x18.
void JubSha1Pure::AddLength(uint64_t length, uint8_t* buffer, int32_t position) {
    for (int i = 0; i < 8; ++i) buffer[position + i] = static_cast<uint8_t>(length >> (56 - 8 * i));
}

}  // namespace Harnfeld::JubApi::Common
