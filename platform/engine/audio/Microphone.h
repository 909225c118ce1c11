#pragma once
// VornicEngine::Microphone: the device microphone, as a stand-in that writes a signal into the
// recording clip in real time: GetPosition is the number of samples written since Start (real time
// of the clock service times the rate; wrapping round the clip when looping, else stopping at its
// end). The signal is the input set by a test or the executable (samples played in a loop, e.g. a
// WAV fixture's), a 440 Hz tone at half amplitude when none is set. With the input switched off
// (SetAvailable(false)) Start gives no clip.
//
// Main thread only; one recording at a time (device names are accepted and otherwise ignored).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace VornicEngine {

class Microphone {
public:
    // A clip of lengthSec seconds at frequency samples per second, one channel, being recorded.
    static Ref<AudioClip> Start(const std::string& deviceName, bool loop, int32_t lengthSec, int32_t frequency);
    // Samples written so far (see above); 0 when nothing records.
    static int32_t GetPosition(const std::string& deviceName);
    static void End(const std::string& deviceName);
    static bool IsRecording(const std::string& deviceName);

    // The signal recorded from now on; empty restores the tone.
    static void SetInput(std::vector<float> samples);
    static void SetAvailable(bool available);
};

}  // namespace VornicEngine
