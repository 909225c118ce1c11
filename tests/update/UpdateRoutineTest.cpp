// The start-up update routine: its order of steps and its dead ends, on a manual clock.
#include <gtest/gtest.h>

#include "UpdateFixture.h"
#include "update/GameUpdateManager.h"
#include "update/ui/UIPanelMaintenanceInfo.h"

namespace UpdateTest {
namespace {

using Routine = UpdateFixture;

// The telemetry and stage recorders are compared as whole vectors, so an extra entry, a missing
// one or a swapped order fails the test, not only a wrong value.
TEST_F(Routine, RunsQueryProgramUpdateMaintenanceCheckAndStagesInOrderThenRemovesTheDialogs) {
    ServeVersion(VersionXml(5, 5));
    Run run = Start(GameUpdateManager::Instance().UpdateRoutine());
    RealFrames(5, 0.02f);
    // This is an assertion and not an expectation because everything below reads what a finished
    // run left behind. On failure it prints the routine's error text.
    ASSERT_TRUE(run.done()) << *run.error;
    EXPECT_EQ(env.telemetry, (std::vector<std::string>{"20231|dir.example.test:29100|", "20233"}));
    // One element means the stages ran once. Its value is the skip flag they were given, so false
    // means they ran without skipping.
    EXPECT_EQ(stages.runs, std::vector<bool>{false});
    EXPECT_TRUE(Logged("local version: 5"));
    EXPECT_EQ(GameUpdateManager::Instance().MinimumResourceVersion().ver, 42);
    // The dialogs are looked up only after one more frame, which leaves room for a removal that
    // takes effect after the routine itself has ended.
    Frames(1);
    EXPECT_EQ(Dialog("panel_update"), nullptr);
    EXPECT_EQ(ECUpdateUIManagerInstance::Value().DialogCount(), 0u);
}

TEST_F(Routine, NoResourceUpdateOnTheCommandLineSkipsTheStagesButNotTheRest) {
    // The switch has to be in place before the routine starts. The first element stands for the
    // program name, as in an ordinary argument list.
    VornicEngine::Application::SetCommandLineArgs({"game-client", "-noresourceupdate"});
    ServeVersion(VersionXml(5, 5));
    Run run = Start(GameUpdateManager::Instance().UpdateRoutine());
    RealFrames(5, 0.02f);
    ASSERT_TRUE(run.done()) << *run.error;
    EXPECT_EQ(env.telemetry.size(), 2u);
    // An empty list is stricter than a list holding true: the stages were not called at all, while
    // both telemetry entries were still sent.
    EXPECT_TRUE(stages.runs.empty());
}

// One row of the skip table. The expected list tells three outcomes apart: {} is no call of the
// stages, {false} is one call that does the work, and {true} is one call told to skip.
struct SkipCase {
    const char* name;
    bool noProgramUpdate, noResourceUpdate, sepFile;
    // Extra attribute text for the root element of the served document, such as evaluation="true".
    // It matters only in a case where the document is read.
    std::string rootExtra;
    std::vector<bool> runs;
};

class RoutineSkips : public UpdateFixture, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(RoutineSkips, PassTheSkipFlagToTheStages) {
    const SkipCase& c = GetParam();
    env.noProgramUpdate = c.noProgramUpdate;
    env.noResourceUpdate = c.noResourceUpdate;
    env.sepFile = c.sepFile;
    // Version 9 is newer than the local 5, so a routine that read this document and took it as an
    // ordinary update would stop to ask the player. Reaching the end without a click is therefore
    // part of what each case proves.
    ServeVersion(VersionXml(9, 9, "", c.rootExtra));
    Run run = Start(GameUpdateManager::Instance().UpdateRoutine());
    RealFrames(5, 0.02f);
    ASSERT_TRUE(run.done()) << *run.error;
    EXPECT_EQ(stages.runs, c.runs);
}

// The lambda turns each row's name into the test's suffix. GoogleTest needs these to be unique and
// made of letters, digits and underscores, so a new row must keep to that.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineSkips,
    ::testing::Values(
        // Without the program update the document is not read: no newer-version question either.
        SkipCase{"NoProgramUpdate", true, false, false, "", {false}},
        SkipCase{"NoResourceUpdate", true, true, false, "", {}},
        SkipCase{"SeparateFiles", true, false, true, "", {true}},
        SkipCase{"EvaluationBuildWithoutEvaluationUpdate", false, false, false, R"(evaluation="true")", {true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routine, EvaluationSkipLeavesTheMinimumResourceVersionAsItWas) {
    // The manager is a singleton, so a known invalid value is put in first. An ordinary run leaves
    // 42 here, as the first test shows; finding the value still invalid proves that the evaluation
    // path did not store one.
    GameUpdateManager::Instance().SetMinimumResourceVersion(PatcherSpace::VersionInfo::MakeInvalid());
    ServeVersion(VersionXml(9, 9, "", R"(evaluation="true")"));
    Run run = Start(GameUpdateManager::Instance().UpdateRoutine());
    RealFrames(5, 0.02f);
    ASSERT_TRUE(run.done()) << *run.error;
    EXPECT_FALSE(GameUpdateManager::Instance().MinimumResourceVersion().IsValid());
    EXPECT_TRUE(Logged("m_isEvaluation && !m_EvaluationUpdate: Skip Update!!"));
    // No question was asked.
    EXPECT_EQ(Dialog("panel_updatechoose"), nullptr);
}

TEST_F(Routine, MaintenanceShowsTheNoticeInPlaceOfThePanelAndNeverGoesOn) {
    ServeVersion(VersionXml(5, 5, "", "", true, "[b]back at 10:00[/b]"));
    Run run = Start(GameUpdateManager::Instance().UpdateRoutine());
    RealFrames(10, 0.02f);
    // Ten frames of 1000 seconds move the clock by 10,000 seconds, so a wait with any ordinary
    // timeout would have ended by now.
    RealFrames(10, 1000.0f);
    EXPECT_FALSE(run.done());
    // Only the first entry was sent. The second one, 20233, belongs to a point that the
    // maintenance stop keeps the routine from reaching.
    EXPECT_EQ(env.telemetry, std::vector<std::string>{"20231|dir.example.test:29100|"});
    EXPECT_TRUE(stages.runs.empty());
    VornicEngine::GameObject* notice = Dialog("panel_maintenanceinfo");
    ASSERT_NE(notice, nullptr);
    UILabel* reason = notice->GetComponent<UIPanelMaintenanceInfo>()->reason_text;
    EXPECT_EQ(reason->textUtf8(), "[b]back at 10:00[/b]");
    // The server's text is shown as it stands.
    EXPECT_FALSE(reason->supportEncoding());
    VornicEngine::GameObject* panel = nullptr;
    for (auto* d : Dialogs("")) {
        // rfind with position 0 tests for a prefix. The prefix "panel_update" also fits
        // "panel_updatemessagebox", so names containing "message" are left out and a message box
        // is not mistaken for the update panel.
        if (d->name().rfind("panel_update", 0) == 0 && d->name().find("message") == std::string::npos) panel = d;
    }
    EXPECT_EQ(panel, nullptr) << "the update panel is hidden";
}

TEST_F(Routine, AMalformedDocumentEndsInABoxWithoutButtonsAndAnEndlessWait) {
    // The root element is never closed, which makes this a failure of XML parsing and not of a
    // missing attribute.
    ServeVersion("<version value=\"5\">");
    Run run = Start(GameUpdateManager::Instance().UpdateRoutine());
    RealFrames(10, 0.02f);
    VornicEngine::GameObject* box = Dialog("panel_updatemessagebox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Label(box, "Txt_Message")->textUtf8(),
              GameUpdateManager::Instance().GetString("update server has error"));
    // All three button groups are checked because any one left active would give the player a way
    // to close the box.
    for (const char* group : {"MB_OK", "MB_YESNO", "MB_OKCANCEL"}) {
        EXPECT_FALSE(box->transform()->Find(group)->gameObject()->activeSelf()) << group;
    }
    EXPECT_TRUE(Logged("version.xml has format error"));
    // The box stays; even once something else removes it the routine never goes on.
    RealFrames(5, 1.0e6f);
    EXPECT_FALSE(run.done());
    // With the box gone, a routine that waited only for the box would wake up in the next frames.
    // That it does not shows that the wait does not depend on the box.
    VornicEngine::Object::Destroy(box);
    RealFrames(5, 1.0e6f);
    EXPECT_FALSE(run.done());
    EXPECT_TRUE(stages.runs.empty());
}

TEST_F(Routine, NoAnswerAsksToRetryAndQueriesAgainWithoutLimit) {
    // The directory server is named here, but no version document is served before the first
    // query, so that query can end only by its timeout.
    env.configXml = R"(<android><dir_server address="dir.example.test" port="29100"/></android>)";
    Run run = Start(GameUpdateManager::Instance().UpdateRoutine());
    RealFrames(80, 0.1f);  // the first query times out
    // The text stops at the opening bracket so that it serves twice: as a prefix for counting all
    // such messages, and with "attempt 1)" added for finding one of them.
    const std::string waiting =
        "# Update: no answer from the directory server dir.example.test:29100; waiting for "
        "the player to confirm a retry (";
    // The log is never cleared between rounds, so the count grows with them: round 0 expects one
    // message naming attempt 1, round 1 expects two, the newer naming attempt 2.
    for (int round = 0; round < 2; ++round) {
        VornicEngine::GameObject* box = Dialog("panel_updatemessagebox");
        ASSERT_NE(box, nullptr) << round;
        // The log says what failed and what the routine waits for, once per retry.
        EXPECT_EQ(CountLogged(waiting), round + 1) << round;
        EXPECT_TRUE(Logged(waiting + "attempt " + std::to_string(round + 1) + ")")) << round;
        EXPECT_EQ(Label(box, "Txt_Message")->textUtf8(),
                  GameUpdateManager::Instance().GetString("failed to check for update. click confirm to retry"));
        // The click is what sends the next query. The 80 frames of 0.1 seconds after it cover 8
        // seconds, enough for that query to time out and bring up a new box.
        Click(box, "MB_OK/Btn_OK");
        RealFrames(80, 0.1f);
    }
    // The first query and one retry for each of the two rounds make three.
    EXPECT_EQ(env.requests.size(), 3u);
    // Now the server answers.
    VornicEngine::GameObject* box = Dialog("panel_updatemessagebox");
    ASSERT_NE(box, nullptr);
    // The document must be served before the click, because the click starts the fourth query,
    // which has to find an answer.
    ServeVersion(VersionXml(5, 5));
    Click(box, "MB_OK/Btn_OK");
    RealFrames(10, 0.1f);
    ASSERT_TRUE(run.done()) << *run.error;
    EXPECT_EQ(stages.runs.size(), 1u);
}

TEST_F(Routine, AMissingPanelTemplateStopsTheStartWithAClearError) {
    VornicEngine::Application::SetresourcesPath("/nonexistent-resources");
    Run run = Start(GameUpdateManager::Instance().UpdateRoutine());
    // No frames are run first: the panel is needed in the routine's first step, so the failure is
    // there as soon as Start returns. A routine that ended with an error counts as done too.
    ASSERT_TRUE(run.done());
    EXPECT_NE(run.error->find("ui/prefab/panel_update"), std::string::npos) << *run.error;
}

}  // namespace
}  // namespace UpdateTest
