// The host's joystick move: the stick read through the widget on "panel_joystick" relative to the
// view camera, the idle stick, turning, the reported direction from the set-up position, the climb
// in flight and the fall with the stick released.
#include "HostFixture.h"
#include "world/host/ECHPJoystickMoveBehavior.h"

namespace HostTest {
namespace {

class JoystickMoveTest : public HostFixture {
protected:
    ECHPJoystickMoveBehavior* Stick(BehaviorSubType state, FlyUpDown flag = FlyUpDown::None, float speed = 2.0f,
                                    float jumpV = 0, float upG = 0, float downG = 0) {
        m_done = false;
        m_host->AddHPJoystickMoveBehavior(
            false, state, 0.0f, flag, speed, false,
            [this](BehaviorFinishState s) { m_done = s == BehaviorFinishState::Success; }, jumpV, upG, downG, 0.0f);
        return Behavior<ECHPJoystickMoveBehavior>(BehaviorType::HPJoystickMove);
    }
    void Push(float jx, float jy) { m_stick->JoyStickValue = Vector3(jx, jy, 0); }
    static float Yaw(const Vector3& forward) {
        return VornicEngine::Vector3::SignedAngle(Vector3::forward(), forward, Vector3::up());
    }

    UIJoystick* m_stick = nullptr;
    bool m_done = false;
};

TEST_F(JoystickMoveTest, WithoutTheWidgetNothingHappens) {
    ViewCamera();
    Host({5, 0, 5});
    Stick(BehaviorSubType::None);
    ASSERT_EQ(Sent().size(), 1u) << "the set-up report";
    Step(5);
    Object("panel_joystick", {});  // an object of that name without the widget
    Step(5);
    EXPECT_EQ(HostPos(), Vector3(5, 0, 5));
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(m_done);
    EXPECT_NE(m_host->GetBehavior(BehaviorType::HPJoystickMove), nullptr);
}

TEST_F(JoystickMoveTest, AnIdleStickHoldsTheHostAndSendsNothing) {
    m_stick = Joystick();
    ViewCamera();
    struct Case {
        const char* what;
        BehaviorSubType state;
        float y;
    };
    const Case cases[] = {
        {"walking", BehaviorSubType::None, 0.0f},
        {"flying without a climb or descent", BehaviorSubType::Flying, 4.0f},
        {"in a special jump", BehaviorSubType::SpecJump, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Host({5, c.y, 5});
        Stick(c.state, FlyUpDown::None, 2.0f, 5.0f, -10.0f, -10.0f);
        Sent();
        Step(8);
        EXPECT_EQ(HostPos(), Vector3(5, c.y, 5));
        EXPECT_TRUE(Sent().empty());
        EXPECT_FALSE(m_done);
        DropHost();
    }
}

TEST_F(JoystickMoveTest, UpOnTheStickIsTheViewsForwardAndTheHostTurnsTowardsIt) {
    m_stick = Joystick();
    ViewCamera(Vector3::right());  // looking along +x: up on the stick is +x, right is -z
    Host({5, 0, 5}, Vector3::right());
    Stick(BehaviorSubType::None);
    Push(0, 1);
    Step();
    EXPECT_NEAR(HostPos().x, 5.2f, 1e-4f);
    EXPECT_NEAR(HostPos().z, 5.0f, 1e-4f);

    // A wish 4 degrees away: faced at once.
    const float a = 4.0f * VornicEngine::Mathf::Deg2Rad;
    Push(-std::sin(a), std::cos(a));
    Step();
    EXPECT_NEAR(Yaw(HostTrans()->forward()), 90.0f - 4.0f, 1e-3f);

    // 150 degrees away: 100 degrees in a tick at 1000 degrees per second, the rest in the next.
    const float b = 150.0f * VornicEngine::Mathf::Deg2Rad;
    HostTrans()->Setforward(Vector3::right());
    Push(-std::sin(b), std::cos(b));  // yaw 90 - 150 = -60
    Step();
    EXPECT_NEAR(Yaw(HostTrans()->forward()), 90.0f - 100.0f, 1e-2f);
    Step();
    EXPECT_NEAR(Yaw(HostTrans()->forward()), -60.0f, 1e-2f);
}

TEST_F(JoystickMoveTest, ReportsCarryTheDirectionFromTheSetUpPosition) {
    m_stick = Joystick();
    ViewCamera();
    Host({5, 0, 5});
    ECHPJoystickMoveBehavior* move = Stick(BehaviorSubType::None);
    Sent();
    Push(1, 0);  // east
    Step(5);
    Push(0, 1);  // then north
    Step(5);
    EXPECT_NEAR(HostPos().x, 6.0f, 1e-3f);
    EXPECT_NEAR(HostPos().z, 6.0f, 1e-3f);
    Sent();
    move->SyncPushMoveToServer(false);
    const std::vector<SentCommand> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NEAR(sent[0].move_dir, 0x2000, 2) << "45 degrees: the straight line from the start";
}

TEST_F(JoystickMoveTest, InFlightTheClimbFlagAddsStraightUp) {
    m_stick = Joystick();
    ViewCamera();
    Host({5, 3, 5});
    Stick(BehaviorSubType::Flying, FlyUpDown::Up);
    Push(0, 1);
    Notes();
    Step();
    const float s = 0.2f * 0.70710677f;
    EXPECT_NEAR(HostPos().y, 3.0f + s, 1e-4f);
    EXPECT_NEAR(HostPos().z, 5.0f + s, 1e-4f);
    EXPECT_EQ(Notes(), std::vector<std::string>{"SetAnimFlyUpDown 0.70710676908493 true"});
}

TEST_F(JoystickMoveTest, AReleasedStickLetsAFallDropStraightDownAndTheLandingEndsTheMove) {
    m_stick = Joystick();
    ViewCamera();
    Host({5, 2, 5});
    Stick(BehaviorSubType::FreeFall);
    Sent();
    Notes();
    for (int i = 0; i < 20 && !m_done; ++i) Step();
    EXPECT_TRUE(m_done);
    EXPECT_EQ(HostPos(), Vector3(5, 0, 5));
    const std::vector<SentCommand> sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().flags, 0x40);
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const SentCommand& c) { return c.stop(); }), 1);
    EXPECT_EQ(Notes(), std::vector<std::string>{"OnStopFreefall 100 true"});

    // With the stick held, the landing does not end the move: it walks on.
    Host({5, 2, 5});
    Stick(BehaviorSubType::FreeFall);
    Push(0, 1);
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_FALSE(m_done);
    EXPECT_EQ(Behavior<ECHPJoystickMoveBehavior>(BehaviorType::HPJoystickMove)->SubType(), BehaviorSubType::None);
    EXPECT_GT(HostPos().z, 6.0f);
}

TEST_F(JoystickMoveTest, ABuildingIsSlidAlongAndASecondOneStops) {
    m_stick = Joystick();
    ViewCamera();
    Wall({10, 1, 7.5f}, {20, 2, 1});  // face at z = 7
    Host({5, 0, 6});
    Stick(BehaviorSubType::None);
    const float a = 30.0f * VornicEngine::Mathf::Deg2Rad;
    Push(std::sin(a), std::cos(a));  // north-north-east into the wall
    Step(4);
    EXPECT_LT(HostPos().z, 6.0f + 1e-4f) << "the part into the wall is removed";
    EXPECT_GT(HostPos().x, 5.3f);
    // A corner: a second wall across the slide stops the host.
    Wall({6.5f, 1, 5}, {1, 2, 10});  // face at x = 6
    Step(3);
    const Vector3 stopped = HostPos();
    EXPECT_LT(stopped.x, 6.0f - 0.15f);
    Sent();
    Step(3);
    EXPECT_EQ(HostPos(), stopped);
    EXPECT_FALSE(m_done) << "held in the corner while the stick pushes";
}

}  // namespace
}  // namespace HostTest
