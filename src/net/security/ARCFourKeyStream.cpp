#include "net/security/ARCFourKeyStream.h"

#include <bit>
#include <cstring>
#include <utility>

namespace VASK::Common::Security {

void ARCFourKeyStream::SetKey(std::span<const uint8_t> key) {
    const size_t n = key.size();
    const uint8_t* k = key.data();
    for (uint32_t i = 0; i < 256; ++i) perm[i] = i;
    uint32_t j = 0;
    for (uint32_t i = 0; i < 256; ++i) {
        j = (j + perm[i] + k[i % n]) & 0xFF;
        std::swap(perm[i], perm[j]);
    }
    index1 = 0;
    index2 = 0;
}

void ARCFourKeyStream::Apply(uint8_t* data, size_t size) {
    uint32_t* s = perm.data();
    // `i` is the index the next byte uses (index1 + 1); its permutation entry is loaded one step ahead,
    // before the swap of the current step, which keeps the load off the swap's stores. When the current
    // swap writes that very entry (the next index equals j), the early value is replaced by what was stored.
    uint32_t i = (index1 + 1u) & 0xFF;
    uint32_t j = index2;
    uint32_t si = s[i];
    auto next = [&]() -> uint64_t {
        const uint32_t ni = (i + 1) & 0xFF;
        uint32_t nsi = s[ni];
        j = (j + si) & 0xFF;
        const uint32_t sj = s[j];
        s[i] = sj;
        s[j] = si;
        nsi = ni == j ? si : nsi;
        const uint64_t k = s[(si + sj) & 0xFF];
        i = ni;
        si = nsi;
        return k;
    };
    size_t k = 0;
    // Eight key-stream bytes at a time, XORed as one word.
    for (; k + 8 <= size; k += 8) {
        uint64_t ks = next();
        ks |= next() << 8;
        ks |= next() << 16;
        ks |= next() << 24;
        ks |= next() << 32;
        ks |= next() << 40;
        ks |= next() << 48;
        ks |= next() << 56;
        uint64_t word;
        std::memcpy(&word, data + k, 8);
        if constexpr (std::endian::native == std::endian::big) ks = __builtin_bswap64(ks);
        word ^= ks;
        std::memcpy(data + k, &word, 8);
    }
    for (; k < size; ++k) data[k] ^= static_cast<uint8_t>(next());
    index1 = static_cast<uint8_t>((i - 1) & 0xFF);
    index2 = static_cast<uint8_t>(j);
}

}  // namespace VASK::Common::Security
