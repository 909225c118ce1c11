// Arbitrary buffer sequences through one compressor and one decompressor: the output must be their
// concatenation, delivered by the time each flush's last byte has arrived, whatever the wire's segments.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "net/security/Compress.h"
#include "net/security/Decompress.h"

using VASK::Common::Octets;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VASK::Common::Security::Compress comp;
    VASK::Common::Security::Decompress dec;
    std::vector<uint8_t> sent, received;
    size_t at = 0;
    while (at + 2 <= size) {
        // Two header bytes: the buffer's length (scaled so buffers beyond the history occur) and the wire's
        // segment size.
        size_t length = static_cast<size_t>(data[at]) * 40;
        const size_t segment = 1 + data[at + 1] % 200;
        at += 2;
        std::vector<uint8_t> buffer;
        for (size_t i = 0; i < length; ++i)
            buffer.push_back(at < size ? data[at + i % (size - at)] : static_cast<uint8_t>(i));
        at += std::min(length, size - at);
        sent.insert(sent.end(), buffer.begin(), buffer.end());
        Octets o(buffer);
        comp.Final(o);
        for (int32_t w = 0; w < o.size(); w += static_cast<int32_t>(segment)) {
            Octets chunk(o, w, std::min<int32_t>(static_cast<int32_t>(segment), o.size() - w));
            dec.Update(chunk);
            received.insert(received.end(), chunk.data(), chunk.data() + chunk.size());
        }
        if (received.size() != sent.size()) __builtin_trap();
    }
    if (received != sent) __builtin_trap();
    return 0;
}
