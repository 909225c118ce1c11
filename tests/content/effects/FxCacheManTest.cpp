// The effect pool over the real asset manager: templates come from bundles in a mounted pack, so
// loads take the worker thread and the main-thread queues as in the game. A gate on the worker
// holds a load back while game time passes, which makes the timing of deferred plays exact.
#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>

#include "support/AssetFixture.h"
#include "EffectScene.h"
#include "content/effects/FxCache.h"
#include "content/effects/FxDuration.h"

using namespace EffectScene;
using VornicEngine::GameObject;

namespace {

// Blocks the file loader's worker from Close until Open (or ten seconds).
class WorkerGate {
public:
    void Close() {
        {
            std::lock_guard lock(m_mutex);
            m_open = false;
        }
        AssetUtility::FileLoader::Instance().Worker().StartTask([this] {
            std::unique_lock lock(m_mutex);
            m_cv.wait_for(lock, std::chrono::seconds(10), [this] { return m_open; });
        });
    }
    void Open() {
        {
            std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_cv.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_open = true;
};

constexpr const char* kFire = "p/fx/fire";    // no duration of its own
constexpr const char* kTimed = "p/fx/timed";  // FxDuration 1 s
constexpr const char* kMissing = "p/fx/missing";

BundleRecipe Template(const std::string& path, std::vector<std::string> components) {
    const std::string name = path.substr(path.rfind('/') + 1);
    return {path, Special::None, Option::None, {}, {{Kind::GameObject, name, BundleContainer::PackTexts(components)}}};
}

class EffectPool : public AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        ResetPoolSettings();
        VornicEngine::Time::SetmaximumDeltaTime(1000.0f);
        VornicEngine::AssetBundle::RegisterComponentType("Tests.Effect", [](GameObject& go) {
            Child(go, "mesh")->AddComponent<VornicEngine::MeshRenderer>();
            go.Setlayer(3);
        });
        VornicEngine::AssetBundle::RegisterComponentType("FxDuration",
                                                         [](GameObject& go) { go.AddComponent<FxDuration>(); });
        MountPack({Template(kFire, {"Tests.Effect"}), Template(kTimed, {"Tests.Effect", "FxDuration"})});
    }
    void TearDown() override {
        m_gate.Open();
        ResetPoolSettings();
        AssetFixture::TearDown();
    }

    static FxCacheMan& Pool() { return *FxCacheMan::Instance(); }
    static FxCache* CacheOf(const std::string& path) {
        auto it = Pool().m_fxCaches.find(path);
        return it != Pool().m_fxCaches.end() ? it->second.Get() : nullptr;
    }
    // Steps whole frames of kFrame until `done` holds; false after five seconds of wall time.
    template <typename Pred>
    static bool StepFramesUntil(Pred done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            EffectScene::Step();
            std::this_thread::yield();
        }
        return true;
    }
    // Requests each path once, waits until their template loads have finished, and gives the
    // holders back at once (so that the caches were last released at the same time).
    static void WaitLoaded(std::initializer_list<const char*> paths) {
        std::vector<FxOne*> holders;
        for (const char* path : paths) {
            holders.push_back(Pool().RequestFx(path, 10));
            ASSERT_NE(holders.back(), nullptr);
        }
        ASSERT_TRUE(StepFramesUntil([&] {
            return std::none_of(paths.begin(), paths.end(), [](const char* p) { return CacheOf(p)->m_loading; });
        }));
        for (FxOne* fx : holders) fx->Stop();
    }
    // Runs frames without time until the next one is an upkeep frame, and runs that one at game
    // time `seconds`.
    static void UpkeepAt(float seconds) {
        while (VornicEngine::Time::frameCount() % FxCacheMan::kUpkeepFrames != FxCacheMan::kUpkeepFrames - 1) {
            EffectScene::Step(1, 0.0f);
        }
        EffectScene::Step(1, seconds - VornicEngine::Time::time());
        ASSERT_EQ(VornicEngine::Time::time(), seconds);
    }
    static bool Live(FxOne* fx) {
        const auto& live = Pool().m_fxs;
        return std::any_of(live.begin(), live.end(), [fx](const Ref<FxOne>& f) { return f.Get() == fx; });
    }

    WorkerGate m_gate;
};

TEST_F(EffectPool, InstanceFindsOrMakesTheOnePoolWithItsTwoChildren) {
    FxCacheMan& pool = Pool();
    EXPECT_EQ(&pool, FxCacheMan::Instance());
    EXPECT_EQ(pool.gameObject()->name(), "FxCacheMan");
    EXPECT_EQ(pool.m_unusedFxOne->parent(), pool.transform());
    EXPECT_EQ(pool.m_unusedFxOne->name(), "unused FxOne");
    EXPECT_EQ(pool.m_fxAssets->name(), "assets");
    EXPECT_EQ(pool.RequestFx("", 10), nullptr);
    EXPECT_TRUE(pool.m_fxCaches.empty());
}

TEST_F(EffectPool, PlayAttachesATemplateInstanceAndStopPoolsItForTheNextPlay) {
    WaitLoaded({kFire});
    FxCache* cache = CacheOf(kFire);
    EXPECT_FALSE(cache->gameObject()->activeSelf());
    EXPECT_EQ(cache->transform()->parent(), Pool().m_fxAssets);
    EXPECT_EQ(cache->mDuration, -1.0f);

    FxOne* fx = Pool().RequestFx(kFire, 10);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->mName, kFire);
    EXPECT_EQ(fx->gameObject()->name(), "fx");
    EXPECT_EQ(cache->m_usedCount, 1);
    fx->Play(-1.0f);
    ASSERT_TRUE(VornicEngine::IsAlive(fx->mFx));
    GameObject* instance = fx->mFx.Get();
    EXPECT_EQ(instance->transform()->parent(), fx->transform());
    EXPECT_TRUE(instance->activeInHierarchy());
    EXPECT_EQ(fx->mOldLayer, 3);
    EXPECT_EQ(instance->layer(), 15);  // the carrier is on layer 0
    EXPECT_EQ(instance->transform()->GetChild(0)->gameObject()->layer(), 15);
    // Endless without a template duration.
    EffectScene::Step(20);
    EXPECT_TRUE(fx->IsPlaying());

    fx->gameObject()->Setlayer(5);
    fx->transform()->SetlocalPosition({1.0f, 2.0f, 3.0f});
    fx->transform()->SetlocalScale({2.0f, 2.0f, 2.0f});
    fx->Stop();
    EXPECT_FALSE(fx->mFx);
    EXPECT_EQ(instance->transform()->parent(), cache->transform());
    EXPECT_FALSE(instance->activeSelf());
    EXPECT_EQ(instance->layer(), 3);
    EXPECT_EQ(cache->m_usedCount, 0);
    EXPECT_EQ(cache->lastReleaseTime, VornicEngine::Time::time());
    EXPECT_FALSE(Live(fx));
    EXPECT_EQ(fx->gameObject()->name(), "fx_del");
    EXPECT_EQ(fx->transform()->parent(), Pool().m_unusedFxOne);
    EXPECT_FALSE(fx->m_OnLifeEnd);

    // The next request reuses both the holder and the pooled instance; a carrier on its own layer
    // lends it to the instance.
    FxOne* again = Pool().RequestFx(kFire, 10);
    EXPECT_EQ(again, fx);
    EXPECT_EQ(again->transform()->parent(), Pool().transform());
    EXPECT_EQ(again->gameObject()->name(), "fx");
    EXPECT_EQ(again->gameObject()->layer(), 0);
    EXPECT_EQ(again->transform()->position().x, 0.0f);
    EXPECT_EQ(again->transform()->localScale().y, 1.0f);
    again->gameObject()->Setlayer(8);
    again->Play(1.0f);
    EXPECT_EQ(again->mFx.Get(), instance);
    EXPECT_EQ(instance->layer(), 8);
}

TEST_F(EffectPool, TemplateDurationEndsAnInstancePlayedWithoutOne) {
    WaitLoaded({kTimed});
    EXPECT_EQ(CacheOf(kTimed)->mDuration, 1.0f);
    FxOne* fx = Pool().RequestFx(kTimed, 10);
    const float start = VornicEngine::Time::time();
    fx->Play(-1.0f);
    EXPECT_EQ(fx->mDuration, 1.0f);
    StepTo(start + 0.75f);
    EXPECT_TRUE(fx->IsPlaying());
    StepTo(start + 1.0f);
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_FALSE(Live(fx));
}

TEST_F(EffectPool, DeferredPlaysStartOnArrivalUnlessStoppedOrExpired) {
    m_gate.Close();
    const float t0 = VornicEngine::Time::time();
    FxOne* expired = Pool().RequestFx(kTimed, 10);
    expired->Play(-1.0f);
    StepTo(t0 + 0.5f);
    FxOne* first = Pool().RequestFx(kTimed, 10);
    FxOne* second = Pool().RequestFx(kTimed, 10);
    FxOne* stopped = Pool().RequestFx(kTimed, 10);
    first->Play(-1.0f);
    second->Play(2.0f);
    stopped->Play(-1.0f);
    FxCache* cache = CacheOf(kTimed);
    ASSERT_TRUE(cache->m_loading);
    EXPECT_EQ(cache->m_deferGetFx.size(), 4u);
    stopped->Stop();
    EXPECT_EQ(cache->m_deferGetFx.size(), 3u);
    EXPECT_FALSE(first->mFx);
    StepTo(t0 + 1.0f);
    ASSERT_TRUE(cache->m_loading);

    // The template arrives at t0 + 1 with time held still.
    VornicEngine::Time::SettimeScale(0.0f);
    m_gate.Open();
    ASSERT_TRUE(StepFramesUntil([&] { return !cache->m_loading; }));
    VornicEngine::Time::SettimeScale(1.0f);
    EXPECT_TRUE(cache->m_deferGetFx.empty());
    // Its 1 s ran out at t0 + 1: stopped and given back.
    EXPECT_FALSE(expired->IsPlaying());
    EXPECT_FALSE(expired->mFx);
    EXPECT_FALSE(Live(expired));
    for (FxOne* fx : {first, second}) {
        EXPECT_TRUE(fx->IsPlaying());
        ASSERT_TRUE(VornicEngine::IsAlive(fx->mFx));
        EXPECT_EQ(fx->mFx->transform()->parent(), fx->transform());
    }
    EXPECT_FALSE(stopped->mFx);
    EXPECT_EQ(cache->m_usedCount, 2);
    // Each ends at its own start plus its duration: first at t0 + 1.5 (the template's 1 s from its
    // start at t0 + 0.5), second at t0 + 2.5.
    StepTo(t0 + 1.25f);
    EXPECT_TRUE(first->IsPlaying());
    StepTo(t0 + 1.5f);
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());
    StepTo(t0 + 2.5f);
    EXPECT_FALSE(second->IsPlaying());
    EXPECT_EQ(cache->m_usedCount, 0);
}

TEST_F(EffectPool, FailedTemplateLoadStopsWaitersAndRefusesUntilTheCacheIsRemoved) {
    FxOne* waiting = Pool().RequestFx(kMissing, 10);
    ASSERT_NE(waiting, nullptr);
    waiting->Play(-1.0f);
    const Ref<FxCache> cache(CacheOf(kMissing));
    ASSERT_TRUE(StepFramesUntil([&] { return !cache->m_loading; }));
    EXPECT_FALSE(cache->m_asset);
    EXPECT_FALSE(waiting->IsPlaying());
    EXPECT_FALSE(Live(waiting));
    EXPECT_EQ(cache->m_usedCount, 0);

    const size_t unused = Pool().m_unusedFxOne->childCount();
    EXPECT_EQ(Pool().RequestFx(kMissing, 10), nullptr);
    EXPECT_TRUE(Pool().m_fxs.empty());
    EXPECT_EQ(Pool().m_unusedFxOne->childCount(), static_cast<int32_t>(unused));

    // Ten idle seconds later the upkeep removes the cache, and a new request loads the path again.
    UpkeepAt(cache->lastReleaseTime + 10.0f);
    EXPECT_EQ(CacheOf(kMissing), nullptr);
    EXPECT_TRUE(cache->m_destroy);
    FxOne* retry = Pool().RequestFx(kMissing, 10);
    ASSERT_NE(retry, nullptr);
    ASSERT_NE(CacheOf(kMissing), nullptr);
    EXPECT_NE(CacheOf(kMissing), cache.Get());
    EXPECT_TRUE(CacheOf(kMissing)->m_loading);
}

struct EvictionCase {
    const char* name;
    int live;
    int stable;             // the first `stable` holders are stable
    int32_t firstPriority;  // of the first non-stable holder; the others have 10
    bool destroyFirst;      // the first holder's object was destroyed elsewhere
    int32_t request;
    bool granted;
    int evicted;  // index of the holder taken off the live list, -1: none
};

class Eviction : public EffectPool, public ::testing::WithParamInterface<EvictionCase> {};

TEST_P(Eviction, OverTheLimitTheLeastImportantFirstHolderMakesRoom) {
    const EvictionCase& c = GetParam();
    WaitLoaded({kFire});
    std::vector<FxOne*> holders;
    for (int i = 0; i < c.live; ++i) {
        FxOne* fx = Pool().RequestFx(kFire, i == c.stable ? c.firstPriority : 10);
        ASSERT_NE(fx, nullptr);
        fx->SetStable(i < c.stable);
        if (!(c.destroyFirst && i == 0)) fx->Play(-1.0f);
        holders.push_back(fx);
    }
    if (c.destroyFirst) {
        // A holder that its cache still tracks leaves the list by itself when destroyed; one whose
        // end handler was taken away (by code outside the pool) stays listed.
        holders[0]->SetEndHandler(nullptr);
        VornicEngine::Object::DestroyImmediate(holders[0]->gameObject());
    }
    const size_t before = Pool().m_fxs.size();
    FxOne* got = Pool().RequestFx(kFire, c.request);
    EXPECT_EQ(got != nullptr, c.granted);
    if (got != nullptr) {
        EXPECT_EQ(Pool().m_fxs.back().Get(), got);
        EXPECT_EQ(got->priority, c.request);
    }
    const size_t expected = before + (c.granted ? 1 : 0) - (c.evicted >= 0 ? 1 : 0);
    EXPECT_EQ(Pool().m_fxs.size(), expected);
    for (int i = 0; i < c.live; ++i) {
        if (i == c.evicted && c.destroyFirst) {
            EXPECT_FALSE(Live(holders[i]));
        } else if (i == c.evicted) {
            // Stopped and given back, it was the only unused holder: the request got it again.
            EXPECT_EQ(got, holders[i]);
            EXPECT_FALSE(holders[i]->IsPlaying());
            EXPECT_FALSE(holders[i]->mFx);
        } else if (!(c.destroyFirst && i == 0)) {
            EXPECT_TRUE(Live(holders[i])) << i;
            EXPECT_TRUE(holders[i]->IsPlaying()) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, Eviction,
    ::testing::Values(EvictionCase{"MoreImportantRequestStopsTheFirst", 21, 0, 10, false, 5, true, 0},
                      EvictionCase{"EquallyImportantRequestStopsTheFirst", 21, 0, 10, false, 10, true, 0},
                      EvictionCase{"LessImportantRequestIsRefused", 21, 0, 10, false, 11, false, -1},
                      EvictionCase{"ExactlyAtTheLimitMakesATwentyFirst", 20, 0, 10, false, 5, true, -1},
                      EvictionCase{"TwoStableLeaveTooFewToEvict", 21, 2, 10, false, 5, true, -1},
                      EvictionCase{"MoreImportantFirstIsSkipped", 21, 0, 1, false, 5, true, 1},
                      EvictionCase{"DestroyedFirstIsDroppedInstead", 21, 0, 10, true, 5, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectPool, LimitsBelowOneAreIgnored) {
    Pool().SetmaxFxCount(0);
    Pool().SetmaxUnusedFxCount(-3);
    EXPECT_EQ(Pool().maxFxCount(), 20);
    EXPECT_EQ(Pool().maxUnusedFxCount(), 20);
    Pool().SetmaxFxCount(1);
    EXPECT_EQ(Pool().maxFxCount(), 1);
}

struct LodLevelCase {
    int32_t level;
    int32_t lodLevelAfter;
    int32_t indexAfter;
};

class LodLevels : public EffectPool, public ::testing::WithParamInterface<LodLevelCase> {};

TEST_P(LodLevels, TheLevelPicksTheIndex) {
    // Start from the middle row so that an ignored write shows.
    FxCacheMan::SetlodLevel(7);
    FxCacheMan::SetlodLevel(GetParam().level);
    EXPECT_EQ(FxCacheMan::lodLevel(), GetParam().lodLevelAfter);
    EXPECT_EQ(FxCacheMan::LodIndex(), GetParam().indexAfter);
}

INSTANTIATE_TEST_SUITE_P(Defaults, LodLevels,
                         ::testing::Values(LodLevelCase{7, 7, 0}, LodLevelCase{4, 4, -1}, LodLevelCase{10, 10, 1},
                                           LodLevelCase{5, 5, 0}, LodLevelCase{11, 11, 1}, LodLevelCase{0, 0, -1},
                                           LodLevelCase{-1, 7, 0}));

TEST_F(EffectPool, LevelBoundsApplyAtTheNextLevelWrite) {
    FxCacheMan::SetHighLodLevel(12);
    EXPECT_EQ(FxCacheMan::LodIndex(), 1);
    FxCacheMan::SetlodLevel(10);
    EXPECT_EQ(FxCacheMan::LodIndex(), 0);
    EXPECT_THROW(FxCacheMan::GetMaxLodCostLevelCount(2, 0), System::IndexOutOfRangeException);
    EXPECT_THROW(FxCacheMan::SetCurLodCostLevelCount(0, 3, 1), System::IndexOutOfRangeException);
    EXPECT_THROW(FxCacheMan::GetCurLodCostLevelCount(-1, 0), System::IndexOutOfRangeException);
}

TEST_F(EffectPool, UpkeepRemovesACacheOnlyAfterTenIdleSeconds) {
    WaitLoaded({kFire, kTimed});
    const Ref<FxCache> fire(CacheOf(kFire));
    const Ref<FxCache> timed(CacheOf(kTimed));
    const float released = VornicEngine::Time::time();
    ASSERT_EQ(fire->lastReleaseTime, released);
    ASSERT_EQ(timed->lastReleaseTime, released);
    UpkeepAt(released + 9.0f);
    EXPECT_EQ(CacheOf(kFire), fire.Get());
    EXPECT_EQ(CacheOf(kTimed), timed.Get());
    // At most one cache goes per upkeep: the first one under "assets".
    UpkeepAt(released + 10.0f);
    EXPECT_EQ(CacheOf(kFire), nullptr);
    EXPECT_EQ(CacheOf(kTimed), timed.Get());
    EXPECT_TRUE(fire->m_destroy);
    EXPECT_FALSE(VornicEngine::IsAlive(fire));
    UpkeepAt(released + 10.25f);
    EXPECT_EQ(CacheOf(kTimed), nullptr);
}

TEST_F(EffectPool, UpkeepKeepsACacheInUse) {
    WaitLoaded({kFire});
    FxOne* fx = Pool().RequestFx(kFire, 10);
    fx->Play(-1.0f);
    UpkeepAt(VornicEngine::Time::time() + 30.0f);
    EXPECT_NE(CacheOf(kFire), nullptr);
    EXPECT_TRUE(fx->IsPlaying());
}

TEST_F(EffectPool, UpkeepTrimsGivenBackHoldersOldestFirst) {
    WaitLoaded({kFire});
    // Room for thirty live ones, so that none is evicted on the way.
    Pool().SetmaxFxCount(30);
    std::vector<Ref<FxOne>> holders;
    for (int i = 0; i < 30; ++i) holders.emplace_back(Pool().RequestFx(kFire, 10));
    std::vector<int32_t> ids;
    for (const Ref<FxOne>& fx : holders) {
        fx->Stop();
        ids.push_back(fx->gameObject()->GetInstanceID());
    }
    ASSERT_EQ(Pool().m_unusedFxOne->childCount(), 30);
    UpkeepAt(VornicEngine::Time::time() + 0.25f);
    ASSERT_EQ(Pool().m_unusedFxOne->childCount(), 20);
    for (int32_t i = 0; i < 20; ++i) {
        EXPECT_EQ(Pool().m_unusedFxOne->GetChild(i)->gameObject()->GetInstanceID(), ids[10 + i]);
    }
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(VornicEngine::IsAlive(holders[i])) << i;
}

TEST_F(EffectPool, RenderHideHidesThePoolAndInstancesThatArriveWhileHidden) {
    m_gate.Close();
    // One holder stays under the pool; the caller moves the other onto a character.
    FxOne* underPool = Pool().RequestFx(kFire, 10);
    FxOne* onCharacter = Pool().RequestFx(kFire, 10);
    auto character = MakeRef<GameObject>("character");
    onCharacter->transform()->SetParent(character->transform(), false);
    underPool->Play(-1.0f);
    onCharacter->Play(-1.0f);
    Pool().SetRenderHide(true);
    EXPECT_FALSE(Pool().gameObject()->activeSelf());
    m_gate.Open();
    ASSERT_TRUE(StepFramesUntil([&] { return !CacheOf(kFire)->m_loading; }));
    ASSERT_TRUE(VornicEngine::IsAlive(underPool->mFx));
    ASSERT_TRUE(VornicEngine::IsAlive(onCharacter->mFx));
    EXPECT_FALSE(underPool->mFx->activeInHierarchy());
    ASSERT_TRUE(onCharacter->mFx->activeInHierarchy());
    auto* renderer = onCharacter->mFx->GetComponentInChildren<VornicEngine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(renderer->enabled());
    Pool().SetRenderHide(false);
    EXPECT_TRUE(underPool->mFx->activeInHierarchy());
}

TEST_F(EffectPool, CacheMadeWhileThePoolIsHiddenPoolsItsInstances) {
    Pool().SetRenderHide(true);
    WaitLoaded({kFire});
    FxOne* fx = Pool().RequestFx(kFire, 10);
    fx->Play(-1.0f);
    ASSERT_TRUE(VornicEngine::IsAlive(fx->mFx));
    const Ref<GameObject> instance = fx->mFx;
    fx->Stop();
    EXPECT_TRUE(VornicEngine::IsAlive(instance));
    EXPECT_EQ(instance->transform()->parent(), CacheOf(kFire)->transform());
    FxOne* again = Pool().RequestFx(kFire, 10);
    again->Play(-1.0f);
    EXPECT_EQ(again->mFx, instance);
    // Holders made while hidden are awake too: one destroyed while playing reports it.
    FxOne* made = Pool().RequestFx(kFire, 10);
    made->Play(-1.0f);
    VornicEngine::Object::DestroyImmediate(made->gameObject());
    EXPECT_FALSE(Live(made));
    EXPECT_EQ(CacheOf(kFire)->m_usedCount, 1);
}

TEST_F(EffectPool, HolderDestroyedWhilePlayingLeavesTheLiveList) {
    WaitLoaded({kFire});
    FxOne* fx = Pool().RequestFx(kFire, 10);
    fx->Play(-1.0f);
    VornicEngine::Object::DestroyImmediate(fx->gameObject());
    EXPECT_TRUE(Pool().m_fxs.empty());
    EXPECT_EQ(CacheOf(kFire)->m_usedCount, 0);
}

// The pool's children are plain scene objects that code outside the pool can destroy: the pool
// makes them again instead of reaching the freed ones, and a cache that went with them is made anew.
TEST_F(EffectPool, DestroyedChildrenAreMadeAgain) {
    WaitLoaded({kFire});
    VornicEngine::Object::Destroy(Pool().m_unusedFxOne->gameObject());
    VornicEngine::Object::Destroy(Pool().m_fxAssets->gameObject());
    EffectScene::Step();  // freed at the end of the frame
    FxOne* fx = Pool().RequestFx(kFire, 10);
    ASSERT_NE(fx, nullptr);
    FxCache* cache = CacheOf(kFire);
    ASSERT_TRUE(VornicEngine::IsAlive(cache));
    EXPECT_EQ(cache->transform()->parent(), Pool().m_fxAssets);
    EXPECT_EQ(Pool().m_fxAssets->name(), "assets");
    ASSERT_TRUE(StepFramesUntil([&] { return !cache->m_loading; }));
    fx->Play(-1.0f);
    EXPECT_TRUE(VornicEngine::IsAlive(fx->mFx));
    fx->Stop();
    EXPECT_EQ(fx->transform()->parent(), Pool().m_unusedFxOne);
    EXPECT_EQ(Pool().m_unusedFxOne->name(), "unused FxOne");
}

// A holder destroyed while its cache still counts it without playing (a stable one after its life
// end, or one handed out and not played yet) leaves the live list and the count as well: kept, such
// leftovers would pile up in the live list and keep their cache (and its template) for good.
TEST_F(EffectPool, HolderDestroyedWhileCountedButNotPlayingLeavesListAndCount) {
    struct Case {
        const char* label;
        std::function<void(FxOne&)> arrange;
    };
    const Case cases[] = {
        {"StableAfterItsLifeEnd",
         [](FxOne& fx) {
             fx.SetStable(true);
             fx.Play(-1.0f);
             fx.Stop();
         }},
        {"NotPlayedYet", [](FxOne&) {}},
    };
    WaitLoaded({kFire});
    for (const Case& c : cases) {
        FxOne* fx = Pool().RequestFx(kFire, 10);
        ASSERT_NE(fx, nullptr) << c.label;
        c.arrange(*fx);
        ASSERT_FALSE(fx->IsPlaying()) << c.label;
        ASSERT_EQ(CacheOf(kFire)->m_usedCount, 1) << c.label;
        VornicEngine::Object::DestroyImmediate(fx->gameObject());
        EXPECT_FALSE(Live(fx)) << c.label;
        EXPECT_EQ(CacheOf(kFire)->m_usedCount, 0) << c.label;
    }
}

// The pool's objects (and with them every cache's own object) can go while instances that were
// moved onto other objects still play, or still wait for their template: those must neither reach
// the freed objects nor lose their template instance's place.
TEST_F(EffectPool, InstancesOutsideADestroyedPoolStopAndStartSafely) {
    WaitLoaded({kFire});
    auto character = MakeRef<GameObject>("character");
    FxOne* playing = Pool().RequestFx(kFire, 10);
    playing->transform()->SetParent(character->transform(), false);
    playing->Play(-1.0f);
    ASSERT_TRUE(VornicEngine::IsAlive(playing->mFx));
    const Ref<GameObject> instance = playing->mFx;

    m_gate.Close();
    FxOne* waiting = Pool().RequestFx(kTimed, 10);
    waiting->transform()->SetParent(character->transform(), false);
    waiting->Play(5.0f);
    ASSERT_TRUE(CacheOf(kTimed)->m_loading);

    VornicEngine::Object::Destroy(Pool().gameObject());
    EffectScene::Step();  // the pool's objects are freed at the end of the frame
    playing->Stop();
    EXPECT_FALSE(playing->IsPlaying());
    EXPECT_FALSE(playing->mFx);
    EffectScene::Step();
    // With no cache left to pool it in, the template instance is destroyed.
    EXPECT_FALSE(VornicEngine::IsAlive(instance));

    m_gate.Open();
    ASSERT_TRUE(StepFramesUntil([&] { return !waiting->IsPlaying(); }));
    EXPECT_FALSE(waiting->mFx);
}

}  // namespace
