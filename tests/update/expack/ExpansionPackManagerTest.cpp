// Expansion packs against the loopback server: download, move and record; states across restarts
// (a new manager over the same folder); installs and the cleaning of the pack folder; damaged record
// files; refused ids and digests; the in-game install rules.
#include "update/expack/ExpansionPackManager.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <mutex>

#include "DigestText.h"
#include "support/TempDir.h"
#include "engine/core/Debug.h"
#include "support/LoopbackHttpServer.h"
#include "support/WaitFor.h"
#include "system/Exception.h"

namespace {

// Runs ExpansionPackManager with the fixture as its surroundings: a temporary folder for the
// assets, two packs on a loopback server, and a queue in place of the main thread. Work the
// manager hands over waits in mainQueue until the test calls DrainUntil, which runs it and counts
// the end events gathered in ends. Start builds a new manager over the same folder, so what one
// manager knows of an earlier one comes from disk. Tests that need a given past write
// expack/record.xml before they call Start.
class ExpansionPackTest : public ::testing::Test {
protected:
    ExpansionPackTest() {
        VornicEngine::Debug::SetEchoToStandardError(false);
        server.ServeFile("/p1", p1Bytes);
        server.ServeFile("/p2", p2Bytes);
        // Each digest is computed from the very bytes the server hands out, so a complete download
        // matches its entry.
        packs = {{"p1", "Pack one", server.Url("/p1"), DigestText::Md5(p1Bytes)},
                 {"p2", "Pack two", server.Url("/p2"), DigestText::Md5(p2Bytes)}};
    }
    ~ExpansionPackTest() override { VornicEngine::Debug::SetEchoToStandardError(true); }

    std::unique_ptr<ExpansionPackManager> Start() {
        ExpansionPackManager::Environment environment;
        // These lambdas read the fixture's members when they are called, so a test changes packs
        // or sepFile before Start. They hold a bare this: a manager must not outlive the fixture.
        environment.assetsPath = [this] { return dir.Path().string(); };
        environment.packInfoList = [this] { return packs; };
        environment.sepFile = [this] { return sepFile; };
        environment.runOnMainThread = [this](std::function<void()> action) {
            // Lets another thread hand over work while DrainUntil takes the queue.
            std::lock_guard<std::mutex> guard(lock);
            mainQueue.push_back(std::move(action));
        };
        // The routine is counted and dropped, not run, so an in-game install stays open until the
        // test itself reports its result.
        environment.runRoutineOnMainThread = [this](VornicEngine::Routine) { ++routinesStarted; };
        auto manager = std::make_unique<ExpansionPackManager>(environment);
        // ends has no lock, which holds only as long as this event is raised on the test's thread,
        // from the actions DrainUntil runs.
        manager->DownloadEndEvent.Add(
            [this](ExpansionPackManager&, const ExpansionPackManager::DownloadEndEventArgs& e) {
                ends.emplace_back(e.id, e.bSucceeded);
            });
        return manager;
    }

    // Runs what was handed to the main thread, until `count` end events arrived.
    bool DrainUntil(std::size_t count) {
        return WaitFor([&] {
            std::deque<std::function<void()>> work;
            {
                std::lock_guard<std::mutex> guard(lock);
                // Swapped out under the lock and run after it is released: an action that hands
                // over more work takes the same mutex, which is not recursive. Such new work runs
                // at the next poll.
                work.swap(mainQueue);
            }
            for (auto& action : work) action();
            // The count is a total since the fixture was built, not since the last call: a second
            // download in one test waits for 2.
            return ends.size() >= count;
        });
    }

    std::string Record() const { return TempDir::Read(dir.Path() / "expack" / "record.xml"); }

    TempDir dir;
    TestSupport::LoopbackHttpServer server;
    // 70003 and 1003 bytes with different fills, so the two packs differ in length, content and
    // digest.
    const std::string p1Bytes = std::string(70000, 'a') + "one";
    const std::string p2Bytes = std::string(1000, 'b') + "two";
    std::vector<ExpansionPackInfo> packs;
    bool sepFile = false;
    int routinesStarted = 0;
    std::mutex lock;
    std::deque<std::function<void()>> mainQueue;
    std::vector<std::pair<std::string, bool>> ends;
};

// Four managers in turn live over one folder; each scope destroys its manager before the next one
// reads the record.
TEST_F(ExpansionPackTest, StatesSurviveRestartsFromDownloadToInstallAndClearing) {
    {
        auto manager = Start();
        EXPECT_EQ(manager->GetPackStateType("p1"), ExpansionPackStateType::None);
        // An id outside the pack list is Missing, while a listed pack with no record is None.
        EXPECT_EQ(manager->GetPackStateType("nope"), ExpansionPackStateType::Missing);
        ASSERT_TRUE(manager->StartDownload("p1"));
        ASSERT_TRUE(DrainUntil(1));
        EXPECT_EQ(ends[0], std::make_pair(std::string("p1"), true));
        EXPECT_EQ(manager->GetPackStateType("p1"), ExpansionPackStateType::Downloaded);
        EXPECT_FALSE(manager->StartDownload("p1")) << "only a pack in state None downloads";
        EXPECT_TRUE(TempDir::Read(manager->MakePackFilePath("p1")) == p1Bytes);
        // The temporary file is named after the digest, and is gone from there once the pack lies
        // at its final path.
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "expack" / "temp" / DigestText::Md5(p1Bytes)));
        // State 0 is Downloaded and 1, further down, is Installed. The text is compared whole, so
        // a change in the writer's line breaks fails here too.
        EXPECT_EQ(Record(), "<expansion_pack_record>\n<item id=\"p1\"\nstate=\"0\"/>\n</expansion_pack_record>\n");
    }
    {
        auto manager = Start();  // the next start of the application
        EXPECT_EQ(manager->GetPackStateType("p1"), ExpansionPackStateType::Downloaded);
        EXPECT_EQ(manager->GetPackStateType("p2"), ExpansionPackStateType::None);
        // A failed install leaves the state as it was, so the pack can be installed again without
        // a new download.
        manager->OnInstallFailed("p1");
        EXPECT_EQ(manager->GetPackStateType("p1"), ExpansionPackStateType::Downloaded);
        manager->OnInstallSucceeded("p1");
        EXPECT_EQ(manager->GetPackStateType("p1"), ExpansionPackStateType::Installed);
        EXPECT_FALSE(std::filesystem::exists(manager->MakePackFilePath("p1"))) << "an installed pack's file is cleaned";
        EXPECT_EQ(Record(), "<expansion_pack_record>\n<item id=\"p1\"\nstate=\"1\"/>\n</expansion_pack_record>\n");
    }
    {
        auto manager = Start();
        EXPECT_EQ(manager->GetPackStateType("p1"), ExpansionPackStateType::Installed);
        EXPECT_TRUE(manager->ClearInstalledExpansionPack());
        EXPECT_EQ(manager->GetPackStateType("p1"), ExpansionPackStateType::None);
        // Clearing leaves a record file with an empty root, which loads as a valid record without
        // items.
        EXPECT_EQ(Record(), "<expansion_pack_record/>\n");
        EXPECT_FALSE(manager->StartDownload("p1")) << "its task comes at the next start";
    }
    {
        auto manager = Start();
        EXPECT_TRUE(manager->StartDownload("p1"));
        // ends still holds the event of the first download, so the second one makes two.
        ASSERT_TRUE(DrainUntil(2));
        EXPECT_EQ(manager->GetPackStateType("p1"), ExpansionPackStateType::Downloaded);
    }
}

TEST_F(ExpansionPackTest, AFailedDownloadReportsFalseAndStaysNone) {
    server.SetFault("/p2", TestSupport::LoopbackHttpServer::Fault::NotFound);
    auto manager = Start();
    ASSERT_TRUE(manager->StartDownload("p2"));
    ASSERT_TRUE(DrainUntil(1));
    EXPECT_EQ(ends[0], std::make_pair(std::string("p2"), false));
    // The failure shows in the event and in the task's info, which can still be asked for after
    // the end; the pack's own state falls back to None.
    EXPECT_EQ(manager->GetPackStateType("p2"), ExpansionPackStateType::None);
    Downloader::DownloadTaskInfo info;
    ASSERT_TRUE(manager->GetDownloadingInfo("p2", info));
    EXPECT_EQ(info.status, Downloader::DownloadTaskStatus::Failed);
    EXPECT_FALSE(manager->GetDownloadingInfo("nope", info));
}

TEST_F(ExpansionPackTest, DamagedRecordFilesLoadAsNoRecords) {
    const struct {
        const char* text;
        bool loaded;
    } cases[] = {
        {"<expansion_pack_record/>", true},
        {"", false},
        {"<expansion_pack_record><item id=\"p1\" state=\"0\"/>", false},  // unclosed
        {"<expansion_pack_record><item id=\"p1\"/></expansion_pack_record>", false},
        {"<expansion_pack_record><item id=\"p1\" state=\"x\"/></expansion_pack_record>", false},
        {"garbage", false},
    };
    for (const auto& c : cases) {
        dir.Write("expack/record.xml", c.text);
        auto manager = Start();
        EXPECT_EQ(manager->GetPackStateType("p1"), ExpansionPackStateType::None) << c.text;
        // The manager reads the record by itself, as the restart test shows; this further call is
        // made for its result, which tells an empty record (true) from a damaged one (false).
        EXPECT_EQ(manager->LoadRecord(), c.loaded) << c.text;
        EXPECT_TRUE(manager->StartDownload("p1")) << "a pack without a record gets its task: " << c.text;
        manager.reset();
    }
    // The root's name, the item's tag and the order of attributes do not matter here. p1 comes
    // twice, with state 0 and then 7.
    dir.Write("expack/record.xml",
              "<r><item state=\"0\" id=\"p1\"/><other id=\"p2\" state=\"1\"/><item id=\"p1\" state=\"7\"/></r>");
    auto manager = Start();
    EXPECT_EQ(manager->GetPackStateType("p2"), ExpansionPackStateType::Installed) << "any tag, attributes by name";
    try {
        // The unknown state 7 does not fail the load, as p2 from the same file is known; it throws
        // when p1's state is asked for.
        manager->GetPackStateType("p1");  // the later item wins
        FAIL();
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "should not get here");
    }
}

TEST_F(ExpansionPackTest, UnconfiguredPacksAreMissingAndTheirFilesGoAtTheNextCleaning) {
    dir.Write("expack/record.xml", "<expansion_pack_record><item id=\"gone\" state=\"0\"/></expansion_pack_record>");
    dir.Write("expack/pack/gone", "old pack");
    dir.Write("expack/pack/p2", "waiting pack");
    dir.Write("expack/record.xml",
              "<expansion_pack_record><item id=\"gone\" state=\"0\"/><item id=\"p2\" state=\"0\"/>"
              "<item id=\"p1\" state=\"0\"/></expansion_pack_record>");
    auto manager = Start();
    // The pack list outranks the record: "gone" is recorded as downloaded but is not configured.
    EXPECT_EQ(manager->GetPackStateType("gone"), ExpansionPackStateType::Missing);
    // The cleaning runs within this call. p1 has no pack file here, and its success is accepted
    // all the same.
    manager->OnInstallSucceeded("p1");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "expack" / "pack" / "gone"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "expack" / "pack" / "p2")) << "a downloaded pack stays";
}

TEST_F(ExpansionPackTest, IdsAndDigestsThatCannotBeFileNamesAreRefused) {
    // Joined to the pack folder, this id would lead out of it. The next entry has a plain id and
    // is refused for its digest, which also serves as a file name.
    packs.push_back({"../evil", "x", server.Url("/p1"), DigestText::Md5(p1Bytes)});
    packs.push_back({"upper", "x", server.Url("/p1"), "not-a-digest"});
    auto manager = Start();
    // Four entries were listed and the two bad ones are dropped, without harm to p1 and p2.
    EXPECT_EQ(manager->PackInfoList().size(), 2U);
    EXPECT_EQ(manager->GetPackStateType("../evil"), ExpansionPackStateType::Missing);
    EXPECT_THROW(manager->MakePackFilePath("../evil"), System::ArgumentException);
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "a\nb"}) EXPECT_FALSE(ExpansionPackManager::IsPlainName(bad));
    // A dot within a name is allowed; only the whole names "." and ".." are refused above.
    EXPECT_TRUE(ExpansionPackManager::IsPlainName("hd_textures.v2"));
}

TEST_F(ExpansionPackTest, InGameInstallRules) {
    dir.Write(
        "expack/record.xml",
        "<expansion_pack_record><item id=\"p1\" state=\"0\"/><item id=\"p2\" state=\"1\"/></expansion_pack_record>");
    {
        sepFile = true;
        auto manager = Start();
        // p1 is Downloaded and would qualify, so sepFile alone stops the install here.
        manager->StartInstallPackInGame("p1");
        EXPECT_EQ(routinesStarted, 0);
        EXPECT_FALSE(manager->GetInstallingPackid());
    }
    sepFile = false;
    auto manager = Start();
    manager->StartInstallPackInGame("p2");  // installed, not downloaded
    EXPECT_EQ(routinesStarted, 0);
    manager->StartInstallPackInGame("p1");
    EXPECT_EQ(routinesStarted, 1);
    EXPECT_EQ(manager->GetInstallingPackid().value_or(""), "p1");
    manager->StartInstallPackInGame("p1");
    EXPECT_EQ(routinesStarted, 1) << "one in-game install at a time";
    // Stands in for the routine that was only counted; reporting the result is what frees the
    // installing id.
    manager->OnInstallSucceeded("p1");
    EXPECT_FALSE(manager->GetInstallingPackid());
    EXPECT_EQ(manager->GetPackStateType("p1"), ExpansionPackStateType::Installed);
}

TEST(ExpansionPackSingletonTest, RefusesToStartWithoutItsEnvironment) {
    // Holds only while nothing else in the process has set up the singleton; the fixture's
    // managers are built directly, apart from it.
    EXPECT_THROW(ExpansionPackManager::Instance(), System::InvalidOperationException);
}

}  // namespace
