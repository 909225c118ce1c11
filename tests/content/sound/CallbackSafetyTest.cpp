// Script callbacks held by sound instances: each is called or released exactly once, including when
// an instance is destroyed, when a request is refused, and when a callback starts the next sound on
// the very instance that called it. Also what must not follow an instance into its next sound.
#include "SoundFixture.h"

namespace {

Ref<SoundOne> s_again;

// play_again(path, ready, end): requests a sound of "sfx" from a script callback and plays it.
int PlayAgain(lua_State* l) {
    const std::string path = LuaDLL::lua_tostring(l, 1).value_or("");
    LuaDLL::lua_pushvalue(l, 2);
    Ref<LuaRegistryRef> ready = LuaRegistryRef::CreateRef(l);
    LuaDLL::lua_pushvalue(l, 3);
    Ref<LuaRegistryRef> end = LuaRegistryRef::CreateRef(l);
    s_again = SoundCacheMan::Instance().RequestSound(path, "sfx", 128, 0, false, 5, ready);
    if (s_again) {
        s_again->Play(0.0f, false, end);
    } else {
        end->Unref(l);
    }
    return 0;
}

class CallbackSafety : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        LuaDLL::lua_pushcfunction(L, &PlayAgain);
        LuaDLL::lua_setglobal(L, "play_again");
        Preload(kLong);
        Preload(kOther);
        Pool().SetVolumeMaxCount("sfx", 100);
    }
    void TearDown() override {
        s_again = nullptr;
        SoundFixture::TearDown();
    }
};

TEST_F(CallbackSafety, DestroyedInstanceReleasesBothCallbacksUncalledAndUncounts) {
    auto one = Pool().RequestSound(kLong, "sfx", 128, 0, false, 5, nullptr);
    Ref<LuaRegistryRef> end = Callback("end");
    one->Play(0.0f, false, end);
    // A second pending clip-ready reference, as a later hand-out would leave it.
    Ref<LuaRegistryRef> ready = Callback("ready");
    one->SetLoadedCB(ready);
    VornicEngine::Object::DestroyImmediate(one->gameObject());
    EXPECT_FALSE(end->hasRef());
    EXPECT_FALSE(ready->hasRef());
    EXPECT_EQ(TakeCalls(), "");
    SoundClip& clip = *Pool().m_SoundClips.at(kLong);
    EXPECT_EQ(clip.m_usedCount, 0);
    EXPECT_TRUE(clip.m_SoundOneList.empty());
    EXPECT_EQ(Pool().m_unusedSoundOne->childCount(), 0);  // not given back
    EXPECT_EQ(LogCount(VornicEngine::LogType::Error, "not disposed properly"), 0);
}

// An instance destroyed while its clip record still counts it without playing (fading out after a
// stop or an eviction, or handed out and not played yet) is uncounted as well: left counted, such
// leftovers would fill the record's caps and the clip would be refused for good.
TEST_F(CallbackSafety, DestroyedInstanceThatStillCountsWithoutPlayingIsUncounted) {
    struct Case {
        const char* label;
        std::function<void(SoundOne&)> arrange;
    };
    const Case cases[] = {
        {"FadingOut",
         [](SoundOne& one) {
             one.Play(0.0f, false, nullptr);
             one.Stop(1.0f);
         }},
        {"NotPlayedYet", [](SoundOne&) {}},
    };
    for (const Case& c : cases) {
        auto one = Pool().RequestSound(kLong, "sfx", 128, 0, false, 5, nullptr);
        ASSERT_TRUE(one) << c.label;
        c.arrange(*one);
        ASSERT_FALSE(one->m_playing) << c.label;
        VornicEngine::Object::DestroyImmediate(one->gameObject());
        SoundClip& clip = *Pool().m_SoundClips.at(kLong);
        EXPECT_EQ(clip.m_usedCount, 0) << c.label;
        EXPECT_TRUE(clip.m_SoundOneList.empty()) << c.label;
        EXPECT_EQ(Pool().m_unusedSoundOne->childCount(), 0) << c.label;  // not given back
        StepSeconds(0.25f);                                              // past the clip's touch gap
    }
}

TEST_F(CallbackSafety, LifeEndCallbackThatStartsTheNextSoundOnTheSameInstanceKeepsItsCallback) {
    auto one = Pool().RequestSound(kLong, "sfx", 128, 0, false, 5, nullptr);
    one->Play(0.0f, false,
              ScriptFunction("function(over) note('first', over) "
                             "play_again('" +
                             kOther +
                             "', function() note('secondReady') end, "
                             "function(over) note('second', over) end) end"));
    one->Stop(0.0f);
    // The instance went back to the pool before its callback ran, so the callback got it again.
    ASSERT_EQ(s_again.Get(), one.Get());
    EXPECT_EQ(TakeCalls(), "first(false) secondReady()");
    ASSERT_TRUE(one->m_cbref);
    EXPECT_TRUE(one->m_cbref->hasNonNilRef());
    EXPECT_TRUE(one->m_playing);
    StepSeconds(2.0f);
    EXPECT_EQ(TakeCalls(), "second(true)");
    EXPECT_TRUE(InPool(*one));
}

TEST_F(CallbackSafety, ClipReadyCallbackThatRequestsAgainKeepsTheNewRequestsCallback) {
    auto one = Pool().RequestSound(kLong, "sfx", 128, 0, false, 5,
                                   ScriptFunction("function() note('firstReady') "
                                                  "play_again('" +
                                                  kMissing + "', function() note('secondReady') end, nil) end"));
    one->Play(0.0f, false, nullptr);
    ASSERT_TRUE(s_again);
    EXPECT_NE(s_again.Get(), one.Get());
    EXPECT_EQ(TakeCalls(), "firstReady()");
    // The second clip is still loading: its clip-ready reference waits on its own instance.
    ASSERT_TRUE(s_again->m_cbLoadedRef);
    EXPECT_TRUE(s_again->m_cbLoadedRef->hasNonNilRef());
    EXPECT_FALSE(one->m_cbLoadedRef);
    s_again->Stop(0.0f);
    EXPECT_EQ(TakeCalls(), "secondReady()");
}

TEST_F(CallbackSafety, ReleasingTwiceFreesNothingThatANewReferenceUses) {
    Ref<LuaRegistryRef> first = Callback("first");
    Ref<LuaRegistryRef> kept = first;
    SoundScriptCallback::Release(first);
    EXPECT_FALSE(first);
    SoundScriptCallback::Release(first);
    // The registry slot may now be reused; the stale holder's second release must not free it.
    Ref<LuaRegistryRef> second = Callback("second");
    kept->Unref(L);
    SoundScriptCallback::CallOnce(second, std::nullopt);
    EXPECT_EQ(TakeCalls(), "second()");
}

TEST_F(CallbackSafety, WithoutAVmCallbacksAreDroppedSilently) {
    auto one = Pool().RequestSound(kLong, "sfx", 128, 0, false, 5, Callback("ready"));
    one->Play(0.0f, false, Callback("end"));
    LuaState* vm = wLua::L;
    wLua::L = nullptr;
    one->Stop(0.0f);
    wLua::L = vm;
    EXPECT_FALSE(one->m_cbref);
    EXPECT_FALSE(one->m_cbLoadedRef);
    EXPECT_TRUE(InPool(*one));
    EXPECT_EQ(TakeCalls(), "ready()");  // the clip-ready one ran at Play, while the VM was there
}

// An instance replaced by a newer one must not carry the old clip's end-of-clip call into its next
// sound: here a clip that never arrives, so only that stale call could end it.
TEST_F(CallbackSafety, ReplacedInstanceIsNotEndedByItsOldClipsEnd) {
    Preload(kShort);
    auto first = Pool().RequestSound(kShort, "sfx", 128, 0, true, 1, nullptr);
    first->Play(0.0f, false, nullptr);
    StepSeconds(0.25f);
    ASSERT_TRUE(Pool().RequestSound(kShort, "sfx", 128, 0, true, 1, nullptr));
    ASSERT_TRUE(InPool(*first));
    auto reused = Pool().RequestSound(kMissing, "sfx", 128, 0, false, 5, nullptr);
    ASSERT_EQ(reused.Get(), first.Get());
    reused->Play(0.0f, false, Callback("end"));
    StepSeconds(2.0f);
    EXPECT_EQ(TakeCalls(), "");
    EXPECT_TRUE(reused->m_playing);
}

// An instance that ends while its clip loads, then plays another clip, keeps that clip when the
// first one arrives.
TEST_F(CallbackSafety, LateClipDoesNotReachAnInstanceThatMovedOn) {
    auto one = Pool().RequestSound(kShort, "sfx", 128, 0, false, 5, nullptr);
    one->Play(0.0f, false, nullptr);
    one->Stop(0.0f);
    auto reused = Pool().RequestSound(kLong, "sfx", 128, 0, false, 5, nullptr);
    ASSERT_EQ(reused.Get(), one.Get());
    reused->Play(0.0f, false, Callback("end"));
    VornicEngine::AudioClip* longClip = reused->audioSource()->clip();
    ASSERT_NE(longClip, nullptr);
    ASSERT_TRUE(StepUntilLoaded(kShort));
    EXPECT_EQ(reused->audioSource()->clip(), longClip);
    EXPECT_TRUE(Pool().m_SoundClips.at(kShort)->m_deferGetSounds.empty());
    StepSeconds(1.5f);
    EXPECT_EQ(TakeCalls(), "");  // a 1 s clip would have ended it
}

}  // namespace
