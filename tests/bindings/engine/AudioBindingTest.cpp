// Audio clips, listeners and sources through the bindings: exact self tests, the clip's facts, a
// one-shot play without a volume, the sample and spectrum reads filling the caller's table, the
// scheduling times kept as doubles, delayed play, and the static play at a point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../BindingFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace BindingTest {
namespace {

using namespace VornicEngine;

struct AudioCase {
    const char* name;
    const char* expression;
    const char* expected;
};

class AudioBinding : public BindingFixture, public ::testing::WithParamInterface<AudioCase> {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        go = MakeRef<GameObject>("speaker");
        source = go->AddComponent<AudioSource>();
        SetGlobal("src", source);
        SetGlobal("ears", go->AddComponent<AudioListener>());
        clip = MakeRef<AudioClip>("bell", 44100, 2, 88200);
        SetGlobal("bell", clip.Get());
        Run("function err(f, ...) return select(2, pcall(f, ...)) end");
    }
    Ref<GameObject> go;
    AudioSource* source = nullptr;
    Ref<AudioClip> clip;
};

TEST_P(AudioBinding, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioBinding,
    ::testing::Values(
        AudioCase{"ClipFacts",
                  "bell:get_channels() .. ' ' .. bell:get_frequency() .. ' ' .. tostring(bell:get_isReadyToPlay()) .. "
                  "' ' .. bell:get_length() .. ' ' .. bell:get_samples()",
                  "2 44100 true 2 88200"},
        AudioCase{"ListenerIsNoSource", "err(AudioSource.get_volume, ears):sub(1, 12)", "nullobj call"},
        AudioCase{"ClipIsNoSource", "err(AudioSource.Play, bell):sub(1, 12)", "nullobj call"},
        AudioCase{"NilSelf", "err(AudioClip.get_length, nil):sub(1, 12)", "nullobj call"},
        AudioCase{
            "ListenerAnswersTheBase",
            "(function() ears:set_enabled(false) return tostring(ears:get_enabled()) .. type(AudioListener) end)()",
            "falsetable"},
        AudioCase{
            "ClipNilAndRefused",
            "(function() local a = tostring(src:get_clip()) src:set_clip(bell) local b = src:get_clip() == bell "
            "local ok = pcall(src.set_clip, src, ears) src:set_clip(nil) return a .. tostring(b) .. tostring(ok) .. "
            "tostring(src:get_clip()) end)()",
            "niltruefalsenil"},
        AudioCase{"PlayAndStop",
                  "(function() src:set_clip(bell) src:Play() local a = src:get_isPlaying() src:Pause() "
                  "local b = src:get_isPlaying() src:PlayDelayed(5) local c = tostring(src:get_isPlaying()) .. src:get_time() "
                  "src:Stop() return tostring(a) .. tostring(b) .. c end)()",
                  "truefalsetrue0"},
        AudioCase{"OneShotWithoutAVolumeIsSilent",
                  "(function() src:PlayOneShot(bell) src:PlayOneShot(nil, 1) return 'ok' end)()", "ok"},
        // The reads only size the engine's array: nothing comes back and the table is left as it was.
        AudioCase{"SamplesLeaveTheCallersTable",
                  "(function() local t = {} for i = 1, 256 do t[i] = 1 end src:GetOutputData(t, 0) "
                  "local s = 0 for i = 1, 256 do s = s + t[i] end local e = {} "
                  "return select('#', src:GetOutputData(t, 0)) .. ' ' .. s .. ' ' .. #t .. ' ' .. "
                  "select('#', src:GetSpectrumData(e, 0, 4)) .. select('#', src:GetSpectrumData(nil, 0, 0)) end)()",
                  "0 256 256 00"},
        AudioCase{"SamplesBadElementLeftAsItWas",
                  "(function() local t = {'x', true} return select('#', src:GetOutputData(t, 1)) .. t[1] .. "
                  "tostring(t[2]) end)()",
                  "0xtrue"},
        AudioCase{"CodesAndNarrowing",
                  "(function() src:set_rolloffMode(9) src:set_velocityUpdateMode('x') src:set_dopplerLevel(0.1) "
                  "return src:get_rolloffMode() .. src:get_velocityUpdateMode() .. ' ' .. "
                  "string.format('%.17g', src:get_dopplerLevel()) end)()",
                  "90 0.10000000149011612"},
        AudioCase{"StaticPlayAtAPoint",
                  "(function() AudioSource.PlayClipAtPoint(bell, {x = 1}, 0.5) return "
                  "tostring(pcall(AudioSource.PlayClipAtPoint, "
                  "nil, {}, 1)) end)()",
                  "false"}),
    [](const auto& info) { return info.param.name; });
// clang-format on

// Every float setter of the source fed what a script may pass: each stored value is a number within
// the setter's range (std::clamp and std::max keep NaN, so a NaN went through), and a playing source
// still reads a time that is a number.
TEST_F(AudioBinding, HostileNumbersLeaveSaneValues) {
    Run("hostile = {0/0, 1/0, -1/0, 0, -1, 1e30, -1e30, -2147483648, 2147483647}");
    struct Setter {
        const char* name;
        const char* lo;  // the least value the getter may give
        const char* hi;
    };
    for (const Setter& s :
         {Setter{"volume", "0", "1"}, Setter{"pitch", "0", "1/0"}, Setter{"minDistance", "0", "1/0"},
          Setter{"maxDistance", "0", "1/0"}, Setter{"spread", "0", "360"}, Setter{"dopplerLevel", "0", "5"}}) {
        SCOPED_TRACE(s.name);
        const std::string check =
            std::string("(function() local bad = {} for _, v in ipairs(hostile) do src:set_") + s.name +
            "(v) local got = src:get_" + s.name + "() if not (got >= " + s.lo + " and got <= " + s.hi +
            ") then bad[#bad + 1] = tostring(v) .. '->' .. tostring(got) end end return table.concat(bad, ' ') end)()";
        EXPECT_EQ(Eval(check), "") << LogText();
    }
    const std::string times =
        "(function() src:set_clip(bell) src:set_loop(true) src:Play() local bad = {} for _, v in ipairs(hostile) do "
        "src:set_time(v) src:PlayDelayed(v) src:set_timeSamples(v) local t = src:get_time() "
        "if not (t >= 0 and t <= 2) then bad[#bad + 1] = tostring(v) .. '->' .. tostring(t) end end "
        "return table.concat(bad, ' ') end)()";
    EXPECT_EQ(Eval(times), "") << LogText();
    // A one-shot's volume scale is kept within 0..1 as the source's own volume is.
    Run("src:Stop() for _, v in ipairs(hostile) do src:PlayOneShot(bell, v) end src:PlayOneShot(bell, 0.25)");
    const std::vector<float> expected{0, 1, 0, 0, 0, 1, 0, 0, 1, 0.25f};
    std::vector<float> scales;
    for (const AudioSource::OneShot& shot : source->oneShots()) scales.push_back(shot.volumeScale);
    EXPECT_EQ(scales, expected);
}

// A one-shot play without its volume reaches the engine with volume scale 0; scheduling is not narrowed.
TEST_F(AudioBinding, OneShotVolumeAndSchedulingInDoubles) {
    Run("src:PlayOneShot(bell) src:SetScheduledEndTime(16777217.25) src:SetScheduledStartTime(0.1)");
    ASSERT_EQ(source->oneShots().size(), 1u);
    EXPECT_EQ(source->oneShots()[0].volumeScale, 0.0f);
    EXPECT_EQ(source->scheduledEndTime(), 16777217.25);
    EXPECT_EQ(source->scheduledStartTime(), 0.1);
    Run("src:set_clip(bell) src:PlayScheduled(12345678.125)");
    EXPECT_EQ(source->scheduledStartTime(), 12345678.125);
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace BindingTest
