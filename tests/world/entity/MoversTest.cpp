// The generic movers' edge cases: snapping, zero speed, jumps without an upward or a downward
// phase, very short and retargeted charges, flying charges against the ground, zero turns.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <string>
#include <vector>

#include "EntityFixture.h"
#include "support/LogCapture.h"
#include "world/entity/ECChargeBehavior.h"
#include "world/entity/ECJumpBehavior.h"
#include "world/entity/ECMoveBehavior.h"
#include "world/entity/ECTurnBehavior.h"

namespace {

using VornicEngine::Vector3;

class MoversTest : public EntityFixture {
public:
    OnBehaviorFinsh Count() {
        return [this](BehaviorFinishState s) { m_finished.push_back(s); };
    }
    Vector3 Pos(const ECObjectComponent* e) const { return e->transform()->position(); }
    std::vector<BehaviorFinishState> m_finished;
};

void ExpectAt(const Vector3& p, const Vector3& q) {
    EXPECT_NEAR(p.x, q.x, 1e-4f);
    EXPECT_NEAR(p.y, q.y, 1e-4f);
    EXPECT_NEAR(p.z, q.z, 1e-4f);
}

TEST_F(MoversTest, MoveSnapsAndSteps) {
    struct Case {
        const char* name;
        Vector3 dest;
        float speed;
        int frames;
        Vector3 at;
        bool finished;
    };
    const std::vector<Case> cases = {
        {"within 0.05 snaps in the first tick", {0.04f, 0, 0}, 0, 1, {0.04f, 0, 0}, true},
        {"speed 0 never arrives from afar", {1, 0, 0}, 0, 5, {0, 0, 0}, false},
        {"steps at its speed", {10, 0, 0}, 2, 3, {0.6f, 0, 0}, false},
        {"the step that would reach it lands on it", {1, 0, 0}, 5, 2, {1, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_finished.clear();
        ECObjectComponent* e = Entity({0, 0, 0});
        e->AddMoveBehavior(BehaviorSubType::None, c.dest, c.speed, Count());
        Step(c.frames);
        ExpectAt(Pos(e), c.at);
        EXPECT_EQ(m_finished.size(), c.finished ? 1u : 0u);
        VornicEngine::Object::DestroyImmediate(e->gameObject());
    }
}

TEST_F(MoversTest, JumpPhases) {
    // Upward time 0: starts falling from the apex at once.
    ECObjectComponent* e = Entity({0, 0, 0});
    e->AddJumpBehavior(0, {1, 0, 0}, false, 2, 1, 0, Count());
    auto* jump = static_cast<ECJumpBehavior*>(e->GetBehavior(BehaviorType::Jump));
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->_CurPhase, JUMP_PHASE::JP_DOWNWARD);
    Step();
    // y = 2 - 0.5 * (2 * 2 / 1) * 0.1^2 = 1.98
    ExpectAt(Pos(e), {0.1f, 1.98f, 0});
    Step(10);
    ExpectAt(Pos(e), {1, 0, 0});
    EXPECT_EQ(m_finished.size(), 1u);

    // Total equal to upward: no downward phase; it snaps to the destination at the apex.
    m_finished.clear();
    ECObjectComponent* f = Entity({0, 0, 0});
    f->AddJumpBehavior(0, {2, 0, 0}, false, 1, 1, 1, Count());
    Step(9);
    EXPECT_GT(Pos(f).y, 0.9f);
    EXPECT_TRUE(m_finished.empty());
    Step(1);  // t = 1: the apex, then the downward phase ends at once with no down time
    Step(1);
    ExpectAt(Pos(f), {2, 0, 0});
    EXPECT_EQ(m_finished.size(), 1u);

    // Inconsistent times refuse the jump; the destination height is fixed from the ground and
    // capped at the highest fly height.
    m_world.ground = 3;
    m_world.maxFly = 4;
    ECObjectComponent* g = Entity({0, 0, 0});
    auto j = ECJumpBehavior::Create();
    g->AddBehavior(j);
    EXPECT_FALSE(j->SetData(0, {1, 0, 0}, false, 1, 0, 0, nullptr));
    EXPECT_FALSE(j->IsValid());
    auto k = ECJumpBehavior::Create();
    g->AddBehavior(k);
    EXPECT_TRUE(k->SetData(0, {1, 9, 0}, true, 10, 2, 1, nullptr));
    ExpectAt(k->_Destination, {1, 3, 0});
    EXPECT_EQ(k->_MaxHeight, 4.0f);
}

TEST_F(MoversTest, ChargeEdges) {
    EngineLogCapture log;
    // Time 0 is refused with a warning; 0.005 s places the entity at once without a callback.
    ECObjectComponent* e = Entity({0, 0, 0});
    e->AddChargeBehavior(false, 1, BehaviorSubType::None, {5, 0, 0}, 0, Count(), 0, 0, 0, 0);
    EXPECT_TRUE(log.Has("Move time can not be 0 !!!!"));
    e->AddChargeBehavior(false, 1, BehaviorSubType::None, {5, 0, 0}, 0.005f, Count(), 0, 0, 0, 0);
    ExpectAt(Pos(e), {5, 0, 0});
    Step(3);
    EXPECT_TRUE(m_finished.empty());
    EXPECT_TRUE(e->Behaviors().empty());

    // Flying keeps a height above the ground, and is raised to it from below.
    struct Fly {
        float destY;
        float ground;
        float expectY;
    };
    for (const Fly& f : {Fly{10, 2, 10}, Fly{1, 2, 2}}) {
        m_world.ground = f.ground;
        auto c = ECChargeBehavior::Create();
        e->AddBehavior(c);
        ASSERT_TRUE(c->SetData(false, 0, BehaviorSubType::Flying, {0, f.destY, 0}, 1, nullptr, 0, 0, 0, 50));
        EXPECT_EQ(c->_Destination.y, f.expectY) << f.destY;
    }
    m_world.ground = 0;

    // Retargeted less than 0.05 s before its end: jumps to the new destination and ends next tick.
    m_finished.clear();
    ECObjectComponent* r = Entity({0, 0, 0});
    r->AddChargeBehavior(false, 1, BehaviorSubType::None, {10, 0, 0}, 1.03f, Count(), 0, 0, 0, 0);
    Step(10);  // 1.0 s of 1.03
    EXPECT_TRUE(m_finished.empty());
    EXPECT_EQ(r->ChangeChargeTargetPos({-4, 7, 2}), 0);
    ExpectAt(Pos(r), {-4, 0, 2});  // the ground height below the new target
    Step();
    EXPECT_EQ(m_finished.size(), 1u);
    EXPECT_EQ(r->ChangeChargeTargetPos({1, 1, 1}), 1);
}

TEST_F(MoversTest, TurnOverItsTimeAndZeroDirections) {
    // A fresh turn given a zero direction finishes in its first tick without turning.
    ECObjectComponent* e = Entity({0, 0, 0});
    e->AddTurnBehavior({0, 0, 0}, 90, Count());
    Step();
    EXPECT_EQ(m_finished.size(), 1u);
    ExpectAt(e->transform()->forward(), {0, 0, 1});

    // 90 degrees at 90 per second: half way after 0.5 s, there after 1 s.
    m_finished.clear();
    e->AddTurnBehavior({1, 0, 0}, 90, Count());
    Step(5);
    EXPECT_NEAR(Vector3::Angle(e->transform()->forward(), {0, 0, 1}), 45.0f, 0.1f);
    Step(5);
    ExpectAt(e->transform()->forward(), {1, 0, 0});
    EXPECT_EQ(m_finished.size(), 1u);

    // Speed 0 towards the direction it already faces takes no time (no NaN facing).
    m_finished.clear();
    e->AddTurnBehavior({1, 0, 0}, 0, Count());
    Step();
    EXPECT_EQ(m_finished.size(), 1u);
    ExpectAt(e->transform()->forward(), {1, 0, 0});
}

TEST_F(MoversTest, ATurnsTimeIsItsAngleOverItsSpeedWhateverTheSpeed) {
    // 90 degrees: a negative speed gives a negative time, done in the first tick, as does an
    // infinite one; speed 0 and a speed that is no number never finish and hold the facing.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float speed;
        int finishedAfterOneTick;
    };
    for (const Case& c :
         {Case{-90, 1}, Case{-1e30f, 1}, Case{inf, 1}, Case{-inf, 1}, Case{0, 0}, Case{nan, 0}, Case{1e30f, 1}}) {
        SCOPED_TRACE(c.speed);
        m_finished.clear();
        ECObjectComponent* e = Entity({0, 0, 0});
        e->AddTurnBehavior({1, 0, 0}, c.speed, Count());
        Step();
        EXPECT_EQ(static_cast<int>(m_finished.size()), c.finishedAfterOneTick);
        const Vector3 f = e->transform()->forward();
        EXPECT_TRUE(std::isfinite(f.x) && std::isfinite(f.z));
        ExpectAt(f, c.finishedAfterOneTick ? Vector3{1, 0, 0} : Vector3{0, 0, 1});
    }
}

}  // namespace
