// Encoding and decoding one second of 8000 Hz speech (50 frames, mode 7): through the entry points
// in their size-then-fill order, and the anchor, which converts the samples and calls the AMR-NB
// library itself with the same buffers. Goal: at most 1.1x.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

extern "C" {
#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>
}

#include "system/NativeLibrary.h"
#include "support/RatioReporter.h"

namespace {

constexpr int kRate = 8000;
// One second splits evenly: 8000 / 160 = 50 frames, the count the anchor's buffer size and decode
// loop are written for.
constexpr int kFrame = 160;
// Must name the same rate as the anchor's MR122, which is 7 in the library's mode enum, or the two
// benchmarks would encode at different bit rates.
constexpr int kMode = 7;

NativeEntry<uint32_t (*)(const void*, uint32_t, int32_t)> s_calcCompressSize{"AudioCode_CalcCompressSize"};
NativeEntry<int32_t (*)(const float*, uint32_t, uint32_t, uint8_t*, uint32_t*, int32_t)> s_compress{
    "AudioCode_Compress"};
NativeEntry<uint32_t (*)(const uint8_t*, uint32_t)> s_calcDecompressSize{"AudioCode_CalcDecompressSize"};
NativeEntry<int32_t (*)(const uint8_t*, uint32_t, float*, uint32_t*)> s_decompress{"AudioCode_Decompress"};

// A 220 Hz tone plus its third harmonic; the amplitudes sum to 0.4 at most, so no sample reaches
// full scale.
std::vector<float> OneSecond() {
    std::vector<float> samples(kRate);
    for (int i = 0; i < kRate; ++i) {
        const double t = static_cast<double>(i) / kRate;
        samples[i] = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * 220 * t) +
                                        0.1 * std::sin(2 * std::numbers::pi * 660 * t));
    }
    return samples;
}

void BM_SpeechEntryPoints(benchmark::State& state) {
    const std::vector<float> samples = OneSecond();
    for (auto _ : state) {
        const uint32_t size = s_calcCompressSize(samples.data(), kRate, kMode);
        // Allocated inside the timed loop, as the anchor's buffers are, so both sides pay for
        // allocation and zero fill.
        std::vector<uint8_t> compressed(size);
        uint32_t written = size;
        // A result of 0 counts as failure, here and for the decompress call.
        if (s_compress(samples.data(), 0, kRate, compressed.data(), &written, kMode) == 0)
            state.SkipWithError("compress");
        const uint32_t count = s_calcDecompressSize(compressed.data(), size);
        std::vector<float> decoded(count);
        uint32_t decodedCount = count;
        if (s_decompress(compressed.data(), size, decoded.data(), &decodedCount) == 0)
            state.SkipWithError("decompress");
        benchmark::DoNotOptimize(decoded.data());
    }
}
BENCHMARK(BM_SpeechEntryPoints);

void BM_Anchor_AmrLibrary(benchmark::State& state) {
    const std::vector<float> samples = OneSecond();
    for (auto _ : state) {
        // Six bytes for the AMR file header, left as zeros here, then 50 MR122 frames of 32 bytes
        // (a type byte and 31 of speech): 1606 in all.
        std::vector<uint8_t> compressed(6 + 50 * 32);
        // The 0 turns discontinuous transmission off, so silence never yields shorter frames and
        // the decode loop can step by a fixed 32 bytes.
        void* encoder = Encoder_Interface_init(0);
        uint8_t* at = compressed.data() + 6;
        short frame[kFrame];
        for (int first = 0; first < kRate; first += kFrame) {
            for (int i = 0; i < kFrame; ++i) {
                const float s = samples[first + i] * 32768.0f;
                // Full scale 1.0 scales to 32768, one past the largest short, so it is clamped to
                // 32767; -1.0 fits exactly as -32768.
                frame[i] = static_cast<short>(s >= 32767.0f ? 32767 : s <= -32768.0f ? -32768 : s);
            }
            // The encoder returns the bytes it wrote, which places the next frame directly after
            // this one.
            at += Encoder_Interface_Encode(encoder, MR122, frame, at, 0);
        }
        Encoder_Interface_exit(encoder);
        std::vector<float> decoded(kRate);
        void* decoder = Decoder_Interface_init();
        for (int f = 0; f < 50; ++f) {
            Decoder_Interface_Decode(decoder, compressed.data() + 6 + f * 32, frame, 0);
            // Dividing by 32768 maps -32768 to -1.0 and 32767 to just under 1.0.
            for (int i = 0; i < kFrame; ++i) decoded[f * kFrame + i] = frame[i] / 32768.0f;
        }
        Decoder_Interface_exit(decoder);
        benchmark::DoNotOptimize(decoded.data());
    }
}
BENCHMARK(BM_Anchor_AmrLibrary);

}  // namespace

BENCH_RATIO("BM_SpeechEntryPoints", "BM_Anchor_AmrLibrary", "(goal: at most 1.1x)");
