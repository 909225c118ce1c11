/*
 * Records a spoken message, compresses it and reports it to a script table, and turns compressed
 * bytes back into sound. StartRecording obtains the clip that GetVolume samples and StopRecording
 * consumes; the outcome then travels through CallTable to the table behind luaRef, so
 * SetLuaCallback has to come first for the script to hear of it. Playback runs from PlayAudio
 * through decompression and RaiseAudio into the component's audio source. The file helpers keep no
 * state: each path passes InsideChatRoot before the disk is touched.
 */
#include "voice/SpeechChat.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/ScriptFileRoots.h"
#include "bridge/wLua.h"
#include "content/speech/AudioCode.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/audio/Microphone.h"
#include "engine/core/Time.h"
#include "net/ByteArray.h"
#include "system/Exception.h"
#include "system/IO/AtomicFile.h"
#include "system/IO/File.h"

namespace {

using LuaInterface::LUA_NOREF;
using LuaInterface::LuaDLL;
using VornicEngine::Debug;
namespace fs = std::filesystem;

// Both StopRecording and ReadSoundData encode with this mode, so live recordings and stored files
// come out in the same form.
constexpr int32_t kMode = 7;
constexpr int32_t kDenoiseRate = 8000;
constexpr int32_t kDenoiseWindow = 160;

// A path of the sound helpers resolved into the data roots; a refused one is logged.
std::optional<std::string> InsideChatRoot(const char* fn, const std::string& path) {
    // Resolve signals a refusal by throwing; catching it here lets the file helpers report it as
    // an ordinary false or nullopt.
    try {
        return LuaInterface::ScriptFileRoots::Resolve(path);
    } catch (const System::Exception& e) {
        Debug::LogWarning(std::string(fn) + ": " + e.Message());
        return std::nullopt;
    }
}

}  // namespace

void SpeechChat::Awake() {
    // A leftover pointer to a destroyed instance does not count, so a new component can take over.
    // A refused one returns before s_inst or the audio source is touched.
    if (s_inst != nullptr && s_inst != this && VornicEngine::IsAlive(s_inst)) {
        Debug::LogError("found 2 SpeechChat instances");
        return;
    }
    s_inst = this;
    Source();
}

// The registry reference is given back only while the script state still exists. s_inst is cleared
// only by its owner, so destroying a refused second instance leaves the registered one in place.
void SpeechChat::OnDestroy() {
    if (LuaInterface::wLua::L != nullptr && luaRef != LUA_NOREF) {
        LuaDLL::luaL_unref(LuaInterface::wLua::L->L(), LuaInterface::LUA_REGISTRYINDEX, luaRef);
    }
    luaRef = LUA_NOREF;
    if (s_inst == this) s_inst = nullptr;
}

// Looks the component up again when the cached pointer is null or its object was destroyed, adding
// one if the game object has none. The settings are applied only at that moment, not on each call.
VornicEngine::AudioSource& SpeechChat::Source() {
    if (m_source == nullptr || !VornicEngine::IsAlive(m_source)) {
        m_source = gameObject()->GetComponent<VornicEngine::AudioSource>();
        if (m_source == nullptr) m_source = gameObject()->AddComponent<VornicEngine::AudioSource>();
        m_source->Setloop(false);
        m_source->Setmute(false);
        m_source->Setvolume(1);
        m_source->SetspatialBlend(0);
    }
    return *m_source;
}

bool SpeechChat::StartRecording(const std::string& device, bool loop, int32_t maxTime, int32_t freq) {
    // A start during a recording changes nothing: the new device, length and rate are ignored and
    // the running clip goes on.
    if (m_isRecording) return true;
    m_isRecording = true;
    m_beginTime = VornicEngine::Time::realtimeSinceStartup();
    m_clip = VornicEngine::Microphone::Start(device, loop, maxTime, freq);
    if (!m_clip) {
        // Without a clip there is no recording: the flag goes again, so the next start tries anew.
        Debug::Log("rec: start error");
        m_isRecording = false;
        return false;
    }
    return true;
}

float SpeechChat::GetVolume(const std::string& device) {
    if (!m_isRecording || !m_clip) return 0;
    // At position 1000 the window starts at 871 and covers samples 871 to 998, all behind the
    // write position. Below position 129 there is not enough sound yet and the level is 0.
    const int32_t start = VornicEngine::Microphone::GetPosition(device) - 129;
    if (start < 0) return 0;
    float samples[128];
    if (!m_clip->GetData(samples, start)) return 0;
    // Starting from 0 means a window of purely negative samples gives 0; a peak of 0.5 gives 49.5.
    float peak = 0;
    for (const float v : samples) peak = std::max(peak, v);
    return 99 * peak;
}

// The push callable runs with the function already on the stack, so the count it returns must
// equal the values it pushed. Each path taken after lua_gettop ends in lua_settop, which also
// drops the error message of a failed call.
template <typename Push>
void SpeechChat::CallTable(const char* name, Push push) {
    if (LuaInterface::wLua::L == nullptr) {
        Debug::LogWarning("can not find method table");
        return;
    }
    lua_State* L = LuaInterface::wLua::L->L();
    const int32_t top = LuaDLL::lua_gettop(L);
    LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, luaRef);
    if (luaRef == LUA_NOREF || !LuaDLL::lua_istable(L, -1)) {
        Debug::LogWarning("can not find method table");
        LuaDLL::lua_settop(L, top);
        return;
    }
    LuaDLL::lua_getfield(L, -1, name);
    if (!LuaDLL::lua_isfunction(L, -1)) {
        Debug::LogWarning(std::string("can not find method: ") + name);
        LuaDLL::lua_settop(L, top);
        return;
    }
    const int32_t n = push(L);
    LuaDLL::lua_pcall(L, n, 0, 0);
    LuaDLL::lua_settop(L, top);
}

std::optional<std::vector<uint8_t>> SpeechChat::StopRecording(const std::string& device, float delta) {
    if (!m_isRecording) {
        Debug::Log("rec:not recording now");
        return std::nullopt;
    }
    m_isRecording = false;
    // The position is the recorded length, so it is read before End stops the device.
    const int32_t n = VornicEngine::Microphone::GetPosition(device);
    VornicEngine::Microphone::End(device);
    // Nil and 0 tell the script that the recording ended without usable sound, so it is not left
    // waiting for bytes.
    const auto stopNothing = [this] {
        CallTable("onSpeechStop", [](lua_State* L) {
            LuaDLL::lua_pushnil(L);
            LuaDLL::lua_pushnumber(L, 0);
            return 2;
        });
    };
    // Cancelling is tested before the empty case, so a cancelled recording without samples reports
    // onSpeechCancel and not onSpeechStop. Here and below the clip is dropped before the script is
    // called, so a handler may start a new recording without losing its clip.
    if (delta < 0) {
        m_clip = nullptr;
        CallTable("onSpeechCancel", [](lua_State*) { return 0; });
        return std::nullopt;
    }
    if (n == 0) {
        m_clip = nullptr;
        stopNothing();
        return std::nullopt;
    }
    if (!m_clip) return std::nullopt;
    // The position counts sample frames, so 8000 frames need 8000 floats in mono and 16000 in
    // stereo.
    std::vector<float> samples(static_cast<size_t>(n) * static_cast<size_t>(m_clip->channels()));
    m_clip->GetData(samples, 0);
    AudioCode::float_denoise(samples, kDenoiseRate, kDenoiseWindow);
    std::optional<std::vector<uint8_t>> data = AudioCode::Compress(samples, 0, kMode);
    m_clip = nullptr;
    if (data && !data->empty()) {
        // The script receives the bytes and their count, and the C++ caller gets the same bytes as
        // the return value.
        CallTable("onSpeechStop", [&data](lua_State* L) {
            LuaInterface::LuaStatic::AddGameObject2Lua(L, MakeRef<ByteArray>(*data).Get());
            LuaDLL::lua_pushnumber(L, static_cast<double>(data->size()));
            return 2;
        });
        return data;
    }
    Debug::Log(data ? "rect: 0 data" : "rec: null data");
    stopNothing();
    return std::nullopt;
}

bool SpeechChat::CallLuaForFactor() {
    if (LuaInterface::wLua::L == nullptr) return false;
    lua_State* L = LuaInterface::wLua::L->L();
    const int32_t top = LuaDLL::lua_gettop(L);
    LuaDLL::lua_getglobal(L, "RaiseAudio");
    // Exactly three results are requested, so the scale lies at -3, the upper limit at -2 and the
    // lower at -1. After an error the previous three values stay as they were.
    if (LuaDLL::lua_pcall(L, 0, 3, 0) != 0) {
        LuaDLL::lua_settop(L, top);
        return false;
    }
    scale_factor = LuaDLL::lua_tofloat(L, -3);
    up = LuaDLL::lua_tofloat(L, -2);
    low = LuaDLL::lua_tofloat(L, -1);
    LuaDLL::lua_settop(L, top);
    return true;
}

// Scales and clamps in place, with factors fetched anew for each message; if the script call fails
// the samples stay untouched. With scale 1.25 and limits -1 and 1, a sample of 0.4 becomes 0.5,
// while 0.9 becomes 1.125 and is cut to 1.
void SpeechChat::RaiseAudio(std::vector<float>& buf, uint32_t size) {
    if (!CallLuaForFactor()) return;
    Debug::Log("RaiseAudio scale:" + std::to_string(scale_factor) + ",Low:" + std::to_string(low) +
               ",Up:" + std::to_string(up) + ",Size:" + std::to_string(size));
    const size_t n = std::min<size_t>(size, buf.size());
    for (size_t i = 0; i < n; ++i) {
        float v = buf[i] * scale_factor;
        if (v < low) {
            v = low;
        } else if (v > up) {
            v = up;
        }
        buf[i] = v;
    }
}

float SpeechChat::PlayAudio(const std::vector<uint8_t>* compressData, int32_t freq) {
    VornicEngine::AudioSource& source = Source();
    // Stopping comes before the checks, so even a call that returns -1 silences the message
    // playing before.
    source.Stop();
    if (compressData == nullptr) {
        Debug::Log("compressData is null");
        return -1;
    }
    uint32_t k = 0;
    std::optional<std::vector<float>> samples = AudioCode::Decompress(*compressData, k);
    if (!samples) {
        Debug::Log("rec: decompress data is null");
        return -1;
    }
    // Decompress reports its sample count through k; the cap keeps the span handed to SetData
    // inside the vector.
    k = std::min<uint32_t>(k, static_cast<uint32_t>(samples->size()));
    RaiseAudio(*samples, k);
    const Ref<VornicEngine::AudioClip> clip =
        VornicEngine::AudioClip::Create("AMR", static_cast<int32_t>(k), 1, freq, false);
    if (!clip) {
        Debug::LogError("rec: no clip of " + std::to_string(k) + " samples at " + std::to_string(freq) + " Hz");
        return -1;
    }
    Debug::Log("decodeSize2 = " + std::to_string(k));
    if (!clip->SetData(std::span<const float>(samples->data(), k), 0)) {
        Debug::LogError("rec: filling the clip failed");
        return -1;
    }
    source.Setclip(clip);
    source.Play();
    return clip->length();
}

void SpeechChat::StopAudio() { Source().Stop(); }

// Takes over nRef, which is released by the next call or by OnDestroy. The old reference is freed
// first, so nRef must be a new one, not the one already held; LUA_NOREF just detaches the table.
void SpeechChat::SetLuaCallback(int32_t nRef) {
    if (LuaInterface::wLua::L == nullptr) return;
    if (luaRef != LUA_NOREF) LuaDLL::luaL_unref(LuaInterface::wLua::L->L(), LuaInterface::LUA_REGISTRYINDEX, luaRef);
    luaRef = nRef;
}

std::optional<std::vector<uint8_t>> SpeechChat::ReadSoundData(const std::string& FullPath, int32_t type) {
    const std::optional<std::vector<uint8_t>> file = ReadFile(FullPath);
    if (!file) {
        Debug::Log("loader failed to read file with path: " + FullPath);
        return std::nullopt;
    }
    const size_t skip = type == 1 ? 44 : 0;
    // Besides refusing files without sound, this keeps the unsigned subtraction below from
    // wrapping around.
    if (file->size() <= skip) {
        Debug::Log("size of file is not enough :" + FullPath);
        return std::nullopt;
    }
    const std::vector<int16_t> pcm = [&] {
        // For type 1, a file of 1045 bytes leaves 1001 after the skip, giving 500 samples; the odd
        // last byte is dropped.
        std::vector<int16_t> v((file->size() - skip) / 2);
        std::memcpy(v.data(), file->data() + skip, v.size() * 2);
        return v;
    }();
    std::optional<std::vector<uint8_t>> data =
        AudioCode::Compress_PCM(pcm.data(), 0, static_cast<uint32_t>(pcm.size()), kMode);
    if (!data) {
        Debug::Log("rec: null data");
        return std::nullopt;
    }
    Debug::Log("rec: compressed data from " + std::to_string(file->size()) + " -> " + std::to_string(data->size()));
    return data;
}

bool SpeechChat::WriteFile(const std::vector<uint8_t>& data, const std::string& FullPath) {
    const std::optional<std::string> path = InsideChatRoot("WriteFile", FullPath);
    if (!path) return false;
    std::error_code ec;
    const fs::path parent = fs::path(*path).parent_path();
    // A failure to create the folder is not reported here; it shows up as the write error below.
    if (!parent.empty()) fs::create_directories(parent, ec);
    std::string error;
    if (!System::IO::AtomicFile::TryWrite(
            *path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), error)) {
        Debug::LogWarning("WriteFile Exception " + FullPath + ",reason:" + error);
        return false;
    }
    return true;
}

std::optional<std::vector<uint8_t>> SpeechChat::ReadFile(const std::string& FullPath) {
    const std::optional<std::string> path = InsideChatRoot("ReadFile", FullPath);
    if (!path) return std::nullopt;
    // Opened without blocking and read only when it is a regular file: a pipe never stalls the main thread.
    try {
        return System::IO::File::ReadAllBytes(*path);
    } catch (const System::Exception& e) {
        Debug::LogWarning("ReadFile Exception " + FullPath + ",reason:" + e.Message());
        return std::nullopt;
    }
}

// Files directly in the folder go, in listing order; subfolders stay.
bool SpeechChat::EmptyFolder(const std::string& dir) {
    const std::optional<std::string> path = InsideChatRoot("EmptyFolder", dir);
    if (!path) return false;
    std::error_code ec;
    // A missing folder, or a path that is not a folder, gives false without a log line.
    if (!fs::is_directory(*path, ec)) return false;
    fs::directory_iterator it(*path, ec);
    if (ec) {
        Debug::LogWarning("Access Directory Exception " + dir + ",reason:" + ec.message());
        return false;
    }
    for (const fs::directory_entry& entry : it) {
        // A symbolic link is removed itself, even a dangling one or one to a folder; its target
        // stays.
        if (!entry.is_regular_file(ec) && !entry.is_symlink(ec)) continue;
        // The first failure ends the loop, and files deleted before it stay deleted.
        if (!fs::remove(entry.path(), ec) || ec) {
            Debug::LogWarning("Delete File Exception " + entry.path().string() + ",reason:" + ec.message());
            return false;
        }
    }
    return true;
}
