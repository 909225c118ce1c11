// One effect instance on its own carrier, with a template instance hung under it by hand (as the
// pool's cache does): life length, replays, the detail budget and the one-shot texture offset.
#include <gtest/gtest.h>

#include "EffectScene.h"
#include "engine/core/Debug.h"

using namespace EffectScene;
using VornicEngine::GameObject;

namespace {

// Plays FxOne through whole lives and watches it from three sides: the play and stop events, the
// end reports, and the slot counters kept by FxCacheMan. Play takes a slot if the cost level has a
// budget and room is left, and switches the template instance's FxLOD to the matching detail; the
// end of the life, by time, Stop or destruction, gives the slot back. The counters and the detail
// level are static state shared by the effects, so the fixture resets them with the engine Player
// on both sides of a test.
class EffectInstance : public ::testing::Test {
protected:
    void SetUp() override {
        VornicEngine::Debug::SetEchoToStandardError(false);
        VornicEngine::Player::Instance().Reset();
        ResetPoolSettings();
    }
    void TearDown() override {
        VornicEngine::Player::Instance().Reset();
        ResetPoolSettings();
    }

    // A carrier with an FxOne whose template instance has an FxLOD of that cost level and three key
    // objects of priorities -1, 0 and 10; the instance's events are recorded.
    FxOne* MakeInstance(int32_t costLevel, Ref<VornicEngine::Material> material = {}) {
        auto carrier = MakeRef<GameObject>("fx");
        auto* fx = carrier->AddComponent<FxOne>();
        auto effect = MakeEffect(costLevel, {-1, 0, 10}, std::move(material));
        effect->transform()->SetParent(carrier->transform(), false);
        // Connects the instance by hand, so Play has an FxLOD to switch without anything being
        // loaded.
        fx->mFx = effect;
        fx->SetPlayOrStopHandler([this](FxOne* sender, FXEVENT_ENUM e) {
            // Packs sender and event into one number: instance id times 10, plus 0 for play or 1
            // for stop. Played and Stopped build the same numbers, so a single vector comparison
            // checks senders and order together.
            events.push_back(sender->gameObject()->GetInstanceID() * 10 + static_cast<int>(e));
        });
        fx->SetEndHandler([this](FxOne* sender, bool isDestroy) { ends.push_back({sender, isDestroy}); });
        m_carriers.push_back(carrier);
        return fx;
    }
    static FxLOD& LodOf(FxOne* fx) { return *fx->mFx->GetComponent<FxLOD>(); }
    // Both arguments are zero-based indices, so cost level 3 is read at index 2; Count(1, 2) is
    // the counter for that level in the high-detail row.
    static int32_t Count(int32_t lod, int32_t cost) { return FxCacheMan::GetCurLodCostLevelCount(lod, cost); }
    static int Played(FxOne* fx) { return fx->gameObject()->GetInstanceID() * 10; }
    static int Stopped(FxOne* fx) { return fx->gameObject()->GetInstanceID() * 10 + 1; }

    std::vector<int> events;
    std::vector<std::pair<FxOne*, bool>> ends;

private:
    // Holds the carriers for the whole test, as MakeInstance returns bare pointers. Declared last,
    // it is destroyed first, so a handler called while the carriers go away still finds events and
    // ends alive.
    std::vector<Ref<GameObject>> m_carriers;
};

TEST_F(EffectInstance, PlayRunsForItsDurationThenEndsAndResetsTheId) {
    FxOne* fx = MakeInstance(0);
    fx->id = 42;
    StepTo(1.0f);
    fx->Play(0.5f);
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_EQ(fx->GetStartTime(), 1.0f);
    EXPECT_EQ(fx->mDuration, 0.5f);
    EXPECT_TRUE(fx->gameObject()->activeSelf());
    EXPECT_EQ(events, std::vector<int>{Played(fx)});
    // A step is a quarter of a second. Started at 1.0 for 0.5, the effect is still alive at 1.25
    // and ends at 1.5.
    Step();
    EXPECT_TRUE(fx->IsPlaying());
    Step();
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_FALSE(fx->gameObject()->activeSelf());
    EXPECT_EQ(fx->id, 0);
    EXPECT_EQ(events, (std::vector<int>{Played(fx), Stopped(fx)}));
    EXPECT_EQ(ends, (std::vector<std::pair<FxOne*, bool>>{{fx, false}}));
}

// Zero and minus one are special durations: zero still lives until the next frame, and minus one
// sets no timed end, so the effect outlasts 40 steps, which is 10 seconds. Both the timed end and
// the Stop reach the end handler.
TEST_F(EffectInstance, PlayZeroEndsOnTheNextFrameAndMinusOnePlaysUntilStopped) {
    FxOne* once = MakeInstance(0);
    FxOne* endless = MakeInstance(0);
    once->Play(0.0f);
    endless->Play(-1.0f);
    EXPECT_EQ(endless->mDuration, -1.0f);
    Step();
    EXPECT_FALSE(once->IsPlaying());
    Step(40);
    EXPECT_TRUE(endless->IsPlaying());
    endless->Stop();
    EXPECT_FALSE(endless->IsPlaying());
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(EffectInstance, ReplayOfAPlayingEffectIsIgnoredUnlessItIsStable) {
    FxOne* fx = MakeInstance(3);
    fx->Play(2.0f);
    Step(2);
    // The whole request is dropped, not just its duration: start time, high-detail flag, slot
    // count and events stay as the first Play left them.
    fx->Play2(5.0f, true);
    EXPECT_EQ(fx->GetStartTime(), 0.0f);
    EXPECT_EQ(fx->mDuration, 2.0f);
    EXPECT_FALSE(fx->mNeedHighLod);
    EXPECT_EQ(Count(1, 2), 1);
    EXPECT_EQ(events.size(), 1u);

    fx->SetStable(true);
    fx->Play(3.0f);
    // The first life ended (STOP, slot back, no end handler) and a new one started with its slot.
    EXPECT_EQ(events, (std::vector<int>{Played(fx), Stopped(fx), Played(fx)}));
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(fx->GetStartTime(), 0.5f);
    EXPECT_EQ(fx->mDuration, 3.0f);
    EXPECT_EQ(Count(1, 2), 1);
    // The old timed end was cancelled: the effect lives until 0.5 + 3.
    StepTo(3.25f);
    EXPECT_TRUE(fx->IsPlaying());
    StepTo(3.5f);
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(Count(1, 2), 0);
}

// mRealLodIndex holds the budget row in which the effect has its slot, or -1 without one. It tells
// a life end whether there is something to return, which keeps the second effect's Stop from
// lowering the count that belongs to the third.
TEST_F(EffectInstance, BudgetSlotsLimitFullDetailAndComeBackAtLifeEnd) {
    // Cost level 3 allows one full-detail effect at LOD index 1.
    FxOne* first = MakeInstance(3);
    FxOne* second = MakeInstance(3);
    FxOne* third = MakeInstance(3);
    first->Play(-1.0f);
    EXPECT_EQ(first->mRealLodIndex, 1);
    EXPECT_EQ(ActiveKeys(LodOf(first)), "011");  // level 10
    second->Play(-1.0f);
    EXPECT_EQ(second->mRealLodIndex, -1);
    EXPECT_EQ(ActiveKeys(LodOf(second)), "100");  // level 0: the low substitute
    EXPECT_EQ(Count(1, 2), 1);
    first->Stop();
    EXPECT_EQ(first->mRealLodIndex, -1);
    EXPECT_EQ(Count(1, 2), 0);
    third->Play(-1.0f);
    EXPECT_EQ(third->mRealLodIndex, 1);
    EXPECT_EQ(ActiveKeys(LodOf(third)), "011");
    // A stop without a slot gives nothing back.
    second->Stop();
    EXPECT_EQ(Count(1, 2), 1);
}

TEST_F(EffectInstance, HighDetailRequestExceedsTheBudgetAndReturnsItsSlot) {
    FxOne* holder = MakeInstance(3);
    FxOne* vip = MakeInstance(3);
    holder->Play(-1.0f);
    // The second argument asks for high detail regardless of the limit. The slot is still counted,
    // giving 2 where the budget allows 1, so that its return at the life end brings the count back
    // to 1.
    vip->Play2(1.0f, true);
    EXPECT_EQ(vip->mRealLodIndex, 1);
    EXPECT_EQ(Count(1, 2), 2);
    EXPECT_EQ(ActiveKeys(LodOf(vip)), "011");
    Step(4);
    EXPECT_FALSE(vip->IsPlaying());
    EXPECT_EQ(Count(1, 2), 1);
}

// One detail setting with the budget row it should use. The keys string covers the priorities -1,
// 0 and 10 of MakeInstance, in that order.
struct LodCase {
    const char* name;
    int32_t lodLevel;
    int32_t costLevel;
    int32_t slotRow;  // -1: no slot taken
    const char* keys;
};

class BudgetRows : public EffectInstance, public ::testing::WithParamInterface<LodCase> {};

TEST_P(BudgetRows, TheLevelPicksTheRowOrNoBudget) {
    const LodCase& c = GetParam();
    FxCacheMan::SetlodLevel(c.lodLevel);
    FxOne* fx = MakeInstance(c.costLevel);
    fx->Play(-1.0f);
    EXPECT_EQ(fx->mRealLodIndex, c.slotRow);
    EXPECT_EQ(ActiveKeys(LodOf(fx)), c.keys);
    for (int32_t row = 0; row < 2; ++row) {
        for (int32_t cost = 0; cost < 3; ++cost) {
            // Checks the full table, so a slot booked in the wrong cell fails too. For level 7
            // with cost 2 only row 0, index 1 is 1; with a slotRow of -1 no cell matches and each
            // must be 0.
            EXPECT_EQ(Count(row, cost), row == c.slotRow && cost == c.costLevel - 1 ? 1 : 0) << row << "," << cost;
        }
    }
    fx->Stop();
    for (int32_t row = 0; row < 2; ++row) {
        for (int32_t cost = 0; cost < 3; ++cost) EXPECT_EQ(Count(row, cost), 0);
    }
}

// Cost levels 1 to 3 have a budget. Levels 0 and 4 lie outside it, so at detail level 10 those
// effects show full detail without taking a slot.
INSTANTIATE_TEST_SUITE_P(Levels, BudgetRows,
                         ::testing::Values(LodCase{"HighRow", 10, 1, 1, "011"}, LodCase{"MiddleRow", 7, 2, 0, "010"},
                                           LodCase{"LowTakesNoSlot", 4, 3, -1, "010"},
                                           LodCase{"CostOutsideBudget", 10, 4, -1, "011"},
                                           LodCase{"CostZeroOutsideBudget", 10, 0, -1, "011"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectInstance, EffectDestroyedWhilePlayingGivesItsSlotBack) {
    FxOne* fx = MakeInstance(3);
    fx->Play(5.0f);
    ASSERT_EQ(Count(1, 2), 1);
    VornicEngine::Object::DestroyImmediate(fx->gameObject());
    EXPECT_EQ(Count(1, 2), 0);
    // Destruction is told apart from a normal end by the true flag, so a holder of the pointer
    // knows to drop it rather than reuse the effect.
    EXPECT_EQ(ends, (std::vector<std::pair<FxOne*, bool>>{{fx, true}}));
    // The budget is whole again: the next effect gets full detail.
    FxOne* next = MakeInstance(3);
    next->Play(-1.0f);
    EXPECT_EQ(next->mRealLodIndex, 1);
}

TEST_F(EffectInstance, TemplateInstanceDestroyedWhilePlayingStillReturnsTheSlot) {
    FxOne* fx = MakeInstance(3);
    fx->Play(-1.0f);
    ASSERT_EQ(Count(1, 2), 1);
    // With the template instance gone there is no FxLOD left to ask for a cost level, yet Stop
    // must still find the right counter to lower.
    VornicEngine::Object::DestroyImmediate(fx->mFx.Get());
    fx->Stop();
    EXPECT_EQ(Count(1, 2), 0);
    EXPECT_EQ(fx->mRealLodIndex, -1);
}

TEST_F(EffectInstance, DestroyAfterQuitOrWhenIdleReportsNothing) {
    // Idle as in the pool: its cache took its handlers away at its last life end.
    FxOne* idle = MakeInstance(0);
    // Needed for the silence: an effect destroyed after its life end does report if its end
    // handler is still set, as the stable case below shows.
    idle->SetEndHandler(nullptr);
    idle->SetPlayOrStopHandler(nullptr);
    VornicEngine::Object::DestroyImmediate(idle->gameObject());
    FxOne* quitting = MakeInstance(0);
    FxOne* quittingIdle = MakeInstance(0);
    quitting->Play(-1.0f);
    // From here on destruction must stay quiet, for the playing effect and the idle one alike,
    // although both still have their handlers.
    VornicEngine::Player::Instance().SendApplicationQuit();
    EXPECT_TRUE(quitting->m_isQuiting);
    VornicEngine::Object::DestroyImmediate(quitting->gameObject());
    VornicEngine::Object::DestroyImmediate(quittingIdle->gameObject());
    EXPECT_TRUE(ends.empty());
}

// A stable effect does not call the end handler when its life ends, so its owner still counts on
// it. Destruction is then the one report it gets, and the slot returned by Stop is not returned
// twice.
TEST_F(EffectInstance, DestroyOfAStableEffectAfterItsLifeEndIsReported) {
    FxOne* fx = MakeInstance(3);
    fx->SetStable(true);
    fx->Play(-1.0f);
    fx->Stop();
    ASSERT_TRUE(ends.empty());
    VornicEngine::Object::DestroyImmediate(fx->gameObject());
    EXPECT_EQ(ends, (std::vector<std::pair<FxOne*, bool>>{{fx, true}}));
    EXPECT_EQ(Count(1, 2), 0);
}

TEST_F(EffectInstance, ShaderParamSetsTheSharedOffsetOnceAtTheNextSwitch) {
    auto material = MakeRef<VornicEngine::Material>("flow", "Effects/Flow", std::vector<std::string>{});
    material->SetmainTextureOffset({0.1f, 0.7f});
    FxOne* fx = MakeInstance(0, material);
    fx->shaderParam = 90.0f;
    fx->Play(-1.0f);
    // The value 90 sets x to 0.5 and replaces the old 0.1 rather than adding to it; y keeps its
    // 0.7. The change is read from the material passed in, so it is not made on a private copy.
    EXPECT_FLOAT_EQ(material->mainTextureOffset().x, 0.5f);
    EXPECT_FLOAT_EQ(material->mainTextureOffset().y, 0.7f);
    EXPECT_EQ(fx->shaderParam, 0.0f);
    // Puts the old offset back, so that a second use of the parameter by the switch in Stop would
    // be seen. As it was reset to 0, x stays at 0.1.
    material->SetmainTextureOffset({0.1f, 0.7f});
    fx->Stop();
    EXPECT_FLOAT_EQ(material->mainTextureOffset().x, 0.1f);
}

// Without an instance there is no material to change, so the parameter must be kept instead of
// being used up, and Play must cope with the empty reference.
TEST_F(EffectInstance, ShaderParamWaitsWhileThereIsNoTemplateInstance) {
    FxOne* fx = MakeInstance(0);
    fx->mFx = Ref<GameObject>();
    fx->shaderParam = 45.0f;
    fx->Play(-1.0f);
    EXPECT_EQ(fx->shaderParam, 45.0f);
    EXPECT_EQ(fx->mRealLodIndex, -1);
}

TEST_F(EffectInstance, SetInvokeSchedulesOnlyPositiveTimesAndOnlyOnce) {
    FxOne* fx = MakeInstance(0);
    fx->Play(-1.0f);
    fx->SetInvoke(0.0f);
    fx->SetInvoke(-2.0f);
    EXPECT_FALSE(fx->IsInvoking(FxOne::kLifeEnd));
    fx->SetInvoke(0.5f);
    // Ignored because an end is already pending. Had it replaced the first, the effect would still
    // be playing after the two steps, at 0.5 seconds.
    fx->SetInvoke(5.0f);
    Step(2);
    EXPECT_FALSE(fx->IsPlaying());
}

}  // namespace
