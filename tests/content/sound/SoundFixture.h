#pragma once
// The sound pool over the real asset manager and a real script VM: a pack of clip and mixer bundles,
// script callbacks that write what they were called with into the script table `calls`, and the
// engine stepped with a fixed delta of 1/8 s (exact in binary, so fades and times land exactly).
#include <string>

#include "support/AssetFixture.h"
#include "bridge/LuaDLL.h"
#include "bridge/LuaLog.h"
#include "bridge/LuaRegistryRef.h"
#include "bridge/LuaState.h"
#include "bridge/wLua.h"
#include "content/sound/SoundCacheMan.h"
#include "content/sound/SoundScriptCallback.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"

using LuaInterface::LuaDLL;
using LuaInterface::LuaRegistryRef;
using LuaInterface::LuaState;
using LuaInterface::wLua;
using VornicEngine::AudioSource;
using VornicEngine::GameObject;
using VornicEngine::Time;

// Clip paths of the fixture pack and their lengths in seconds.
inline const std::string kShort = "p/short.bundle";  // 1 s
inline const std::string kLong = "p/long.bundle";    // 10 s
inline const std::string kOther = "p/other.bundle";  // 2 s
inline const std::string kText = "p/text.bundle";    // a text, not a clip
inline const std::string kMixer = "p/mixer.bundle";  // groups Master, Master/Music, Master/Sfx, Ambience
inline const std::string kMissing = "p/missing.bundle";

class SoundFixture : public AssetFixture {
protected:
    static constexpr float kDt = 0.125f;

    void SetUp() override {
        AssetFixture::SetUp();
        m_state = std::make_unique<LuaState>();
        wLua::L = m_state.get();
        L = m_state->L();
        Run("calls = {}\n"
            "function note(label, ...)\n"
            "  local text = label .. '('\n"
            "  if select('#', ...) > 0 then text = text .. tostring((...)) end\n"
            "  calls[#calls + 1] = text .. ')'\n"
            "end");
        MountPack({Clip(kShort, 1000, 1000),
                   Clip(kLong, 1000, 10000),
                   Clip(kOther, 1000, 2000),
                   {kText, Special::None, Option::None, {}, {TextEntry("main", "not a clip")}},
                   {kMixer,
                    Special::None,
                    Option::None,
                    {},
                    {{Kind::AudioMixer, "mixer",
                      BundleContainer::PackTexts({"Master", "Master/Music", "Master/Sfx", "Ambience"})}}}});
    }

    void TearDown() override {
        // No load of this test may land in the next one.
        StepUntilLoads([] {
            for (const auto& [path, clip] : Pool().m_SoundClips) {
                if (clip->m_loading) return false;
            }
            return true;
        });
        SoundCacheMan::goPrefab = nullptr;
        // Every instance lets its script references go while the VM is still there.
        VornicEngine::Player::Instance().Reset();
        wLua::L = nullptr;
        m_state.reset();
        AssetFixture::TearDown();
    }

    static BundleRecipe Clip(const std::string& path, uint32_t frequency, uint32_t samples) {
        return {path,
                Special::None,
                Option::None,
                {},
                {{Kind::AudioClip, "clip", BundleContainer::PackNumbers({frequency, 1, samples})}}};
    }

    void Run(const std::string& chunk) { ASSERT_TRUE(m_state->DoString(chunk, "=test", true)) << chunk; }

    // A script callback that records `label` and its argument, if any, in `calls`.
    Ref<LuaRegistryRef> Callback(const std::string& label) {
        return ScriptFunction("function(...) note('" + label + "', ...) end");
    }
    // A script function from its source text ("function(...) ... end").
    Ref<LuaRegistryRef> ScriptFunction(const std::string& source) {
        EXPECT_EQ(LuaDLL::luaL_loadbuffer(L, "return " + source, "=callback"), 0);
        EXPECT_TRUE(m_state->PCall(0, 1));
        return LuaRegistryRef::CreateRef(L);
    }
    // The recorded calls, space-separated, and a fresh record.
    std::string TakeCalls() {
        LuaDLL::lua_getglobal(L, "calls");
        std::string all;
        const int n = static_cast<int>(LuaDLL::lua_objlen(L, -1));
        for (int i = 1; i <= n; ++i) {
            LuaDLL::lua_rawgeti(L, -1, i);
            all += (all.empty() ? "" : " ") + LuaDLL::lua_tostring(L, -1).value_or("?");
            LuaDLL::lua_pop(L, 1);
        }
        LuaDLL::lua_pop(L, 1);
        Run("calls = {}");
        return all;
    }

    // Loads a clip into the asset manager's cache so that requests for it answer at once.
    static void Preload(const std::string& path) { ASSERT_TRUE(ResourceManager::LoadResource(path)) << path; }

    static SoundCacheMan& Pool() { return SoundCacheMan::Instance(); }

    // A request with room for many sounds of the type and of the clip.
    Ref<SoundOne> Request(const std::string& path, Ref<LuaRegistryRef> loaded = nullptr, int32_t priority = 128,
                          const std::string& type = "sfx") {
        Pool().SetVolumeMaxCount(type, 100);
        return Pool().RequestSound(path, type, priority, 0, false, 5, std::move(loaded));
    }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) VornicEngine::Player::Instance().Step(kDt);
    }
    static void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }
    // Steps until the clip record of `path` has finished loading. The file-loader worker is drained
    // before every frame, so the frames that pass are the load's own steps, however fast the worker
    // thread runs: game time stays predictable.
    bool StepUntilLoaded(const std::string& path) {
        return StepUntilLoads([&] {
            auto it = Pool().m_SoundClips.find(path);
            return it != Pool().m_SoundClips.end() && !it->second->m_loading;
        });
    }
    template <typename Pred>
    static bool StepUntilLoads(Pred done) {
        for (int frame = 0; frame < kMaxLoadFrames; ++frame) {
            if (done()) return true;
            DrainWorker();
            Step();
        }
        return done();
    }
    static constexpr int kMaxLoadFrames = 40;
    static void StepUntil(int frameCount) {
        while (Time::frameCount() < frameCount) Step();
    }
    using AssetFixture::StepUntil;

    static bool InPool(const SoundOne& one) {
        return one.transform()->parent() == Pool().m_unusedSoundOne && !one.gameObject()->activeSelf() &&
               one.name() == "sound";
    }

    VornicEngine::ManualClock m_clock;
    VornicEngine::ClockService::Scope m_clockScope{m_clock};
    std::unique_ptr<LuaState> m_state;
    lua_State* L = nullptr;
};
