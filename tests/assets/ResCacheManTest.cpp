/*
 * Exercises a pool that keeps objects by path for reuse and discards them by age. AddResCache
 * parks an object with a time stamp, FindResCache takes the oldest one of a path out again, and
 * UpdateResCache throws out those that have grown too old, within a budget. Ages are measured in
 * game time, so the tests move the clock and then call the update themselves. Destruction is
 * deferred to the end of a frame, so a frame must run before a test may ask whether an object is
 * still alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/TestNames.h"
#include "assets/ResCacheMan.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using VornicEngine::GameObject;

namespace {

class ResCacheManTest : public EngineFixture {
protected:
    void SetUp() override {
        // GameTime covers its whole span in a single frame, up to 100 seconds here. The cap on the
        // frame delta must be above that, or the clock would stop short of the requested time.
        VornicEngine::Time::SetmaximumDeltaTime(1000.0f);
        m_pool.Init();
    }
    // Moves game time forward to `t` seconds.
    void GameTime(float t) { Frames(1, t - VornicEngine::Time::time()); }
    Ref<GameObject> Instance(const std::string& name) { return MakeRef<GameObject>(name); }

    ResCacheMan m_pool;
};

TEST_F(ResCacheManTest, EntriesComeBackOldestFirstAndThePathGoesWithTheLast) {
    const auto a = Instance("a");
    const auto b = Instance("b");
    m_pool.AddResCache("fx/fire", a, nullptr);
    m_pool.AddResCache("fx/fire", b, nullptr);
    EXPECT_EQ(m_pool.CacheCount(), 2);
    EXPECT_EQ(a->transform()->parent(), m_pool.Root());
    EXPECT_FALSE(a->activeInHierarchy()) << "parked under the inactive root";
    ResCacheMan::entry ent;
    // A hit also removes the entry, which is why the same call next gives b and then fails.
    ASSERT_TRUE(m_pool.FindResCache("fx/fire", ent));
    EXPECT_EQ(ent.res.Get(), a.Get());
    ASSERT_TRUE(m_pool.FindResCache("fx/fire", ent));
    EXPECT_EQ(ent.res.Get(), b.Get());
    EXPECT_FALSE(m_pool.FindResCache("fx/fire", ent));
    // A miss must clear the output, otherwise the caller would still see b from the call before.
    EXPECT_EQ(ent.res, nullptr);
    EXPECT_EQ(ent.stamp, 0.0f);
    EXPECT_EQ(m_pool.CacheCount(), 0);
}

TEST_F(ResCacheManTest, FullPoolReplacesTheOldestOfAKnownPathAndNeverRefusesANewPath) {
    // The references are kept so that the test can still ask about objects the pool has destroyed.
    std::vector<Ref<GameObject>> made;
    for (int i = 0; i < 30; ++i) {
        made.push_back(Instance("i" + std::to_string(i)));
        m_pool.AddResCache("p", made.back(), nullptr);
    }
    EXPECT_EQ(m_pool.CacheCount(), 30);
    made.push_back(Instance("31st"));
    // The pool is full at 30, so the new entry pushes out i0, the oldest of path p, and the count
    // stays the same.
    m_pool.AddResCache("p", made.back(), nullptr);
    EXPECT_EQ(m_pool.CacheCount(), 30);
    Frames(1);  // deferred destroys happen at the end of the frame
    EXPECT_FALSE(VornicEngine::IsAlive(made[0])) << "the path's oldest instance was destroyed";
    EXPECT_TRUE(VornicEngine::IsAlive(made[1]));
    // A new path has no entry of its own to replace, so it is added anyway. The count may
    // therefore rise above 30.
    m_pool.AddResCache("other", Instance("new path"), nullptr);
    EXPECT_EQ(m_pool.CacheCount(), 31);
}

struct AgeCase {
    const char* name;
    // Absolute game time of the update. The entries are stamped at 100, so 110.5 means an age of
    // 10.5 seconds.
    float updateAt;
    // Upper limit on the scene objects destroyed in one call, where 0 means no limit.
    int32_t budget;
    int32_t expectedDestroyed;
    int32_t expectedLeft;
};

class AgeLimit : public ResCacheManTest, public ::testing::WithParamInterface<AgeCase> {};

TEST_P(AgeLimit, UpdateDiscardsExpiredEntriesWithinItsBudget) {
    const AgeCase& c = GetParam();
    GameTime(100.0f);
    std::vector<Ref<GameObject>> made;
    for (int i = 0; i < 5; ++i) {
        made.push_back(Instance("o" + std::to_string(i)));
        m_pool.AddResCache(i < 3 ? "a" : "b", made.back(), nullptr);
    }
    GameTime(c.updateAt);
    EXPECT_EQ(m_pool.UpdateResCache(c.budget), c.expectedDestroyed);
    EXPECT_EQ(m_pool.CacheCount(), c.expectedLeft);
}

// An age of exactly 10 seconds survives and 10.5 does not, so the comparison is strict. With a
// budget of 2, two of the five go and three expired entries stay for a later call.
INSTANTIATE_TEST_SUITE_P(Cases, AgeLimit,
                         ::testing::Values(AgeCase{"at the limit survives", 110.0f, 0, 0, 5},
                                           AgeCase{"past the limit all go", 110.5f, 0, 5, 0},
                                           AgeCase{"budget of two", 110.5f, 2, 2, 3},
                                           AgeCase{"budget larger than needed", 110.5f, 9, 5, 0}),
                         CaseName());

TEST_F(ResCacheManTest, BudgetedSweepsEmptyThePoolOverCallsAndDropEmptyPaths) {
    for (int i = 0; i < 5; ++i) m_pool.AddResCache(i < 2 ? "a" : "b", Instance("x"), nullptr);
    GameTime(20.0f);
    // Path a holds two entries and b three. Three sweeps with a budget of 2 remove 2, 2 and 1, and
    // the first uses its whole budget on a.
    EXPECT_EQ(m_pool.UpdateResCache(2), 2);
    ResCacheMan::entry ent;
    EXPECT_FALSE(m_pool.FindResCache("a", ent)) << "path a was emptied and dropped";
    EXPECT_EQ(m_pool.UpdateResCache(2), 2);
    EXPECT_EQ(m_pool.UpdateResCache(2), 1);
    EXPECT_EQ(m_pool.CacheCount(), 0);
}

TEST_F(ResCacheManTest, NonSceneObjectsExpireWithoutCountingAgainstTheBudget) {
    const auto asset = MakeRef<VornicEngine::Object>("texture");
    m_pool.AddResCache("t", asset, asset);
    m_pool.AddResCache("u", Instance("go"), nullptr);
    GameTime(20.0f);
    // Both entries expire although the budget is 1: the texture leaves the pool without being
    // counted, so the result is 1 for the scene object alone.
    EXPECT_EQ(m_pool.UpdateResCache(1), 1);
    EXPECT_EQ(m_pool.CacheCount(), 0);
    EXPECT_TRUE(VornicEngine::IsAlive(asset)) << "only scene objects are destroyed";
}

TEST_F(ResCacheManTest, RemoveAllDestroysEverythingAndForgetsEveryPath) {
    std::vector<Ref<GameObject>> made;
    for (const char* path : {"a", "b", "c"}) {
        made.push_back(Instance(path));
        m_pool.AddResCache(path, made.back(), nullptr);
    }
    m_pool.RemoveAll();
    EXPECT_EQ(m_pool.CacheCount(), 0);
    ResCacheMan::entry ent;
    for (const char* path : {"a", "b", "c"}) EXPECT_FALSE(m_pool.FindResCache(path, ent));
    // RemoveAll empties the pool at once, but the objects die only at the end of this frame.
    Frames(1);
    for (const auto& go : made) EXPECT_FALSE(VornicEngine::IsAlive(go));
}

}  // namespace
