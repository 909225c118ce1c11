// The sound pool and its instances from a real VM over the real asset manager: conversions and nil
// errors of the pool's functions, the clip rules and the type rules as the scripts meet them, and the
// two script callbacks (loaded, end), including ones that re-enter the pool.
#include <gtest/gtest.h>

#include "../content/sound/SoundFixture.h"
#include "ScriptBindings.h"
#include "support/ScriptCase.h"
#include "support/LogCapture.h"
#include "support/ScriptEval.h"

namespace BindingTest {
namespace {

// Runs Lua snippets against a sound pool inside a VM and compares both the text they return and
// the record of the callbacks they caused. The fixture publishes the clip paths, the pool and the
// helpers req, cb and step as script globals, and the case tables are written in terms of those
// names. A chunk moves time itself through step, so one snippet can request, play, wait and
// observe an end callback. The tables go through one shared test body, while the tests at the end
// also handle C++ objects, the engine log or the mixer routing directly.
class SoundBindings : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        // The bindings have to be in the VM before the script below runs, because that script
        // looks up SoundCacheMan as a global and calls it at once.
        InstallBindings(*m_state);
        Run(kScriptResults);
        s_self = this;
        LuaDLL::lua_pushcfunction(L, &StepFromScript);
        LuaDLL::lua_setglobal(L, "step");
        // The paths are pasted into single-quoted Lua literals, so a path holding a quote or a
        // backslash would change or break this chunk.
        Run("kShort, kLong, kOther, kMixer = '" + kShort + "', '" + kLong + "', '" + kOther + "', '" + kMixer + "'");
        // req fills in what a case leaves out: type 'sfx', no replacement and at most 5
        // simultaneous sounds. Zero is true in Lua, so an explicit canReplace of 0 passes through
        // "or" unchanged. The fourth value handed to RequestSound is a constant 0, which is why
        // the mixer test calls RequestSound itself to ask for group 1. cb(label) builds a callback
        // that notes its label and arguments, giving records such as end1(false).
        Run(R"(
            pool = SoundCacheMan.get_Instance()
            pool:SetVolumeMaxCount('sfx', 100)
            function req(path, cb, canReplace, maxSimul, kind)
                return pool:RequestSound(path, kind or 'sfx', 128, 0, canReplace or 0, maxSimul or 5, cb)
            end
            function cb(label) return function(...) note(label, ...) end end
            -- every result of a raw function as text joined by ','; the error pair as 'ERR <message>'
        )");
        // Just the short and the long clip are preloaded here; kOther is left to the one test that
        // requests it.
        Preload(kShort);
        Preload(kLong);
    }
    void TearDown() override {
        s_self = nullptr;
        SoundFixture::TearDown();
        // Removed after the base fixture is torn down, so whatever that teardown still runs finds
        // the bindings in place.
        RemoveBindings();
    }

    // step(seconds): runs the engine's frames from inside a script, so callbacks re-enter it.
    static int StepFromScript(lua_State* L) {
        // lua_tonumber turns an argument that is no number into 0, so a bare step() advances by
        // zero seconds instead of raising an error.
        StepSeconds(static_cast<float>(LuaDLL::lua_tonumber(L, 1)));
        // A C function returns how many results it left on the Lua stack; step hands nothing back
        // to the script.
        return 0;
    }

    std::string Eval(const std::string& expression) { return EvalScript(*m_state, expression); }

    static inline SoundBindings* s_self = nullptr;
};

// One table row. The members are bare pointers that are read without a null check, so an unused
// chunk or record is written as "" and not as nullptr.
struct SoundCase {
    const char* name;
    const char* chunk;       // runs first; may call step(seconds)
    const char* expression;  // then evaluated
    const char* expected;    // a leading '~' means "contains"
    const char* calls;       // the callbacks' record afterwards
};

// Kept apart from SoundBindings so that the plain TEST_F tests can use the same setup without
// needing a parameter.
class SoundCases : public SoundBindings, public ::testing::WithParamInterface<SoundCase> {};

// The chunk leaves its results in script globals, which the expression then reads from the same
// VM. The order matters: callbacks fired by the expression are also in the record when it is
// compared at the end.
TEST_P(SoundCases, Answer) {
    const SoundCase& c = GetParam();
    Run(c.chunk);
    const std::string got = Eval(c.expression);
    const std::string expected = c.expected;
    // "~ERR" becomes a search for "ERR" anywhere in the answer, which spares the table the full
    // message. Without the tilde the whole text must match.
    if (!expected.empty() && expected[0] == '~') {
        EXPECT_NE(got.find(expected.substr(1)), std::string::npos) << got;
    } else {
        EXPECT_EQ(got, expected);
    }
    // Compared in full even for "contains" rows, so an empty calls field demands that no callback
    // was noted.
    EXPECT_EQ(TakeCalls(), c.calls);
}

// Timing explains many rows: a second request for the same path after 0.125 s is refused while one
// after 0.25 s can succeed, hence the step(0.25) between requests. Different paths need no gap.
// SixthInstanceRefused allows 10 simultaneous sounds with replacement on, yet the sixth request
// fails, so a limit of 5 holds regardless. In ReplacedOldestEndsFalse the limit is 2, so the third
// request ends the first sound and its callback gets false. MuteNotInstant shows a playing sound
// not yet muted while a newly requested one already is.
INSTANTIATE_TEST_SUITE_P(
    Pool, SoundCases,
    ::testing::Values(
        SoundCase{"SecondWithinTwoTenths", "a = req(kLong) step(0.125) b = req(kLong)",
                  "tostring(a ~= nil) .. tostring(b)", "truenil", ""},
        SoundCase{
            "SixthInstanceRefused",
            "got = 0 for i = 1, 6 do local s = req(kLong, nil, 1, 10) if s then got = got + 1 s:Play(0, false) end "
            "step(0.25) end",
            "got", "5", ""},
        SoundCase{"ReplacedOldestEndsFalse",
                  "for i = 1, 3 do local s = req(kLong, nil, 1, 2) s:Play(0, false, cb('end' .. i)) step(0.25) end",
                  "'ok'", "ok", "end1(false)"},
        SoundCase{"NoReplacementRefuses",
                  "for i = 1, 3 do last = req(kLong, nil, 0, 2) if last then last:Play(0, false) end "
                  "step(0.25) end",
                  "tostring(last)", "nil", ""},
        SoundCase{"NaturalEndTrue", "s = req(kShort, cb('ready')) s:Play(0, false, cb('end')) step(1.5)", "'ok'", "ok",
                  "ready() end(true)"},
        SoundCase{"StopCallsLoadedThenEndFalse", "s = req(kLong, cb('ready')) s:Play(0.5, false, cb('end')) s:Stop(0)",
                  "'ok'", "ok", "ready() end(false)"},
        SoundCase{"LoopRefusesItsCallback", "s = req(kShort) s:Play(0, true, cb('end')) step(2.5) s:Stop(0)",
                  "tostring(s:get_IsPlaying())", "false", ""},
        SoundCase{"NonFunctionLoadedCallback", "s = req(kLong, {}) s2 = req(kShort, 5)",
                  "tostring(s ~= nil and s2 ~= nil)", "true", ""},
        SoundCase{"TypeMaxZeroRefuses", "pool:SetVolumeMaxCount('none', 0) s = req(kLong, cb('ready'), 0, 5, 'none')",
                  "tostring(s)", "nil", ""},
        SoundCase{"CanReplaceZeroIsFalse",
                  "a = req(kLong, nil, 0, 1) a:Play(0, false) step(0.25) b = req(kLong, nil, 0, 1)", "tostring(b)",
                  "nil", ""},
        SoundCase{"NilName", "", "res(SoundCacheMan_.RequestSound_, pool, nil, 'sfx', 1, 0, 0, 5)", "~ERR", ""},
        SoundCase{"NilType", "", "res(SoundCacheMan_.RequestSound_, pool, kLong, nil, 1, 0, 0, 5)", "~ERR", ""},
        SoundCase{"NilTypeMute", "",
                  "res(SoundCacheMan_.GetMute_, pool) .. res(SoundCacheMan_.SetVolumeMaxCount_, pool)", "~ERR", ""},
        SoundCase{"RemoveSoundNil", "", "res(SoundCacheMan_.RemoveSound_, pool, nil)", "~ERR", ""},
        SoundCase{"GiveBackNil", "", "res(SoundCacheMan_.GiveBack_, pool, nil)", "~ERR", ""},
        SoundCase{"GiveBackOtherClass", "", "res(SoundCacheMan_.GiveBack_, pool, pool)", "~ERR", ""},
        SoundCase{"GiveBackRunsLoaded", "s = req(kLong, cb('ready')) pool:GiveBack(s)", "'ok'", "ok", "ready()"},
        SoundCase{"MuteNotInstant", "s = req(kLong) s:Play(0, false) pool:SetMute('sfx', true, false) t = req(kShort)",
                  "tostring(s:get_mute()) .. tostring(t:get_mute()) .. tostring(pool:GetMute('sfx'))", "falsetruetrue",
                  ""},
        SoundCase{"MuteInstant", "s = req(kLong) s:Play(0, false) pool:SetMute('sfx', true, true)",
                  "tostring(s:get_mute())", "true", ""},
        SoundCase{"MixerMissing", "", "res(SoundCacheMan_.LoadAudioMixer_, pool, 'p/missing.bundle')", "false", ""},
        SoundCase{"MaxUnusedIgnoresZero", "pool:set_maxUnusedSoundCount(0)", "pool:get_maxUnusedSoundCount()", "10",
                  ""},
        SoundCase{"PrefabNilClears", "SoundCacheMan.set_goPrefab(nil)", "tostring(SoundCacheMan.get_goPrefab())", "nil",
                  ""},
        SoundCase{"PrefabOtherClass", "", "res(SoundCacheMan_.set_goPrefab_, pool)", "~ERR", ""},
        SoundCase{"InstanceIsOne", "", "tostring(SoundCacheMan.get_Instance() == pool)", "true", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Some answers are several values run together: Defaults reads "11125truesfx" as volume 1, current
// volume 1, minimum distance 1, maximum distance 25, 3D true and type sfx. VolumeNarrowed shows
// that 0.1 is stored as a float, since it comes back as 0.10000000149011612 when printed with 17
// digits. In Lua 0/0 gives NaN and 1/0 infinity; an infinite fade-out has not ended the sound
// after a second, so no end callback is recorded. LoadedCallbackGivesBack relies on the loaded
// callback running after req returns, as its body reads the global s assigned from that result.
INSTANTIATE_TEST_SUITE_P(
    Instance, SoundCases,
    ::testing::Values(
        SoundCase{"Defaults", "s = req(kLong)",
                  "s:get_volume() .. s:get_currentVolume() .. s:get_minDistance() .. s:get_maxDistance() .. "
                  "tostring(s:get_is3d()) .. s:get_m_type()",
                  "11125truesfx", ""},
        SoundCase{"VolumeNarrowed", "s = req(kLong) s:set_volume(0.1)", "string.format('%.17g', s:get_volume())",
                  "0.10000000149011612", ""},
        SoundCase{"CurrentVolumeWhileMuted", "s = req(kLong) s:set_mute(true) s:set_currentVolume(0.5)",
                  "s:get_currentVolume()", "0.5", ""},
        SoundCase{"PlayingFlagsAreOne", "s = req(kLong) s:set_m_playing(true)", "tostring(s:get_IsPlaying())", "true",
                  ""},
        SoundCase{"NaNFadeAndVolume", "s = req(kShort) s:set_volume(0/0) s:Play(0/0, false, cb('end')) step(1.5)",
                  "'ok'", "ok", "end(true)"},
        // A volume, current volume or fade time that is no number: the volume reads 0 and a fade-out
        // still ends the sound.
        SoundCase{"NaNVolumeReadsZero", "s = req(kLong) s:set_volume(0/0) s:Play(0, false)",
                  "s:get_volume() .. s:get_currentVolume()", "00", ""},
        SoundCase{"NaNVolumeFadesOut",
                  "s = req(kLong) s:set_volume(0/0) s:Play(0, false, cb('end')) s:Stop(0.5) step(1)",
                  "tostring(s:get_IsPlaying())", "false", "end(false)"},
        SoundCase{"NaNCurrentVolumeFadesOut",
                  "s = req(kLong) s:Play(0, false, cb('end')) s:set_currentVolume(0/0) s:Stop(0.5) step(1)", "'ok'",
                  "ok", "end(false)"},
        SoundCase{"NaNFadeOutEndsAtOnce", "s = req(kLong) s:Play(0, false, cb('end')) s:Stop(0/0)", "'ok'", "ok",
                  "end(false)"},
        SoundCase{"InfiniteFadeOut", "s = req(kLong) s:Play(0, false, cb('end')) s:Stop(1/0) step(1)", "'ok'", "ok",
                  ""},
        SoundCase{"NegativeDistances",
                  "s = req(kShort) s:set_minDistance(-1) s:set_maxDistance(-1/0) s:Play(-5, false)",
                  "tostring(s:get_IsPlaying())", "true", ""},
        SoundCase{"NilSelf", "", "res(SoundOne_.get_volume_, nil)", "~RAISED nullobj call", ""},
        // The end callback asks for the same sound again and plays it: the pool is re-entered from its
        // own life end.
        SoundCase{"EndCallbackReplays",
                  "s = req(kShort) s:Play(0, false, function(ok) note('end', ok) again = req(kShort) "
                  "again:Play(0, false, cb('again')) end) step(1.5) step(1.5)",
                  "tostring(again ~= nil)", "true", "end(true) again(true)"},
        // The loaded callback gives the instance back while the instance runs it; the pool can hand
        // out sounds again afterwards.
        SoundCase{
            "LoadedCallbackGivesBack",
            "s = req(kLong, function() note('ready') pool:GiveBack(s) end) s:Play(0, false, cb('end')) step(0.25)",
            "tostring(req(kShort) ~= nil)", "true", "ready()"}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers two states that the pool's own requests do not produce here: a component added by hand,
// which has no sound type, and one whose object is gone while the script still holds it.
TEST_F(SoundBindings, UntypedInstanceAndDestroyedInstance) {
    auto go = MakeRef<GameObject>("bare");
    SoundOne* bare = go->AddComponent<SoundOne>();
    LuaInterface::Funcs::AddObj(L, bare);
    LuaDLL::lua_setglobal(L, "bare");
    // rfind with start position 0 can match only at the beginning, so this is a "starts with ERR"
    // check.
    EXPECT_EQ(Eval("res(SoundOne_.get_m_type_, bare)").rfind("ERR", 0), 0u);
    // The global "bare" stays set after this; the next call must therefore notice the dead object
    // behind it and raise an error.
    VornicEngine::Object::DestroyImmediate(go.Get());
    EXPECT_NE(Eval("res(SoundOne_.Play_, bare, 0, false)").find("nullobj call"), std::string::npos);
}

TEST_F(SoundBindings, LoopCallbackIsLoggedAndReleased) {
    // The capture has to exist before the chunk runs, since the error is logged during Play.
    EngineLogCapture engineLog;
    Run("s = req(kShort) s:Play(0, true, cb('end'))");
    EXPECT_EQ(engineLog.CountContaining(VornicEngine::LogType::Error, "Loop sound should not be set over callback!"), 1)
        << engineLog.Joined();
    EXPECT_FALSE(Eval("s").empty());
}

// Loads the mixer first and then requests one sound with group 0 and one with group 1, so the
// missing route of the first cannot be blamed on a missing mixer.
TEST_F(SoundBindings, MixerGroupZeroRoutesNowhere) {
    Run("loaded = pool:LoadAudioMixer(kMixer) zero = req(kShort) step(0.25) one = req(kLong)");
    ASSERT_EQ(Eval("tostring(loaded)"), "true");
    // Replaces the kLong instance stored in "one" above. The fourth argument is the mixer group,
    // here 1, followed by no replacement and a limit of 5.
    Run("one = pool:RequestSound(kOther, 'sfx', 128, 1, 0, 5)");
    // The comma expression pushes the global and then yields -1, the index of the value just
    // pushed. The push completes before FindObj is entered, and the pop on the next line keeps the
    // stack balanced.
    auto* zero = static_cast<SoundOne*>(LuaInterface::LuaStatic::FindObj(L, (LuaDLL::lua_getglobal(L, "zero"), -1)));
    LuaDLL::lua_pop(L, 1);
    auto* one = static_cast<SoundOne*>(LuaInterface::LuaStatic::FindObj(L, (LuaDLL::lua_getglobal(L, "one"), -1)));
    LuaDLL::lua_pop(L, 1);
    // Both pointers are asserted before use, because a refused request would leave nil in the
    // global and the checks below dereference them.
    ASSERT_NE(zero, nullptr);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(zero->audioSource()->outputAudioMixerGroup(), nullptr);
    ASSERT_NE(one->audioSource()->outputAudioMixerGroup(), nullptr);
}

}  // namespace
}  // namespace BindingTest
