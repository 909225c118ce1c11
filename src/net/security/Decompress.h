#pragma once
// The MPPC decompressor. The input is one continuous bit stream delivered in arbitrary segments, so the
// decompressor keeps the unfinished tail of its input between calls and resumes at the exact bit. A
// symbol is taken only when at least eight more input bits follow it; the end-of-block code that ends
// every flush guarantees that all data of a flush is decoded in the call that receives its last byte.
//
// Decoding errors raise: a literal past the end of the history and a copy reaching outside it raise
// System::IndexOutOfRangeException, an invalid length code System::FormatException.

#include <array>
#include <cstdint>

#include "net/Octets.h"

namespace VASK::Common::Security {

class Decompress {
public:
    enum MPPC : uint32_t {
        CTRL_OFF_EOB = 0,
        MPPC_HIST_LEN = 8192,
    };

    // Appends the buffer's bytes to the kept input, decodes as far as the bits allow and leaves the
    // decoded bytes in the buffer; returns it.
    Octets& Update(Octets& buffer);

    Decompress Clone() const { return *this; }

    // The output history that copies refer to, with room for the eight-byte stores of copies.
    std::array<uint8_t, MPPC_HIST_LEN + 8> history{};
    uint32_t histptr = 0;
    // Bit position of the next symbol within the kept input.
    uint32_t l = 0;
    // The kept input: received bytes not fully consumed.
    Octets legacy_in{0};
};

}  // namespace VASK::Common::Security
