// The host's move reports as the game server gets them: the encoded command bytes for each
// sub-state, the direction, speed and use-time encodings, the measured speed rule, the skill move,
// and exactly one stop report per move.
#include "HostFixture.h"
#include "world/host/ECHPMoveBehavior.h"

namespace HostTest {
namespace {

class MoveReportTest : public HostFixture {
protected:
    // A move to `dest` set up on the host (one report).
    ECHPMoveBehavior* Move(BehaviorSubType state, const Vector3& dest, float speed = 2.0f, bool skill = false,
                           OnBehaviorFinsh onFinish = {}) {
        m_host->AddHPMoveBehavior(false, state, 0.0f, FlyUpDown::None, dest, speed, skill, std::move(onFinish), 0.0f,
                                  0.0f, 0.0f, 0.0f, false);
        return Behavior<ECHPMoveBehavior>(BehaviorType::HPMove);
    }
    int m_frame = 0;
};

TEST_F(MoveReportTest, TheSetUpReportCarriesTheFlagsOfEachSubState) {
    struct Case {
        BehaviorSubType state;
        float y;  // the host's height over the floor at 0
        const char* flags;
        const char* stopFlags;
    };
    const Case cases[] = {
        {BehaviorSubType::None, 0.0f, "80 00", "40 00"},
        {BehaviorSubType::StartFly, 0.0f, "90 00", "50 00"},  // already high enough: flying
        {BehaviorSubType::Flying, 3.0f, "90 00", "50 00"},
        {BehaviorSubType::FreeFall, 5.0f, "88 00", "48 00"},
        {BehaviorSubType::SpecJump, 0.5f, "84 00", "44 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        Host({5, c.y, 5});
        Move(c.state, {5, c.y, 8});
        std::vector<SentCommand> sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        // type 1, position (5, y, 5), time stamp 0, flags, direction +z, use time 0, speed 2.0, stamp 0
        const std::string y = Hex(sent[0].bytes).substr(18, 11);
        EXPECT_EQ(Hex(sent[0].bytes),
                  "01 00 00 00 A0 40 " + y + " 00 00 A0 40 00 00 00 00 " + c.flags + " 00 40 00 00 00 02 00");
        m_host->RemoveBehavior(BehaviorType::HPMove);
        sent = Sent();
        ASSERT_EQ(sent.size(), 1u) << "one stop report for the cancelled move";
        EXPECT_EQ(Hex(sent[0].bytes).substr(54, 5), c.stopFlags);
        DropHost();
    }
}

TEST_F(MoveReportTest, DirectionSpeedAndMoveStampEncodings) {
    struct Case {
        Vector3 dest;  // from (5, 0, 5)
        float speed;
        const char* dir;
        const char* speedBytes;
    };
    const Case cases[] = {
        {{5, 0, 9}, 2.5f, "00 40", "80 02"},      // +z: 0x4000; 2.5 = 0x0280
        {{5, 0, 1}, 0.1f, "00 C0", "1A 00"},      // -z: 0xC000; 0.1 x 256 + 0.5 truncated = 26
        {{9, 0, 5}, 1.0f / 3, "00 00", "55 00"},  // +x: 0; 85.8 truncated = 85
        {{1, 0, 5}, 1.0f, "00 80", "00 01"},      // -x: 0x8000
        {{9, 0, 1}, 1.0f, "00 E0", "00 01"},      // -45 degrees wraps to 0xE000
    };
    ECTimeManager::MoveStampSn = 0x2A;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        Host({5, 0, 5});
        Move(BehaviorSubType::None, c.dest, c.speed);
        const std::vector<SentCommand> sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        const std::string hex = Hex(sent[0].bytes);
        EXPECT_EQ(hex.substr(60, 5), c.dir);
        EXPECT_EQ(hex.substr(72, 5), c.speedBytes);
        EXPECT_EQ(hex.substr(78, 2), "2A");
        DropHost();
    }
}

TEST_F(MoveReportTest, UseTimeRoundsUpAndCarriesTheRemainderAndWrapsAt16Bits) {
    Host({5, 0, 5});
    ECHostComponentInfo::m_fSyncPushMoveTimer = 0.0123f;
    ECHPMoveBehavior* move = Move(BehaviorSubType::None, {5, 0, 9});
    std::vector<SentCommand> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Hex(sent[0].bytes).substr(66, 5), "0D 00");  // 13 ms
    EXPECT_NEAR(ECHostComponentInfo::m_fSyncPushMoveTimer, -0.0007f, 1e-6f);

    // 70 s do not fit the field: 70000 mod 65536 = 4464 (0x1170); the timer loses the whole amount.
    ECHostComponentInfo::m_fSyncPushMoveTimer = 70.0f;
    move->SyncPushMoveToServer(false);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].use_time, 4464);
    EXPECT_NEAR(ECHostComponentInfo::m_fSyncPushMoveTimer, 0.0f, 1e-4f);

    // A stop report empties the timer.
    ECHostComponentInfo::m_fSyncPushMoveTimer = 0.25f;
    move->SyncPushMoveToServer(true);
    EXPECT_EQ(Sent().at(0).use_time, 250);
    EXPECT_EQ(ECHostComponentInfo::m_fSyncPushMoveTimer, 0.0f);
}

TEST_F(MoveReportTest, TheMeasuredSpeedOnlyWhenClearlyFasterAndNeverOnTheFirstReport) {
    // The first report of a new behaviour: nominal speed, although 2 units in 1 s would measure 2.
    Host({0, 2, 0});
    ECHostComponentInfo::m_fSyncPushMoveTimer = 1.0f;
    ECHPMoveBehavior* move = Move(BehaviorSubType::Flying, {0, 2, 10}, 1.0f);
    ASSERT_EQ(Sent().at(0).speed, 256);

    struct Case {
        float distance;  // along x in 1 s at nominal speed 1
        uint16_t speed;
    };
    const Case cases[] = {
        {1.0f, 256},                // k = 1
        {1.05f, 256},               // k = 1.05 is not used
        {1.06f, 271},               // 1.06 x 256 + 0.5 truncated
        {4.9f, 1254}, {5.0f, 256},  // k = 5 is not used
        {7.0f, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        HostTrans()->Setposition({0, 2, 0});
        ECHostComponentInfo::m_fSyncPushMoveTimer = 0.0f;
        move->SyncPushMoveToServer(false);  // the last position: (0, 2, 0)
        Sent();
        HostTrans()->Setposition({c.distance, 2, 0});
        ECHostComponentInfo::m_fSyncPushMoveTimer = 1.0f;
        move->SyncPushMoveToServer(false);
        EXPECT_EQ(Sent().at(0).speed, c.speed);
    }

    // A walking host always reports its nominal speed; so does a report within 5 ms.
    move->SetSubType(BehaviorSubType::None);
    HostTrans()->Setposition({0, 2, 0});
    move->SyncPushMoveToServer(false);
    HostTrans()->Setposition({2, 2, 0});
    ECHostComponentInfo::m_fSyncPushMoveTimer = 1.0f;
    move->SyncPushMoveToServer(false);
    move->SetSubType(BehaviorSubType::Flying);
    HostTrans()->Setposition({2.01f, 2, 0});
    ECHostComponentInfo::m_fSyncPushMoveTimer = 0.005f;
    move->SyncPushMoveToServer(false);
    const std::vector<SentCommand> sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].speed, 256);
    EXPECT_EQ(sent[2].speed, 256);
}

TEST_F(MoveReportTest, ASkillMoveIsCommand116WithoutFaceDirection) {
    Host({5, 0, 5});
    Move(BehaviorSubType::None, {9, 0, 5}, 2.0f, true);
    const std::vector<SentCommand> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Hex(sent[0].bytes), "74 00 00 00 A0 40 00 00 00 00 00 00 A0 40 00 00 00 00 80 00 00 00 00 00 00 02 00");

    ECHostMoveReport report;
    report.dirX = 0.0f;
    report.dirZ = -1.0f;
    EXPECT_EQ(ECHostMoveLink::MakeCommand(report)->face_dir, 0xC000) << "a plain move faces its direction";
    report.skillMove = true;
    const auto skill = ECHostMoveLink::MakeCommand(report);
    EXPECT_EQ(skill->getCommandType(), 116);
    EXPECT_EQ(skill->face_dir, 0);
    EXPECT_EQ(skill->move_dir, 0xC000);
}

TEST_F(MoveReportTest, EachMoveEndsWithExactlyOneStopReport) {
    const auto stops = [](const std::vector<SentCommand>& sent) {
        return std::count_if(sent.begin(), sent.end(), [](const SentCommand& s) { return s.stop(); });
    };
    std::vector<BehaviorFinishState> finished;
    const OnBehaviorFinsh note = [&](BehaviorFinishState s) { finished.push_back(s); };

    // Finished by reaching the destination (OnMoveEnd): steps of 0.2 leave 0.1 of the 1.1 after
    // five ticks, so the sixth ends the move, with one stop report and none more at the removal.
    Host({5, 0, 5});
    int endedAt = 0;
    Move(BehaviorSubType::None, {5, 0, 6.1f}, 2.0f, false, [&](BehaviorFinishState s) {
        note(s);
        endedAt = m_frame;
    });
    for (m_frame = 1; m_frame <= 10; ++m_frame) Step();
    std::vector<SentCommand> sent = Sent();
    EXPECT_EQ(endedAt, 6);
    EXPECT_EQ(stops(sent), 1);
    EXPECT_TRUE(sent.back().stop());
    EXPECT_EQ(finished, std::vector<BehaviorFinishState>{BehaviorFinishState::Success});

    // Cancelled before its end: one stop report.
    Move(BehaviorSubType::None, {5, 0, 15}, 2.0f, false, note);
    Step(2);
    m_host->RemoveBehavior(BehaviorType::HPMove);
    sent = Sent();
    EXPECT_EQ(stops(sent), 1);
    EXPECT_TRUE(sent.back().stop());

    // Reused in place: the old move sends nothing and its callback is not called; the new one
    // reports its set-up.
    finished.clear();
    Move(BehaviorSubType::None, {5, 0, 15}, 2.0f, false, note);
    ECHPMoveBehavior* old = Behavior<ECHPMoveBehavior>(BehaviorType::HPMove);
    Sent();
    m_host->AddHPMoveBehavior(true, BehaviorSubType::None, 0.0f, FlyUpDown::None, {8, 0, 8}, 2.0f, false, note, 0, 0, 0,
                              0, false);
    EXPECT_EQ(Behavior<ECHPMoveBehavior>(BehaviorType::HPMove), old);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].stop());
    EXPECT_TRUE(finished.empty());

    // Cleared with the entity's behaviours: one stop report.
    m_host->ClearAllBehavior();
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].stop());
    EXPECT_EQ(finished, std::vector<BehaviorFinishState>{BehaviorFinishState::Clear});
}

TEST_F(MoveReportTest, AMoveReportsAtLeastEveryHalfSecondOfMovement) {
    Host({5, 0, 2});
    Move(BehaviorSubType::None, {5, 0, 18}, 2.0f);
    Sent();
    Step(12);  // 1.2 s
    const std::vector<SentCommand> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].use_time, 600);  // reported once the timer passed 0.5 s
    EXPECT_NEAR(sent[0].pos.z, 3.2f, 1e-3f);
    EXPECT_EQ(sent[1].use_time, 600);
}

}  // namespace
}  // namespace HostTest
