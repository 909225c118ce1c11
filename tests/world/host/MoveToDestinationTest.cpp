// The host's move to a destination: the take-off's progress rule in both climbs, the walk map's
// line rule with the start-cell exception, the slide along a building and the stop beyond 90
// degrees, the fall and the special jump without destination.
#include "HostFixture.h"
#include "world/host/ECHPMoveBehavior.h"

namespace HostTest {
namespace {

class MoveToDestinationTest : public HostFixture {
protected:
    // Installs a move and returns it; `ticks` counts the frames until it finished (-1: running).
    ECHPMoveBehavior* Move(BehaviorSubType state, const Vector3& dest, float speed, float jumpV = 0, float upG = 0,
                           float downG = 0, float maxTime = 0, bool vertDown = false) {
        m_done = -1;
        m_host->AddHPMoveBehavior(
            false, state, 0.0f, FlyUpDown::None, dest, speed, false,
            [this](BehaviorFinishState s) {
                if (s == BehaviorFinishState::Success) m_done = m_frames;
            },
            jumpV, upG, downG, maxTime, vertDown);
        return Behavior<ECHPMoveBehavior>(BehaviorType::HPMove);
    }
    // Steps until the move finished or `limit` frames passed.
    void Run(int limit) {
        for (int i = 0; i < limit && m_done < 0; ++i) {
            ++m_frames;
            Step();
        }
    }
    static int Stops(const std::vector<SentCommand>& sent) {
        return static_cast<int>(std::count_if(sent.begin(), sent.end(), [](const SentCommand& s) { return s.stop(); }));
    }
    int m_frames = 0;
    int m_done = -1;
};

TEST_F(MoveToDestinationTest, TakeOffCountsTheWholeStepWhenSteepAndItsProjectionWhenFlatter) {
    ECUtility::s_FlyGoundOff = 5.0f;  // stays in take-off for the whole climb
    // Steeper than 45 degrees: along m_vDir itself; the distance 4.031 is used up by steps of 0.1,
    // so the move ends in its 41st tick.
    Host({5, 0, 5});
    Move(BehaviorSubType::StartFly, {5, 4, 5.5f}, 1.0f);
    Run(100);
    EXPECT_EQ(m_done, 41);
    EXPECT_EQ(Stops(Sent()), 1);
    DropHost();

    // 45 degrees or flatter: the host climbs at 45 degrees and each step counts only its share
    // along m_vDir (0.1 x 0.8575), so the distance 4.123 lasts 49 ticks.
    m_frames = 0;
    Host({5, 0, 5});
    Move(BehaviorSubType::StartFly, {5, 1, 9}, 1.0f);
    Run(41);
    EXPECT_EQ(m_done, -1);
    EXPECT_NEAR(HostPos().y, HostPos().z - 5.0f, 1e-3f) << "climbs at 45 degrees";
    Run(100);
    EXPECT_EQ(m_done, 49);
}

TEST_F(MoveToDestinationTest, TheWalkMapLineRuleWithTheStartCellException) {
    // x 0..9 movable and reachable, x 10..14 reachable only, x 15 blocked.
    LoadMap(std::vector<std::string>(20, std::string(10, '.') + std::string(5, 'r') + "#" + std::string(4, '.')));
    struct Case {
        const char* what;
        BehaviorSubType state;
        Vector3 from, to;
        bool arrives;
        float stopsBeforeX;  // when refused: the host stays below this x
    };
    const Case cases[] = {
        {"walking may not leave the movable area", BehaviorSubType::None, {8.5f, 0, 5}, {13.5f, 0, 5}, false, 10.0f},
        {"walking back into it from outside is allowed", BehaviorSubType::None, {12.5f, 0, 5}, {5, 0, 5}, true, 0},
        {"walking within the reachable-only cells is allowed",
         BehaviorSubType::None,
         {10.5f, 0, 5},
         {13.5f, 0, 5},
         true,
         0},
        {"flying needs only the reachable map", BehaviorSubType::Flying, {8.5f, 3, 5}, {13.5f, 3, 5}, true, 0},
        {"a blocked cell stops a flight", BehaviorSubType::Flying, {12.5f, 3, 5}, {18.5f, 3, 5}, false, 15.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_frames = 0;
        Host(c.from, (c.to - c.from).normalized());
        Move(c.state, c.to, 2.0f);
        Run(100);
        ASSERT_GT(m_done, 0);
        const std::vector<SentCommand> sent = Sent();
        EXPECT_EQ(Stops(sent), 1);
        if (c.arrives) {
            EXPECT_NEAR(HostPos().x, c.to.x, 0.201f) << "ends within its last step";
        } else {
            EXPECT_LT(HostPos().x, c.stopsBeforeX);
            EXPECT_GT(HostPos().x, c.stopsBeforeX - 0.5f) << "went as far as it could";
        }
        DropHost();
    }
}

TEST_F(MoveToDestinationTest, ABuildingMakesTheHostSlideAlongItOrStopBeyondNinetyDegrees) {
    Wall({10, 1, 8.5f}, {20, 2, 1});  // its face at z = 8, across the way north
    const Vector3 from(5, 0, 6);
    const Vector3 to(7, 0, 12);
    Host(from, (to - from).normalized());
    ECHPMoveBehavior* move = Move(BehaviorSubType::None, to, 2.0f);
    Sent();
    Run(8);
    ASSERT_EQ(m_done, -1);
    EXPECT_LT(HostPos().z, 8.0f - 0.15f) << "never into the wall";
    EXPECT_GT(HostPos().x, 6.0f) << "slid along it";
    EXPECT_NEAR(move->AdjustDir().x, 1.0f, 1e-4f);
    EXPECT_NEAR(move->AdjustDir().z, 0.0f, 1e-4f);
    EXPECT_EQ(Stops(Sent()), 0);
    DropHost();

    // Facing away from the slide direction: the move ends at once with its stop report.
    m_frames = 0;
    Host({5, 0, 7}, Vector3::left());
    Move(BehaviorSubType::None, {5.5f, 0, 12}, 2.0f);
    Sent();
    Run(1);
    EXPECT_EQ(m_done, 1);
    EXPECT_EQ(Stops(Sent()), 1);
    EXPECT_FLOAT_EQ(HostPos().z, 7.0f);
    DropHost();

    // A descending special jump that would slide away from its facing is blocked: OnStopJump true.
    m_frames = 0;
    Host({5, 0.5f, 7.82f}, Vector3::left());
    Move(BehaviorSubType::SpecJump, {6, 0, 12}, 2.0f, 0.0f, -10.0f, -10.0f);
    Notes();
    Run(1);
    EXPECT_EQ(m_done, 1);
    EXPECT_EQ(Notes(), std::vector<std::string>{"OnStopJump 100 true"});
    EXPECT_EQ(Stops(Sent()), 1);
}

TEST_F(MoveToDestinationTest, AFallThatMeetsABuildingDropsStraightDown) {
    Wall({10, 5, 8.5f}, {20, 10, 1});
    Host({5, 3, 7.7f}, Vector3::forward());
    Move(BehaviorSubType::FreeFall, {5, 0, 12}, 4.0f);
    Notes();
    Run(30);
    EXPECT_GT(m_done, 0);
    EXPECT_FLOAT_EQ(HostPos().z, 7.7f) << "no way through the wall";
    EXPECT_FLOAT_EQ(HostPos().y, 0.0f);
    EXPECT_EQ(Notes(), std::vector<std::string>{"OnStopFreefall 100 false"});
    EXPECT_EQ(Stops(Sent()), 1);
}

TEST_F(MoveToDestinationTest, WithoutDistanceAMoveEndsAtOnceButAFallEndsWhenItLands) {
    // A move to the current position: the set-up report and the stop report in the first tick.
    Host({5, 0, 5});
    Move(BehaviorSubType::None, {5, 0, 5}, 2.0f);
    Run(1);
    EXPECT_EQ(m_done, 1);
    std::vector<SentCommand> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FALSE(sent[0].stop());
    EXPECT_TRUE(sent[1].stop());
    DropHost();

    // A free fall without destination ends when it lands, straight down with vertDown.
    m_frames = 0;
    Host({5, 4, 5});
    Move(BehaviorSubType::FreeFall, Vector3::zero(), 2.0f, 0, 0, 0, 0, true);
    Run(5);
    EXPECT_EQ(m_done, -1);
    Run(30);
    EXPECT_GT(m_done, 5);
    EXPECT_EQ(HostPos(), Vector3(5, 0, 5));
    sent = Sent();
    EXPECT_EQ(Stops(sent), 1);
    EXPECT_TRUE(sent.back().stop());
    EXPECT_EQ(sent.back().flags, 0x40) << "landed: walking again";
}

TEST_F(MoveToDestinationTest, ASpecialJumpPastItsLongestTime) {
    struct Case {
        Vector3 dest;
        float maxTime;
        int frames;
        bool ends;
        const char* note;
    };
    // Rising for 2 s (start speed 20, rise acceleration -10), so no landing within the cases.
    const Case cases[] = {
        {Vector3::zero(), 0.3f, 4, true, "OnStopJump 100 true"},  // no destination
        {{5, 0, 15}, 0.3f, 4, false, "OnStopJump 100 false"},     // 0.4 s: within 1.5 x 0.3
        {{5, 0, 15}, 0.3f, 5, true, "OnStopJump 100 true"},       // 0.5 s > 0.45 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        m_frames = 0;
        Host({5, 0, 5});
        Move(BehaviorSubType::SpecJump, c.dest, 1.0f, 20.0f, -10.0f, -10.0f, c.maxTime);
        Notes();
        Run(c.frames);
        EXPECT_EQ(m_done > 0, c.ends);
        const std::vector<std::string> notes = Notes();
        ASSERT_FALSE(notes.empty());
        EXPECT_EQ(notes.back(), c.note);
        EXPECT_EQ(Stops(Sent()), c.ends ? 1 : 0);
        DropHost();
    }
}

TEST_F(MoveToDestinationTest, ChangeParamChangesCourseWithoutAReport) {
    Host({5, 0, 5});
    ECHPMoveBehavior* move = Move(BehaviorSubType::None, {5, 0, 15}, 2.0f);
    Sent();
    m_host->ChangeHPMoveBehParam(BehaviorSubType::None, 0.0f, FlyUpDown::None, {15, 0, 5}, 3.0f, true, false);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(move->Dest(), Vector3(15, 0, 5));
    EXPECT_FLOAT_EQ(move->Dist(), 10.0f);
    EXPECT_TRUE(move->IsSkillMove());
    Run(2);
    EXPECT_NEAR(HostPos().x, 5.6f, 1e-4f);
}

}  // namespace
}  // namespace HostTest
