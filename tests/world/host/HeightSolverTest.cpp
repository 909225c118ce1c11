// The host's height solver against a floor and raised blocks: the fall threshold of a walking host,
// the flying limits, take-off, landings with their notifications, the probe height, and the
// set-up's sub-state check.
#include "HostFixture.h"
#include "world/host/ECHPMoveBehavior.h"

namespace HostTest {
namespace {

// Calls the height solver directly, without stepping the engine, so each result depends only on
// the sub-state, the heights passed in and the blocks in the scene. Solver creates a host with a
// walking move and then forces the sub-state under test; Solve gathers the solver's return value
// and its output arguments in an Out. A solve can change the sub-state and write notifications, so
// the order of calls within a test matters. The last test instead checks what adding a move does
// to the sub-state.
class HeightSolverTest : public HostFixture {
protected:
    ECHPMoveBehavior* Solver(BehaviorSubType state, const Vector3& at) {
        Host(at);
        m_host->AddHPMoveBehavior(false, BehaviorSubType::None, 0.0f, FlyUpDown::None, at + Vector3(0, 0, 5), 1.0f,
                                  false, {}, 0, 0, 0, 0, false);
        auto* beh = Behavior<ECHPMoveBehavior>(BehaviorType::HPMove);
        // Set after the move is added, because the set-up itself may replace a sub-state, for
        // example a fall that starts on the ground.
        beh->SetSubType(state);
        // Discards the commands sent by the set-up.
        Sent();
        return beh;
    }
    struct Out {
        float y = 0, ground = 0;
        bool toFall = false, jumpStopped = false, needSync = false, moveEnd = false;
    };
    // Passes pos.y as the current height too, so a test that needs the two heights to differ must
    // call the solver itself. The default raise of -1 selects the normal probe height of 1.5.
    static Out Solve(ECHPBehavior* beh, bool allowFall, const Vector3& pos, bool checkJumpStop = true, float move = 0,
                     float dist = 1, float raise = -1.0f) {
        Out o;
        o.y = beh->CheckSetPosHeight(allowFall, pos, o.toFall, checkJumpStop, o.jumpStopped, o.ground, o.needSync,
                                     o.moveEnd, pos.y, move, dist, raise);
        return o;
    }
};

TEST_F(HeightSolverTest, AWalkingHostFallsOnlyOverMoreThanTheFallHeight) {
    ECHPMoveBehavior* beh = Solver(BehaviorSubType::None, {5, 0, 5});
    Out o = Solve(beh, true, {5, 1.5f, 5});
    EXPECT_FLOAT_EQ(o.y, 0.0f) << "a drop of exactly 1.5 keeps the host on the ground";
    EXPECT_FALSE(o.toFall);
    EXPECT_EQ(beh->SubType(), BehaviorSubType::None);

    // Has to run before the call that allows the fall, since that one leaves the behaviour in
    // FreeFall and the walking rule would no longer be tested.
    o = Solve(beh, false, {5, 1.51f, 5});
    EXPECT_FLOAT_EQ(o.y, 0.0f) << "no fall where the caller does not allow it";
    EXPECT_EQ(beh->SubType(), BehaviorSubType::None);

    o = Solve(beh, true, {5, 1.51f, 5});
    // The height stays as passed in: the solver only starts the fall here and doesn't move the
    // host down.
    EXPECT_FLOAT_EQ(o.y, 1.51f);
    EXPECT_TRUE(o.toFall);
    EXPECT_FALSE(o.needSync);
    EXPECT_EQ(beh->SubType(), BehaviorSubType::FreeFall);
    EXPECT_TRUE(Notes().empty()) << "the caller tells the owner about the fall";
}

TEST_F(HeightSolverTest, TheGroundIsProbedFromTheRaiseHeightAboveTheHigherOfBothHeights) {
    Block(6, 8, 0, 10, 1.0f);   // a step of 1.0 at x 6..8
    Block(8, 10, 0, 10, 2.0f);  // a wall of 2.0 at x 8..10
    ECHPMoveBehavior* beh = Solver(BehaviorSubType::None, {5, 0, 5});
    EXPECT_FLOAT_EQ(Solve(beh, true, {7, 0, 5}).y, 1.0f) << "steps up within 1.5";
    // The probe starts at 0 + 1.5, below the block's top at 2, so the block is missed and the
    // floor at 0 is found.
    EXPECT_FLOAT_EQ(Solve(beh, true, {9, 0, 5}).y, 0.0f) << "the probe starts inside the higher block";
    EXPECT_FLOAT_EQ(Solve(beh, true, {9, 0, 5}, true, 0, 1, 2.45f).y, 2.0f) << "probed from 2.45 above";
    Out o;
    // Called directly to give a current height of 1.0 with a target height of 0: the probe starts
    // at 1.0 + 1.5 = 2.5 and meets the top at 2.
    o.y = beh->CheckSetPosHeight(true, {9, 0, 5}, o.toFall, true, o.jumpStopped, o.ground, o.needSync, o.moveEnd, 1.0f,
                                 0, 1, -1.0f);
    EXPECT_FLOAT_EQ(o.y, 2.0f) << "probed from 1.5 above the current height 1.0";
    EXPECT_FLOAT_EQ(o.ground, 2.0f);
}

TEST_F(HeightSolverTest, FlyingLimitsAndTakeOff) {
    ECUtility::s_FlyGoundOff = 0.5f;
    m_world.maxFly = 20.0f;
    ECHPMoveBehavior* beh = Solver(BehaviorSubType::Flying, {5, 3, 5});
    EXPECT_FLOAT_EQ(Solve(beh, true, {5, 0.2f, 5}).y, 0.5f) << "lifted to the ground plus the fly offset";
    EXPECT_FLOAT_EQ(Solve(beh, true, {5, 25.0f, 5}).y, 20.0f) << "lowered to the highest fly height";
    EXPECT_FLOAT_EQ(Solve(beh, true, {5, 7.0f, 5}).y, 7.0f);
    m_world.maxFly = -1.0f;  // the ground above the highest fly height
    // When the two limits contradict each other the lower one wins: ground 0 plus offset 0.5, not
    // the highest fly height of -1.
    EXPECT_FLOAT_EQ(Solve(beh, true, {5, 7.0f, 5}).y, 0.5f);
    EXPECT_EQ(beh->SubType(), BehaviorSubType::Flying);

    m_world.maxFly = 20.0f;
    beh->SetSubType(BehaviorSubType::StartFly);
    Out o = Solve(beh, true, {5, 0.3f, 5});
    EXPECT_FLOAT_EQ(o.y, 0.3f) << "taking off: not yet at the offset";
    EXPECT_EQ(beh->SubType(), BehaviorSubType::StartFly);
    // Raises the ground under the host from 0 to 1, which also moves the height at which take-off
    // becomes flight from 0.5 to 1.5.
    Block(4, 6, 4, 6, 1.0f);
    EXPECT_FLOAT_EQ(Solve(beh, true, {5, 0.3f, 5}).y, 1.0f) << "never below the ground";
    // Exactly ground 1 plus offset 0.5, so reaching the limit is enough to switch to Flying.
    o = Solve(beh, true, {5, 1.5f, 5});
    EXPECT_FLOAT_EQ(o.y, 1.5f);
    EXPECT_EQ(beh->SubType(), BehaviorSubType::Flying);
}

TEST_F(HeightSolverTest, LandingsEndFallsAndStopJumps) {
    // A fall above the ground goes on (at most the highest fly height).
    m_world.maxFly = 30.0f;
    ECHPMoveBehavior* beh = Solver(BehaviorSubType::FreeFall, {5, 10, 5});
    // The fall is still far above the floor, so only the upper limit acts: 40 is cut to 30 and no
    // sync is asked for.
    Out o = Solve(beh, true, {5, 40.0f, 5});
    EXPECT_FLOAT_EQ(o.y, 30.0f);
    EXPECT_FALSE(o.needSync);

    struct Case {
        BehaviorSubType state;
        bool checkJumpStop;
        float move, dist;
        bool moveEnd, jumpStopped;
        BehaviorSubType after;
        std::vector<std::string> notes;
    };
    // The move counts as ended when the step length reaches the distance left (1.0 of 1.0, or 2.0
    // of 1.0), and the last word of each notification repeats that result. A landed jump keeps its
    // SpecJump sub-state, whereas a landed fall returns to None.
    const Case cases[] = {
        {BehaviorSubType::FreeFall,
         true,
         0.2f,
         1.0f,
         false,
         false,
         BehaviorSubType::None,
         {"OnStopFreefall 100 false"}},
        {BehaviorSubType::FreeFall, true, 1.0f, 1.0f, true, false, BehaviorSubType::None, {"OnStopFreefall 100 true"}},
        {BehaviorSubType::SpecJump, true, 2.0f, 1.0f, true, true, BehaviorSubType::SpecJump, {"OnStopJump 100 true"}},
        {BehaviorSubType::SpecJump, true, 0.0f, 1.0f, false, true, BehaviorSubType::SpecJump, {"OnStopJump 100 false"}},
        {BehaviorSubType::SpecJump, false, 0.0f, 1.0f, false, false, BehaviorSubType::SpecJump, {}},  // still rising
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // Set again for each case, because a landed fall has reset it to None.
        beh->SetSubType(c.state);
        // A height of -0.1 is just below the floor at 0, so the solver treats it as a landing and
        // lifts the host to 0.
        o = Solve(beh, true, {5, -0.1f, 5}, c.checkJumpStop, c.move, c.dist);
        EXPECT_FLOAT_EQ(o.y, 0.0f);
        EXPECT_TRUE(o.needSync);
        EXPECT_EQ(o.moveEnd, c.moveEnd);
        EXPECT_EQ(o.jumpStopped, c.jumpStopped);
        EXPECT_EQ(beh->SubType(), c.after);
        // Reading the notes also clears them, which keeps one case's notifications out of the
        // next.
        EXPECT_EQ(Notes(), c.notes);
    }
}

TEST_F(HeightSolverTest, TheSetUpTurnsATakeOffHighEnoughIntoFlightAndAGroundedFallIntoWalking) {
    ECUtility::s_FlyGoundOff = 1.0f;
    struct Case {
        BehaviorSubType state;
        float y;
        BehaviorSubType after;
        std::vector<std::string> notes;
    };
    // With the offset at 1.0 and the floor at 0, a take-off at 0.5 stays as it is and one at
    // exactly 1.0 is already flight.
    const Case cases[] = {
        {BehaviorSubType::StartFly, 0.5f, BehaviorSubType::StartFly, {}},
        {BehaviorSubType::StartFly, 1.0f, BehaviorSubType::Flying, {}},
        {BehaviorSubType::FreeFall, 0.5f, BehaviorSubType::FreeFall, {}},
        {BehaviorSubType::FreeFall, 0.0f, BehaviorSubType::None, {"OnStopFreefall 100 false"}},
        {BehaviorSubType::SpecJump, 0.0f, BehaviorSubType::SpecJump, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        Host({5, c.y, 5});
        // The check runs while the move is being added; no frame is stepped before the sub-state
        // is read.
        m_host->AddHPMoveBehavior(false, c.state, 0.0f, FlyUpDown::None, {5, c.y, 9}, 1.0f, false, {}, 0, 0, 0, 0,
                                  false);
        EXPECT_EQ(Behavior<ECHPMoveBehavior>(BehaviorType::HPMove)->SubType(), c.after);
        EXPECT_EQ(Notes(), c.notes);
        // Each case needs its own host at its own height, so the old one is destroyed together
        // with its move.
        DropHost();
    }
}

}  // namespace
}  // namespace HostTest
