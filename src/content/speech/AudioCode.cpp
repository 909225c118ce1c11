/*
 * Wraps a native speech codec in calls that take and return vectors. Both compress paths ask the
 * codec for an output size, then share one helper that allocates that much and runs the encoder; a
 * stored voice file takes the PCM path with its header skipped by offset. Decoding asks for the
 * sample count, holds it against a limit, decodes and then denoises the result.
 */
#include "content/speech/AudioCode.h"

#include <string>

#include "system/NativeLibrary.h"
#include "engine/core/Debug.h"

namespace {

NativeEntry<uint32_t (*)(const void*, uint32_t, int32_t)> s_calcCompressSize{"AudioCode_CalcCompressSize"};
NativeEntry<int32_t (*)(const float*, uint32_t, uint32_t, uint8_t*, uint32_t*, int32_t)> s_compress{
    "AudioCode_Compress"};
NativeEntry<int32_t (*)(const int16_t*, uint32_t, uint32_t, uint8_t*, uint32_t*, int32_t)> s_compressPcm{
    "AudioCode_Compress_PCM"};
NativeEntry<uint32_t (*)(const uint8_t*, uint32_t)> s_calcDecompressSize{"AudioCode_CalcDecompressSize"};
NativeEntry<int32_t (*)(const uint8_t*, uint32_t, float*, uint32_t*)> s_decompress{"AudioCode_Decompress"};
NativeEntry<void (*)(float*, int32_t, int32_t, int32_t)> s_floatDenoise{"float_denoise"};

// Size first, then fill: the array keeps the announced length whatever the codec writes back.
template <typename Fill>
std::optional<std::vector<uint8_t>> CompressInto(uint32_t announced, Fill fill) {
    std::vector<uint8_t> output(announced);
    uint32_t outputSize = announced;
    if (!fill(output.data(), &outputSize)) return std::nullopt;
    return output;
}

}  // namespace

std::optional<std::vector<uint8_t>> AudioCode::Compress(const std::vector<float>& samples, uint32_t offsetOfByte,
                                                        int32_t mode) {
    // Counted in 64 bits so that the multiplication by 4 cannot wrap. With 10 floats there are 40
    // bytes: offset 8 leaves 8 samples, offset 6 falls inside a sample and is refused, and offset
    // 40 passes with 0 samples left.
    const uint64_t bytes = static_cast<uint64_t>(samples.size()) * sizeof(float);
    if (offsetOfByte > bytes || offsetOfByte % sizeof(float) != 0) {
        VornicEngine::Debug::LogError("AudioCode.Compress: byte offset " + std::to_string(offsetOfByte) +
                                      " does not start a sample of " + std::to_string(samples.size()));
        return std::nullopt;
    }
    // The codec reads the samples that follow the offset, never past the array.
    const auto count = static_cast<uint32_t>((bytes - offsetOfByte) / sizeof(float));
    const uint32_t announced = s_calcCompressSize(samples.data(), count, mode);
    return CompressInto(announced, [&](uint8_t* out, uint32_t* outSize) {
        return s_compress(samples.data(), offsetOfByte, count, out, outSize, mode) != 0;
    });
}

// The buffer is a bare pointer, so the caller must make sure that offsetOfByte plus 2 *
// samplesCount bytes can be read from it.
std::optional<std::vector<uint8_t>> AudioCode::Compress_PCM(const int16_t* samples, uint32_t offsetOfByte,
                                                            uint32_t samplesCount, int32_t mode) {
    const uint32_t announced = s_calcCompressSize(samples, samplesCount, mode);
    return CompressInto(announced, [&](uint8_t* out, uint32_t* outSize) {
        return s_compressPcm(samples, offsetOfByte, samplesCount, out, outSize, mode) != 0;
    });
}

std::optional<std::vector<uint8_t>> AudioCode::CompressVoiceFile(const std::vector<uint8_t>& file) {
    if (file.size() < kVoiceFileHeader) {
        VornicEngine::Debug::LogError("AudioCode: voice file of " + std::to_string(file.size()) +
                                      " bytes is shorter than its " + std::to_string(kVoiceFileHeader) +
                                      "-byte header");
        return std::nullopt;
    }
    // A 364-byte file holds (364 - 44) / 2 = 160 samples, and so does one of 365 bytes; a file of
    // just the header gives 0.
    const auto samplesCount = static_cast<uint32_t>((file.size() - kVoiceFileHeader) / sizeof(int16_t));
    return Compress_PCM(reinterpret_cast<const int16_t*>(file.data()), kVoiceFileHeader, samplesCount, kVoiceMode);
}

std::optional<std::vector<float>> AudioCode::Decompress(const std::vector<uint8_t>& compressedData,
                                                        uint32_t& decodeSize) {
    const auto size = static_cast<uint32_t>(compressedData.size());
    decodeSize = s_calcDecompressSize(compressedData.data(), size);
    // This test has to stay ahead of the allocation, since the count derives from the received
    // data. The limit is 120 * 8000 = 960000 samples, or 3840000 bytes of floats. decodeSize is
    // already set when the message is refused.
    if (decodeSize > kMaxDecodedSamples) {
        VornicEngine::Debug::LogError("AudioCode.Decompress: " + std::to_string(decodeSize) +
                                      " samples is longer than the longest voice message (" +
                                      std::to_string(kMaxDecodedSamples) + ")");
        return std::nullopt;
    }
    std::vector<float> samples(decodeSize);
    // The codec writes to this copy, so decodeSize keeps matching the length of the returned
    // array.
    uint32_t outputSize = decodeSize;
    if (s_decompress(compressedData.data(), size, samples.data(), &outputSize) == 0) return std::nullopt;
    float_denoise(samples, kSampleRate, kDenoiseWindow);
    return samples;
}

void AudioCode::float_denoise(std::vector<float>& samples, int32_t freq, int32_t win) {
    s_floatDenoise(samples.data(), static_cast<int32_t>(samples.size()), freq, win);
}
