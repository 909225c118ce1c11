#pragma once
// AudioCode: the voice messages' bridge to the native speech codec (libVelmora's AudioCode_* and
// float_denoise). It sizes every buffer by asking the codec first, then lets the codec fill it; each
// entry point is bound by name on its first call (a missing one raises
// System::EntryPointNotFoundException). Main thread only; every call is synchronous.
#include <cstdint>
#include <optional>
#include <vector>

class AudioCode {
public:
    // The chat's settings: voice is 8000 Hz mono, denoised in windows of 160 samples, compressed in mode 7.
    static constexpr int32_t kSampleRate = 8000;
    static constexpr int32_t kDenoiseWindow = 160;
    static constexpr int32_t kVoiceMode = 7;
    // A stored voice file is 16-bit PCM after a header of this many bytes.
    static constexpr uint32_t kVoiceFileHeader = 44;
    // The most samples a received message may decode to (two minutes at 8000 Hz); more is refused
    // before anything is allocated.
    static constexpr uint32_t kMaxDecodedSamples = 120u * kSampleRate;

    // The samples from byte `offsetOfByte` on, compressed: a byte array of exactly the size the codec
    // announced, or nullopt when the codec fails. An offset beyond the array, or not on a sample's
    // boundary, is refused (nullopt, an error logged).
    static std::optional<std::vector<uint8_t>> Compress(const std::vector<float>& samples, uint32_t offsetOfByte,
                                                        int32_t mode);
    // `samplesCount` 16-bit samples of a native buffer, from `offsetOfByte` bytes in.
    static std::optional<std::vector<uint8_t>> Compress_PCM(const int16_t* samples, uint32_t offsetOfByte,
                                                            uint32_t samplesCount, int32_t mode);
    // A stored voice file (its 44-byte header, then 16-bit PCM) compressed in mode 7. A file shorter
    // than its header is refused (nullopt, an error logged); an odd last byte is not a sample.
    static std::optional<std::vector<uint8_t>> CompressVoiceFile(const std::vector<uint8_t>& file);
    // The decoded samples, denoised (8000 Hz, window 160), or nullopt when the codec rejects the data
    // or announces more than kMaxDecodedSamples. decodeSize receives the announced sample count.
    static std::optional<std::vector<float>> Decompress(const std::vector<uint8_t>& compressedData,
                                                        uint32_t& decodeSize);
    // Denoises the whole array in place.
    static void float_denoise(std::vector<float>& samples, int32_t freq, int32_t win);
};
