// The engine's sound source as playing state: when it plays, when it stops, and what it copies.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"

using VornicEngine::AudioClip;
using VornicEngine::AudioSource;
using VornicEngine::GameObject;

namespace {

// Checks the playing state of a sound source by stepping the engine's player by hand instead of
// waiting for real time. Each test gets a new object with a one-second clip, and Step() advances
// in frames of 0.25 s, so four frames play the clip once. The player is a single shared instance,
// so it is reset both before and after each test.
class Source : public ::testing::Test {
protected:
    void SetUp() override {
        VornicEngine::Debug::SetEchoToStandardError(false);
        VornicEngine::Player::Instance().Reset();
        go = MakeRef<GameObject>("speaker");
        source = go->AddComponent<AudioSource>();
        source->Setclip(MakeRef<AudioClip>("clip", 1000, 1, 1000));  // 1 s
    }
    void TearDown() override { VornicEngine::Player::Instance().Reset(); }
    static void Step(int frames) {
        for (int i = 0; i < frames; ++i) VornicEngine::Player::Instance().Step(0.25f);
    }
    Ref<GameObject> go;
    AudioSource* source = nullptr;
};

TEST_F(Source, PlaysForTheClipsLengthInUnscaledTime) {
    // With the time scale at 0, scaled time would stand still and the position would stay at 0;
    // the source must advance regardless.
    VornicEngine::Time::SettimeScale(0.0f);
    source->Play();
    Step(2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.5f);
    Step(2);
    EXPECT_FALSE(source->isPlaying());
    // The fourth frame reaches the clip's 1 s length, which both ends the playback and puts the
    // position back to the start.
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(Source, LoopingWrapsAndNeverEnds) {
    source->Setloop(true);
    source->Play();
    Step(5);
    EXPECT_TRUE(source->isPlaying());
    // Five frames make 1.25 s, so the position wraps to 0.25 s instead of being reset to 0.
    EXPECT_EQ(source->time(), 0.25f);
}

TEST_F(Source, WhatStopsIt) {
    struct Case {
        const char* label;
        // The table's lambdas capture nothing, so they convert to this plain function pointer;
        // object and source are passed in instead.
        void (*stop)(GameObject&, AudioSource&);
    };
    const Case cases[] = {
        {"Stop", [](GameObject&, AudioSource& s) { s.Stop(); }},
        {"object deactivated", [](GameObject& g, AudioSource&) { g.SetActive(false); }},
        {"source disabled", [](GameObject&, AudioSource& s) { s.Setenabled(false); }},
        {"another clip", [](GameObject&, AudioSource& s) { s.Setclip(MakeRef<AudioClip>("other", 1000, 1, 5000)); }},
    };
    for (const Case& c : cases) {
        // Switches back on whatever the previous case turned off. The assertion after Play then
        // proves that the source was playing before this case stops it.
        go->SetActive(true);
        source->Setenabled(true);
        source->Play();
        ASSERT_TRUE(source->isPlaying()) << c.label;
        c.stop(*go, *source);
        EXPECT_FALSE(source->isPlaying()) << c.label;
    }
}

TEST_F(Source, NothingPlaysWithoutAClipOrWhileSwitchedOff) {
    source->Setenabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    // The source is enabled again so that the missing clip is the only reason left for it to stay
    // silent.
    source->Setenabled(true);
    source->Setclip(nullptr);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Source, SettingsAreClampedToTheirRanges) {
    struct Case {
        float volume, blend;
        int32_t priority;
        float wantVolume, wantBlend;
        int32_t wantPriority;
    };
    // The first two cases lie below and above the ranges, 0 to 1 for volume and blend and 0 to 255
    // for priority. The third lies inside and must come back unchanged.
    for (const Case& c : {Case{-1.0f, -0.5f, -3, 0.0f, 0.0f, 0}, Case{2.0f, 1.5f, 300, 1.0f, 1.0f, 255},
                          Case{0.4f, 0.6f, 17, 0.4f, 0.6f, 17}}) {
        source->Setvolume(c.volume);
        source->SetspatialBlend(c.blend);
        source->Setpriority(c.priority);
        EXPECT_EQ(source->volume(), c.wantVolume);
        EXPECT_EQ(source->spatialBlend(), c.wantBlend);
        EXPECT_EQ(source->priority(), c.wantPriority);
    }
}

TEST_F(Source, CopiesItsSettingsButNotItsPlayingState) {
    auto group = MakeRef<VornicEngine::AudioMixerGroup>("Master/Sfx", nullptr);
    source->Setvolume(0.5f);
    source->Setloop(true);
    source->SetminDistance(3.0f);
    source->SetmaxDistance(30.0f);
    source->SetspatialBlend(1.0f);
    source->Setpriority(9);
    source->SetoutputAudioMixerGroup(group);
    // The source is playing when it is copied, so the last check shows that the copy starts silent
    // and not merely that nothing was running.
    source->Play();
    Ref<GameObject> copy = VornicEngine::Object::Instantiate(go.Get());
    auto* copied = copy->GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->clip(), source->clip());
    EXPECT_EQ(copied->volume(), 0.5f);
    EXPECT_TRUE(copied->loop());
    EXPECT_EQ(copied->minDistance(), 3.0f);
    EXPECT_EQ(copied->maxDistance(), 30.0f);
    EXPECT_EQ(copied->spatialBlend(), 1.0f);
    EXPECT_EQ(copied->priority(), 9);
    // Pointers are compared here and for the clip: the copy refers to the same group and clip and
    // does not duplicate them.
    EXPECT_EQ(copied->outputAudioMixerGroup(), group.Get());
    EXPECT_FALSE(copied->isPlaying());
}

}  // namespace
