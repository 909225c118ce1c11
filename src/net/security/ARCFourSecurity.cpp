#include "net/security/ARCFourSecurity.h"

#include <bit>
#include <cstring>

#include "system/Exception.h"

namespace VASK::Common::Security {

void ARCFourSecurity::SetParameter(const Octets& key) {
    const int32_t n = key.size();
    if (n <= 0) throw System::IndexOutOfRangeException("ARCFourSecurity: the key is empty");
    const uint8_t* k = key.data();
    for (uint32_t i = 0; i < 256; ++i) perm[i] = i;
    uint32_t j = 0;
    for (uint32_t i = 0; i < 256; ++i) {
        j = (j + perm[i] + k[i % static_cast<uint32_t>(n)]) & 0xFF;
        std::swap(perm[i], perm[j]);
    }
    index1 = 0;
    index2 = 0;
}

void ARCFourSecurity::Apply(uint8_t* data, size_t size) {
    uint32_t* s = perm.data();
    uint32_t i = index1;
    uint32_t j = index2;
    auto next = [&]() -> uint64_t {
        i = (i + 1) & 0xFF;
        uint32_t si = s[i];
        j = (j + si) & 0xFF;
        uint32_t sj = s[j];
        s[i] = sj;
        s[j] = si;
        return s[(si + sj) & 0xFF];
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
    index1 = static_cast<uint8_t>(i);
    index2 = static_cast<uint8_t>(j);
}

}  // namespace VASK::Common::Security
