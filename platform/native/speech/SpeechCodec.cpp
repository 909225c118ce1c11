/*
 * Turns raw samples into an AMR-NB stream and back, and denoises float samples in place. Encode
 * and Decode each create their codec state for one call and free it on return, so nothing carries
 * over between messages. CompressedSize and DecodedSamples give the capacities that Encode and
 * Decode check before they write, so a change to the frame layout has to reach both sides. Float
 * input passes through ToPcm on its way to either library.
 */
#include "native/speech/SpeechCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

extern "C" {
#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>
}
#include <speex/speex_preprocess.h>

namespace Velmora::SpeechCodec {
namespace {

// Stored frame sizes of the eight speech modes, header byte included.
constexpr uint32_t kFrameBytes[8] = {13, 14, 16, 18, 20, 21, 27, 32};

// The deleters let unique_ptr release the C libraries' states on every return path, including a
// failure halfway through the frames.
struct EncoderDeleter {
    void operator()(void* state) const { Encoder_Interface_exit(state); }
};
struct DecoderDeleter {
    void operator()(void* state) const { Decoder_Interface_exit(state); }
};
struct PreprocessDeleter {
    void operator()(SpeexPreprocessState* state) const { speex_preprocess_state_destroy(state); }
};

// Clamping comes before the cast because converting an out-of-range float to int16_t is undefined.
// 0.5 gives 16384, while 1.0 scales to 32768 and is held at 32767. NaN would pass both clamps,
// hence the test up front.
int16_t ToPcm(float value) {
    if (!(value == value)) return 0;  // NaN is silence
    const float scaled = value * 32768.0f;
    if (scaled >= 32767.0f) return 32767;
    if (scaled <= -32768.0f) return -32768;
    return static_cast<int16_t>(scaled);
}

// The frame type of a header byte when it is one of the eight speech modes, else -1.
int32_t FrameType(uint8_t header) {
    // Header 0x3C gives 7, a 32-byte frame; 0x44 gives 8, which is not a speech mode and becomes
    // -1.
    const int32_t type = (header >> 3) & 0x0F;
    return type < 8 ? type : -1;
}

}  // namespace

uint32_t FrameBytes(int32_t mode) { return mode >= 0 && mode < 8 ? kFrameBytes[mode] : 0; }

uint32_t CompressedSize(uint64_t samples, int32_t mode) {
    const uint32_t frameBytes = FrameBytes(mode);
    if (frameBytes == 0) return 0;
    // Rounds up without adding to `samples` first, which could wrap. In mode 7, 161 samples make 2
    // frames and 6 + 2 * 32 = 70 bytes; 0 samples still need the 6 magic bytes.
    const uint64_t frames = samples / kFrameSamples + (samples % kFrameSamples != 0 ? 1 : 0);
    const uint64_t size = kMagicSize + frames * frameBytes;
    return size > std::numeric_limits<uint32_t>::max() ? 0 : static_cast<uint32_t>(size);
}

int16_t ReadFloatSample(const uint8_t* input, uint64_t i) {
    float value;
    // Copying the bytes avoids dereferencing a float pointer that may be misaligned.
    std::memcpy(&value, input + i * sizeof(float), sizeof(float));
    return ToPcm(value);
}

int16_t ReadPcmSample(const uint8_t* input, uint64_t i) {
    int16_t value;
    std::memcpy(&value, input + i * sizeof(int16_t), sizeof(int16_t));
    return value;
}

bool Encode(const uint8_t* input, uint64_t samples, SampleReader read, uint8_t* out, uint32_t* outSize, int32_t mode) {
    // Zero can only mean a refusal here, since a valid mode needs at least the magic. This one
    // capacity check covers all the writes below.
    const uint32_t needed = CompressedSize(samples, mode);
    if (needed == 0 || out == nullptr || outSize == nullptr || *outSize < needed) return false;
    if (samples > 0 && input == nullptr) return false;
    // The 0 turns discontinuous transmission off, so silence is coded as full speech frames too
    // and each frame keeps the size CompressedSize counted.
    std::unique_ptr<void, EncoderDeleter> encoder(Encoder_Interface_init(0));
    if (!encoder) return false;
    const uint32_t frameBytes = FrameBytes(mode);
    std::memcpy(out, kMagic, kMagicSize);
    uint8_t* at = out + kMagicSize;
    short frame[kFrameSamples];
    for (uint64_t first = 0; first < samples; first += kFrameSamples) {
        const uint64_t count = std::min<uint64_t>(kFrameSamples, samples - first);
        for (uint64_t i = 0; i < count; ++i) frame[i] = read(input, first + i);
        // With 200 samples the second frame holds 40 real ones and 120 zeros; without the fill it
        // would repeat the tail of the frame before.
        std::fill(frame + count, frame + kFrameSamples, short{0});
        // The output of one frame is at most 32 bytes; write through a scratch frame so a codec
        // that writes its largest frame never runs past the announced size.
        uint8_t coded[64];
        const int written = Encoder_Interface_Encode(encoder.get(), static_cast<Mode>(mode), frame, coded, 0);
        if (written != static_cast<int>(frameBytes)) return false;
        std::memcpy(at, coded, frameBytes);
        at += frameBytes;
    }
    *outSize = static_cast<uint32_t>(at - out);
    return true;
}

uint32_t DecodedSamples(const uint8_t* data, uint32_t size) {
    if (data == nullptr || size < kMagicSize || std::memcmp(data, kMagic, kMagicSize) != 0) return 0;
    uint64_t samples = 0;
    for (uint32_t at = kMagicSize; at < size;) {
        const int32_t type = FrameType(data[at]);
        // Subtracting from `size` cannot wrap because `at` is below it, whereas adding the frame
        // length to `at` could.
        if (type < 0 || size - at < kFrameBytes[type]) break;
        at += kFrameBytes[type];
        samples += kFrameSamples;
    }
    return static_cast<uint32_t>(std::min<uint64_t>(samples, std::numeric_limits<uint32_t>::max()));
}

bool Decode(const uint8_t* data, uint32_t size, float* out, uint32_t* outSize) {
    if (data == nullptr || outSize == nullptr) return false;
    if (size < kMagicSize || std::memcmp(data, kMagic, kMagicSize) != 0) return false;
    // Check the whole stream before decoding any of it.
    uint64_t samples = 0;
    // The decoding loop below relies on this pass: it indexes kFrameBytes with the frame type
    // unchecked, and a type of -1 would read outside the table.
    for (uint32_t at = kMagicSize; at < size;) {
        const int32_t type = FrameType(data[at]);
        if (type < 0 || size - at < kFrameBytes[type]) return false;
        at += kFrameBytes[type];
        samples += kFrameSamples;
    }
    // A stream of only the magic succeeds with a null `out` and reports 0 samples.
    if (samples > *outSize || (samples > 0 && out == nullptr)) return false;
    std::unique_ptr<void, DecoderDeleter> decoder(Decoder_Interface_init());
    if (!decoder) return false;
    short frame[kFrameSamples];
    float* to = out;
    for (uint32_t at = kMagicSize; at < size;) {
        const uint32_t bytes = kFrameBytes[FrameType(data[at])];
        // The decoder is given no length and reads as far as the header's type implies, so the
        // frame must already be known to fit. The final 0 marks the frame as undamaged.
        Decoder_Interface_Decode(decoder.get(), data + at, frame, 0);
        for (uint32_t i = 0; i < kFrameSamples; ++i) to[i] = static_cast<float>(frame[i]) / 32768.0f;
        to += kFrameSamples;
        at += bytes;
    }
    *outSize = static_cast<uint32_t>(samples);
    return true;
}

void Denoise(float* samples, int32_t count, int32_t rate, int32_t win) {
    if (samples == nullptr || count <= 0 || rate <= 0 || win <= 0) return;
    // One state serves all the windows, so the noise estimate builds up from window to window; a
    // state per window would start afresh each time.
    std::unique_ptr<SpeexPreprocessState, PreprocessDeleter> state(speex_preprocess_state_init(win, rate));
    if (!state) return;
    int32_t on = 1;
    speex_preprocess_ctl(state.get(), SPEEX_PREPROCESS_SET_DENOISE, &on);
    std::vector<spx_int16_t> window(static_cast<size_t>(win));
    for (int32_t first = 0; first < count; first += win) {
        const int32_t n = std::min(win, count - first);
        for (int32_t i = 0; i < n; ++i) window[i] = ToPcm(samples[first + i]);
        std::fill(window.begin() + n, window.end(), spx_int16_t{0});  // the last window padded with silence
        speex_preprocess_run(state.get(), window.data());
        // Only `n` samples go back, so the padding stays out of the caller's buffer: 400 samples
        // with a window of 160 are written as 160, 160 and 80.
        for (int32_t i = 0; i < n; ++i) samples[first + i] = static_cast<float>(window[i]) / 32768.0f;
    }
}

}  // namespace Velmora::SpeechCodec
