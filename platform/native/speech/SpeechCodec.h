#pragma once
// Velmora::SpeechCodec: the voice-message codec behind the AudioCode_* entry points. Speech is
// 8000 Hz mono in frames of 160 samples, coded as AMR-NB (libopencore-amrnb). The compressed bytes
// are an AMR storage file: the magic "#!AMR\n", then one frame per 160 input samples, each a header
// byte (frame type in bits 3..6, quality bit 2) followed by the frame's speech bits. The mode (0..7)
// picks the bit rate, 4.75 to 12.2 kbit/s; any other mode is refused. A last partial frame is padded
// with silence, so the decoded length is the input length rounded up to whole frames.
//
// Denoise runs the SpeexDSP preprocessor over windows of `win` samples at `rate` Hz, in place.
#include <cstddef>
#include <cstdint>

namespace Velmora::SpeechCodec {

inline constexpr uint32_t kFrameSamples = 160;
inline constexpr char kMagic[] = "#!AMR\n";
inline constexpr size_t kMagicSize = sizeof(kMagic) - 1;

// Bytes of one stored frame (header byte included) for the mode, 0 for a mode outside 0..7.
uint32_t FrameBytes(int32_t mode);

// Bytes of the compressed form of `samples` samples, 0 for a bad mode or a size beyond 32 bits.
uint32_t CompressedSize(uint64_t samples, int32_t mode);

// Reads sample i of the input as a 16-bit value; the input may be unaligned.
using SampleReader = int16_t (*)(const uint8_t* input, uint64_t i);
int16_t ReadFloatSample(const uint8_t* input, uint64_t i);
int16_t ReadPcmSample(const uint8_t* input, uint64_t i);

// Encodes `samples` samples into `out` (capacity `*outSize`); on success `*outSize` is the bytes
// written. False for a bad mode, a missing buffer, a too-small output or a codec failure.
bool Encode(const uint8_t* input, uint64_t samples, SampleReader read, uint8_t* out, uint32_t* outSize, int32_t mode);

// Samples the data decodes to: 160 per whole, well-formed frame after the magic, counting up to the
// first frame that is not. 0 without the magic.
uint32_t DecodedSamples(const uint8_t* data, uint32_t size);

// Decodes into `out` (capacity `*outSize` samples) as floats in [-1, 1). False unless the whole data
// is the magic followed by well-formed frames and the output holds them; on success `*outSize` is
// the samples written.
bool Decode(const uint8_t* data, uint32_t size, float* out, uint32_t* outSize);

// Denoises `count` samples in place; nothing for a non-positive count, rate or window.
void Denoise(float* samples, int32_t count, int32_t rate, int32_t win);

}  // namespace Velmora::SpeechCodec
