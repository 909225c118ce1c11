/*
 * Simulates a recording by working out, from the time since Start, how many samples are due and
 * writing those into the clip. Start sets up the single shared recording; Catch does the writing
 * and runs from GetPosition and End. The clip handed out by Start is the one being filled, so its
 * holder sees new samples after either of these calls.
 */
#include "engine/audio/Microphone.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"

namespace VornicEngine {
namespace {

struct Recording {
    Ref<AudioClip> clip;
    bool loop = false;
    double startedAt = 0;
    // Counts on past the clip's end while looping, so it serves both as the signal index and,
    // modulo the length, as the write position.
    int64_t written = 0;  // samples written into the clip so far
};

struct MicState {
    Recording recording;
    std::vector<float> input;
    bool available = true;
};

MicState& State() {
    static MicState s_state;
    return s_state;
}

float InputSample(int64_t index, int32_t frequency) {
    const std::vector<float>& input = State().input;
    // The index runs over the whole recording, so the signal goes on unbroken where the clip
    // wraps.
    if (!input.empty()) return input[static_cast<size_t>(index % static_cast<int64_t>(input.size()))];
    constexpr double kTwoPi = 6.283185307179586;
    return static_cast<float>(0.5 * std::sin(kTwoPi * 440.0 * static_cast<double>(index) / frequency));
}

// Writes the samples the elapsed time calls for and answers how many stand in the clip.
int64_t Catch() {
    Recording& r = State().recording;
    if (!r.clip) return 0;
    const int32_t frequency = r.clip->frequency();
    const int64_t length = r.clip->samples();
    int64_t due = static_cast<int64_t>((ClockService::RealtimeSinceStartup() - r.startedAt) * frequency);
    // Without looping the count stops at the clip's length, so the start is not overwritten.
    if (!r.loop) due = std::min(due, length);
    std::vector<float> chunk;
    while (r.written < due) {
        // At most one clip length per round, as SetData refuses more. A looping clip of 1000
        // samples with 2500 due gets 1000, 1000 and 500, and the next write starts at 500.
        const int64_t n = std::min<int64_t>(due - r.written, length);
        chunk.resize(static_cast<size_t>(n));
        for (int64_t i = 0; i < n; ++i) chunk[static_cast<size_t>(i)] = InputSample(r.written + i, frequency);
        r.clip->SetData(chunk, static_cast<int32_t>(r.written % length));
        r.written += n;
    }
    return r.written;
}

}  // namespace

Ref<AudioClip> Microphone::Start(const std::string&, bool loop, int32_t lengthSec, int32_t frequency) {
    MicState& s = State();
    if (!s.available || lengthSec <= 0 || frequency <= 0) return nullptr;
    const int64_t samples = static_cast<int64_t>(lengthSec) * frequency;
    // Keeps within the limit of AudioClip::Create and makes the cast to int32_t below lossless.
    if (samples > (int64_t{1} << 28)) return nullptr;
    s.recording = Recording{AudioClip::Create("Microphone", static_cast<int32_t>(samples), 1, frequency, false), loop,
                            ClockService::RealtimeSinceStartup(), 0};
    return s.recording.clip;
}

int32_t Microphone::GetPosition(const std::string&) {
    const int64_t written = Catch();
    const Recording& r = State().recording;
    if (!r.clip) return 0;
    return static_cast<int32_t>(r.loop ? written % r.clip->samples() : written);
}

void Microphone::End(const std::string&) {
    // Writes what is still due first, since the reset drops the start time it is computed from.
    // The caller's reference keeps the finished clip.
    Catch();
    State().recording = Recording{};
}

bool Microphone::IsRecording(const std::string&) { return static_cast<bool>(State().recording.clip); }

void Microphone::SetInput(std::vector<float> samples) { State().input = std::move(samples); }

// Read by Start alone, so a recording under way goes on when this is switched off.
void Microphone::SetAvailable(bool available) { State().available = available; }

}  // namespace VornicEngine
