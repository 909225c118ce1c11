// Compressed voice messages from outside: the decoder's announced count and its decode must agree
// with the data, never write past the buffer sized by that count, and the denoiser takes what comes out.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "native/speech/SpeechCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Velmora::SpeechCodec;
    const auto length = static_cast<uint32_t>(size);
    const uint32_t announced = DecodedSamples(data, length);
    if (announced > 120u * 8000u) return 0;  // the application refuses longer messages
    std::vector<float> samples(announced);
    uint32_t written = announced;
    if (Decode(data, length, samples.data(), &written)) {
        if (written != announced) __builtin_trap();
        Denoise(samples.data(), static_cast<int32_t>(written), 8000, 160);
    }
    return 0;
}
