// The program update by each method, and the player's answers to the newer-version question.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "UpdateFixture.h"
#include "android/ZtPlatform.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"
#include "update/GameUpdateManager.h"
#include "update/ui/UIPanelUpdate.h"

namespace UpdateTest {
namespace {

namespace fs = std::filesystem;
using Retcode = ProgramUpdate::ProgramsUpdateRetcode;

// Expected texts go through the same table as the screen, so the comparisons hold whether or not a
// key has a translation.
std::string Text(const char* key) { return GameUpdateManager::Instance().GetString(key); }

// Drives the whole program update from outside. StartUpdate prepares the server's answer and
// starts the coroutine, Answer replies to the newer-version question, and the Box helpers read the
// message box that follows. The outcome arrives in the two shared holders.
class ProgramUpdateFlow : public UpdateFixture {
protected:
    // The flow takes its folders from the environment, so the path has to point into the test's
    // own directory before any routine starts.
    ProgramUpdateFlow() { env.assetsPath = m_assets.Path().string(); }

    // Starts the program update with the directory server already answered.
    Run StartUpdate(const std::string& document) {
        // ServeVersion must come before the request: the fake client compares the host at the
        // moment of the request, and a document set for a host that was asked earlier would not
        // count as an answer.
        ServeVersion(document);
        env.RequestDirInfo("dir.example.test", 29100);
        panel = ECUpdateUIManagerInstance::Value().CreateDialog<UIPanelUpdate>(UIPanelUpdate::kTemplate);
        return Start(ProgramUpdate::UpdateCoroutine(panel, result, maintenance));
    }
    // The question box, answered.
    void Answer(bool update) {
        // Needs the question to be open already. The two frames after the click let the flow
        // resume and show whatever follows, so callers can look at the next box at once.
        VornicEngine::GameObject* box = Dialog("panel_updatechoose");
        ASSERT_NE(box, nullptr);
        Click(box, update ? "Widget/Group_UpdateChoose/Btn_Yes" : "Widget/Group_UpdateChoose/Btn_No");
        Frames(2);
    }
    VornicEngine::GameObject* Box() { return Dialog("panel_updatemessagebox"); }
    // The placeholder turns a missing box into a readable mismatch instead of a null dereference.
    std::string BoxText() { return Box() != nullptr ? Label(Box(), "Txt_Message")->textUtf8() : "<no box>"; }
    // True when one of the three button groups is active. It dereferences Box(), so check first
    // that a box is open, for example through BoxText().
    bool BoxHasButtons() {
        for (const char* group : {"MB_OK", "MB_YESNO", "MB_OKCANCEL"}) {
            if (Box()->transform()->Find(group)->gameObject()->activeSelf()) return true;
        }
        return false;
    }

    TempDir m_assets{"gc_update_assets_"};
    // Set by StartUpdate and null until then. The dialog belongs to the UI manager, so the pointer
    // must not be used after its Destroy().
    UIPanelUpdate* panel = nullptr;
    // Both holders are shared with the coroutine, which writes its results there because a routine
    // returns no value to its caller.
    Ref<ProgramUpdate::RetcodeHolder> result = MakeRef<ProgramUpdate::RetcodeHolder>();
    Ref<ProgramUpdate::MaintenanceHolder> maintenance = MakeRef<ProgramUpdate::MaintenanceHolder>();
};

TEST_F(ProgramUpdateFlow, UpToDateAsksNothingEmptiesTheTemporaryFolderAndReportsNotSuccess) {
    // A leftover installer lies in the folder the flow is expected to empty, even when there is
    // nothing to update.
    const fs::path temp = m_assets.Path() / "temp" / "launcher";
    fs::create_directories(temp);
    std::ofstream(temp / "installer_3") << "old";
    // The installed version is 5, from the fake's config/local_version.xml. With 5 as the newest
    // version too, no question is due.
    Run run = StartUpdate(VersionXml(5, 5));
    Frames(2);
    ASSERT_TRUE(run.done()) << *run.error;
    EXPECT_EQ(result->Get<0>(), Retcode::NotSuccess);
    EXPECT_EQ(Dialog("panel_updatechoose"), nullptr);
    EXPECT_FALSE(fs::exists(temp / "installer_3"));
    // The two labels come from different documents that happen to agree: the local file names
    // itself 1.0.5, and VersionXml builds "1.0." followed by the value.
    EXPECT_EQ(panel->sub_programLocalVersion->textUtf8(), "1.0.5");
    EXPECT_EQ(panel->sub_programNewestVersion->textUtf8(), "1.0.5");
}

TEST_F(ProgramUpdateFlow, DeclinedWhileCompatibleGoesOnWithSuccess) {
    // The installed 5 is older than 7 but not below the compatible 5, so the player may decline
    // and still go on.
    Run run = StartUpdate(VersionXml(7, 5));
    Frames(2);
    VornicEngine::GameObject* box = Dialog("panel_updatechoose");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Label(box, "Widget/Group_UpdateChoose/Scroll View/Txt_UpdateMessage")->textUtf8(), "what is new");
    // Without encoding the label shows markup in the server's text as plain characters.
    EXPECT_FALSE(Label(box, "Widget/Group_UpdateChoose/Scroll View/Txt_UpdateMessage")->supportEncoding());
    Answer(false);
    ASSERT_TRUE(run.done()) << *run.error;
    EXPECT_EQ(result->Get<0>(), Retcode::Success);
    EXPECT_TRUE(Logged("has new version: 7"));
}

TEST_F(ProgramUpdateFlow, DeclinedBelowTheCompatibleVersionMustUpdateAndIsAskedAgain) {
    // The compatible version is 6 and the installed one 5, so declining is not accepted and the
    // flow has to loop back to the question.
    Run run = StartUpdate(VersionXml(7, 6, R"(<update method="msg" url="get it"/>)"));
    Frames(2);
    Answer(false);
    EXPECT_EQ(BoxText(), Text("must update"));
    Click(Box(), "MB_OK/Btn_OK");
    // Closing the box by OK resumes the flow, which needs frames before the question is open
    // again.
    Frames(3);
    ASSERT_NE(Dialog("panel_updatechoose"), nullptr) << "the question comes again";
    EXPECT_FALSE(run.done());
    Answer(true);
    // For the msg method the url attribute is the text to show, not an address.
    EXPECT_EQ(BoxText(), "get it");
}

TEST_F(ProgramUpdateFlow, MsgShowsTheServersTextWithoutMarkupOrButtonsAndStays) {
    Run run = StartUpdate(VersionXml(7, 5, R"(<update method="msg" url="[ff0000]visit the shop[-]"/>)"));
    Frames(2);
    Answer(true);
    EXPECT_EQ(BoxText(), "[ff0000]visit the shop[-]");
    EXPECT_FALSE(Label(Box(), "Txt_Message")->supportEncoding());
    EXPECT_FALSE(BoxHasButtons());
    // Five million seconds without input: the box has no button and no time-out, so the flow stays
    // here for good.
    RealFrames(5, 1.0e6f);
    EXPECT_FALSE(run.done());
}

TEST_F(ProgramUpdateFlow, OpenUrlHandsAWebAddressToTheBrowserAndWaits) {
    Run run = StartUpdate(VersionXml(7, 5, R"(<update method="open_url" url="https://127.0.0.1/new"/>)"));
    Frames(2);
    Answer(true);
    // The engine records the opened addresses, so the hand-over can be checked without a browser.
    EXPECT_EQ(VornicEngine::Application::openedURLs(), std::vector<std::string>{"https://127.0.0.1/new"});
    EXPECT_EQ(BoxText(), Text("waiting for finish update"));
    EXPECT_FALSE(BoxHasButtons());
    EXPECT_FALSE(run.done());
}

TEST_F(ProgramUpdateFlow, OpenUrlRefusesAnythingButHttpAndHttps) {
    // Local files, scripts, app intents, an empty address and ftp are turned down, since the
    // address comes from the server's document.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "intent://x", "", "ftp://127.0.0.1/x"}) {
        EXPECT_FALSE(ProgramUpdate::OpenUrl(url)) << url;
    }
    EXPECT_TRUE(ProgramUpdate::OpenUrl("http://127.0.0.1/"));
    // The list holds just the accepted address, which shows that the refused ones never reached
    // the engine, whatever OpenUrl returned.
    EXPECT_EQ(VornicEngine::Application::openedURLs(), std::vector<std::string>{"http://127.0.0.1/"});
}

// The method is examined after the player agrees, so the question still appears for a document
// whose method cannot be carried out.
TEST_F(ProgramUpdateFlow, AnUnknownOrMissingMethodRaisesAfterTheAnswer) {
    // The empty string leaves the update element out altogether. The method then reads as empty,
    // and the error ends right after the colon.
    for (const std::string& update : {std::string(R"(<update method="carrier_pigeon"/>)"), std::string()}) {
        Run run = StartUpdate(VersionXml(7, 5, update));
        Frames(2);
        Answer(true);
        ASSERT_TRUE(run.done()) << update;
        EXPECT_EQ(*run.error,
                  "unsupported program_update method: " + std::string(update.empty() ? "" : "carrier_pigeon"));
        // Closes the first round's dialogs, so that the second round cannot find and click an old
        // one.
        ECUpdateUIManagerInstance::Value().Destroy();
    }
}

TEST_F(ProgramUpdateFlow, InstallOnAnotherPlatformSaysSoThenFails) {
    // Must follow the fixture's constructor, which resets the engine's settings, and precede the
    // start of the flow.
    VornicEngine::Application::Setplatform(VornicEngine::RuntimePlatform::LinuxPlayer);
    Run run = StartUpdate(VersionXml(7, 5, R"(<update method="install" url="http://127.0.0.1:9/i" md5="00"/>)"));
    Frames(2);
    Answer(true);
    EXPECT_EQ(panel->sub_statusText->textUtf8(), Text("auto update not supported"));
    EXPECT_EQ(BoxText(), Text("auto update not supported, please update manually"));
    // The first box explains and can be closed. Closing it leads to the final failure box, which
    // has no buttons and holds the flow.
    Click(Box(), "MB_OK/Btn_OK");
    Frames(3);
    EXPECT_TRUE(Logged("UpdateCoroutine failed"));
    EXPECT_EQ(BoxText(), Text("update failed"));
    EXPECT_FALSE(BoxHasButtons());
    EXPECT_FALSE(run.done());
}

TEST_F(ProgramUpdateFlow, KwqWithoutAnAnswerFromTheChannelFailsAfterTenSeconds) {
    ZtPlatform::Clear();
    Run run = StartUpdate(VersionXml(7, 5, R"(<update method="kwq"/>)"));
    Frames(2);
    Answer(true);
    EXPECT_EQ(ZtPlatform::Calls(), std::vector<std::string>{"ZtCheckNeedUpdate"});
    // 99 frames of 0.1 seconds reach 9.9 seconds, still inside the limit of 10. The three frames
    // further down take the clock to 10.2, past it.
    RealFrames(99, 0.1f);
    EXPECT_EQ(Box(), nullptr);
    RealFrames(3, 0.1f);
    EXPECT_TRUE(Logged("CheckNeedUpdate timeout"));
    EXPECT_EQ(BoxText(), Text("update failed"));
    EXPECT_FALSE(run.done());
}

// Unlike kwq, this method skips the check: the start call is the one platform call made, and the
// progress display follows directly.
TEST_F(ProgramUpdateFlow, PopKwqHandsOverAtOnceAndShowsTheProgress) {
    ZtPlatform::Clear();
    Run run = StartUpdate(VersionXml(7, 5, R"(<update method="pop_kwq"/>)"));
    Frames(2);
    Answer(true);
    EXPECT_EQ(ZtPlatform::Calls(), std::vector<std::string>{"ZtStartSaveUpdate(true)"});
    EXPECT_EQ(panel->sub_statusText->textUtf8(), Text("preparing to update"));
    // 1536 bytes are 1.5 KB and 3145728 are 3 times 1024 squared, or 3.0 MB. The two sides may
    // show different units.
    ProgramUpdateKWQ::Instance()->OnDownloadKWQProgressChanged(
        "<r><url>u</url><receiveDataLen>1536</receiveDataLen><totalDataLen>3145728</totalDataLen></r>");
    EXPECT_EQ(panel->sub_statusText->textUtf8(), Text("downloading kwq"));
    EXPECT_EQ(panel->sub_progressText->textUtf8(), "1.5 KB/3.0 MB");
    // The progress came from one download and the failure comes from the other. The display
    // listens to both and shows the SDK's own message.
    ProgramUpdateKWQ::Instance()->OnDownloadAppStateChanged(
        "<r><state>5</state><errorCode>9</errorCode><errorMsg>gone</errorMsg></r>");
    Frames(2);
    EXPECT_EQ(BoxText(), System::Format::String(Text("download error: {0}"), "gone"));
    EXPECT_FALSE(run.done());
}

TEST_F(ProgramUpdateFlow, TheMaintenanceRecordComesBackToTheCaller) {
    // The versions are equal, so the flow ends without a dialog. The maintenance record must be
    // handed back on this path too.
    Run run = StartUpdate(VersionXml(5, 5, "", "", true, "servers down"));
    Frames(2);
    ASSERT_TRUE(run.done()) << *run.error;
    EXPECT_TRUE(maintenance->Get<0>().status);
    EXPECT_EQ(maintenance->Get<0>().reason, "servers down");
}

// One holder serves all three requests: a success, a server error and a configuration with an
// unknown method.
TEST_F(ProgramUpdateFlow, TheDocumentOverHttpComesFromTheConfiguredAddressWithARandomParameter) {
    TestSupport::LoopbackHttpServer server;
    server.ServeFile("/version.xml", "<version value=\"9\"/>");
    env.configXml =
        "<android><program_get_version method=\"get_by_url\" url=\"" + server.Url("/version.xml") + "\"/></android>";
    auto fetched = MakeRef<VornicEngine::ReturnTuple<bool, std::string>>();
    Run run = Start(ProgramUpdate::GetProgramNewestVersionInfo(fetched));
    // The transfer runs in real time against a local server, so frames are stepped until the
    // routine ends instead of a fixed number of times.
    ASSERT_TRUE(WaitFor([&] {
        Frames(1);
        return run.done();
    }));
    EXPECT_TRUE(fetched->Get<0>()) << *run.error;
    EXPECT_EQ(fetched->Get<1>(), "<version value=\"9\"/>");
    ASSERT_EQ(server.Requests().size(), 1u);
    // The configured address has no query, so the parameter is joined with a question mark. Its
    // number varies, so the prefix alone is compared.
    EXPECT_EQ(server.Requests()[0].path.rfind("/version.xml?r=", 0), 0u) << server.Requests()[0].path;

    server.SetFault("/version.xml", TestSupport::LoopbackHttpServer::Fault::NotFound);
    Run failed = Start(ProgramUpdate::GetProgramNewestVersionInfo(fetched));
    ASSERT_TRUE(WaitFor([&] {
        Frames(1);
        return failed.done();
    }));
    // Slot 0 was true after the first request, so a failure has to write false and not merely
    // leave the holder alone.
    EXPECT_FALSE(fetched->Get<0>());
    EXPECT_EQ(LogCount("Failed to download version file: " + server.Url("/version.xml")), 1);

    // The fake parses configXml again on each lookup, so changing the text here takes effect at
    // the next request.
    env.configXml = R"(<android><program_get_version method="get_by_post" url="x"/></android>)";
    Run refused = Start(ProgramUpdate::GetProgramNewestVersionInfo(fetched));
    // No frame is stepped first: the unsupported method raises before the routine waits for
    // anything.
    EXPECT_EQ(*refused.error, "unsupported program_get_version method: get_by_post");
}

TEST(FormatFileSize, StepsBy1024UpToGigabytesWithOneDecimal) {
    // 1023 stays in bytes and 1024 moves to the next unit. Gigabytes are the last one, so 5 << 40
    // bytes give 5120.0 GB. A negative size is never divided and stays in bytes.
    const std::vector<std::pair<int64_t, const char*>> cases = {
        {0, "0.0 B"},     {500, "500.0 B"},         {1023, "1023.0 B"},
        {1024, "1.0 KB"}, {1536, "1.5 KB"},         {3 * 1024 * 1024, "3.0 MB"},
        {-5, "-5.0 B"},   {5LL << 40, "5120.0 GB"}, {2LL << 40, "2048.0 GB"}};
    for (const auto& [size, text] : cases) EXPECT_EQ(ProgramUpdate::FormatFileSize(size), text) << size;
}

}  // namespace
}  // namespace UpdateTest
