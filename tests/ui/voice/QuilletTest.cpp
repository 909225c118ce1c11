// The voice wrapper against the scripted voice SDK: the room state machine with its results three
// updates later, the queued join, the deferred quit, the codes, the quit watchdog and the message
// operations.
#include <gtest/gtest.h>

#include <algorithm>

#include "android/QuilletVoiceEngine.h"
#include "bridge/ScriptFileRoots.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "system/Exception.h"
#include "voice/Quillet.h"

namespace UiTest {
namespace {

class QuilletTest : public EngineFixture {
protected:
    void SetUp() override {
        Quillet::ResetForTests();
        Quillet::SetJoinRoomHandler([this](int32_t code, const std::string& room, int32_t member) {
            results += "join " + std::to_string(code) + " " + room + " " + std::to_string(member) + ";";
        });
        Quillet::SetQuitRoomHandler([this](int32_t code, const std::string& room, int32_t) {
            results += "quit " + std::to_string(code) + " " + room + ";";
        });
    }
    void TearDown() override { Quillet::ResetForTests(); }

    static QuilletVoiceEngine& Sdk() { return QuilletVoiceEngine::GetEngine(); }
    void Init() { ASSERT_EQ(Quillet::SetOpenId("app", "key", "user"), 0); }
    // One frame: the engine steps, then the scripts' per-frame call.
    void Updates(int n, float delta = 0.02f) {
        for (int i = 0; i < n; ++i) {
            Frames(1, delta);
            Quillet::Update();
        }
    }
    std::string results;
};

TEST_F(QuilletTest, CodesBeforeAnything) {
    EXPECT_EQ(Quillet::JoinTeamRoom("a"), Quillet::QUILLET_NOT_INIT);
    EXPECT_EQ(Quillet::JoinTeamRoom(""), Quillet::QUILLET_NOT_INIT);  // no engine comes first
    EXPECT_EQ(Quillet::QuitRoom(), Quillet::QUILLET_NOT_INIT);
    EXPECT_EQ(Quillet::OpenMic(), Quillet::QUILLET_NOT_INIT);
    EXPECT_FALSE(Quillet::OnApplicationPause(true));
    EXPECT_EQ(Quillet::GetState(), Quillet::QUILLET_NONE);
    EXPECT_THROW(Quillet::SetMode(Quillet::QUILLET_MESSAGES), System::InvalidOperationException);
    Init();
    EXPECT_EQ(Quillet::JoinTeamRoom(""), Quillet::JOIN_ROOM_NAMEERR);
    EXPECT_EQ(Quillet::GetState(), Quillet::QUILLET_NONE);
    EXPECT_EQ(Quillet::SetMode(static_cast<Quillet::QUILLET_MODE>(3)), Quillet::QUILLET_UNKNOW_ERR);
    EXPECT_EQ(Sdk().calls, (std::vector<std::string>{"SetAppInfo app user", "Init"}));  // SetMode(3) asked nothing
    EXPECT_EQ(Quillet::SetMode(Quillet::QUILLET_TRANSLATION), 0);
}

TEST_F(QuilletTest, JoinAppliedThreeUpdatesLater) {
    Init();
    EXPECT_EQ(Quillet::JoinTeamRoom("a"), 0);
    EXPECT_EQ(Quillet::GetState(), Quillet::QUILLET_JOINING);
    Updates(1);  // the SDK's event arrives in this update's poll
    Updates(2);
    EXPECT_EQ(results, "");
    EXPECT_EQ(Quillet::GetState(), Quillet::QUILLET_JOINING);
    Updates(1);
    EXPECT_EQ(results, "join 1 a 1;");
    EXPECT_EQ(Quillet::GetState(), Quillet::QUILLET_INROOM);
    EXPECT_EQ(Quillet::JoinTeamRoom("b"), Quillet::JOIN_ROOM_ALREADY_IN);
    EXPECT_EQ(Quillet::GetState(), Quillet::QUILLET_INROOM);
}

// A quit asked while joining waits for the join: the join handler still gets 1, and by then the
// quit has gone out.
TEST_F(QuilletTest, QuitWhileJoining) {
    Init();
    Sdk().autoAnswer = false;
    Quillet::JoinTeamRoom("a");
    EXPECT_EQ(Quillet::QuitRoom(), Quillet::QUIT_ROOM_JOING_DELAY_QUIT);
    Sdk().Queue([] { Quillet::QuilletJoinRoomHandler(1, "a", 7); });
    Updates(4);
    EXPECT_EQ(results, "join 1 a 7;");
    EXPECT_EQ(Quillet::GetState(), Quillet::QUILLET_QUITING);
    EXPECT_EQ(Sdk().calls.back(), "QuitRoom a 15000");
}

// Joining B while A is being left queues B: when the quit result is applied B is joined at once,
// and the quit handler then gets 6 with A's name.
TEST_F(QuilletTest, JoinQueuedBehindAQuit) {
    Init();
    Quillet::JoinTeamRoom("a");
    Updates(4);
    ASSERT_EQ(Quillet::QuitRoom(), 0);
    EXPECT_EQ(Quillet::JoinTeamRoom("b"), Quillet::JOIN_ROOM_WAIT_QUIT);
    Updates(4);
    EXPECT_EQ(results, "join 1 a 1;quit 6 a;");
    EXPECT_EQ(Quillet::GetState(), Quillet::QUILLET_JOINING);
    EXPECT_NE(std::find(Sdk().calls.begin(), Sdk().calls.end(), "JoinTeamRoom b 15000"), Sdk().calls.end());
    Updates(4);
    EXPECT_EQ(results, "join 1 a 1;quit 6 a;join 1 b 1;");
}

struct JoinResultCase {
    const char* name;
    int32_t sdkCode;
    Quillet::ROOM_TYPE room;
    int32_t micCode;  // what the SDK's OpenMic answers
    int32_t handlerCode;
    Quillet::QUILLET_STATE state;
};

class JoinResults : public QuilletTest, public ::testing::WithParamInterface<JoinResultCase> {};

TEST_P(JoinResults, Mapped) {
    const JoinResultCase c = GetParam();
    Init();
    Sdk().autoAnswer = false;
    Sdk().codes["OpenMic"] = c.micCode;
    ASSERT_EQ(c.room == Quillet::ROOM_ANCHOR ? Quillet::AnchorJoinRoom("r") : Quillet::JoinTeamRoom("r"), 0);
    Sdk().Queue([code = c.sdkCode] { Quillet::QuilletJoinRoomHandler(code, "r", 3); });
    Updates(4);
    EXPECT_EQ(results, "join " + std::to_string(c.handlerCode) + " r 3;");
    EXPECT_EQ(Quillet::GetState(), c.state);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoinResults,
    ::testing::Values(JoinResultCase{"Joined", 1, Quillet::ROOM_TEAMER, 0, 1, Quillet::QUILLET_INROOM},
                      JoinResultCase{"TimedOutIs4", 2, Quillet::ROOM_TEAMER, 0, 4, Quillet::QUILLET_NONE},
                      JoinResultCase{"ServerError", 3, Quillet::ROOM_TEAMER, 0, 3, Quillet::QUILLET_NONE},
                      JoinResultCase{"NetworkError", 5, Quillet::ROOM_TEAMER, 0, 5, Quillet::QUILLET_NONE},
                      JoinResultCase{"AnSdkCodeOfItsOwn", 77, Quillet::ROOM_TEAMER, 0, 77, Quillet::QUILLET_NONE},
                      JoinResultCase{"AnchorMicNotAnchor", 1, Quillet::ROOM_ANCHOR, 8196, 11, Quillet::QUILLET_INROOM},
                      JoinResultCase{"AnchorMicFailed", 1, Quillet::ROOM_ANCHOR, 9, 12, Quillet::QUILLET_INROOM},
                      JoinResultCase{"TeamerOpensNoMic", 1, Quillet::ROOM_TEAMER, 9, 1, Quillet::QUILLET_INROOM}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuilletTest, SdkJoinErrorIs4AndTheRoomIsKept) {
    Init();
    Sdk().codes["JoinTeamRoom"] = 8194;
    EXPECT_EQ(Quillet::JoinTeamRoom("a"), Quillet::JOIN_ROOM_FAILED);
    EXPECT_EQ(Quillet::GetState(), Quillet::QUILLET_NONE);
    EXPECT_EQ(Quillet::QuitRoom(), Quillet::QUIT_ROOM_NOT_IN_ROOM);
}

// A quit with no answer is forced after 16 s: the result 6 is stored in the update the time runs
// out and applied two updates later.
TEST_F(QuilletTest, TheWatchdogForcesTheQuit) {
    Init();
    Quillet::JoinTeamRoom("a");
    Updates(4);
    Sdk().autoAnswer = false;
    ASSERT_EQ(Quillet::QuitRoom(), 0);
    Updates(53, 0.3f);  // 15.9 s of engine time (a frame's delta is capped)
    EXPECT_EQ(Quillet::GetState(), Quillet::QUILLET_QUITING);
    Updates(1, 0.3f);  // past 16 s: stored and counted down once
    EXPECT_EQ(Quillet::GetState(), Quillet::QUILLET_QUITING);
    Updates(1);
    EXPECT_EQ(Quillet::GetState(), Quillet::QUILLET_QUITING);
    Updates(1);
    EXPECT_EQ(Quillet::GetState(), Quillet::QUILLET_NONE);
    EXPECT_EQ(results, "join 1 a 1;quit 6 a;");
}

TEST_F(QuilletTest, MicAndMessages) {
    Init();
    EXPECT_EQ(Quillet::OpenMic(), Quillet::OPENMIC_NOT_ANCHOR);  // no room
    Quillet::SetImproveMic();
    Quillet::AnchorJoinRoom("a");
    Updates(4);
    EXPECT_NE(std::find(Sdk().calls.begin(), Sdk().calls.end(), "SendPrivateCommand 5004 32000 0"), Sdk().calls.end());

    TempDir data("gc_quillet_");
    LuaInterface::ScriptFileRoots::SetAssetsPath(data.Path().string());
    std::string got;
    Quillet::SetUploadMsgHandler([&](int32_t code, const std::string& path, const std::string& id) {
        got += "upload " + std::to_string(code) + " " + path + " " + id + ";";
    });
    Quillet::SetPlayMsgHandler([&](int32_t code, const std::string&) { got += "play " + std::to_string(code) + ";"; });
    ASSERT_EQ(Quillet::initMessageVoice(60000), 0);
    const std::string file = (data.Path() / "m.amr").string();
    EXPECT_EQ(Quillet::RecordMessageVoice(file), 0);
    EXPECT_EQ(Quillet::RecordMessageVoice("/etc/m.amr"), Quillet::QUILLET_UNKNOW_ERR);
    EXPECT_EQ(Quillet::UpLoadMessageVoice(), 0);
    EXPECT_EQ(Sdk().calls.back(), "UploadRecordedFile " + file + " 15000");
    Sdk().Queue([&] { Sdk().OnUploadFile(0, file, "id1"); });
    Sdk().Queue([&] { Sdk().OnDownloadFile(13, file, "id1"); });
    Sdk().Queue([&] { Sdk().OnDownloadFile(4, file, "id1"); });
    Quillet::Update();
    EXPECT_EQ(got, "upload 0 " + file + " id1;");  // straight to the handler, no delay
    EXPECT_EQ(std::count(Sdk().calls.begin(), Sdk().calls.end(), "PlayRecordedFile " + file), 1);
    Sdk().codes["SpeechToText"] = 5;
    EXPECT_EQ(Quillet::SpeechToText("id1", 2), Quillet::QUILLET_UNKNOW_ERR);
    LuaInterface::ScriptFileRoots::SetAssetsPath("");
}

TEST_F(QuilletTest, MemberVoiceNeedsAScriptHandler) {
    Init();
    int32_t seen = -1;
    Quillet::SetMemberVoiceHandler([&](const std::vector<int32_t>&, int32_t count) { seen = count; });
    Sdk().Queue([] { Quillet::QuilletMemberVoiceHandler({1, 1}, 1); });
    Quillet::Update();
    EXPECT_EQ(seen, -1);
    Quillet::m_MemberVoiceHandlerRef = 5;
    Sdk().Queue([] { Quillet::QuilletMemberVoiceHandler({1, 1, 2, 0}, 2); });
    Quillet::Update();
    EXPECT_EQ(seen, 2);
}

}  // namespace
}  // namespace UiTest
