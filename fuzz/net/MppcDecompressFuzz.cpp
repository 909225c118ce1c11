// The MPPC decompressor over arbitrary input in arbitrary segments. Bad input may only raise the documented
// decoding errors; the output of one call never exceeds what the history can hold.

#include <cstddef>
#include <cstdint>

#include "net/security/Decompress.h"
#include "system/Exception.h"

using VASK::Common::Octets;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t segment = 1 + data[0] % 128;
    ++data;
    --size;
    VASK::Common::Security::Decompress d;
    try {
        for (size_t at = 0; at < size; at += segment) {
            Octets buffer(std::span<const uint8_t>(data + at, std::min(segment, size - at)));
            d.Update(buffer);
            if (d.histptr > VASK::Common::Security::Decompress::MPPC_HIST_LEN) __builtin_trap();
        }
    } catch (const System::IndexOutOfRangeException&) {
    } catch (const System::FormatException&) {}
    return 0;
}
