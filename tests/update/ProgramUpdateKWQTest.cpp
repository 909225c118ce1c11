// The app-store channel: the answers' parsing, the check's time-out and the progress display.
#include <gtest/gtest.h>

#include "UpdateFixture.h"
#include "android/ZtPlatform.h"
#include "update/GameUpdateManager.h"
#include "update/ui/UIPanelUpdate.h"

namespace UpdateTest {
namespace {

using KWQ = UpdateFixture;

// The answer is fed in by hand after 2.5 of the 10 seconds allowed, so the coroutine has to end
// through the answer and not through the time-out.
TEST_F(KWQ, AnAnswerWithinTheTimeOutFillsTheCheckResult) {
    ProgramUpdateKWQ* kwq = ProgramUpdateKWQ::Instance();
    // The coroutine fills this shared tuple in place. Slot 0 says whether an answer came, slots 1
    // to 4 hold newApkSize, newFeature, patchSize and status, and slot 6 holds updateMethod.
    auto result = MakeRef<ProgramUpdateKWQ::CheckResult>();
    Run run = Start(kwq->CheckNeedUpdateCoroutine(10.0f, result));
    RealFrames(5, 0.5f);
    // The SDK's answers reach the object by name and method name.
    VornicEngine::GameObject* target = VornicEngine::GameObject::Find("ProgramUpdateKWQ");
    ASSERT_NE(target, nullptr);
    // A handler missing from the component's message table could not be reached by its method
    // name, and the SDK's answer would be lost without any compile error. That is why each name is
    // looked up here.
    for (const char* handler : {"OnCheckNeedUpdateInfo", "OnDownloadAppProgressChanged", "OnDownloadAppStateChanged",
                                "OnDownloadKWQProgressChanged", "OnDownloadKWQStateChanged"}) {
        EXPECT_NE(target->GetComponent<ProgramUpdateKWQ>()->messages().Find(handler), nullptr) << handler;
    }
    kwq->OnCheckNeedUpdateInfo(
        "<r><newApkSize>2048</newApkSize><newFeature>more</newFeature><patchSize></patchSize>"
        "<status>1</status><updateDownloadUrl>u</updateDownloadUrl><updateMethod>2</updateMethod></r>");
    // Calling the handler does not resume the coroutine by itself. It notices the answer when the
    // engine steps it, so a few frames have to pass before done() is true.
    Frames(2);
    ASSERT_TRUE(run.done()) << *run.error;
    EXPECT_TRUE(result->Get<0>());
    EXPECT_EQ(result->Get<1>(), 2048);
    EXPECT_EQ(result->Get<2>(), "more");
    EXPECT_EQ(result->Get<3>(), 0);  // an element without text counts as 0
    EXPECT_EQ(result->Get<4>(), 1);
    EXPECT_EQ(result->Get<6>(), 2);
    EXPECT_TRUE(
        Logged("OnCheckNeedUpdateInfo: "
               "<r><newApkSize>2048</newApkSize><newFeature>more</newFeature><patchSize></patchSize><status>1</"
               "status><updateDownloadUrl>u</updateDownloadUrl><updateMethod>2</updateMethod></r>"));
}

// Once the time-out has passed, the check must have let go of its handler. Otherwise an answer
// arriving afterwards would write into a result the caller has already read.
TEST_F(KWQ, ALateAnswerFindsTheSlotEmptyAndIsDropped) {
    ProgramUpdateKWQ* kwq = ProgramUpdateKWQ::Instance();
    auto result = MakeRef<ProgramUpdateKWQ::CheckResult>();
    Run run = Start(kwq->CheckNeedUpdateCoroutine(10.0f, result));
    // 101 frames of 0.1 seconds make 10.1 seconds on the real-time clock, just past the limit of
    // 10.
    RealFrames(101, 0.1f);
    ASSERT_TRUE(run.done());
    EXPECT_FALSE(result->Get<0>());
    EXPECT_FALSE(static_cast<bool>(kwq->m_OnCheckNeedUpdateInfoEvent.get()));
    // This payload is well formed, so it is the empty slot and not a parsing error that keeps slot
    // 0 false.
    kwq->OnCheckNeedUpdateInfo(
        "<r><newApkSize>1</newApkSize><newFeature/><patchSize>0</patchSize><status>0</status><updateDownloadUrl/"
        "><updateMethod>1</updateMethod></r>");
    EXPECT_FALSE(result->Get<0>());
}

// Parsing has to finish before the handler is called, so that a handler never sees half-read
// numbers.
TEST_F(KWQ, ABrokenPayloadRaisesAndCallsNoHandler) {
    ProgramUpdateKWQ* kwq = ProgramUpdateKWQ::Instance();
    int calls = 0;
    kwq->m_OnDownloadAppProgressChangedEvent = [&calls](int64_t, int64_t) { ++calls; };
    // The three payloads fail in different ways: no XML at all, a missing totalDataLen, and a
    // number followed by a stray letter that must not be read as 1.
    for (const char* payload : {"not xml", "<r><receiveDataLen>1</receiveDataLen></r>",
                                "<r><receiveDataLen>1x</receiveDataLen><totalDataLen>2</totalDataLen></r>"}) {
        EXPECT_THROW(kwq->OnDownloadAppProgressChanged(payload), System::Exception) << payload;
    }
    EXPECT_EQ(calls, 0);
    // The handler is still registered after the three failures. The count going to 1 shows that
    // the zero above came from the payloads and not from an empty slot.
    kwq->OnDownloadAppProgressChanged("<r><receiveDataLen>1</receiveDataLen><totalDataLen>2</totalDataLen></r>");
    EXPECT_EQ(calls, 1);
}

// The display is driven by the handlers that ShowProgressCoroutine puts into the channel object's
// slots. The test calls the SDK entry points directly and reads the panel in between.
TEST_F(KWQ, TheProgressDisplayFollowsTheDownloadsAndFailsWithTheSdksMessage) {
    ProgramUpdateKWQ* kwq = ProgramUpdateKWQ::Instance();
    auto* panel = ECUpdateUIManagerInstance::Value().CreateDialog<UIPanelUpdate>(UIPanelUpdate::kTemplate);
    Run run = Start(kwq->ShowProgressCoroutine(panel));
    // No frame is stepped between Start and this call, so the coroutine must have filled the slots
    // on its first run, before it first waits.
    kwq->OnDownloadAppProgressChanged("<r><receiveDataLen>512</receiveDataLen><totalDataLen>0</totalDataLen></r>");
    EXPECT_EQ(panel->sub_progress->value(), 1.0f);  // divided by max(total, 1), clamped by the bar
    EXPECT_EQ(panel->sub_progressText->textUtf8(), "512.0 B/0.0 B");
    EXPECT_EQ(panel->sub_statusText->textUtf8(), GameUpdateManager::Instance().GetString("downloading installer"));
    // Of the states sent in this test, 4 switches the panel to waiting for the installation and 5
    // is a failure. These four must leave the texts as the progress message set them.
    for (int state : {1, 2, 3, 6}) {
        kwq->OnDownloadAppStateChanged("<r><state>" + std::to_string(state) +
                                       "</state><errorCode>0</errorCode><errorMsg/></r>");
    }
    EXPECT_EQ(panel->sub_progressText->textUtf8(), "512.0 B/0.0 B") << "other states change nothing";
    kwq->OnDownloadAppStateChanged("<r><state>4</state><errorCode>0</errorCode><errorMsg/></r>");
    EXPECT_EQ(panel->sub_statusText->textUtf8(), GameUpdateManager::Instance().GetString("waiting for finish install"));
    EXPECT_EQ(panel->sub_progressText->textUtf8(), "");
    // State 4 is not an end: the coroutine keeps waiting for the installation, and a failure can
    // still arrive.
    Frames(3);
    EXPECT_FALSE(run.done());
    // The failure comes from the other download's handler, although the first one has already
    // reached state 4. Either source must be able to end the display.
    kwq->OnDownloadKWQStateChanged("<r><url>u</url><state>5</state><errorCode>3</errorCode><errorMsg></errorMsg></r>");
    EXPECT_TRUE(Logged("DownloadKWQ failed, state=5, errorCode=3, errorMsg="));
    EXPECT_FALSE(static_cast<bool>(kwq->m_OnDownloadAppStateChangedEvent.get())) << "the slots are emptied";
    Frames(2);
    VornicEngine::GameObject* box = Dialog("panel_updatemessagebox");
    ASSERT_NE(box, nullptr);
    // An empty message still fills the text: it is shown.
    EXPECT_EQ(Label(box, "Txt_Message")->textUtf8(),
              System::Format::String(GameUpdateManager::Instance().GetString("download error: {0}"), ""));
    // Three million seconds pass without a click, so the error box neither times out nor lets the
    // routine go on.
    RealFrames(3, 1.0e6f);
    EXPECT_FALSE(run.done());
}

TEST_F(KWQ, NoUpdateAvailableStopsAtItsMessage) {
    // Drops platform calls left over from an earlier test, because the recorded list is not part
    // of what the fixture resets.
    ZtPlatform::Clear();
    auto* panel = ECUpdateUIManagerInstance::Value().CreateDialog<UIPanelUpdate>(UIPanelUpdate::kTemplate);
    auto result = MakeRef<ProgramUpdate::RetcodeHolder>();
    Run run = Start(ProgramUpdateKWQ::UpdateCoroutine({}, panel, result));
    // updateMethod 0 is the value that leads to the no-update message here. The in-game test below
    // sends 1 and gets the choice dialog instead.
    ProgramUpdateKWQ::Instance()->OnCheckNeedUpdateInfo(
        "<r><newApkSize>0</newApkSize><newFeature/><patchSize>0</patchSize><status>1</status><updateDownloadUrl/"
        "><updateMethod>0</updateMethod></r>");
    Frames(3);
    EXPECT_TRUE(Logged("No Update Available"));
    VornicEngine::GameObject* box = Dialog("panel_updatemessagebox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Label(box, "Txt_Message")->textUtf8(), GameUpdateManager::Instance().GetString("no update available"));
    EXPECT_FALSE(run.done());
}

TEST_F(KWQ, TheInGameStyleAsksAboutMobileDataAndFailsWhenRefused) {
    ZtPlatform::Clear();
    GameUpdateManager manager;
    (void)manager;
    auto* panel = ECUpdateUIManagerInstance::Value().CreateDialog<UIPanelUpdate>(UIPanelUpdate::kTemplate);
    auto result = MakeRef<ProgramUpdate::RetcodeHolder>();
    // The answer to the mobile data question is set before the flow starts, so the refusal is
    // already in place when the flow reaches that question.
    GameUpdateManager::Instance().SetConfirmWirelessDownloadingResult(false);
    Run run = Start(ProgramUpdateKWQ::UpdateCoroutine({}, panel, result));
    ProgramUpdateKWQ::Instance()->OnCheckNeedUpdateInfo(
        "<r><newApkSize>0</newApkSize><newFeature/><patchSize>0</patchSize><status>0</status><updateDownloadUrl/"
        "><updateMethod>1</updateMethod></r>");
    Frames(2);
    // The first type button picks the in-game style. The choice dialog appears after the check's
    // answer has been handled, hence the frames before the click.
    Click(Dialog("panel_updatechoose"), "Widget/Group_UpdateTypeChoose/Btn_Type01");
    Frames(3);
    ASSERT_TRUE(run.done()) << *run.error;
    EXPECT_EQ(result->Get<0>(), ProgramUpdate::ProgramsUpdateRetcode::Fail);
    // The check is the one platform call recorded, so the refusal stopped the flow before it asked
    // the platform to download anything.
    EXPECT_EQ(ZtPlatform::Calls(), std::vector<std::string>{"ZtCheckNeedUpdate"});
}

TEST(KWQSizes, FormatTheProgressAsDoneSlashTotal) {
    // 1536 * 1024 bytes are 1.5 times 1024 squared, so each side picks its unit and keeps one
    // decimal.
    EXPECT_EQ(ProgramUpdateKWQ::FormatProgressSize(1536 * 1024, 20 * 1024 * 1024), "1.5 MB/20.0 MB");
    EXPECT_EQ(ProgramUpdateKWQ::FormatFileSize(1024), "1.0 KB");
}

}  // namespace
}  // namespace UpdateTest
