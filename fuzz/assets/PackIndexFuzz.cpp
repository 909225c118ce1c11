// Any bytes as a whole pack: the header and index reader either accepts them, with every entry inside
// the data region, or throws PackError.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "native/pack/PackIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const VelmoraPack::PackIndex index = VelmoraPack::PackIndex::ParseImage({data, size}, "fuzz.png");
        for (const VelmoraPack::Entry& e : index.Entries()) {
            if (e.offset < VelmoraPack::kHeaderSize || e.offset + e.storedSize > size) std::abort();
        }
    } catch (const VelmoraPack::PackError&) {}
    return 0;
}
