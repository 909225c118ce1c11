// The bridge and the native codec together: sizes announced and kept, a speech-like tone that comes
// back as the same tone, the refusals of bad input, and the denoiser.
#include "content/speech/AudioCode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "support/LogCapture.h"

namespace {

constexpr size_t kMagic = 6;  // "#!AMR\n"

// A vowel-like sound: a 220 Hz fundamental with two harmonics under a slow swell, `seconds` long.
std::vector<float> Voice(double seconds, double frequency = 220.0) {
    std::vector<float> samples(static_cast<size_t>(seconds * AudioCode::kSampleRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / AudioCode::kSampleRate;
        const double swell = 0.6 + 0.4 * std::sin(2 * std::numbers::pi * 3.0 * t);
        const double wave = 0.5 * std::sin(2 * std::numbers::pi * frequency * t) +
                            0.25 * std::sin(2 * std::numbers::pi * 2 * frequency * t) +
                            0.125 * std::sin(2 * std::numbers::pi * 3 * frequency * t);
        samples[i] = static_cast<float>(0.4 * swell * wave);
    }
    return samples;
}

// The power of one frequency in the samples from `first` on (Goertzel).
double Power(const std::vector<float>& s, double frequency, size_t first) {
    const double k = 2 * std::cos(2 * std::numbers::pi * frequency / AudioCode::kSampleRate);
    double a = 0, b = 0;
    for (size_t i = first; i < s.size(); ++i) {
        const double c = s[i] + k * a - b;
        b = a;
        a = c;
    }
    return a * a + b * b - k * a * b;
}

double Rms(const std::vector<float>& s, size_t first, size_t last) {
    double sum = 0;
    for (size_t i = first; i < last; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(last - first));
}

class AudioCodeTest : public ::testing::Test {
protected:
    void SetUp() override { VornicEngine::Debug::SetEchoToStandardError(false); }
    EngineLogCapture m_log;
};

TEST_F(AudioCodeTest, VoiceRoundTripsAsTheSameSound) {
    const std::vector<float> voice = Voice(1.0);
    const auto compressed = AudioCode::Compress(voice, 0, AudioCode::kVoiceMode);
    ASSERT_TRUE(compressed.has_value());
    // 50 frames of 12.2 kbit/s speech (32 stored bytes each) after the magic.
    EXPECT_EQ(compressed->size(), kMagic + 50 * 32);

    uint32_t decodeSize = 0;
    const auto decoded = AudioCode::Decompress(*compressed, decodeSize);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decodeSize, voice.size());
    ASSERT_EQ(decoded->size(), voice.size());

    // The fundamental dominates what comes back as it does what went in; the loudness is kept.
    const size_t settle = 800;
    EXPECT_GT(Power(*decoded, 220.0, settle), 50 * Power(*decoded, 1000.0, settle));
    EXPECT_GT(Power(*decoded, 220.0, settle), 50 * Power(*decoded, 1700.0, settle));
    const double in = Rms(voice, settle, voice.size());
    const double out = Rms(*decoded, settle, decoded->size());
    EXPECT_GT(out, 0.5 * in);
    EXPECT_LT(out, 1.5 * in);
}

TEST_F(AudioCodeTest, CompressedSizeIsTheAnnouncedOne) {
    struct Case {
        size_t samples;
        int32_t mode;
        size_t bytes;
    };
    const Case cases[] = {
        {0, 7, kMagic},             // nothing to code: the magic alone
        {160, 7, kMagic + 32},      // one frame
        {161, 7, kMagic + 2 * 32},  // a partial frame is padded to a whole one
        {320, 0, kMagic + 2 * 13},  // 4.75 kbit/s
        {480, 4, kMagic + 3 * 20},  // 7.4 kbit/s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.samples) + " samples, mode " + std::to_string(c.mode));
        const auto compressed = AudioCode::Compress(std::vector<float>(c.samples, 0.1f), 0, c.mode);
        ASSERT_TRUE(compressed.has_value());
        EXPECT_EQ(compressed->size(), c.bytes);
        uint32_t decodeSize = 0;
        const auto decoded = AudioCode::Decompress(*compressed, decodeSize);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decodeSize, (c.samples + 159) / 160 * 160);
    }
}

TEST_F(AudioCodeTest, ByteOffsetSkipsWholeSamples) {
    std::vector<float> samples = Voice(0.04);  // 320 samples
    const std::vector<float> tail(samples.begin() + 160, samples.end());
    EXPECT_EQ(AudioCode::Compress(samples, 160 * sizeof(float), 7), AudioCode::Compress(tail, 0, 7));
    // Past the end or inside a sample: refused before the codec reads anything.
    EXPECT_FALSE(AudioCode::Compress(samples, 321 * sizeof(float), 7).has_value());
    EXPECT_FALSE(AudioCode::Compress(samples, 2, 7).has_value());
    EXPECT_EQ(m_log.CountContaining(VornicEngine::LogType::Error, "AudioCode.Compress"), 2);
}

TEST_F(AudioCodeTest, UnknownModeFails) {
    EXPECT_FALSE(AudioCode::Compress(Voice(0.02), 0, 8).has_value());
    EXPECT_FALSE(AudioCode::Compress(Voice(0.02), 0, -1).has_value());
}

TEST_F(AudioCodeTest, PcmAndVoiceFiles) {
    const std::vector<float> voice = Voice(0.1);
    std::vector<int16_t> pcm(voice.size());
    for (size_t i = 0; i < voice.size(); ++i) pcm[i] = static_cast<int16_t>(voice[i] * 32767);
    const auto direct = AudioCode::Compress_PCM(pcm.data(), 0, static_cast<uint32_t>(pcm.size()), 7);
    ASSERT_TRUE(direct.has_value());
    EXPECT_EQ(direct->size(), kMagic + 5 * 32);

    struct Case {
        size_t fileBytes;
        bool accepted;
        size_t compressedBytes;
    };
    const Case cases[] = {
        {0, false, 0},
        {43, false, 0},                 // shorter than the header
        {44, true, kMagic},             // a header and no samples
        {44 + 1, true, kMagic},         // an odd byte is not a sample
        {44 + 321, true, kMagic + 32},  // 160 samples and an odd byte
        {44 + 2 * 161, true, kMagic + 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fileBytes) + " bytes");
        m_log.Clear();
        std::vector<uint8_t> file(c.fileBytes, 0);
        for (size_t i = 44; i + 1 < file.size(); i += 2) {
            const int16_t s = pcm[((i - 44) / 2) % pcm.size()];
            std::memcpy(&file[i], &s, 2);
        }
        const auto compressed = AudioCode::CompressVoiceFile(file);
        EXPECT_EQ(compressed.has_value(), c.accepted);
        if (compressed) {
            EXPECT_EQ(compressed->size(), c.compressedBytes);
        }
        EXPECT_EQ(m_log.CountContaining(VornicEngine::LogType::Error, "shorter than its 44-byte header"),
                  c.accepted ? 0 : 1);
    }
    // The file's samples code exactly as the same samples from a buffer.
    std::vector<uint8_t> file(44 + pcm.size() * 2, 0);
    std::memcpy(file.data() + 44, pcm.data(), pcm.size() * 2);
    EXPECT_EQ(AudioCode::CompressVoiceFile(file), direct);
}

TEST_F(AudioCodeTest, RejectedDataLeavesTheAnnouncedCount) {
    const auto good = *AudioCode::Compress(Voice(0.04), 0, 7);  // two frames
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
        uint32_t announced;
    };
    std::vector<uint8_t> cut(good.begin(), good.end() - 1);
    std::vector<uint8_t> badFrame = good;
    badFrame[kMagic + 32] = 0x7C;  // frame type 15 (no data)
    std::vector<uint8_t> noMagic = good;
    noMagic[0] = 'X';
    const Case cases[] = {
        {"empty", {}, 0},
        {"no magic", noMagic, 0},
        {"last frame cut short", cut, 160},
        {"unknown frame type", badFrame, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uint32_t decodeSize = 12345;
        EXPECT_FALSE(AudioCode::Decompress(c.data, decodeSize).has_value());
        EXPECT_EQ(decodeSize, c.announced);
    }
}

TEST_F(AudioCodeTest, TooLongMessageIsRefusedBeforeDecoding) {
    // One frame more than the longest voice message, at 13 bytes a frame.
    const uint32_t frames = AudioCode::kMaxDecodedSamples / 160 + 1;
    std::vector<uint8_t> data = {'#', '!', 'A', 'M', 'R', '\n'};
    for (uint32_t i = 0; i < frames; ++i) {
        data.push_back(0x04);  // mode 0, quality bit
        data.insert(data.end(), 12, 0);
    }
    uint32_t decodeSize = 0;
    EXPECT_FALSE(AudioCode::Decompress(data, decodeSize).has_value());
    EXPECT_EQ(decodeSize, frames * 160);
    EXPECT_EQ(m_log.CountContaining(VornicEngine::LogType::Error, "longer than the longest voice message"), 1);

    // At the limit it decodes.
    data.resize(data.size() - 13);
    EXPECT_TRUE(AudioCode::Decompress(data, decodeSize).has_value());
    EXPECT_EQ(decodeSize, AudioCode::kMaxDecodedSamples);
}

TEST_F(AudioCodeTest, DenoiseQuietensSteadyNoiseAndKeepsTheLength) {
    std::mt19937 random(7);
    std::normal_distribution<float> noise(0.0f, 0.02f);
    std::vector<float> samples(2 * AudioCode::kSampleRate + 37);
    for (float& s : samples) s = noise(random);
    const double before = Rms(samples, AudioCode::kSampleRate, samples.size());
    AudioCode::float_denoise(samples, AudioCode::kSampleRate, AudioCode::kDenoiseWindow);
    ASSERT_EQ(samples.size(), 2u * AudioCode::kSampleRate + 37);
    EXPECT_LT(Rms(samples, AudioCode::kSampleRate, samples.size()), 0.5 * before);

    std::vector<float> empty;
    AudioCode::float_denoise(empty, 8000, 160);  // nothing to do, and no fault
    EXPECT_TRUE(empty.empty());
}

}  // namespace
