// FeskTools: interface sounds through one shared listener, and raw byte files in the persistent
// data folder.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "bridge/ScriptFileRoots.h"
#include "engine/core/Application.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "system/Exception.h"
#include "system/IO/AtomicFile.h"
#include "system/IO/File.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/core/RealTime.h"

using VornicEngine::AudioListener;
using VornicEngine::IsAlive;

namespace {

Ref<AudioListener> s_listener;
bool s_loaded = false;
float s_globalVolume = 1.0f;
float s_lastTimestamp = 0.0f;
Ref<VornicEngine::AudioClip> s_lastClip;

AudioListener* FindListener() {
    for (const auto& go : VornicEngine::SceneManager::AllObjects()) {
        if (!IsAlive(go) || !go->activeInHierarchy()) continue;
        if (AudioListener* l = go->GetComponent<AudioListener>(); l != nullptr && l->enabled()) return l;
    }
    VornicEngine::Camera* cam = VornicEngine::Camera::main();
    if (cam == nullptr) {
        const auto all = VornicEngine::Camera::allCameras();
        if (!all.empty()) cam = all.front();
    }
    return cam != nullptr ? cam->gameObject()->AddComponent<AudioListener>() : nullptr;
}

// The file's place under the persistent data folder, or empty (the refusal logged).
std::filesystem::path FilePath(const std::string& fileName) {
    if (fileName.find('\\') != std::string::npos) {
        VornicEngine::Debug::LogError("FeskTools: file name '" + fileName + "' refused: backslashes are not allowed");
        return {};
    }
    // The scripts' path rule, a bare name taken under the persistent data folder.
    try {
        if (fileName.empty()) throw System::ArgumentException("the file name is empty");
        return LuaInterface::ScriptFileRoots::ResolveFile(VornicEngine::Application::persistentDataPath(), fileName);
    } catch (const System::Exception& e) {
        VornicEngine::Debug::LogError("FeskTools: file name '" + fileName + "' refused: " + e.Message());
        return {};
    }
}

}  // namespace

float FeskTools::soundVolume() {
    s_loaded = true;
    return s_globalVolume;
}

void FeskTools::SetsoundVolume(float value) {
    if (s_globalVolume == value) return;
    s_loaded = true;
    s_globalVolume = value;
}

void FeskTools::ResetSound() {
    s_listener = Ref<AudioListener>();
    s_loaded = false;
    s_globalVolume = 1.0f;
    s_lastTimestamp = 0.0f;
    s_lastClip = Ref<VornicEngine::AudioClip>();
    mGlobalSoundToggle = true;
}

VornicEngine::AudioSource* FeskTools::PlaySound(VornicEngine::AudioClip* clip, float volume, float pitch,
                                                VornicEngine::AudioMixerGroup* mixerGroup) {
    const float time = RealTime::time();
    if (clip != nullptr && s_lastClip.Get() == clip && time < s_lastTimestamp + 0.1f) return nullptr;
    s_lastClip = Ref<VornicEngine::AudioClip>(clip);
    s_lastTimestamp = time;
    volume *= soundVolume();
    if (!mGlobalSoundToggle) volume = 0.0f;
    if (clip == nullptr || volume <= 0.01f) return nullptr;
    if (!IsAlive(s_listener) || !s_listener->isActiveAndEnabled()) s_listener = Ref<AudioListener>(FindListener());
    if (!IsAlive(s_listener) || !s_listener->isActiveAndEnabled()) return nullptr;
    VornicEngine::GameObject* go = s_listener->gameObject();
    auto* source = go->GetComponent<VornicEngine::AudioSource>();
    if (source == nullptr) source = go->AddComponent<VornicEngine::AudioSource>();
    source->Setpriority(50);
    source->Setpitch(pitch);
    source->SetoutputAudioMixerGroup(Ref<VornicEngine::AudioMixerGroup>(mixerGroup));
    // Interface sounds overlap: each is one shot over what the source plays.
    source->PlayOneShot(clip, volume);
    return source;
}

bool FeskTools::fileAccess() { return true; }

bool FeskTools::Save(const std::string& fileName, const std::vector<uint8_t>* bytes) {
    if (!fileAccess()) return false;
    const std::filesystem::path path = FilePath(fileName);
    if (path.empty()) return false;
    try {
        if (bytes == nullptr) {
            std::error_code ec;
            std::filesystem::remove(path, ec);
            return true;
        }
        // Written aside and renamed over the old file, so a failed write never leaves a half file.
        System::IO::AtomicFile::Write(path,
                                      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        return true;
    } catch (const std::exception& e) {
        VornicEngine::Debug::LogError(e.what());
        return false;
    }
}

std::optional<std::vector<uint8_t>> FeskTools::Load(const std::string& fileName) {
    if (!fileAccess()) return std::nullopt;
    const std::filesystem::path path = FilePath(fileName);
    if (path.empty() || !std::filesystem::is_regular_file(path)) return std::nullopt;
    return System::IO::File::ReadAllBytes(path.string());
}
