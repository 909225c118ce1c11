// The host's automatic leg and arc move: the short leg, the re-plan after an outside move, no fall
// over a ledge, the walk map's refusal, the arc's time, turning rate and sense, and the speed change.
#include "HostFixture.h"
#include "world/host/ECHPArcMoveBehavior.h"
#include "world/host/ECHPAutoMoveBehavior.h"

namespace HostTest {
namespace {

// Starts automatic legs and arc moves on a host entity, steps the world in ticks of 0.1 s, and
// checks position, finish callback and captured commands. Leg and Arc add a move and then look it
// up on the host by its type, so a host has to exist first. Note supplies the callback that
// records success in m_done, and the commands come from Sent, which empties its list on reading.
// Expected values follow from speed times 0.1 s per tick.
class AutoAndArcMoveTest : public HostFixture {
protected:
    OnBehaviorFinsh Note() {
        // Cleared while the arguments are evaluated, before the move is added, so a success left
        // from an earlier move in the same test can't satisfy a later check.
        m_done = false;
        return [this](BehaviorFinishState s) { m_done = s == BehaviorFinishState::Success; };
    }
    ECHPAutoMoveBehavior* Leg(const Vector3& dest, float speed = 2.0f, BehaviorSubType state = BehaviorSubType::None) {
        m_host->AddHPAutoMoveBehavior(false, state, 0.0f, FlyUpDown::None, dest, speed, Note(), 0, 0, 0, 0);
        return Behavior<ECHPAutoMoveBehavior>(BehaviorType::HPAutoMove);
    }
    ECHPArcMoveBehavior* Arc(const Vector3& dest, const Vector3& o, float speed) {
        m_host->AddHPArcMoveBehavior(false, BehaviorSubType::None, dest, o, speed, Note());
        return Behavior<ECHPArcMoveBehavior>(BehaviorType::HPArcMove);
    }
    // Takes the list as an argument because reading Sent() empties it; a test that needs the
    // commands for further checks has to keep its own copy.
    static int Stops(const std::vector<SentCommand>& sent) {
        return static_cast<int>(std::count_if(sent.begin(), sent.end(), [](const SentCommand& s) { return s.stop(); }));
    }
    bool m_done = false;
};

TEST_F(AutoAndArcMoveTest, ALegEndsAtItsDestinationOrAtOnceWhenSetUpWithinReach) {
    // The offset of 0.1 on both axes is a distance of about 0.141, less than the 0.2 covered in
    // one tick at speed 2.
    Host({5, 0, 5});
    Leg({5.1f, 0, 5.1f});
    Step();
    EXPECT_TRUE(m_done) << "within 0.2: ends in its first tick";
    EXPECT_EQ(HostPos(), Vector3(5, 0, 5));
    std::vector<SentCommand> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[1].stop());

    Leg({5, 0, 8});
    // Three units at 0.2 per tick take about 15 ticks, so 20 leave a margin, and the single stop
    // counted below shows that the extra ticks send no second one.
    Step(20);
    EXPECT_TRUE(m_done);
    EXPECT_NEAR(HostPos().z, 8.0f, 0.201f);
    sent = Sent();
    EXPECT_EQ(Stops(sent), 1);
    EXPECT_TRUE(sent.back().stop());
}

TEST_F(AutoAndArcMoveTest, MovedByOtherMeansTheLegIsPlannedAgainWithoutMovingThatTick) {
    Host({5, 0, 5});
    ECHPAutoMoveBehavior* leg = Leg({5, 0, 15});
    Step(2);
    Sent();
    HostTrans()->Setposition({8, 0, 9});  // more than 0.1 away from where the leg put it
    Step();
    EXPECT_EQ(HostPos(), Vector3(8, 0, 9));
    const std::vector<SentCommand> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].stop());
    // From (8, 9) to (5, 15) on the ground plane the distance is sqrt(9 + 36) = 6.708.
    EXPECT_FLOAT_EQ(leg->Dist(), 6.708204f) << "from the new position";
    Step();
    EXPECT_GT(HostPos().z, 9.0f);
    EXPECT_LT(HostPos().x, 8.0f) << "heading for the destination from there";
}

TEST_F(AutoAndArcMoveTest, ALegDoesNotFallOverALedge) {
    Block(0, 7, 0, 20, 3.0f);
    Host({6, 3, 5}, Vector3::right());
    Leg({10, 3, 5});
    Notes();
    // Seven ticks of 0.2 carry the host from x 6 to about 7.4, past the block's edge at 7. The
    // drop of 3 is more than the 1.5 that makes a walking host fall under an ordinary move.
    Step(7);
    EXPECT_GT(HostPos().x, 7.0f);
    EXPECT_FLOAT_EQ(HostPos().y, 0.0f) << "put on the ground below at once";
    EXPECT_EQ(Behavior<ECHPAutoMoveBehavior>(BehaviorType::HPAutoMove)->SubType(), BehaviorSubType::None);
    EXPECT_TRUE(Notes().empty()) << "no free fall";
}

TEST_F(AutoAndArcMoveTest, ALegRefusedByTheWalkMapStopsWithItsReport) {
    // Each row has its ninth cell blocked, which puts a wall at x 8 to 9 across the whole map, so
    // the leg can't go round it.
    LoadMap(std::vector<std::string>(20, std::string(8, '.') + "#" + std::string(11, '.')));
    Host({6.5f, 0, 5}, Vector3::right());
    Leg({12, 0, 5});
    Step(10);
    // The callback reports success although the leg stopped short of x 12.
    EXPECT_TRUE(m_done);
    EXPECT_LT(HostPos().x, 8.0f);
    EXPECT_EQ(Stops(Sent()), 1);
}

TEST_F(AutoAndArcMoveTest, AnArcLastsItsLengthOverTheSpeedAndTurnsByTheCrossProductsSign) {
    // 90 degrees of radius 2 at speed 1: pi seconds at 0.5 radians per second.
    const Vector3 o(10, 0, 10);
    Host(o + Vector3(2, 0, 0));
    ECHPArcMoveBehavior* arc = Arc(o + Vector3(0, 0, 2), o, 1.0f);
    EXPECT_NEAR(arc->TimeLeft(), 3.14159f, 1e-4f);
    EXPECT_FLOAT_EQ(arc->AngularVelocity(), -0.5f) << "y of cross((2,0,0), (0,0,2)) is negative";
    // 31 ticks are 3.1 s, or 1.55 radians at 0.5 per second; the 32nd tick passes pi seconds and
    // ends the arc.
    Step(31);
    EXPECT_FALSE(m_done);
    EXPECT_NEAR((HostPos() - o).magnitude(), 2.0f, 1e-3f);
    EXPECT_NEAR(HostPos().z, 10.0f + 2.0f * std::sin(1.55f), 1e-3f);
    EXPECT_NEAR(HostPos().x, 10.0f + 2.0f * std::cos(1.55f), 1e-3f);
    // Facing along the arc.
    EXPECT_LT(HostTrans()->forward().x, -0.99f);
    Step();
    EXPECT_TRUE(m_done);
    const std::vector<SentCommand> sent = Sent();
    EXPECT_EQ(Stops(sent), 1);
    for (const SentCommand& s : sent) EXPECT_EQ(s.move_dir, 0x4000) << "the direction the arc was made with";
    DropHost();

    // The other way round.
    Host(o + Vector3(2, 0, 0));
    arc = Arc(o + Vector3(0, 0, -2), o, 1.0f);
    EXPECT_FLOAT_EQ(arc->AngularVelocity(), 0.5f);
    Step(5);
    EXPECT_LT(HostPos().z, 10.0f);
}

TEST_F(AutoAndArcMoveTest, ChangingTheArcSpeedPlansItAgainFromHere) {
    const Vector3 o(10, 0, 10);
    Host(o + Vector3(2, 0, 0));
    Arc(o + Vector3(0, 0, 2), o, 1.0f);
    Step(10);  // half a radian
    Sent();
    m_host->ChangeHPArcMoveSpeed(2.0f);
    auto* arc = Behavior<ECHPArcMoveBehavior>(BehaviorType::HPArcMove);
    EXPECT_FLOAT_EQ(arc->AngularVelocity(), -1.0f);
    // The remaining angle of about 1.07 radians times radius 2 is the length still to go; divided
    // by the new speed 2 it leaves about 1.07 s.
    EXPECT_NEAR(arc->TimeLeft(), (1.5707964f - 0.5f) * 2.0f / 2.0f, 1e-3f);
    EXPECT_EQ(Sent().size(), 1u);

    // A speed of 0 gives an arc that ends at its first tick rather than never.
    m_host->ChangeHPArcMoveSpeed(0.0f);
    Step();
    EXPECT_TRUE(m_done);
}

}  // namespace
}  // namespace HostTest
