// The pool: type caps and eviction, mixer groups, mute, the upkeep of idle clip records and unused
// instances, and how instances are made (plain, from a template, or not at all).
#include "SoundFixture.h"

#include "engine/audio/AudioMixerGroup.h"

namespace {

// A type with room for one sound plays one of priority 128; a second request arrives.
struct TypeCapCase {
    // A smaller number means a more important sound. Against the playing 128, requests of 200 and
    // 129 are refused, while 0 gets in, and so does an equal 128: a tie goes to the newcomer.
    int32_t priority;
    bool accepted;
};

class TypeCap : public SoundFixture, public ::testing::WithParamInterface<TypeCapCase> {};

// Both outcomes share one setup. The refused cases return early after checking that nothing
// changed; the accepted ones follow the fade of the old sound down to its return to the pool.
TEST_P(TypeCap, MoreImportantRequestFadesTheOldOneOutOverOneSecond) {
    const TypeCapCase& c = GetParam();
    Preload(kLong);
    Preload(kOther);
    Pool().SetVolumeMaxCount("voice", 1);
    auto old = Pool().RequestSound(kLong, "voice", 128, 0, false, 5, nullptr);
    old->Play(0.0f, false, Callback("oldEnd"));
    Ref<LuaRegistryRef> loaded = Callback("newReady");
    auto fresh = Pool().RequestSound(kOther, "voice", c.priority, 0, false, 5, loaded);
    ASSERT_EQ(static_cast<bool>(fresh), c.accepted);
    if (!c.accepted) {
        // Released without a call; the playing sound goes on.
        EXPECT_FALSE(loaded->hasRef());
        EXPECT_TRUE(old->m_playing);
        // Two seconds is twice the length of an eviction fade, so a fade started by mistake would
        // show in the volume and in the recorded calls.
        StepSeconds(2.0f);
        EXPECT_EQ(old->currentVolume(), 1.0f);
        EXPECT_EQ(TakeCalls(), "");
        return;
    }
    // The playing flag drops as soon as the fade starts, although the sound can still be heard and
    // its end callback has not run.
    EXPECT_FALSE(old->m_playing);
    EXPECT_EQ(old->m_fadeDestVolume, 0.0f);
    EXPECT_EQ(old->m_volumeSpeed, 1.0f);
    // Four frames of 1/8 s are 0.5 s; at a speed of 1 per second the volume goes from 1 to exactly
    // 0.5.
    Step(4);
    EXPECT_EQ(old->currentVolume(), 0.5f);
    EXPECT_EQ(TakeCalls(), "");
    Step(4);
    // The end callback runs once the fade reaches zero, with false as its argument. The whole
    // record is compared, so newReady must not have run either: the new sound is requested here
    // but never played.
    EXPECT_EQ(TakeCalls(), "oldEnd(false)");
    EXPECT_TRUE(InPool(*old));
}

INSTANTIATE_TEST_SUITE_P(Priorities, TypeCap,
                         ::testing::Values(TypeCapCase{200, false}, TypeCapCase{129, false}, TypeCapCase{128, true},
                                           TypeCapCase{0, true}),
                         [](const auto& info) {
                             // Builds names such as Priority128Proceeds, so a failing case can be
                             // told from the test name alone.
                             return "Priority" + std::to_string(info.param.priority) +
                                    (info.param.accepted ? "Proceeds" : "Refused");
                         });

class TypePool : public SoundFixture {};

// With two sounds of priority 100 in a full type, a request of 50 must evict one of them. The tie
// is settled by child order under the type, not by clip or start time.
TEST_F(TypePool, EqualLargestPrioritiesEvictTheFirstChild) {
    Preload(kLong);
    Preload(kOther);
    Preload(kShort);
    Pool().SetVolumeMaxCount("voice", 2);
    auto first = Pool().RequestSound(kLong, "voice", 100, 0, false, 5, nullptr);
    auto second = Pool().RequestSound(kOther, "voice", 100, 0, false, 5, nullptr);
    first->Play(0.0f, false, nullptr);
    second->Play(0.0f, false, nullptr);
    // Pins the precondition: if the first sound were not child 0, the checks below would not show
    // which rule picked the victim.
    ASSERT_EQ(first->transform()->GetSiblingIndex(), 0);
    ASSERT_TRUE(Pool().RequestSound(kShort, "voice", 50, 0, false, 5, nullptr));
    EXPECT_FALSE(first->m_playing);
    EXPECT_TRUE(second->m_playing);
    EXPECT_EQ(Pool().activeList.size(), 2u);
}

// Unlike a refused request, whose loaded callback is dropped uncalled, an accepted one that is
// evicted while its clip still loads gets its callback run, so the script is not left waiting.
TEST_F(TypePool, EvictionRunsThePendingLoadedCallbackOfTheEvicted) {
    Pool().SetVolumeMaxCount("voice", 1);
    // Still loading: its loaded callback is pending while it counts as playing.
    auto waiting = Pool().RequestSound(kLong, "voice", 128, 0, false, 5, Callback("waitingReady"));
    waiting->Play(0.0f, false, nullptr);
    // Only the second clip is preloaded; loading the first one here would leave no pending
    // callback to observe.
    Preload(kOther);
    ASSERT_TRUE(Pool().RequestSound(kOther, "voice", 10, 0, false, 5, nullptr));
    EXPECT_EQ(TakeCalls(), "waitingReady()");
    EXPECT_FALSE(waiting->m_playing);
}

// A cap of zero leaves no sound to evict, so even priority 0, the most important one tried, is
// refused and its callback reference released.
TEST_F(TypePool, MaxCountZeroRefusesEveryRequest) {
    Preload(kLong);
    Pool().SetVolumeMaxCount("none", 0);
    for (int32_t priority : {0, 128, 255}) {
        Ref<LuaRegistryRef> loaded = Callback("ready");
        EXPECT_FALSE(Pool().RequestSound(kLong, "none", priority, 0, false, 5, loaded)) << priority;
        EXPECT_FALSE(loaded->hasRef()) << priority;
    }
    EXPECT_EQ(TakeCalls(), "");
}

// Checks the scene tree that the pool relies on: instances sit under their type, types under the
// pool, and clip records under their own node as inactive objects named by clip path.
TEST_F(TypePool, TypesLiveUnderThePoolWithTheirInstances) {
    Preload(kLong);
    auto one = Request(kLong, nullptr, 128, "ui");
    SoundType& type = Pool().GetSoundType("ui");
    EXPECT_EQ(type.name(), "ui");
    EXPECT_EQ(type.transform()->parent(), Pool().transform());
    EXPECT_EQ(one->transform()->parent(), type.transform());
    EXPECT_EQ(one->m_type, "ui");
    EXPECT_EQ(one->audioSource()->priority(), 128);
    EXPECT_EQ(Pool().name(), "SoundMan");
    EXPECT_EQ(&SoundCacheMan::Instance(), &Pool());
    EXPECT_EQ(Pool().transform()->Find("unused SoundOne"), Pool().m_unusedSoundOne);
    ASSERT_EQ(Pool().m_clips->childCount(), 1);
    EXPECT_EQ(Pool().m_clips->GetChild(0)->gameObject()->name(), kLong);
    EXPECT_FALSE(Pool().m_clips->GetChild(0)->gameObject()->activeSelf());
}

// Group number `index` of the loaded mixer's "Master" groups (Master, Master/Music, Master/Sfx).
struct MixerCase {
    int32_t index;
    const char* group;  // null: none
};

class MixerGroups : public SoundFixture, public ::testing::WithParamInterface<MixerCase> {};

TEST_P(MixerGroups, IndexPicksAGroupFromOneToBelowTheCount) {
    const MixerCase& c = GetParam();
    Preload(kLong);
    ASSERT_TRUE(Pool().LoadAudioMixer(kMixer));
    // The mixer holds four groups, but Ambience is not under Master, so three are kept and the
    // valid indexes are 1 and 2.
    ASSERT_EQ(Pool().m_amgs->size(), 3u);
    auto one = Pool().RequestSound(kLong, "sfx", 128, c.index, false, 5, nullptr);
    // An index outside the range does not refuse the request; the sound is made without a group.
    ASSERT_TRUE(one);
    VornicEngine::AudioMixerGroup* group = one->audioSource()->outputAudioMixerGroup();
    if (c.group == nullptr) {
        EXPECT_EQ(group, nullptr);
    } else {
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->name(), c.group);
    }
}

INSTANTIATE_TEST_SUITE_P(Indexes, MixerGroups,
                         ::testing::Values(MixerCase{0, nullptr}, MixerCase{1, "Master/Music"},
                                           MixerCase{2, "Master/Sfx"}, MixerCase{3, nullptr}, MixerCase{-1, nullptr}),
                         [](const auto& info) {
                             const int32_t i = info.param.index;
                             // Test names may not contain a minus sign, so -1 becomes Minus1None.
                             return (i < 0 ? "Minus" + std::to_string(-i) : std::to_string(i)) +
                                    (info.param.group ? "Group" : "None");
                         });

// Index 1 would pick a group if a mixer were loaded. Without one the pool leaves the source alone,
// so a reused instance keeps the group set during its earlier use.
TEST_F(TypePool, WithoutAMixerTheOutputGroupStaysAsItWas) {
    Preload(kLong);
    Preload(kOther);
    auto group = MakeRef<VornicEngine::AudioMixerGroup>("mine", nullptr);
    auto one = Request(kLong);
    one->audioSource()->SetoutputAudioMixerGroup(group);
    one->ForceStop();
    ASSERT_TRUE(InPool(*one));
    auto again = Pool().RequestSound(kOther, "sfx", 128, 1, false, 5, nullptr);
    // The group check below means something only if the pool handed back the very same instance.
    ASSERT_EQ(again.Get(), one.Get());
    EXPECT_EQ(again->audioSource()->outputAudioMixerGroup(), group.Get());
}

TEST_F(TypePool, AMixerThatCannotBeLoadedWarnsAndKeepsTheGroupsItHad) {
    EXPECT_FALSE(Pool().LoadAudioMixer(kMissing));
    EXPECT_FALSE(Pool().m_amgs.has_value());
    ASSERT_TRUE(Pool().LoadAudioMixer(kMixer));
    // This second failure comes after a successful load, so it shows that a failed load does not
    // clear the groups already held.
    EXPECT_FALSE(Pool().LoadAudioMixer(kLong));  // a clip, not a mixer
    EXPECT_EQ(LogCount(VornicEngine::LogType::Warning, "Fail to load AudioMixer"), 2);
    ASSERT_TRUE(Pool().m_amgs.has_value());
    EXPECT_EQ(Pool().m_amgs->size(), 3u);
}

// SetMute on a type with one playing sound, then a new request of that type.
struct MuteCase {
    bool instant;
    // The volume of the audio source right after muting: 0 when the mute reaches the playing
    // sound, still 1 when it does not.
    float playingVolumeAfter;
};

class Mute : public SoundFixture, public ::testing::WithParamInterface<MuteCase> {};

TEST_P(Mute, InstantReachesPlayingSoundsAndEveryWayReachesLaterOnes) {
    const MuteCase& c = GetParam();
    Preload(kLong);
    Preload(kOther);
    auto playing = Request(kLong);
    playing->Play(0.0f, false, nullptr);
    Pool().SetMute("sfx", true, c.instant);
    EXPECT_TRUE(Pool().GetMute("sfx"));
    EXPECT_EQ(playing->audioSource()->volume(), c.playingVolumeAfter);
    EXPECT_EQ(playing->mute(), c.instant);
    auto later = Request(kOther);
    later->Play(0.0f, false, nullptr);
    EXPECT_TRUE(later->mute());
    EXPECT_EQ(later->audioSource()->volume(), 0.0f);
    // Mute silences the audio source but leaves the sound's own volume at 1, which is how unmuting
    // below can bring the source back to 1.
    EXPECT_EQ(later->currentVolume(), 1.0f);
    Pool().SetMute("sfx", false, true);
    EXPECT_EQ(later->audioSource()->volume(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Modes, Mute, ::testing::Values(MuteCase{true, 0.0f}, MuteCase{false, 1.0f}),
                         [](const auto& info) { return std::string(info.param.instant ? "Instant" : "Later"); });

// Upkeep runs on frames 60, 120, ...; at 1/8 s a frame, frame 60 is 7.5 s and frame 120 is 15 s.
struct IdleCase {
    const char* label;
    // Released at frame 40 (5 s), the record has been idle exactly 10 s at frame 120 and stays,
    // since the limit must be exceeded. Released at frame 39 (4.875 s), it has been idle 10.125 s
    // and goes.
    int releaseFrame;
    bool goneAfterFrame120;
};

class IdleClip : public SoundFixture, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(IdleClip, RecordIdleForMoreThanTenSecondsIsRemoved) {
    const IdleCase& c = GetParam();
    Preload(kLong);
    auto one = Request(kLong);
    one->Play(0.0f, false, nullptr);
    StepUntil(c.releaseFrame);
    one->ForceStop();
    // Exact comparison works because 1/8 s and its multiples are exact in binary.
    ASSERT_EQ(Pool().m_SoundClips.at(kLong)->lastReleaseTime, c.releaseFrame * kDt);
    StepUntil(120);
    EXPECT_EQ(Pool().m_SoundClips.count(kLong) == 0, c.goneAfterFrame120);
    // The record leaves the map at once, but its scene object is freed at the end of a frame, so
    // the child count is read one frame later.
    Step();
    EXPECT_EQ(Pool().m_clips->childCount(), c.goneAfterFrame120 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Releases, IdleClip,
                         ::testing::Values(IdleCase{"ExactlyTenSecondsSurvives", 40, false},
                                           IdleCase{"TenSecondsAndAFrameIsRemoved", 39, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(TypePool, UpkeepRemovesOneIdleRecordAtATimeAndSparesUsedOnes) {
    Preload(kLong);
    Preload(kOther);
    Preload(kShort);
    auto busy = Request(kLong);
    busy->Play(0.0f, false, nullptr);  // 10 s: still counted at frame 60
    // The request order sets the child order: long, other, short. Upkeep depends on it when
    // several records are due.
    for (const std::string& path : {kOther, kShort}) Request(path)->ForceStop();
    StepUntil(60);
    EXPECT_EQ(Pool().m_SoundClips.size(), 3u);  // released at 0 s: 7.5 s idle
    StepUntil(120);
    // At 15 s both stopped clips are past the limit, yet one run takes only the first in child
    // order. The long clip ended at 10 s and has been idle for just 5 s.
    EXPECT_EQ(Pool().m_SoundClips.size(), 2u);
    EXPECT_EQ(Pool().m_SoundClips.count(kOther), 0u);
    // The busy one ended at 10 s: at frame 180 (22.5 s) it comes first in child order, so the short
    // one, idle longer, waits for the next run.
    StepUntil(180);
    EXPECT_EQ(Pool().m_SoundClips.size(), 1u);
    EXPECT_EQ(Pool().m_SoundClips.count(kShort), 1u);
    StepUntil(240);
    EXPECT_TRUE(Pool().m_SoundClips.empty());
}

TEST_F(TypePool, UpkeepTrimsUnusedInstancesOldestFirst) {
    std::vector<Ref<SoundOne>> held;
    // Takes all 15 before returning one; giving each back at once would hand out the same instance
    // again and again.
    for (int i = 0; i < 15; ++i) held.push_back(Pool().GetAudioSourceFromCache());
    for (const auto& one : held) Pool().GiveBack(one.Get());
    ASSERT_EQ(Pool().m_unusedSoundOne->childCount(), 15);
    StepUntil(59);
    EXPECT_EQ(Pool().m_unusedSoundOne->childCount(), 15);
    Step();
    ASSERT_EQ(Pool().m_unusedSoundOne->childCount(), 10);
    // Fifteen unused against a limit of 10 leaves five too many: instances 0 to 4, the first
    // returned, are destroyed.
    for (int i = 0; i < 15; ++i) EXPECT_EQ(VornicEngine::IsAlive(held[i]), i >= 5) << i;
    // Reuse takes the most recently returned.
    EXPECT_EQ(Pool().GetAudioSourceFromCache().Get(), held[14].Get());
}

// The pool's children are plain scene objects that code outside the pool can destroy: the pool
// makes them again instead of reaching the freed ones.
TEST_F(TypePool, DestroyedChildrenAreMadeAgain) {
    Preload(kLong);
    // Puts one instance and one clip record under the two nodes, so destroying the nodes takes
    // their contents along and the pool is left with stale entries for both.
    Request(kLong)->ForceStop();
    VornicEngine::Object::Destroy(Pool().m_unusedSoundOne->gameObject());
    VornicEngine::Object::Destroy(Pool().m_clips->gameObject());
    Step();  // freed at the end of the frame
    auto one = Request(kLong);
    ASSERT_TRUE(one);
    ASSERT_EQ(Pool().m_clips->childCount(), 1);
    EXPECT_EQ(Pool().m_clips->GetChild(0)->gameObject()->name(), kLong);
    one->ForceStop();
    EXPECT_TRUE(InPool(*one));
    EXPECT_EQ(Pool().m_unusedSoundOne->name(), "unused SoundOne");
}

TEST_F(TypePool, UnusedLimitBelowOneIsIgnored) {
    Pool().SetmaxUnusedSoundCount(0);
    // Zero is dropped rather than raised to 1: the default of 10 stays in force.
    EXPECT_EQ(Pool().maxUnusedSoundCount(), 10);
    Pool().SetmaxUnusedSoundCount(3);
    EXPECT_EQ(Pool().maxUnusedSoundCount(), 3);
}

// A template component whose copy fails: with an argument error or another one.
class FailingCopy : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(FailingCopy, VornicEngine::MonoBehaviour, "FailingCopy")
public:
    bool argumentError = false;

protected:
    // Throws while the pool copies the template, so the test can reach the handlers for argument
    // errors and for other exceptions, which warn with different texts.
    Ref<VornicEngine::Component> CloneComponent() const override {
        if (argumentError) throw System::ArgumentException("no copy");
        throw System::InvalidOperationException("no copy");
    }
};

void FailingTemplate(bool argumentError) {
    SoundCacheMan::goPrefab = MakeRef<GameObject>("template");
    SoundCacheMan::goPrefab->AddComponent<FailingCopy>()->argumentError = argumentError;
}

// The cases run in order on one pool. The first two fail while copying a template; the last fails
// on reuse, because the pool finds an unused child that carries no SoundOne.
TEST_F(TypePool, InstancesThatCannotBeMadeWarnAndGiveNull) {
    struct Case {
        std::function<void()> arrange;
        const char* warning;
    };
    const Case cases[] = {
        {[] { FailingTemplate(true); }, "SoundCacheMan: GetAudioSourceFromCache ArgumentException! no copy"},
        {[] { FailingTemplate(false); }, "SoundCacheMan: GetAudioSourceFromCache Exception_0! no copy"},
        {[] {
             // Clears the failing template of the case before, so the stray object is the only
             // cause of failure left.
             SoundCacheMan::goPrefab = nullptr;
             MakeRef<GameObject>("stray")->transform()->SetParent(Pool().m_unusedSoundOne.Get(), false);
         },
         "SoundCacheMan: GetAudioSourceFromCache Exception_1! \"stray\" has no SoundOne"},
    };
    Preload(kLong);
    for (const Case& c : cases) {
        c.arrange();
        EXPECT_FALSE(Pool().GetAudioSourceFromCache()) << c.warning;
        EXPECT_EQ(LogCount(VornicEngine::LogType::Warning, c.warning), 1) << LogText();
        // A request without an instance releases its loaded callback uncalled.
        Ref<LuaRegistryRef> loaded = Callback("ready");
        EXPECT_FALSE(Request(kLong, loaded)) << c.warning;
        EXPECT_FALSE(loaded->hasRef()) << c.warning;
    }
    EXPECT_EQ(TakeCalls(), "");
}

// The template has an AudioSource but no SoundOne. The copy must gain the missing component and
// use the source it already has, keeping priority 7 and blend 0.25.
TEST_F(TypePool, TemplateCopiesCarryTheTemplatesSourceSettings) {
    auto prefab = MakeRef<GameObject>("template");
    auto* source = prefab->AddComponent<AudioSource>();
    source->Setpriority(7);
    source->SetspatialBlend(0.25f);
    MakeRef<GameObject>("child")->transform()->SetParent(prefab->transform(), false);
    prefab->MakeTemplate();
    SoundCacheMan::goPrefab = prefab;
    auto one = Pool().GetAudioSourceFromCache();
    ASSERT_TRUE(one);
    EXPECT_EQ(one->name(), "sound");
    EXPECT_TRUE(one->gameObject()->activeInHierarchy());
    // A second source would play with default settings and hide those of the template.
    EXPECT_EQ(one->gameObject()->GetComponents<AudioSource>().size(), 1u);
    EXPECT_EQ(one->audioSource()->priority(), 7);
    EXPECT_EQ(one->audioSource()->spatialBlend(), 0.25f);
    EXPECT_NE(one->transform()->Find("child"), nullptr);

    // A destroyed template counts as none: a plain instance.
    VornicEngine::Object::DestroyImmediate(prefab);
    // The first instance was not given back, so nothing can be reused and a new one is made. Its
    // priority is 128 instead of 7, which shows that the template was not used although the pool's
    // reference to it was never cleared.
    auto plain = Pool().GetAudioSourceFromCache();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->name(), "sound");
    EXPECT_EQ(plain->audioSource()->priority(), 128);
}

}  // namespace
