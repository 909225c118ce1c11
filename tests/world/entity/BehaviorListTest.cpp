// The entity's behaviour list under callbacks that change it, the per-type cache, and the skill-keyed
// removal of charges and jumps.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EntityFixture.h"
#include "engine/core/Object.h"
#include "world/entity/ECChargeBehavior.h"
#include "world/entity/ECJumpBehavior.h"
#include "world/entity/ECMoveBehavior.h"
#include "world/entity/ECTurnBehavior.h"

namespace {

using VornicEngine::Vector3;

const char* StateName(BehaviorFinishState s) {
    switch (s) {
        case BehaviorFinishState::Cancel:
            return "Cancel";
        case BehaviorFinishState::Success:
            return "Success";
        case BehaviorFinishState::Clear:
            return "Clear";
    }
    return "?";
}

const char* TypeName(BehaviorType t) {
    switch (t) {
        case BehaviorType::Move:
            return "Move";
        case BehaviorType::Turn:
            return "Turn";
        case BehaviorType::Jump:
            return "Jump";
        case BehaviorType::Charge:
            return "Charge";
        default:
            return "other";
    }
}

class BehaviorListTest : public EntityFixture {
public:
    // A finish callback that notes "name:State" and then runs `then`.
    OnBehaviorFinsh Note(const std::string& name, std::function<void()> then = {}) {
        return [this, name, then](BehaviorFinishState s) {
            m_log.push_back(name + ":" + StateName(s));
            if (then) then();
        };
    }
    // The list as "Type" names, valid ones only marked with nothing, invalid ones with "!".
    std::vector<std::string> List(const ECObjectComponent* e) const {
        std::vector<std::string> out;
        for (const auto& b : e->Behaviors())
            out.push_back(std::string(TypeName(b->Type())) + (b->IsValid() ? "" : "!"));
        return out;
    }
    std::vector<std::string> m_log;
};

// A scripted sequence: set-up on a fresh entity at the origin, frames to run, then the callbacks
// noted, the list left and the cache counts (Move, Turn).
struct Sequence {
    const char* name;
    std::function<void(BehaviorListTest&, ECObjectComponent*)> script;
    int frames;
    std::vector<std::string> log;
    std::vector<std::string> list;
    size_t cachedMoves;
    size_t cachedTurns;
};

TEST_F(BehaviorListTest, SequencesThatChangeTheListFromCallbacks) {
    const Vector3 far{100, 0, 0};
    const Vector3 near{0.01f, 0, 0};  // within 0.05: finishes in the first tick
    const std::vector<Sequence> cases = {
        {"same type cancels the running one and takes its place",
         [&](BehaviorListTest& t, ECObjectComponent* e) {
             e->AddMoveBehavior(BehaviorSubType::None, far, 1, t.Note("A"));
             e->AddTurnBehavior({0, 0, -1}, 1, t.Note("T"));
             e->AddMoveBehavior(BehaviorSubType::None, far, 1, t.Note("B"));
         },
         1,
         {"A:Cancel"},
         {"Move", "Turn"},
         1,
         0},
        {"finished this frame and replaced from its callback calls nothing twice",
         [&](BehaviorListTest& t, ECObjectComponent* e) {
             e->AddMoveBehavior(BehaviorSubType::None, near, 1, t.Note("A", [&t, e, far] {
                 e->AddMoveBehavior(BehaviorSubType::None, far, 1, t.Note("B"));
             }));
         },
         1,
         {"A:Success"},
         {"Move"},
         1,
         0},
        {"appended from a finish callback is ticked in the same pass",
         [&](BehaviorListTest& t, ECObjectComponent* e) {
             e->AddMoveBehavior(BehaviorSubType::None, near, 1, t.Note("A", [&t, e] {
                 e->AddTurnBehavior({0, 0, 0}, 1, t.Note("T"));  // a fresh zero turn ends at its first tick
             }));
         },
         1,
         {"A:Success", "T:Success"},
         {},
         1,
         1},
        {"removed ones stay until the second pass and then go to the cache",
         [&](BehaviorListTest& t, ECObjectComponent* e) {
             e->AddMoveBehavior(BehaviorSubType::None, far, 1, t.Note("A"));
             e->RemoveBehavior(BehaviorType::Move);
             e->RemoveBehavior(BehaviorType::Move);  // only a valid one is touched
             EXPECT_EQ(t.List(e), std::vector<std::string>{"Move!"});
         },
         1,
         {"A:Cancel"},
         {},
         1,
         0},
        {"a refused set-up leaves an invalid one for the second pass, without a callback",
         [&](BehaviorListTest& t, ECObjectComponent* e) {
             e->AddJumpBehavior(0, far, false, 1, 0.5f, 1.0f, t.Note("J"));  // total below upward
             EXPECT_EQ(t.List(e), std::vector<std::string>{"Jump!"});
         },
         1,
         {},
         {},
         0,
         0},
        {"ClearAllBehavior from a finish callback ends the pass",
         [&](BehaviorListTest& t, ECObjectComponent* e) {
             e->AddMoveBehavior(BehaviorSubType::None, near, 1, t.Note("A", [e] { e->ClearAllBehavior(); }));
             e->AddTurnBehavior({0, 0, -1}, 1, t.Note("T"));
         },
         1,
         {"A:Success", "T:Clear"},
         {},
         0,
         1},
        {"what a Clear callback installs stays",
         [&](BehaviorListTest& t, ECObjectComponent* e) {
             e->AddTurnBehavior({0, 0, -1}, 1, t.Note("T", [&t, e, far] {
                 e->AddMoveBehavior(BehaviorSubType::None, far, 1, t.Note("B"));
             }));
             e->ClearAllBehavior();
         },
         1,
         {"T:Clear"},
         {"Move"},
         0,
         1},
        {"a callback keeps the callback it installs on a recycled behaviour",
         [&](BehaviorListTest& t, ECObjectComponent* e) {
             e->AddMoveBehavior(BehaviorSubType::None, far, 1, t.Note("A", [&t, e, near] {
                 // X replaces the removed A (A goes to the cache); Y is A again, taken back out of it.
                 e->AddMoveBehavior(BehaviorSubType::None, {50, 0, 0}, 1, t.Note("X"));
                 e->AddMoveBehavior(BehaviorSubType::None, near, 1, t.Note("Y"));
             }));
             e->RemoveBehavior(BehaviorType::Move);
         },
         1,
         {"A:Cancel", "X:Cancel", "Y:Success"},
         {},
         2,
         0},
        {"a cancel callback that installs the same type is overridden by the outer add",
         [&](BehaviorListTest& t, ECObjectComponent* e) {
             e->AddMoveBehavior(BehaviorSubType::None, far, 1, t.Note("A", [&t, e, far] {
                 e->AddMoveBehavior(BehaviorSubType::None, far, 1, t.Note("C"));
             }));
             e->AddMoveBehavior(BehaviorSubType::None, far, 1, t.Note("B"));
         },
         1,
         {"A:Cancel", "C:Cancel"},
         {"Move"},
         2,
         0},
    };
    for (const Sequence& c : cases) {
        SCOPED_TRACE(c.name);
        m_log.clear();
        ECBehaviorCache::Instance().Clear();
        ECObjectComponent* e = Entity({0, 0, 0});
        c.script(*this, e);
        Step(c.frames);
        EXPECT_EQ(m_log, c.log);
        EXPECT_EQ(List(e), c.list);
        EXPECT_EQ(ECBehaviorCache::Instance().Count(BehaviorType::Move), c.cachedMoves);
        EXPECT_EQ(ECBehaviorCache::Instance().Count(BehaviorType::Turn), c.cachedTurns);
        VornicEngine::Object::DestroyImmediate(e->gameObject());
    }
}

TEST_F(BehaviorListTest, ReplacementKeepsTheTickOrder) {
    ECObjectComponent* e = Entity({0, 0, 0});
    e->AddMoveBehavior(BehaviorSubType::None, {100, 0, 0}, 1, Note("A"));
    e->AddTurnBehavior({1, 0, 0}, 1, Note("T"));
    ECBehavior* turn = e->Behaviors()[1].Get();
    e->AddMoveBehavior(BehaviorSubType::None, {0, 0, 100}, 10, Note("B"));
    ASSERT_EQ(e->Behaviors().size(), 2u);
    EXPECT_EQ(e->Behaviors()[0]->Type(), BehaviorType::Move);
    EXPECT_EQ(e->Behaviors()[1].Get(), turn);
    Step();
    EXPECT_NEAR(e->transform()->position().z, 1.0f, 1e-4f);  // B moved, 10 units/s for 0.1 s
    EXPECT_EQ(e->GetBehavior(BehaviorType::Jump), nullptr);
}

// A move or a turn is ticked without holding its entity; one that finishes there and whose callback
// destroys the entity leaves the frame with nothing used after it was freed (address sanitizer), and
// the behaviour after it ends by the clear, not by a tick.
TEST_F(BehaviorListTest, AFinishingMoveOrTurnMayDestroyItsEntity) {
    using Add = std::function<void(ECObjectComponent*, OnBehaviorFinsh)>;
    const Add finishingMove = [](ECObjectComponent* e, OnBehaviorFinsh f) {
        e->AddMoveBehavior(BehaviorSubType::None, {0.01f, 0, 0}, 1, std::move(f));
    };
    const Add finishingTurn = [](ECObjectComponent* e, OnBehaviorFinsh f) {
        e->AddTurnBehavior({1, 0, 0}, -1, std::move(f));
    };
    const Add endlessMove = [](ECObjectComponent* e, OnBehaviorFinsh f) {
        e->AddMoveBehavior(BehaviorSubType::None, {0, 0, 100}, 1, std::move(f));
    };
    const Add endlessTurn = [](ECObjectComponent* e, OnBehaviorFinsh f) {
        e->AddTurnBehavior({-1, 0, 0}, 0, std::move(f));
    };
    struct Case {
        const char* name;
        const Add& first;
        const Add& next;
    };
    const Case cases[] = {{"move, then a turn", finishingMove, endlessTurn},
                          {"turn, then a move", finishingTurn, endlessMove}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_log.clear();
        ECObjectComponent* e = Entity({0, 0, 0});
        c.first(e, Note("A", [e] { VornicEngine::Object::DestroyImmediate(e->gameObject()); }));
        c.next(e, Note("B"));
        Step(2);
        EXPECT_EQ(m_log, (std::vector<std::string>{"A:Success", "B:Clear"}));
    }
}

TEST_F(BehaviorListTest, DestroyedOwnerEndsItsBehavioursCleanly) {
    ECObjectComponent* e = Entity({0, 0, 0});
    e->AddMoveBehavior(BehaviorSubType::None, {100, 0, 0}, 1, Note("A"));
    Ref<ECBehavior> held = e->Behaviors()[0];
    VornicEngine::Object::DestroyImmediate(e->gameObject());
    m_objects.clear();
    EXPECT_EQ(m_log, std::vector<std::string>{"A:Clear"});
    EXPECT_EQ(held->ECObj(), nullptr);
    EXPECT_TRUE(held->Tick(0.1f));  // nothing to move: ends at once

    // A behaviour still in the list of a component that goes away without its clean-up (quitting).
    ECObjectComponent::m_isQuiting = true;
    ECObjectComponent* q = Entity({0, 0, 0});
    q->AddMoveBehavior(BehaviorSubType::None, {100, 0, 0}, 1, Note("Q"));
    Ref<ECBehavior> kept = q->Behaviors()[0];
    VornicEngine::Object::DestroyImmediate(q->gameObject());
    m_objects.clear();
    EXPECT_EQ(kept->ECObj(), nullptr);
    EXPECT_TRUE(kept->Tick(0.1f));
    ECObjectComponent::m_isQuiting = false;
}

// A behaviour kept by its caller (through Behaviors()) while its entity is destroyed and released:
// the ways the entity can go without handing the behaviour to the cache must still drop its link, or
// the behaviour's next look at its owner reads freed memory (ASan).
TEST_F(BehaviorListTest, ABehaviourKeptPastItsReleasedEntityHasNoOwner) {
    struct Case {
        const char* name;
        bool quitting;
        bool inactive;  // the entity's object is inactive from the start: the component never wakes
        bool removed;   // the move is removed before the destroy (invalid, still in the list)
        bool noVm;      // destroyed while no script VM runs (nothing is told, nothing cached)
    };
    const Case cases[] = {
        {"while the application quits", true, false, false, false},
        {"on an object that never woke", false, true, false, false},
        {"with its move removed in the same frame", false, false, true, false},
        {"while no script VM runs", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ECObjectComponent::m_isQuiting = c.quitting;
        auto go = MakeRef<VornicEngine::GameObject>("entity");
        if (c.inactive) go->SetActive(false);
        auto* e = go->AddComponent<ECObjectComponent>();
        e->InitObjRef(TableRef("{}"), false);
        e->AddMoveBehavior(BehaviorSubType::None, {100, 0, 0}, 1, nullptr);
        Ref<ECBehavior> kept = e->Behaviors()[0];
        if (c.removed) e->RemoveBehavior(BehaviorType::Move);
        if (c.noVm) LuaInterface::wLua::L = nullptr;
        VornicEngine::Object::DestroyImmediate(go.Get());
        LuaInterface::wLua::L = m_state.get();
        go = nullptr;
        Step();  // the frame's end releases the destroyed object and its component
        EXPECT_EQ(kept->ECObj(), nullptr);
        EXPECT_TRUE(kept->Tick(0.1f));  // nothing to move: ends at once
        ECObjectComponent::m_isQuiting = false;
    }
}

TEST_F(BehaviorListTest, CacheIsLastInFirstOutWithItsCapacities) {
    ECBehaviorCache& cache = ECBehaviorCache::Instance();
    // LIFO: cached one after the other, handed out in the opposite order.
    auto a = MakeRef<ECMoveBehavior>();
    auto b = MakeRef<ECMoveBehavior>();
    cache.CacheBehavior(a);
    cache.CacheBehavior(b);
    EXPECT_EQ(ECMoveBehavior::Create().Get(), b.Get());
    EXPECT_EQ(ECMoveBehavior::Create().Get(), a.Get());
    EXPECT_NE(ECMoveBehavior::Create().Get(), a.Get());  // empty: a new one

    // Capacities: Move 100, Turn 2, Jump and Charge none.
    for (int i = 0; i < 101; ++i) cache.CacheBehavior(MakeRef<ECMoveBehavior>());
    EXPECT_EQ(cache.Count(BehaviorType::Move), 100u);
    for (int i = 0; i < 3; ++i) cache.CacheBehavior(MakeRef<ECTurnBehavior>());
    EXPECT_EQ(cache.Count(BehaviorType::Turn), 2u);
    auto jump = MakeRef<ECJumpBehavior>();
    cache.CacheBehavior(jump);
    cache.CacheBehavior(MakeRef<ECChargeBehavior>());
    EXPECT_EQ(cache.Count(BehaviorType::Jump), 0u);
    EXPECT_EQ(cache.Count(BehaviorType::Charge), 0u);
    EXPECT_NE(ECJumpBehavior::Create().Get(), jump.Get());

    // A recycled behaviour has no owner and is valid but keeps its last motion until SetData.
    cache.Clear();
    ECObjectComponent* e = Entity({0, 0, 0});
    e->AddMoveBehavior(BehaviorSubType::Flying, {0, 0, 0.01f}, 7, Note("A"));
    Step();
    ASSERT_EQ(cache.Count(BehaviorType::Move), 1u);
    Ref<ECMoveBehavior> recycled = ECMoveBehavior::Create();
    EXPECT_EQ(recycled->ECObj(), nullptr);
    EXPECT_TRUE(recycled->IsValid());
    EXPECT_TRUE(recycled->m_vDest == Vector3(0, 0, 0.01f));
    EXPECT_EQ(recycled->m_fSpeed, 7.0f);
    EXPECT_EQ(recycled->SubType(), BehaviorSubType::Flying);
    EXPECT_FALSE(static_cast<bool>(recycled->OnFinish()));  // spent by its call
}

TEST_F(BehaviorListTest, ChargeAndJumpBySkill) {
    struct Case {
        const char* name;
        int chargeSkill;
        int jumpSkill;
        int removeSkill;
        bool drag;
        std::vector<std::string> log;
        bool findAny;
        float x;  // where the entity stands afterwards
    };
    const std::vector<Case> cases = {
        {"-1 cancels every charge and jump whose skill is not 0", 0, 5, -1, false, {"J:Cancel"}, true, 0},
        {"-1 with both non-zero cancels both", 3, 5, -1, false, {"C:Cancel", "J:Cancel"}, true, 0},
        {"a skill drags to the first match and stops there", 7, 7, 7, true, {"C:Cancel"}, true, 10},
        {"no match, nothing", 1, 2, 9, true, {}, true, 0},
        {"skill 0 is never found by -1", 0, 0, -1, false, {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_log.clear();
        ECObjectComponent* e = Entity({0, 0, 0});
        e->AddChargeBehavior(false, c.chargeSkill, BehaviorSubType::None, {10, 0, 0}, 1, Note("C"), 0, 0, 0, 0);
        e->AddJumpBehavior(c.jumpSkill, {20, 0, 0}, false, 1, 1, 0.5f, Note("J"));
        EXPECT_EQ(e->FindChargeBehavior(-1), c.findAny);
        e->RemoveChargeBehavior(c.removeSkill, c.drag);
        EXPECT_EQ(m_log, c.log);
        EXPECT_NEAR(e->transform()->position().x, c.x, 1e-4f);
        EXPECT_EQ(e->ChangeJumpTargetPos({1, 0, 1}), e->GetBehavior(BehaviorType::Jump) != nullptr ? 0 : 1);
        VornicEngine::Object::DestroyImmediate(e->gameObject());
    }
}

}  // namespace

namespace {

// A host-move stand-in: counts its OnRemoved(true) calls.
class ReusableMove : public ECBehavior {
    SYSTEM_TYPE(ReusableMove, ECBehavior, "ReusableMove")
public:
    ReusableMove() : ECBehavior(BehaviorType::HPMove) {}
    static Ref<ReusableMove> Create() { return MakeRef<ReusableMove>(); }
    void SetData(OnBehaviorFinsh onFinish) { m_onFinish = std::move(onFinish); }
    bool Tick(float) override { return false; }
    void OnRemoved(bool replace) override { replaced += replace ? 1 : 0; }
    int replaced = 0;
};

TEST_F(BehaviorListTest, HostMoveInstallersReuseInPlace) {
    ECObjectComponent* e = Entity({0, 0, 0});
    auto first = e->InstallForReuse<ReusableMove>(true, BehaviorType::HPMove);  // none yet: a new one
    first->SetData(Note("first"));
    auto again = e->InstallForReuse<ReusableMove>(true, BehaviorType::HPMove);
    EXPECT_EQ(again.Get(), first.Get());
    EXPECT_EQ(first->replaced, 1);
    again->SetData(Note("again"));
    EXPECT_TRUE(m_log.empty());  // the old callback is not called
    auto fresh = e->InstallForReuse<ReusableMove>(false, BehaviorType::HPMove);
    EXPECT_NE(fresh.Get(), first.Get());
    EXPECT_EQ(m_log, std::vector<std::string>{"again:Cancel"});
    EXPECT_EQ(e->Behaviors().size(), 1u);
}

}  // namespace
