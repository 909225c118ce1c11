#pragma once
// Our own RC4 key stream: the key schedule and the XOR of the stream into a buffer, in portable C++. It serves
// the RC4 filter where OpenSSL's RC4 is missing, and the tests as the reference the filter must match.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace VASK::Common::Security {

class ARCFourKeyStream {
public:
    // Key set-up; the key must not be empty (the filter checks it).
    void SetKey(std::span<const uint8_t> key);
    // XORs the next `size` key-stream bytes into `data`.
    void Apply(uint8_t* data, size_t size);

private:
    // The permutation, one byte value per entry (held as 32-bit words: faster to index and swap).
    std::array<uint32_t, 256> perm{};
    uint8_t index1 = 0;
    uint8_t index2 = 0;
};

}  // namespace VASK::Common::Security
