// The speech codec's entry points (see SpeechCodec.h). Sizes follow the size-then-fill order: the
// caller asks AudioCode_CalcCompressSize or AudioCode_CalcDecompressSize, allocates that much and
// passes its capacity as the in-out size; on success the size is what was written. Booleans cross as
// 32-bit 0 or 1. The byte offset moves the start of the input; the sample count counts from there.
#include <cstdint>

#include "native/Export.h"
#include "native/speech/SpeechCodec.h"

namespace {
const uint8_t* Skip(const void* input, uint32_t offsetOfByte) {
    return input == nullptr ? nullptr : static_cast<const uint8_t*>(input) + offsetOfByte;
}
}  // namespace

VELMORA_API uint32_t AudioCode_CalcCompressSize(const void* /*input*/, uint32_t samples, int32_t mode) {
    return Velmora::SpeechCodec::CompressedSize(samples, mode);
}

VELMORA_API int32_t AudioCode_Compress(const float* input, uint32_t offsetOfByte, uint32_t samples, uint8_t* output,
                                       uint32_t* outputSize, int32_t mode) {
    return Velmora::SpeechCodec::Encode(Skip(input, offsetOfByte), samples, &Velmora::SpeechCodec::ReadFloatSample,
                                        output, outputSize, mode)
               ? 1
               : 0;
}

VELMORA_API int32_t AudioCode_Compress_PCM(const int16_t* input, uint32_t offsetOfByte, uint32_t samples,
                                           uint8_t* output, uint32_t* outputSize, int32_t mode) {
    return Velmora::SpeechCodec::Encode(Skip(input, offsetOfByte), samples, &Velmora::SpeechCodec::ReadPcmSample,
                                        output, outputSize, mode)
               ? 1
               : 0;
}

VELMORA_API uint32_t AudioCode_CalcDecompressSize(const uint8_t* data, uint32_t size) {
    return Velmora::SpeechCodec::DecodedSamples(data, size);
}

VELMORA_API int32_t AudioCode_Decompress(const uint8_t* data, uint32_t size, float* output, uint32_t* outputSize) {
    return Velmora::SpeechCodec::Decode(data, size, output, outputSize) ? 1 : 0;
}

VELMORA_API void float_denoise(float* samples, int32_t count, int32_t rate, int32_t win) {
    Velmora::SpeechCodec::Denoise(samples, count, rate, win);
}
