// The update manager: a fresh manager's values and the mobile-data question.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "UpdateFixture.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"
#include "update/GameUpdateManager.h"

namespace UpdateTest {
namespace {

using Manager = UpdateFixture;

TEST_F(Manager, AFreshManagerHasEmptyAddressesAnInvalidMinimumVersionAndTheInstalledTexts) {
    // A manager of its own, not Instance(), so values set through the shared one cannot show up
    // here.
    GameUpdateManager manager;
    EXPECT_EQ(manager.Address(), "");
    EXPECT_EQ(manager.BackupAddress(), "");
    EXPECT_EQ(manager.BackupIP(), "");
    EXPECT_EQ(manager.AnnouncementAddress(), "");
    EXPECT_FALSE(manager.MinimumResourceVersion().IsValid());
    // The demo's "launcher/stringtable" translates; unknown keys show as themselves.
    EXPECT_EQ(manager.GetString("update failed"), "The update failed.");
    EXPECT_EQ(manager.GetString("no such key"), "no such key");
}

TEST_F(Manager, AStoredAnswerIsGivenWithoutLookingAtTheNetwork) {
    GameUpdateManager manager;
    manager.SetConfirmWirelessDownloadingResult(false);
    // Starts as the opposite of the stored answer, so the false below must have been written by
    // the call.
    bool canDownload = true;
    EXPECT_FALSE(manager.NeedConfirmWirelessDownloading(canDownload));
    EXPECT_FALSE(canDownload);
}

TEST_F(Manager, OnALocalNetworkNoQuestionIsNeededFromAnyThread) {
    // An empty interface folder offers no carrier connection, so the download is allowed without a
    // question.
    const TempDir interfaces("gc_netif_");
    VornicEngine::Application::SetnetworkInterfacesPath(interfaces.Path().string());
    GameUpdateManager manager;
    bool canDownload = false;
    // The main thread reads the network itself: the queue it would hand to cannot run meanwhile.
    EXPECT_FALSE(manager.NeedConfirmWirelessDownloading(canDownload));
    EXPECT_TRUE(canDownload);
    // Another thread hands the check to the main thread and waits for it.
    std::atomic<bool> need{true};
    // The call above left this true, so it is reset to let the worker's result show.
    canDownload = false;
    std::thread worker([&] { need.store(manager.NeedConfirmWirelessDownloading(canDownload)); });
    // Frames must keep running while the worker waits, because they run the main thread's queue.
    // Calling join before this loop would leave the two threads waiting for each other.
    ASSERT_TRUE(WaitFor([&] {
        Frames(1);
        return !need;
    }));
    worker.join();
    EXPECT_TRUE(canDownload);
}

TEST_F(Manager, OnTheCarrierNetworkThePlayerIsAskedEveryTime) {
    const TempDir interfaces("gc_netif_");
    std::filesystem::create_directories(interfaces.Path() / "wwan0");
    // Each temporary stream closes at the end of its statement, so the content is on disk before
    // the reachability is read. An interface that is up and has the device type wwan counts as the
    // carrier network.
    std::ofstream(interfaces.Path() / "wwan0" / "operstate") << "up\n";
    std::ofstream(interfaces.Path() / "wwan0" / "uevent") << "DEVTYPE=wwan\n";
    VornicEngine::Application::SetnetworkInterfacesPath(interfaces.Path().string());
    ASSERT_EQ(VornicEngine::Application::internetReachability(),
              VornicEngine::NetworkReachability::ReachableViaCarrierDataNetwork);
    GameUpdateManager manager;
    // Both rounds use the same manager, so the box in the second round proves that the No from the
    // first was not kept.
    for (const bool yes : {false, true}) {
        auto result = MakeRef<VornicEngine::ReturnTuple<bool>>();
        Run run = Start(manager.ConfirmWirelessDownloading(result));
        Frames(1);
        VornicEngine::GameObject* box = Dialog("panel_updatemessagebox");
        ASSERT_NE(box, nullptr) << "the answer is not stored: the box comes again";
        Click(box, yes ? "MB_YESNO/Btn_Yes" : "MB_YESNO/Btn_No");
        // Gives the coroutine frames in which to notice the click and finish.
        Frames(2);
        ASSERT_TRUE(run.done());
        EXPECT_EQ(result->Get<0>(), yes);
    }
}

}  // namespace
}  // namespace UpdateTest
