#pragma once
// SpeechChat: the component behind the game's short spoken chat messages. It records from the
// device microphone, reports a live input level, on stop denoises and compresses the recording with
// the voice codec (AudioCode, mode 7, 8000 Hz, window 160) and hands the bytes to the script table
// it was given ("onSpeechStop", "onSpeechCancel"), and plays compressed messages back with the gain
// the script function "RaiseAudio" supplies. Static helpers read and write the sound files the
// scripts keep; every path they take must lie in the data roots.
//
// One live instance at a time: a second one logs "found 2 SpeechChat instances" and stays out.
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"

class SpeechChat : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(SpeechChat, VornicEngine::MonoBehaviour, "SpeechChat")
    COMPONENT_COPY(SpeechChat)
public:
    SpeechChat() = default;
    // A copy keeps the gain settings only: no recording, clip, audio source or script table.
    SpeechChat(const SpeechChat& other)
        : MonoBehaviour(other), scale_factor(other.scale_factor), up(other.up), low(other.low) {}
    SpeechChat& operator=(const SpeechChat&) = delete;

    static SpeechChat* Instance() { return s_inst; }

    // True when recording (or already recording); false, with the flag cleared, when no clip comes.
    bool StartRecording(const std::string& device, bool loop, int32_t maxTime, int32_t freq);
    // 99 times the largest signed sample of the 128 that start 129 before the write position.
    float GetVolume(const std::string& device);
    // A negative delta cancels. The compressed bytes, or nullopt.
    std::optional<std::vector<uint8_t>> StopRecording(const std::string& device, float delta);
    // The clip's length in seconds, or -1.
    float PlayAudio(const std::vector<uint8_t>* compressData, int32_t freq);
    void StopAudio();
    bool CallLuaForFactor();
    void RaiseAudio(std::vector<float>& buf, uint32_t size);
    void SetLuaCallback(int32_t nRef);
    bool IsRecording() const { return m_isRecording; }

    float ScaleFactor() const { return scale_factor; }
    float Up() const { return up; }
    float Low() const { return low; }
    void SetScaleFactor(float v) { scale_factor = v; }
    void SetUp(float v) { up = v; }
    void SetLow(float v) { low = v; }

    static std::optional<std::vector<uint8_t>> ReadSoundData(const std::string& FullPath, int32_t type);
    static bool WriteFile(const std::vector<uint8_t>& data, const std::string& FullPath);
    static std::optional<std::vector<uint8_t>> ReadFile(const std::string& FullPath);
    static bool EmptyFolder(const std::string& dir);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Calls the function `name` of the callback table with the arguments pushed by `push` (their
    // count returned), protected; errors are discarded and the stack restored.
    template <typename Push>
    void CallTable(const char* name, Push push);
    VornicEngine::AudioSource& Source();

    bool m_isRecording = false;
    float m_beginTime = 0;
    Ref<VornicEngine::AudioClip> m_clip;
    float scale_factor = 1.25f;
    float up = 1.0f;
    float low = -1.0f;
    int32_t luaRef = -2;
    VornicEngine::AudioSource* m_source = nullptr;
    static inline SpeechChat* s_inst = nullptr;
};
