// The patcher bridge's parts one by one: the stage thread, the confinement of the patcher's paths,
// the listing and deletion callbacks, the resumable download's shortcut for a finished file, the
// name race, the main-thread hand-offs, the size text and the version record.
#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include "PatcherFixture.h"
#include "support/LogCapture.h"

namespace PatcherTests {
namespace {

// Exercises the patcher bridge call by call against temporary folders and a loopback server. The
// base SetUp has to run first: it creates the folders and installs the environments whose hooks
// stand in for boxes, disk space and copying, and only then does setup tell the patcher which
// resource, cache and base folders it may touch. The tests share one Patcher instance, so each
// gets a fresh setup. Downloads and listings report through plain function pointers with a
// user-data pointer, which the tests aim at local counters. Calls that need the main thread are
// made from a worker while the test thread steps frames.
class PatcherBridgeTest : public PatcherFixture {
protected:
    void SetUp() override {
        PatcherFixture::SetUp();
        Patcher::PatcherConfig config;
        config.resourcePath = assets.string();
        config.cachePath = (assets / "cache").string();
        config.resBasePath = base.string();
        Patcher::instance().setup(config, "res_base");
    }
};

TEST_F(PatcherBridgeTest, OneStageThreadAtATimeAndARaisingBodyStoresFail) {
    Patcher& patcher = Patcher::instance();
    // Holds the first stage body until count_down, so the busy checks below cannot race with its
    // end.
    std::latch release(1);
    ASSERT_TRUE(patcher.startThread([&] { release.wait(); }, {}));
    EXPECT_TRUE(patcher.isBusy());
    EXPECT_FALSE(patcher.startAutoUpdate()) << "a second stage is refused";
    EXPECT_EQ(patcher.getErrorCode(), Patcher::ErrorCode::OK) << "and the error code reset";
    release.count_down();
    ASSERT_TRUE(WaitFor([&] { return !patcher.isBusy(); }));

    // Written by the error handler on the stage thread and read here only once isBusy is false, so
    // the test relies on the handler having run before the busy state is cleared.
    std::string handled;
    ASSERT_TRUE(patcher.startThread([] { throw System::IO::IOException("disk gone"); },
                                    [&](const std::exception& e) { handled = e.what(); }));
    ASSERT_TRUE(WaitFor([&] { return !patcher.isBusy(); }));
    EXPECT_EQ(handled, "disk gone");
    EXPECT_EQ(patcher.getErrorCode(), Patcher::ErrorCode::Fail) << "a stage that raised did not finish";
    // Sub-thread mode outlasts the stage itself. The message box tests further down use this: they
    // run an empty stage first just to switch the mode on.
    EXPECT_TRUE(patcher.isSubThreadMode());
}

// The path is a function and not a string because the table is built before any fixture exists,
// while the temporary folders get their names only when a test instance is created.
struct PathCase {
    const char* name;
    std::function<std::string(const PatcherFixture&)> path;
    // Whether the root folder itself is an acceptable answer, or only something below it.
    bool allowRoot;
    bool accepted;
};

class ConfinedPath : public PatcherBridgeTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ConfinedPath, LiesInsideTheFoldersOrIsRefused) {
    fs::create_directories(dir.Path() / "outside");
    // The link is created for every case, but only ThroughALinkOut passes through it. That path is
    // inside the assets folder by its text and outside once the link is resolved, so a check on
    // the text alone would accept it.
    fs::create_symlink(dir.Path() / "outside", assets / "link");
    std::string joined, error;
    const bool accepted = Patcher::instance().ConfinePath(GetParam().path(*this), GetParam().allowRoot, joined, error);
    EXPECT_EQ(accepted, GetParam().accepted) << error;
    // A refusal has to give a reason; the joined path is not examined in either case.
    if (!accepted) {
        EXPECT_FALSE(error.empty());
    }
}

// No case creates the file it names, so a path is judged without having to exist. The base folder
// is a sibling of the assets folder and is accepted only because setup names it. The assets root
// appears twice to show that allowRoot alone decides the answer, and the empty path stays refused
// even with allowRoot true.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfinedPath,
    ::testing::Values(
        PathCase{"ResourceFile", [](const PatcherFixture& f) { return (f.assets / "package/a.png").string(); }, false,
                 true},
        PathCase{"CacheFile", [](const PatcherFixture& f) { return (f.assets / "cache/2/a").string(); }, false, true},
        PathCase{"BaseFolder", [](const PatcherFixture& f) { return (f.base / "package").string(); }, false, true},
        PathCase{"ExpansionPack", [](const PatcherFixture& f) { return (f.assets / "expack/pack/x").string(); }, false,
                 true},
        PathCase{"ResourceRootAllowed", [](const PatcherFixture& f) { return f.assets.string(); }, true, true},
        PathCase{"ResourceRootRefused", [](const PatcherFixture& f) { return f.assets.string(); }, false, false},
        PathCase{"Parent", [](const PatcherFixture& f) { return (f.assets / "../x").string(); }, false, false},
        PathCase{"Elsewhere", [](const PatcherFixture&) { return std::string("/etc/passwd"); }, false, false},
        PathCase{"Relative", [](const PatcherFixture&) { return std::string("package/a.png"); }, false, false},
        PathCase{"ThroughALinkOut", [](const PatcherFixture& f) { return (f.assets / "link/x").string(); }, false,
                 false},
        PathCase{"Empty", [](const PatcherFixture&) { return std::string(); }, true, false}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST_F(PatcherBridgeTest, ForEachFileListsOnlyTheFolderItselfAndRefusesOthers) {
    WriteText(assets / "package/a.png", "a");
    WriteText(assets / "package/b.png", "b");
    WriteText(assets / "package/sub/c.png", "c");
    WriteText(dir.Path() / "outside/d.png", "d");
    std::vector<std::string> seen;
    // Captures nothing, so that it can become a plain function pointer; the vector travels through
    // userData instead.
    auto collect = [](void* userData, const char* path) {
        static_cast<std::vector<std::string>*>(userData)->emplace_back(path);
    };
    // A lambda object cannot be cast to void* itself, so it is converted to a function pointer
    // first and that pointer is cast at the calls.
    void (*function)(void*, const char*) = collect;
    Patcher::forEachFile((assets / "package").c_str(), &seen, reinterpret_cast<void*>(function));
    // Directory iteration has no specified order, so the names are sorted before the comparison.
    // Neither sub nor the file in it may appear.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen,
              (std::vector<std::string>{(assets / "package/a.png").string(), (assets / "package/b.png").string()}));
    // A missing folder and a refused one look the same to the caller: the callback is not called
    // and nothing is raised.
    seen.clear();
    Patcher::forEachFile((assets / "missing").c_str(), &seen, reinterpret_cast<void*>(function));
    Patcher::forEachFile((dir.Path() / "outside").c_str(), &seen, reinterpret_cast<void*>(function));
    EXPECT_TRUE(seen.empty());

    // Deletion is confined like listing. The outside folder keeps its file, while the folder below
    // assets goes together with its content.
    Patcher::deleteDirectory((dir.Path() / "outside").c_str());
    EXPECT_TRUE(fs::exists(dir.Path() / "outside/d.png")) << "refused";
    Patcher::deleteDirectory((assets / "package/sub").c_str());
    EXPECT_FALSE(fs::exists(assets / "package/sub"));
}

// Both folders hold a file, so the accepted call also shows that a folder that is not empty is
// removed whole.
TEST_F(PatcherBridgeTest, DeleteLocalPackageOnlyInsideTheResourceFolders) {
    WriteText(assets / "assets_exp/package/a.png", "a");
    WriteText(dir.Path() / "elsewhere/a.png", "a");
    Patcher::instance().deleteLocalPackage((dir.Path() / "elsewhere").string());
    EXPECT_TRUE(fs::exists(dir.Path() / "elsewhere/a.png"));
    Patcher::instance().deleteLocalPackage((assets / "assets_exp").string());
    EXPECT_FALSE(fs::exists(assets / "assets_exp"));
}

// The notifications a download request gets, as the patcher would receive them.
struct Notifications {
    // Starts at -2 because -1 is a real report, meaning the length is unknown; -2 therefore still
    // means that no start was reported.
    int64_t started = -2;
    int done = 0;
    // Failures arrive through two separate callbacks: one with a single code, counted here, and
    // one with two values for network failures, counted in netErrors.
    int retErrors = 0;
    int netErrors = 0;
    int lastRetError = 0;
    // The callbacks are filled in by position, so their order must follow the fields of
    // DownloadFileCallback. The unary plus turns each lambda into a function pointer, which the
    // cast to void* needs. The progress callback returns 1 to continue; 0 would stop the download.
    static Patcher::DownloadFileCallback Callback() {
        return {
            reinterpret_cast<void*>(+[](void* p, int64_t total) { static_cast<Notifications*>(p)->started = total; }),
            reinterpret_cast<void*>(+[](void* p) { ++static_cast<Notifications*>(p)->done; }),
            reinterpret_cast<void*>(+[](void*, int64_t) -> uint8_t { return 1; }),
            reinterpret_cast<void*>(+[](void* p, int32_t code) {
                ++static_cast<Notifications*>(p)->retErrors;
                static_cast<Notifications*>(p)->lastRetError = code;
            }),
            reinterpret_cast<void*>(+[](void* p, int32_t, int32_t) { ++static_cast<Notifications*>(p)->netErrors; })};
    }
};

TEST_F(PatcherBridgeTest, AFinishedFileWithTheRightDigestIsNotFetchedAgain) {
    const std::string content = "already here";
    WriteText(assets / "cache/a.bin", content);
    Notifications n;
    const std::string url = server.Url("/a.bin");
    // Nothing is served at this address yet, so a request could not have produced the 1 returned
    // here. The patcher still sees a complete download: a start with the 12 bytes of the local
    // file, then done.
    EXPECT_EQ(Patcher::downloadFileResumable(url.c_str(), (assets / "cache/a.bin").c_str(), UpperMd5(content).c_str(),
                                             &n, Notifications::Callback()),
              1);
    EXPECT_EQ(n.started, static_cast<int64_t>(content.size()));
    EXPECT_EQ(n.done, 1);
    EXPECT_TRUE(server.Requests().empty());

    // The same file with a lower-case digest does not match (the digest is compared exactly): it
    // is deleted and fetched, and the server's copy is checked against the same digest.
    server.ServeFile("/a.bin", content);
    // Capturing starts after the first call, so log lines of the successful shortcut are not
    // counted below.
    EngineLogCapture logs;
    EXPECT_EQ(Patcher::downloadFileResumable(url.c_str(), (assets / "cache/a.bin").c_str(),
                                             DigestText::Md5(content).c_str(), &n, Notifications::Callback()),
              0);
    EXPECT_FALSE(fs::exists(assets / "cache/a.bin"));
    EXPECT_FALSE(server.Requests().empty());
    // A file its digest refuses is never logged as a success first.
    EXPECT_EQ(logs.CountContaining("ret:OK"), 0);
    EXPECT_EQ(logs.CountContaining("ret:MD5 mismatch"), 1);
}

TEST_F(PatcherBridgeTest, DownloadTargetsOutsideTheFoldersAreRefusedBeforeAnyTraffic) {
    // The file is really available, so an empty request list can only come from the refusal and
    // not from a server with nothing to offer.
    server.ServeFile("/a.bin", "x");
    const std::string url = server.Url("/a.bin");
    const std::string outside = (dir.Path() / "a.bin").string();
    Notifications n;
    EXPECT_EQ(Patcher::downloadFileResumable(url.c_str(), outside.c_str(), UpperMd5("x").c_str(), &n,
                                             Notifications::Callback()),
              0);
    EXPECT_EQ(Patcher::downloadFile(url.c_str(), outside.c_str(), 5000, &n, Notifications::Callback()), 0);
    // One notification from each of the two calls, through the single-code callback: a refused
    // target counts as a file that cannot be created, not as a network failure.
    EXPECT_EQ(n.retErrors, 2);
    EXPECT_EQ(n.lastRetError, Patcher::DownloadFileCallback::ERR_CREATE_FILE);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(fs::exists(outside));
}

TEST_F(PatcherBridgeTest, PlainDownloadReportsSizeDoneAndNetworkFailures) {
    server.ServeFile("/list.txt", "0123456789");
    Notifications n;
    const std::string target = (assets / "cache/list.txt").string();
    fs::create_directories(assets / "cache");
    ASSERT_EQ(
        Patcher::downloadFile(server.Url("/list.txt").c_str(), target.c_str(), 5000, &n, Notifications::Callback()), 1);
    EXPECT_EQ(ReadText(target), "0123456789");
    // The ten bytes of the served text, reported before the body is complete.
    EXPECT_EQ(n.started, 10);
    EXPECT_EQ(n.done, 1);
    // Separate counters, so that the done of the first download cannot hide a wrong one here. The
    // missing page must arrive as one network failure and no done.
    Notifications missing;
    server.SetFault("/gone.txt", TestSupport::LoopbackHttpServer::Fault::NotFound);
    EXPECT_EQ(Patcher::downloadFile(server.Url("/gone.txt").c_str(), target.c_str(), 5000, &missing,
                                    Notifications::Callback()),
              0);
    EXPECT_EQ(missing.netErrors, 1);
    EXPECT_EQ(missing.done, 0);
}

// A hard link planted at the plain download's name is replaced, never emptied and filled through: the
// file it names outside the folders keeps its bytes.
TEST_F(PatcherBridgeTest, PlainDownloadNeverWritesThroughAHardLink) {
    server.ServeFile("/list.txt", "0123456789");
    fs::create_directories(assets / "cache");
    const fs::path victim = dir.Path() / "victim.txt";
    const fs::path target = assets / "cache/list.txt";
    WriteText(victim, "untouched");
    // Both names now lead to the same file data, so opening the target for truncation would empty
    // the victim as well.
    fs::create_hard_link(victim, target);
    Notifications n;
    ASSERT_EQ(
        Patcher::downloadFile(server.Url("/list.txt").c_str(), target.c_str(), 5000, &n, Notifications::Callback()), 1);
    EXPECT_EQ(ReadText(target), "0123456789");
    EXPECT_EQ(ReadText(victim), "untouched");
    // A count of 1 shows that the name now belongs to a new file; writing in place would have left
    // it at 2.
    EXPECT_EQ(fs::hard_link_count(target), 1u);
}

// A port nothing listens on: every attempt is a network failure.
std::string DeadUrl() {
    TestSupport::LoopbackHttpServer gone;
    return gone.Url("/f.bin");  // the server closes with this scope
}

// One call makes two attempts against the dead port, and each failed attempt is reported once.
// With the resume hook answering true the call still returns 0, but both reports are held back.
TEST_F(PatcherBridgeTest, TwoNetworkFailuresAreTwoNotificationsUnlessJustResumed) {
    const std::string url = DeadUrl();
    const std::string target = (assets / "cache/f.bin").string();
    fs::create_directories(assets / "cache");
    Notifications n;
    EXPECT_EQ(Patcher::downloadFileResumable(url.c_str(), target.c_str(), UpperMd5("x").c_str(), &n,
                                             Notifications::Callback()),
              0);
    EXPECT_EQ(n.netErrors, 2);
    // SetEnvironment takes a whole environment, so the current one is copied and a single hook
    // changed; the fixture's other hooks stay in place.
    Patcher::Environment env = Patcher::instance().environment();
    env.isProcessJustResumed = [] { return true; };
    Patcher::SetEnvironment(env);
    Notifications resumed;
    EXPECT_EQ(Patcher::downloadFileResumable(url.c_str(), target.c_str(), UpperMd5("x").c_str(), &resumed,
                                             Notifications::Callback()),
              0);
    EXPECT_EQ(resumed.netErrors, 0) << "a failure right after a resume is not reported";
}

TEST_F(PatcherBridgeTest, AStopFromTheFirstProgressEndsWithoutRetryAndKeepsThePartialFile) {
    const std::string content = DigestText::RandomBytes(200000, 9);
    server.ServeFile("/big.bin", content);
    const std::string target = (assets / "cache/big.bin").string();
    fs::create_directories(assets / "cache");
    Patcher::DownloadFileCallback callback = Notifications::Callback();
    // Answers "stop" to the very first report, while the server still has most of the 200000 bytes
    // to account for.
    callback.OnProgressChange = reinterpret_cast<void*>(+[](void*, int64_t) -> uint8_t { return 0; });
    Notifications n;
    EXPECT_EQ(Patcher::downloadFileResumable(server.Url("/big.bin").c_str(), target.c_str(), UpperMd5(content).c_str(),
                                             &n, callback),
              0);
    EXPECT_EQ(n.done, 0);
    EXPECT_TRUE(fs::exists(target + ".fp")) << "the partial file stays, to be resumed";
    // Only requests for the file's own path are counted, so a request for some other path would
    // not disturb the check.
    int mainRequests = 0;
    for (const auto& request : server.Requests()) mainRequests += request.path == "/big.bin" ? 1 : 0;
    EXPECT_EQ(mainRequests, 1) << "one attempt, one request";
}

// An answer without a length raises no downloader progress before its end, yet the patcher hears of
// every block as it is written (OnFileStart(-1) first, the -1 of the end last), so it can stop a body
// past the size it expects; a stop ends the download at that block, without a second attempt.
TEST_F(PatcherBridgeTest, AnAnswerWithoutALengthReportsEveryBlockAndCanBeStoppedAtOne) {
    struct Progress {
        int64_t started = -2;
        int done = 0;
        int64_t stopPast = -1;  // the progress answers "stop" once past this many bytes (-1: never)
        std::vector<int64_t> received;
    };
    Patcher::DownloadFileCallback callback = Notifications::Callback();
    callback.OnFileStart =
        reinterpret_cast<void*>(+[](void* p, int64_t total) { static_cast<Progress*>(p)->started = total; });
    callback.OnFileDone = reinterpret_cast<void*>(+[](void* p) { ++static_cast<Progress*>(p)->done; });
    callback.OnProgressChange = reinterpret_cast<void*>(+[](void* p, int64_t received) -> uint8_t {
        auto* progress = static_cast<Progress*>(p);
        progress->received.push_back(received);
        // With stopPast at 300000, a report of 262144 bytes answers 1 and the next, 524288,
        // answers 0. The closing report of -1 is below any limit, so it does not ask for a stop.
        return progress->stopPast < 0 || received <= progress->stopPast ? 1 : 0;
    });
    // 1048576 bytes, which is four blocks of 256 KiB, so the minimum of three reports checked
    // below leaves some slack.
    const std::string content = DigestText::RandomBytes(1 << 20, 4);
    server.ServeFile("/nolength.bin", content);
    server.SetFault("/nolength.bin", TestSupport::LoopbackHttpServer::Fault::OmitLength);
    fs::create_directories(assets / "cache");
    const std::string url = server.Url("/nolength.bin");

    const std::string whole = (assets / "cache/whole.bin").string();
    Progress all;
    ASSERT_EQ(Patcher::downloadFileResumable(url.c_str(), whole.c_str(), UpperMd5(content).c_str(), &all, callback), 1);
    EXPECT_EQ(all.started, -1);
    EXPECT_EQ(all.done, 1);
    ASSERT_GE(all.received.size(), 3U) << "a report for each block of 256 KiB, and the end";
    EXPECT_EQ(all.received.back(), -1) << "the end, as the downloader reports it for an unknown length";
    // The last report before the closing -1 carries the full size.
    EXPECT_EQ(all.received[all.received.size() - 2], static_cast<int64_t>(content.size()));
    // Ends one short of the last entry, because the closing -1 would break the rising order.
    for (std::size_t i = 1; i + 1 < all.received.size(); ++i) EXPECT_GT(all.received[i], all.received[i - 1]);
    EXPECT_EQ(ReadText(whole), content);

    const std::string stopped = (assets / "cache/stopped.bin").string();
    Progress cut;
    cut.stopPast = 300000;
    // The server's record still contains the first download, so the second is measured as a
    // difference.
    const std::size_t before = server.Requests().size();
    EXPECT_EQ(Patcher::downloadFileResumable(url.c_str(), stopped.c_str(), UpperMd5(content).c_str(), &cut, callback),
              0);
    EXPECT_EQ(cut.done, 0);
    ASSERT_FALSE(cut.received.empty());
    // The last report is the one that was answered with "stop": past the limit, yet short of the
    // whole body.
    EXPECT_GT(cut.received.back(), 300000);
    EXPECT_LT(cut.received.back(), static_cast<int64_t>(content.size())) << "stopped at the block that passed";
    // The file may not hold more than was reported. file_size throws for a missing file, so this
    // also needs the partial file to be under its final name.
    EXPECT_LE(fs::file_size(stopped), static_cast<uintmax_t>(cut.received.back()));
    EXPECT_EQ(server.Requests().size(), before + 1) << "one attempt";
}

// The expected value names the server chosen: 0 for the first, 1 for the second, -1 when neither
// can be used.
struct RaceCase {
    const char* name;
    std::string url1, url2;
    int32_t timeoutMs;
    int32_t expected;
};

class NameRace : public PatcherBridgeTest, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(NameRace, PrefersTheFirstServer) {
    Patcher::Environment env = Patcher::instance().environment();
    // Names ending in "ok" resolve, "slow" resolves after the other lookup did, the rest fail.
    auto secondDone = std::make_shared<std::atomic<bool>>(false);
    // The flag is held by a shared pointer captured by value, so it lives as long as any copy of
    // the resolver, even one still in use by a lookup after the test body has ended.
    env.resolveHost = [secondDone](const std::string& host, std::string& error) {
        // Waits for the other lookup's success, which forces the order "second, then first". If
        // that success does not come, WaitFor gives up and the name resolves anyway.
        if (host.find("slow") != std::string::npos) {
            WaitFor([&] { return secondDone->load(); });
            return true;
        }
        if (host.find("ok") != std::string::npos) {
            secondDone->store(true);
            return true;
        }
        error = "no such host " + host;
        return false;
    };
    Patcher::SetEnvironment(env);
    const RaceCase& c = GetParam();
    EXPECT_EQ(Patcher::dnsGetHostAddress(c.url1.c_str(), c.url2.c_str(), c.timeoutMs), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NameRace,
    ::testing::Values(RaceCase{"FirstResolves", "http://first-ok/p", "http://second-ok/p", 5000, 0},
                      RaceCase{"FirstUnparsableSecondResolves", "not a url", "http://second-ok/p", 5000, 1},
                      RaceCase{"BothFail", "http://first-bad/p", "http://second-bad/p", 5000, -1},
                      RaceCase{"FirstFailsSecondResolves", "http://first-bad/p", "http://second-ok/p", 5000, 1},
                      RaceCase{"FirstResolvesSoonAfterTheSecond", "http://first-slow/p", "http://second-ok/p", 5000, 0},
                      RaceCase{"LiteralAddressesNeedNoLookup", "http://127.0.0.1:1/p", "http://[::1]:1/p", 5000, 0},
                      // A first answer already in counts even when the pass comes after the deadline.
                      RaceCase{"AnAnswerInTimeBeatsTheDeadline", "http://127.0.0.1/p", "http://second-bad/p", 0, 0}),
    [](const ::testing::TestParamInfo<RaceCase>& info) { return std::string(info.param.name); });

TEST_F(PatcherBridgeTest, MainThreadCallersAreAnsweredDirectly) {
    Patcher& patcher = Patcher::instance();
    // Sub-thread mode on: a worker would hand these to the main thread; the main thread answers itself.
    ASSERT_TRUE(patcher.startThread([] {}, {}));
    ASSERT_TRUE(WaitFor([&] { return !patcher.isBusy(); }));
    mobileNetwork = true;
    // Neither 0 nor 1, so the check below proves that the call wrote its answer here.
    uint8_t canDownload = 7;
    EXPECT_EQ(Patcher::needConfirmWirelessDownloading(&canDownload), 1);
    EXPECT_EQ(canDownload, 0);
    diskFull = true;
    EXPECT_EQ(Patcher::checkDiskFreeSpace(assets.c_str(), 100), 0);
    // The size reaches the environment unchanged, even though the check then fails.
    EXPECT_EQ(requestedSpace.load(), 100);
    // The main thread cannot wait for an answer, since the box routine advances only in the frames
    // that this same thread steps. The "shown" line proves that the call took the path without an
    // answer.
    EXPECT_EQ(Patcher::popMessageBox("hello", 1), 0) << "shown, not waited for";
    EXPECT_TRUE(Saw("shown: hello"));
}

TEST_F(PatcherBridgeTest, AWorkerWaitingForTheMainThreadIsFreedByTheQuitFlag) {
    Patcher& patcher = Patcher::instance();
    ASSERT_TRUE(patcher.startThread([] {}, {}));
    ASSERT_TRUE(WaitFor([&] { return !patcher.isBusy(); }));
    // Keeps the box routine yielding every frame, so no answer is ever stored and only the quit
    // flag can end the wait.
    holdBoxes = true;
    std::atomic<int32_t> answer{-1};
    std::thread worker([&] { answer = Patcher::popMessageBox("wait", 2); });
    ASSERT_TRUE(FramesUntil([&] { return Saw("box: wait"); }));
    // Gives an answer that comes too early a few frames to show itself.
    Frames(3);
    EXPECT_EQ(answer.load(), -1) << "still waiting for the player";
    // Has to come before the join: no frames are stepped while joining, so nothing else could free
    // the worker.
    patcher.quitFlag()->Set();
    worker.join();
    EXPECT_EQ(answer.load(), 0) << "None";
}

TEST_F(PatcherBridgeTest, CopyResBaseFilesReportsTheCopysResult) {
    // -1 means that the worker has not returned yet; the call itself gives 1 or 0.
    std::atomic<int32_t> copied{-1};
    std::thread worker([&] { copied = Patcher::copyResBaseFiles(); });
    // Frames are stepped here, because joining at once would leave the worker without the main
    // thread it may be waiting for.
    ASSERT_TRUE(FramesUntil([&] { return copied.load() != -1; }));
    worker.join();
    EXPECT_EQ(copied.load(), 1);
    EXPECT_EQ(ReadText(base / "package/lua.png"), "lua version 1");
    failCopy = true;
    // Reset before the second worker starts; the 1 left from the first would end the wait below
    // immediately.
    copied = -1;
    std::thread failing([&] { copied = Patcher::copyResBaseFiles(); });
    ASSERT_TRUE(FramesUntil([&] { return copied.load() != -1; }));
    failing.join();
    EXPECT_EQ(copied.load(), 0) << "a copy that failed is not reported as done";
}

// In a process of its own, where no stage thread was ever requested.
TEST(PatcherFreshProcess, ABoxBeforeAnyStageThreadIsShownAndAnsweredNoneAtOnce) {
    // This style runs the test program anew for the child, so the Patcher instance there has not
    // been touched by earlier tests. A plain fork would inherit its state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            VornicEngine::Debug::SetEchoToStandardError(false);
            int shown = 0;
            Patcher::Environment env;
            env.showMessageBox = [&](const std::string& message, Patcher::MessageBoxType type) {
                // A wrong message or type adds 100, so the total is 1 only after exactly one
                // correct call. The 2 passed to popMessageBox must arrive as YES_NO.
                shown += message == "hello" && type == Patcher::MessageBoxType::YES_NO ? 1 : 100;
            };
            Patcher::SetEnvironment(env);
            const int32_t answer = Patcher::popMessageBox("hello", 2);
            std::exit(answer == 0 && shown == 1 && !Patcher::instance().isSubThreadMode() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Each unit is 1024 of the one before, so 1536 gives 1.5 KB. GB is the largest unit: 2 shifted
// left by 40 is printed as 2048.0 GB and not in a higher one.
TEST(FormatFileSize, UnitsAndOneDecimal) {
    EXPECT_EQ(ResourceUpdate::FormatFileSize(500), "500.0 B");
    EXPECT_EQ(ResourceUpdate::FormatFileSize(1536), "1.5 KB");
    EXPECT_EQ(ResourceUpdate::FormatFileSize(3 * 1024 * 1024), "3.0 MB");
    EXPECT_EQ(ResourceUpdate::FormatFileSize(2LL << 40), "2048.0 GB");
    EXPECT_EQ(ResourceUpdate::FormatFileSize(0), "0.0 B");
}

// Surrounding blanks and a plus sign are accepted, but the whole text must be a number: "4x" is
// not read as 4. 99999999999 exceeds the 32-bit range and is invalid instead of wrapping round. An
// invalid version prints as "--".
TEST(VersionInfo, ParsesDecimalNumbersOnly) {
    using PatcherSpace::VersionInfo;
    EXPECT_EQ(VersionInfo::FromString(" 42 ").ver, 42);
    EXPECT_EQ(VersionInfo::FromString("+7").ver, 7);
    EXPECT_FALSE(VersionInfo::FromString("4x").IsValid());
    EXPECT_FALSE(VersionInfo::FromString("99999999999").IsValid());
    EXPECT_EQ(VersionInfo::FromString("abc").ToString(), "--");
    EXPECT_EQ(VersionInfo(3).ToString(), "3");
    EXPECT_TRUE(VersionInfo(2) < VersionInfo(3));
}

}  // namespace
}  // namespace PatcherTests
