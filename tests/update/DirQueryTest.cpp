// The directory query: two attempts of 7.5 s of real time each, by host name, then by IP address.
#include <gtest/gtest.h>

#include "update/GameUpdateManager.h"
#include "UpdateFixture.h"
#include "update/ui/UIPanelUpdate.h"

namespace UpdateTest {
namespace {

// The tests start the query as a coroutine and move real time forward in steps of 0.1 s, then
// compare the requests sent, the requests aborted and the return code with what the timing allows.
class DirQuery : public UpdateFixture {
protected:
    UIPanelUpdate* Panel() {
        return ECUpdateUIManagerInstance::Value().CreateDialog<UIPanelUpdate>(UIPanelUpdate::kTemplate);
    }
    // Shared with the coroutine, which leaves its return code in it; Get<0>() reads that code
    // after the run.
    Ref<ProgramUpdate::RetcodeHolder> result = MakeRef<ProgramUpdate::RetcodeHolder>();
};

TEST_F(DirQuery, AnAnswerInTheFirstAttemptMakesNoSecond) {
    env.answeringHost = "dir.example.test";
    env.version = "<v/>";
    Run run = Start(ProgramUpdate::GetDirInfoCoroutine(Panel(), result));
    // 0.3 s in all, far inside the first attempt, so the run can only be done because the answer
    // ended it early.
    RealFrames(3, 0.1f);
    ASSERT_TRUE(run.done()) << *run.error;
    EXPECT_EQ(env.requests, std::vector<std::string>{"dir.example.test:29100"});
    EXPECT_TRUE(env.aborted.empty());
    EXPECT_EQ(result->Get<0>(), ProgramUpdate::ProgramsUpdateRetcode::Success);
    EXPECT_EQ(ProgramUpdate::Dirserver(), "dir.example.test");
    EXPECT_EQ(ProgramUpdate::DirPort(), 29100);
    EXPECT_TRUE(Logged("# DirInfo: address[dir.example.test], address_ip[127.0.0.1], port[29100]"));
}

TEST_F(DirQuery, ASilentHostIsAbortedAfterSevenAndAHalfSecondsAndTheIpAddressIsTried) {
    Run run = Start(ProgramUpdate::GetDirInfoCoroutine(Panel(), result));
    RealFrames(74, 0.1f);  // 7.4 s: still the first attempt
    EXPECT_EQ(env.requests.size(), 1u);
    EXPECT_TRUE(env.aborted.empty());
    // 7.4 + 0.2 = 7.6 s. Two frames are used because 75 steps of 0.1 would land right on the
    // limit, where float rounding would decide.
    RealFrames(2, 0.1f);  // past 7.5 s
    ASSERT_EQ(env.requests.size(), 2u);
    EXPECT_EQ(env.requests[1], "127.0.0.1:29100");
    // Aborted requests are listed by id, and the ids count from 1 in the order of sending.
    EXPECT_EQ(env.aborted, std::vector<int64_t>{1});
    EXPECT_EQ(LogCount("get dir info time out with dns"), 1);
    EXPECT_FALSE(run.done());
    // Another 7.7 s, enough for the second attempt to use up its own 7.5 s.
    RealFrames(77, 0.1f);
    ASSERT_TRUE(run.done()) << *run.error;
    EXPECT_EQ(env.aborted, (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(LogCount("get dir info time out with ip"), 1);
    // Success whatever the server did; the program update finds no answer.
    EXPECT_EQ(result->Get<0>(), ProgramUpdate::ProgramsUpdateRetcode::Success);
}

TEST_F(DirQuery, WithoutAnIpAddressThereIsNoSecondAttempt) {
    // The element names a host and a port but no IP address, so the query has to end when the
    // first attempt times out. The 8 s below cover that attempt but would be too short for two.
    env.configXml = R"(<android><dir_server address="dir.example.test" port="29100"/></android>)";
    Run run = Start(ProgramUpdate::GetDirInfoCoroutine(Panel(), result));
    RealFrames(80, 0.1f);
    ASSERT_TRUE(run.done()) << *run.error;
    EXPECT_EQ(env.requests.size(), 1u);
    EXPECT_EQ(LogCount("get dir info time out with ip"), 0);
}

TEST_F(DirQuery, TheIpAttemptCanStillBeAnswered) {
    // Only the IP address answers, so the host name stays silent for its full 7.5 s. The 78 frames
    // make 7.8 s, which leaves about 0.3 s for the second request, and only the first one is
    // aborted.
    env.answeringHost = "127.0.0.1";
    env.version = "<v/>";
    Run run = Start(ProgramUpdate::GetDirInfoCoroutine(Panel(), result));
    RealFrames(78, 0.1f);
    ASSERT_TRUE(run.done()) << *run.error;
    EXPECT_EQ(env.requests.size(), 2u);
    EXPECT_EQ(env.aborted.size(), 1u);
    EXPECT_EQ(LogCount("get dir info time out with ip"), 0);
}

// An attribute that is present but empty, or a port of 0, is accepted and skips the query: the run
// is done after one frame and still reports Success. A missing attribute raises instead, as the
// next test shows.
TEST_F(DirQuery, AnEmptyAddressOrPortZeroMakesNoRequest) {
    for (const char* config : {R"(<android><dir_server address="" port="29100"/></android>)",
                               R"(<android><dir_server address="dir.example.test" port="0"/></android>)"}) {
        env.configXml = config;
        env.requests.clear();
        Run run = Start(ProgramUpdate::GetDirInfoCoroutine(Panel(), result));
        Frames(1);
        ASSERT_TRUE(run.done()) << config;
        EXPECT_TRUE(env.requests.empty()) << config;
        EXPECT_EQ(result->Get<0>(), ProgramUpdate::ProgramsUpdateRetcode::Success);
    }
}

// The cases are no dir_server element, no address, no port and a port that is not a number. In
// each the coroutine ends and the failure shows as text in run.error, not as a return code.
TEST_F(DirQuery, AMissingOrBrokenDirServerElementRaises) {
    for (const char* config : {R"(<android/>)", R"(<android><dir_server port="1"/></android>)",
                               R"(<android><dir_server address="h"/></android>)",
                               R"(<android><dir_server address="h" port="eighty"/></android>)"}) {
        env.configXml = config;
        Run run = Start(ProgramUpdate::GetDirInfoCoroutine(Panel(), result));
        Frames(1);
        EXPECT_TRUE(run.done()) << config;
        EXPECT_FALSE(run.error->empty()) << config;
    }
}

TEST_F(DirQuery, PreparesThePanel) {
    UIPanelUpdate* panel = Panel();
    Frames(1);
    // The old texts make the reset visible; without them an empty label could simply be one that
    // was never set.
    panel->sub_statusText->Settext("old");
    panel->sub_programLocalVersion->Settext("old");
    env.answeringHost = "dir.example.test";
    env.version = "<v/>";
    // No frame runs between the start and the checks, so the panel must be prepared before the
    // coroutine first suspends. Moving that work behind a wait would break this test.
    Run run = Start(ProgramUpdate::GetDirInfoCoroutine(panel, result));
    EXPECT_FALSE(panel->sub_programTextGroup->activeSelf());
    EXPECT_FALSE(panel->sub_resourceTextGroup->activeSelf());
    EXPECT_EQ(panel->sub_programLocalVersion->textUtf8(), "");
    EXPECT_EQ(panel->sub_progress->value(), 0.0f);
    EXPECT_EQ(panel->sub_statusText->textUtf8(), GameUpdateManager::Instance().GetString("checking for update"));
}

}  // namespace
}  // namespace UpdateTest
