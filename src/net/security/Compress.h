#pragma once
// The MPPC compressor (RFC 2118 bit code, 8192-byte history), nested in CompressARCFourSecurity as
// `Compress`. Each Final ends the compressed data of its buffer with an end-of-block code on a byte
// boundary; the history carries over from one buffer to the next and restarts whenever it is full.

#include <array>
#include <cstdint>
#include <vector>

#include "net/Octets.h"

namespace VASK::Common::Security {

class Compress {
public:
    enum MPPC : uint32_t {
        CTRL_OFF_EOB = 0,
        MPPC_HIST_LEN = 8192,
    };

    // Replaces the buffer's content with its compressed form, ending with an end of block; returns it.
    // An empty buffer with nothing waiting stays empty.
    Octets& Final(Octets& buffer);
    // Takes the buffer's bytes into the history and leaves it holding only the blocks that became full.
    Octets& Update(Octets& buffer);

    Compress Clone() const { return *this; }

    // The history, with room for the eight-byte reads of the match search past its end.
    std::array<uint8_t, MPPC_HIST_LEN + 8> history{};
    uint32_t histptr = 0;
    std::array<uint32_t, 256> hash{};
    uint32_t legacy_in = 0;

private:
    // Copies the buffer into the history, compressing each block that fills up into `m_out`.
    void Take(const Octets& buffer);
    // Compresses the `n` bytes at `histptr` as one block ending with an end of block.
    void CompressBlock(uint32_t n);

    std::vector<uint8_t> m_out;
    size_t m_outSize = 0;
};

}  // namespace VASK::Common::Security
