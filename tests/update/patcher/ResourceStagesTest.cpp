// The resource-update stages end to end: libVelmora's patcher, the bridge's callbacks and stage
// thread, and the stages' phases against a loopback patch server, stepped frame by frame. Covered:
// a first run that installs the base resources and applies a patch, the second run up to date, a
// cut download resumed, files that do not match the list, a full disk, a list naming paths outside
// the resource folder, cancel, a stage body that raised, a failed base copy, and Release while the
// stage thread waits for the main thread.
#include <gtest/gtest.h>

#include <archive.h>
#include <archive_entry.h>

#include <thread>

#include "PatcherFixture.h"
#include "system/NativeLibrary.h"
#include "update/downloader/TransferLimits.h"

namespace PatcherTests {
namespace {

using Fault = TestSupport::LoopbackHttpServer::Fault;

class ResourceStagesTest : public PatcherFixture {};

TEST_F(ResourceStagesTest, FirstRunInstallsTheBaseAppliesThePatchAndStartsTheGame) {
    const std::string lua2 = DigestText::RandomBytes(200000, 7);
    Publish(1, 2, {{"package/lua.png", lua2}, {"Lua/Extra.lua", "print('new')"}}, {"package/arts.png"});
    ASSERT_TRUE(RunToGameStart());
    ASSERT_TRUE(gameStarted) << "the failure box was shown";

    EXPECT_EQ(ReadText(assets / "package/lua.png"), lua2);
    EXPECT_EQ(ReadText(assets / "Lua/Extra.lua"), "print('new')");
    EXPECT_FALSE(fs::exists(assets / "package/arts.png")) << "the step deletes it";
    EXPECT_EQ(LocalVersion(assets), 2);
    EXPECT_EQ(copies.load(), 1) << "the base resources were copied out of the package once";
    EXPECT_FALSE(fs::exists(assets / "cache/2")) << "the step's download folder is gone";
    for (const auto& entry : fs::recursive_directory_iterator(assets))
        EXPECT_NE(entry.path().extension(), ".tmp") << "no file left aside: " << entry.path();
    EXPECT_EQ(requestedSpace.load(), static_cast<int64_t>(lua2.size() + 12));

    // The screen showed versions and byte counts during the download, and went at the end.
    EXPECT_TRUE(panel->resourceText);
    EXPECT_FALSE(panel->programText);
    EXPECT_EQ(panel->localVersion, "2");
    EXPECT_EQ(panel->newestVersion, "2");
    EXPECT_TRUE(panel->destroyed);
    EXPECT_TRUE(Saw("telemetry 20234 OK"));

    // The second run: up to date, no file is fetched again.
    const int before = FileRequests();
    ASSERT_TRUE(RunToGameStart());
    EXPECT_TRUE(gameStarted);
    EXPECT_EQ(FileRequests(), before);
    EXPECT_EQ(Patcher::instance().getStatusText(), "resources are up to date");
    EXPECT_EQ(copies.load(), 1);
}

TEST_F(ResourceStagesTest, TheDirectoryServersVersionSparesTheListWhenTheResourcesHaveIt) {
    versionList = "1";
    ASSERT_TRUE(RunToGameStart());
    EXPECT_TRUE(gameStarted);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(LocalVersion(assets), 1);
    EXPECT_EQ(ReadText(assets / "package/lua.png"), "lua version 1");
}

struct CutCase {
    const char* name;
    int64_t size;
    int64_t cut;  // the first answer ends after this many body bytes
};

class CutDownload : public ResourceStagesTest, public ::testing::WithParamInterface<CutCase> {};

// The digests taken while the file arrives (past 1 MiB on helper threads) still match the file whole.
TEST_P(CutDownload, IsResumedFromWhereItStoppedAndChecksOut) {
    const CutCase& c = GetParam();
    const std::string lua2 = DigestText::RandomBytes(static_cast<std::size_t>(c.size), 11);
    Publish(1, 2, {{"package/lua.png", lua2}});
    server.SetFault("/patch/2/package/lua.png", Fault::CloseEarly, c.cut, 1);
    ASSERT_TRUE(RunToGameStart());
    ASSERT_TRUE(gameStarted);
    EXPECT_EQ(LocalVersion(assets), 2);
    EXPECT_TRUE(ReadText(assets / "package/lua.png") == lua2);
    bool resumed = false;
    for (const auto& request : server.Requests())
        if (request.path == "/patch/2/package/lua.png" && request.Header("Range").rfind("bytes=", 0) == 0 &&
            request.Header("Range") != "bytes=0-")
            resumed = true;
    EXPECT_TRUE(resumed) << "the second attempt asked for the rest only";
}

INSTANTIATE_TEST_SUITE_P(Cases, CutDownload,
                         ::testing::Values(CutCase{"Small", 300000, 100000},
                                           CutCase{"PastTheFirstMiB", 3 << 20, 1600000},
                                           CutCase{"BeforeTheFirstMiBOfALargeFile", 3 << 20, 500000},
                                           CutCase{"AtTheEndOfTheFirstBlock", 600000, 256 * 1024},
                                           CutCase{"OneByteIntoTheSecondBlock", 600000, 256 * 1024 + 1}),
                         [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

struct Refusal {
    const char* name;
    std::function<void(PatcherFixture&)> arrange;
    const char* errorPart;
    bool anyFileRequested;
};

class RefusedUpdate : public PatcherFixture, public ::testing::WithParamInterface<Refusal> {
protected:
    void TearDown() override {
        PatcherFixture::TearDown();
        Downloader::TransferLimits::Set(m_limits);  // a case may lower them
    }

private:
    const Downloader::TransferLimits m_limits = Downloader::TransferLimits::Current();
};

// A low-speed limit of 1 KiB/s over one second, so that a transfer that stops coming fails within seconds.
void LowerTheLowSpeedLimit() {
    Downloader::TransferLimits limits = Downloader::TransferLimits::Current();
    limits.lowSpeedBytesPerSecond = 1024;
    limits.lowSpeedSeconds = 1;
    Downloader::TransferLimits::Set(limits);
}

TEST_P(RefusedUpdate, EndsInTheFailureBoxWithTheResourcesUnchanged) {
    GetParam().arrange(*this);
    ASSERT_TRUE(RunToGameStart());
    EXPECT_FALSE(gameStarted);
    EXPECT_TRUE(Saw("failure box: update failed"));
    EXPECT_NE(Patcher::instance().getErrorText().find(GetParam().errorPart), std::string::npos)
        << Patcher::instance().getErrorText();
    EXPECT_EQ(Patcher::instance().getErrorCode(), Patcher::ErrorCode::Fail);
    EXPECT_LE(LocalVersion(assets), 1);
    if (fs::exists(assets / "package/lua.png")) {
        EXPECT_EQ(ReadText(assets / "package/lua.png"), "lua version 1");
    }
    EXPECT_EQ(FileRequests() > 0, GetParam().anyFileRequested);
    // A list that was refused or cut short is not kept in the cache for a later run to take up, nor
    // the downloader's fingerprint that would resume it.
    EXPECT_FALSE(fs::exists(assets / "cache" / "patchlist.txt")) << Patcher::instance().getErrorText();
    EXPECT_FALSE(fs::exists(assets / "cache" / "patchlist.txt.fp")) << Patcher::instance().getErrorText();
    // The box never leaves: the game does not start however long it waits.
    Frames(20);
    EXPECT_FALSE(gameStarted);
    EXPECT_FALSE(fs::exists(dir.Path() / "escaped.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedUpdate,
    ::testing::Values(
        Refusal{"WrongMd5",
                [](PatcherFixture& f) {
                    f.Publish(1, 2, {{"package/lua.png", "lua version 2", std::string(32, 'A')}});
                },
                "does not match the MD5 AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", true},
        Refusal{"WrongSha256",
                [](PatcherFixture& f) {
                    f.Publish(1, 2, {{"package/lua.png", "lua version 2", "", std::string(64, 'a')}});
                },
                "does not match the patch list", true},
        Refusal{"DiskFull",
                [](PatcherFixture& f) {
                    f.Publish(1, 2, {{"package/lua.png", "lua version 2"}});
                    f.diskFull = true;
                },
                "not enough disk space", false},
        Refusal{"PathOutsideTheResourceFolder",
                [](PatcherFixture& f) {
                    f.Publish(1, 2, {{"../escaped.txt", "outside"}});
                },
                "outside the resource folder", false},
        Refusal{"AbsolutePath",
                [](PatcherFixture& f) {
                    f.Publish(1, 2, {{(f.dir.Path() / "escaped.txt").string(), "outside"}});
                },
                "outside the resource folder", false},
        Refusal{"DeleteOutsideTheResourceFolder",
                [](PatcherFixture& f) {
                    WriteText(f.dir.Path() / "keep.txt", "kept");
                    f.Publish(1, 2, {{"package/lua.png", "lua version 2"}}, {"../keep.txt"});
                },
                "outside the resource folder", false},
        Refusal{"MissingFile",
                [](PatcherFixture& f) {
                    f.Publish(1, 2, {{"package/lua.png", "lua version 2"}});
                    f.server.SetFault("/patch/2/package/lua.png", Fault::NotFound);
                },
                "the server answered with an error (network failure 7, HTTP status 404)", true},
        // Each failure of a transfer is told by its cause, with the numbers the application reported.
        Refusal{"FileCutShort",
                [](PatcherFixture& f) {
                    f.Publish(1, 2, {{"package/lua.png", DigestText::RandomBytes(300000, 5)}});
                    f.server.SetFault("/patch/2/package/lua.png", Fault::CloseEarly, 100000);
                },
                "the transfer was cut short before its end (network failure 8, HTTP status 206)", true},
        Refusal{
            "FileRedirectedToAnotherServer",
            [](PatcherFixture& f) {
                f.Publish(1, 2, {{"package/lua.png", "lua version 2"}});
                f.server.Redirect("/patch/2/package/lua.png",
                                  "http://localhost:" + std::to_string(f.server.Port()) + "/patch/2/package/lua.png");
            },
            "a redirect was refused (to another server, or one too many) (network failure 7, HTTP status 302)", true},
        Refusal{"FileThatStalls",
                [](PatcherFixture& f) {
                    LowerTheLowSpeedLimit();
                    f.Publish(1, 2, {{"package/lua.png", DigestText::RandomBytes(300000, 6)}});
                    f.server.SetFault("/patch/2/package/lua.png", Fault::Stall, 65536);
                },
                "the transfer stalled", true},
        Refusal{"ServerThatNeverAnswersForTheFile",
                [](PatcherFixture& f) {
                    LowerTheLowSpeedLimit();
                    f.Publish(1, 2, {{"package/lua.png", "lua version 2"}});
                    f.server.SetFault("/patch/2/package/lua.png", Fault::Stall, -1);
                },
                "the server gave no answer in time (network failure 14)", true},
        Refusal{"NoChainOfSteps",
                [](PatcherFixture& f) {
                    f.Publish(3, 4, {{"package/lua.png", "lua version 4"}});
                },
                "no patch leads from version 1 to 4", false},
        Refusal{"MalformedList",
                [](PatcherFixture& f) {
                    f.server.ServeFile("/patch/patchlist.txt", "velmora-patch-list 1\nlatest 2\nfile 1 x y z\n");
                },
                "file before the first step", false},
        Refusal{"BaseCopyFailed", [](PatcherFixture& f) { f.failCopy = true; }, "copying the base resources", false},
        Refusal{"ListCutOnALineBoundary",
                [](PatcherFixture& f) {
                    f.Publish(1, 2, {{"package/lua.png", "lua version 2"}, {"Lua/Extra.lua", "print('new')"}});
                    const std::string whole = f.ListText();
                    const std::size_t cut = whole.find("file ", whole.find("file ") + 1);  // before the second file
                    f.server.ServeFile("/patch/patchlist.txt", whole.substr(0, cut));
                    f.server.SetFault("/patch/patchlist.txt", Fault::OmitLength);
                },
                "cut short", false},
        Refusal{"ListChunkedAndCut",
                [](PatcherFixture& f) {
                    f.Publish(1, 2, {{"package/lua.png", "lua version 2"}});
                    const std::string part = f.ListText().substr(0, 60);
                    f.server.HandleRaw("/patch/patchlist.txt", [part](const auto&, const auto& send) {
                        char size[16];
                        std::snprintf(size, sizeof size, "%zx", part.size());
                        send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n" +
                             std::string(size) + "\r\n" + part + "\r\n");
                    });
                },
                "the transfer was cut short before its end (network failure 8, HTTP status 200)", false},
        Refusal{"EndlessList",
                [](PatcherFixture& f) {
                    f.server.HandleRaw("/patch/patchlist.txt", [](const auto&, const auto& send) {
                        if (!send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nvelmora-patch-list 1\n")) return;
                        const std::string lines(65536, '#');
                        while (send(lines)) {}
                    });
                },
                "the answer is larger than it may be (network failure 17, HTTP status 200)", false},
        Refusal{"ListPastItsBound",
                [](PatcherFixture& f) {
                    f.server.ServeFile("/patch/patchlist.txt",
                                       "velmora-patch-list 1\n" + std::string((16 << 20) + 1, '#'));
                },
                "patchlist.txt: the answer is larger than it may be (network failure 17, HTTP status 200)", false},
        Refusal{"FileLargerThanTheListSays",
                [](PatcherFixture& f) {
                    f.Publish(1, 2, {{"package/lua.png", "lua version 2"}});
                    f.server.ServeFile("/patch/2/package/lua.png", DigestText::RandomBytes(4 << 20, 3));
                },
                "passed the 13 bytes the patch list gives", true},
        // No length announced: the patcher hears of each block as it comes and stops the body once it passes
        // the listed size, so the refusal names the size rather than the digest of a file taken whole.
        Refusal{"FileWithoutALengthLargerThanTheListSays",
                [](PatcherFixture& f) {
                    f.Publish(1, 2, {{"package/lua.png", "lua version 2"}});
                    f.server.ServeFile("/patch/2/package/lua.png", DigestText::RandomBytes(4 << 20, 3));
                    f.server.SetFault("/patch/2/package/lua.png", Fault::OmitLength);
                },
                "passed the 13 bytes the patch list gives", true},
        // The paths were checked before the first download; while the file is served, its folder is
        // swapped for a link to the folder above the resources (a leak would land as escaped.txt there).
        Refusal{"LinkPlacedInTheResourceFolderAfterTheCheck",
                [](PatcherFixture& f) {
                    f.Publish(1, 2, {{"package/escaped.txt", "outside"}});
                    f.server.HandleRaw("/patch/2/package/escaped.txt", [&f](const auto&, const auto& send) {
                        fs::rename(f.assets / "package", f.assets / "package-moved");
                        fs::create_directory_symlink(f.dir.Path(), f.assets / "package");
                        send("HTTP/1.1 200 OK\r\nContent-Length: 7\r\nConnection: close\r\n\r\noutside");
                    });
                },
                "leaves its root through a symbolic link", true},
        Refusal{"LinkPlacedInTheCacheFolderAfterTheCheck",
                [](PatcherFixture& f) {
                    f.Publish(1, 2, {{"package/escaped.txt", "outside"}});
                    f.server.HandleRaw("/patch/2/package/escaped.txt", [&f](const auto&, const auto& send) {
                        fs::remove_all(f.assets / "cache" / "2" / "package");
                        fs::create_directory_symlink(f.dir.Path(), f.assets / "cache" / "2" / "package");
                        send("HTTP/1.1 200 OK\r\nContent-Length: 7\r\nConnection: close\r\n\r\noutside");
                    });
                },
                "cannot download", true},
        Refusal{"ThePatchersOwnWorkFolder",
                [](PatcherFixture& f) {
                    f.Publish(1, 2, {{".patch-aside-3/package/lua.png", "x"}});
                },
                "a name the patcher reserves", false},
        Refusal{"ControlCharacterInAPath",
                [](PatcherFixture& f) {
                    f.Publish(1, 2, {{"package/lua\x1b[2J.png", "lua version 2"}});
                },
                "control character", false},
        Refusal{"SizesThatOverflow",
                [](PatcherFixture& f) {
                    const std::string big =
                        "file 9223372036854775807 " + std::string(32, 'A') + " " + std::string(64, 'a');
                    f.server.ServeFile("/patch/patchlist.txt", "velmora-patch-list 1\nlatest 2\nstep 1 2\n" + big +
                                                                   " a\n" + big + " b\nend 1 2 0\n");
                },
                "overflow", false}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(ResourceStagesTest, AStepThatFailsWhileMovingInLeavesTheOldVersionsFiles) {
    // "Lua" is a plain file, so the step's second file cannot be moved into "Lua/Extra.lua" after the
    // first file was; the first goes back, the deleted file comes back, and the version stays.
    WriteText(assets / "Lua", "a file in the way");
    Publish(1, 2, {{"package/lua.png", "lua version 2"}, {"Lua/Extra.lua", "print('new')"}}, {"package/arts.png"});
    ASSERT_TRUE(RunToGameStart());
    EXPECT_FALSE(gameStarted);
    EXPECT_EQ(LocalVersion(assets), 1);
    EXPECT_EQ(ReadText(assets / "package/lua.png"), "lua version 1");
    EXPECT_EQ(ReadText(assets / "package/arts.png"), "arts version 1");
    EXPECT_EQ(ReadText(assets / "Lua"), "a file in the way");
    for (const auto& entry : fs::recursive_directory_iterator(assets))
        EXPECT_EQ(entry.path().string().find("aside"), std::string::npos) << "nothing left aside: " << entry.path();

    // With the way clear, the next run applies the whole step.
    fs::remove(assets / "Lua");
    ASSERT_TRUE(RunAgainToGameStart());
    ASSERT_TRUE(gameStarted);
    EXPECT_EQ(LocalVersion(assets), 2);
    EXPECT_EQ(ReadText(assets / "package/lua.png"), "lua version 2");
    EXPECT_EQ(ReadText(assets / "Lua/Extra.lua"), "print('new')");
    EXPECT_FALSE(fs::exists(assets / "package/arts.png"));
}

TEST_F(ResourceStagesTest, LinksPlantedAtTheOldAsideNamesAreNeverWrittenThrough) {
    WriteText(dir.Path() / "outside.txt", "outside");
    fs::create_directories(assets / "package");
    for (const char* planted : {"res_version.txt.tmp", "package/lua.png.tmp", "package/arts.png.tmp"})
        fs::create_symlink(dir.Path() / "outside.txt", assets / planted);
    Publish(1, 2, {{"package/lua.png", "lua version 2"}});
    ASSERT_TRUE(RunToGameStart());
    ASSERT_TRUE(gameStarted);
    EXPECT_EQ(ReadText(dir.Path() / "outside.txt"), "outside");
    EXPECT_EQ(LocalVersion(assets), 2);
    EXPECT_EQ(ReadText(assets / "package/arts.png"), "arts version 1");
}

// The application's listing of a folder, with one more path named after the files it holds.
std::string s_extraListed;
void ListingWithAnExtraPath(const char* folder, void* userData, void* function) {
    Patcher::forEachFile(folder, userData, function);
    static const NativeEntry<void (*)(void*, void*, const char*)> s_call{"Patcher_forEachFile_callCallback"};
    s_call(function, userData, s_extraListed.c_str());
}

// Puts the application's own listing back however the test ends.
struct ListingRegistered {
    explicit ListingRegistered(void (*listing)(const char*, void*, void*)) { Register(listing); }
    ~ListingRegistered() { Register(&Patcher::forEachFile); }
    static void Register(void (*listing)(const char*, void*, void*)) {
        NativeEntry<void (*)(void (*)(const char*, void*, void*))>("Patcher_init_forEachFile")(listing);
    }
};

// Installing the base resources again (the resources' version file gone) reads each listed file by its name in
// the base package folder and writes it by its name in the resource folder, never through a link: a link in
// either folder, or a listed path that is not directly inside the package folder, fails the install and
// nothing from outside reaches the resources.
TEST_F(ResourceStagesTest, InstallingTheBaseNeverReadsOrWritesOutsideItsFolders) {
    struct Case {
        const char* name;
        std::function<void(PatcherFixture&)> arrange;
        const char* extraListed;  // relative to the test folder; null: the application's listing as it is
        const char* errorPart;
    };
    const Case cases[] = {
        {"a link in the base package to a file outside",
         [](PatcherFixture& f) { fs::create_symlink(f.dir.Path() / "secret.txt", f.base / "package" / "secret.txt"); },
         nullptr, "it is a symbolic link"},
        {"a listed path outside the package folder", nullptr, "secret.txt", "not a file directly inside"},
        {"a listed path that climbs out of the package folder", nullptr, "res_base_copy/package/../../secret.txt",
         "not a file directly inside"},
        {"the package folder itself listed", nullptr, "res_base_copy/package/..", "not a file directly inside"},
        {"the resources' package folder made a link out",
         [](PatcherFixture& f) {
             fs::remove_all(f.assets / "package");
             fs::create_directory_symlink(f.dir.Path() / "outside", f.assets / "package");
         },
         nullptr, "symbolic link"},
    };
    versionList = "1";
    WriteText(dir.Path() / "secret.txt", "secret");
    fs::create_directories(dir.Path() / "outside");
    ASSERT_TRUE(RunToGameStart());
    ASSERT_TRUE(gameStarted) << Patcher::instance().getErrorText();
    ASSERT_EQ(ReadText(assets / "package/lua.png"), "lua version 1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.arrange) c.arrange(*this);
        fs::remove(assets / "res_version.txt");
        std::optional<ListingRegistered> listing;
        if (c.extraListed != nullptr) {
            s_extraListed = (dir.Path() / c.extraListed).string();
            listing.emplace(&ListingWithAnExtraPath);
        }
        ASSERT_TRUE(RunAgainToGameStart());
        listing.reset();
        EXPECT_FALSE(gameStarted);
        EXPECT_NE(Patcher::instance().getErrorText().find(c.errorPart), std::string::npos)
            << Patcher::instance().getErrorText();
        EXPECT_FALSE(fs::exists(fs::symlink_status(assets / "package" / "secret.txt")));
        EXPECT_TRUE(fs::is_empty(dir.Path() / "outside")) << "nothing written outside";
        EXPECT_EQ(ReadText(dir.Path() / "secret.txt"), "secret");

        // Put right, the next run installs the base again.
        fs::remove(base / "package" / "secret.txt");
        if (fs::is_symlink(assets / "package")) fs::remove(assets / "package");
        ASSERT_TRUE(RunAgainToGameStart());
        EXPECT_TRUE(gameStarted) << Patcher::instance().getErrorText();
        EXPECT_EQ(ReadText(assets / "package/lua.png"), "lua version 1");
    }
}

TEST_F(ResourceStagesTest, AListPastTheListLimitIsRefusedEvenWhenTheTransferAllowsIt) {
    const Downloader::TransferLimits saved = Downloader::TransferLimits::Current();
    Downloader::TransferLimits wide = saved;
    wide.answerBytes = int64_t{64} << 20;
    Downloader::TransferLimits::Set(wide);
    Publish(1, 2, {{"package/lua.png", "lua version 2"}});
    const std::string comments((int64_t{16} << 20) + 100, '#');
    const std::string list = ListText();
    server.ServeFile("/patch/patchlist.txt",
                     list.substr(0, list.find('\n') + 1) + comments + "\n" + list.substr(list.find('\n') + 1));
    ASSERT_TRUE(RunToGameStart());
    Downloader::TransferLimits::Set(saved);
    EXPECT_FALSE(gameStarted);
    EXPECT_NE(Patcher::instance().getErrorText().find("larger than 16777216 bytes"), std::string::npos)
        << Patcher::instance().getErrorText();
    EXPECT_EQ(LocalVersion(assets), 1);
    // Taken whole and then refused, it is not left in the cache either.
    EXPECT_FALSE(fs::exists(assets / "cache" / "patchlist.txt"));
    EXPECT_FALSE(fs::exists(assets / "cache" / "patchlist.txt.fp"));
}

// A body without a length that never ends is stopped at the size the list gives, within a few blocks,
// on the first attempt; its part is not left in the cache. The limit for files of unknown size is lowered
// only so that a transfer that ignored the listed size would end too (with another error).
TEST_F(ResourceStagesTest, AnEndlessFileWithoutALengthStopsAtItsListedSize) {
    const Downloader::TransferLimits saved = Downloader::TransferLimits::Current();
    Downloader::TransferLimits lowered = saved;
    lowered.fileBytes = int64_t{64} << 20;
    Downloader::TransferLimits::Set(lowered);
    Publish(1, 2, {{"package/lua.png", "lua version 2"}});
    auto sent = std::make_shared<std::atomic<int64_t>>(0);
    server.HandleRaw("/patch/2/package/lua.png", [sent](const auto&, const auto& send) {
        if (!send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")) return;
        const std::string block(65536, 'e');
        while (send(block)) sent->fetch_add(static_cast<int64_t>(block.size()));
    });
    ASSERT_TRUE(RunToGameStart());
    Downloader::TransferLimits::Set(saved);
    EXPECT_FALSE(gameStarted);
    const std::string error = Patcher::instance().getErrorText();
    EXPECT_NE(error.find("cannot download 'package/lua.png'"), std::string::npos) << error;
    EXPECT_NE(error.find("passed the 13 bytes the patch list gives"), std::string::npos) << error;
    EXPECT_LT(sent->load(), int64_t{32} << 20) << "what the socket buffers hold, not the body";
    EXPECT_EQ(FileRequests(), 1) << "a body past its listed size is not tried again";
    EXPECT_FALSE(fs::exists(assets / "cache/2/package/lua.png"));
    EXPECT_FALSE(fs::exists(assets / "cache/2/package/lua.png.fp"));
    EXPECT_EQ(LocalVersion(assets), 1);
    EXPECT_EQ(ReadText(assets / "package/lua.png"), "lua version 1");
}

struct FolderStep {
    std::vector<PatchFile> files;
    std::vector<std::string> deletes;
};

struct FolderInTheWayCase {
    const char* name;
    std::vector<FolderStep> steps;  // from version 1 up, one version each
    const char* entry;              // the list's entry that names a folder
};

class FolderInTheWay : public ResourceStagesTest, public ::testing::WithParamInterface<FolderInTheWayCase> {};

// A list's file entry never replaces a folder of the resources, nor does a delete remove one, whether the
// folder is there now or the files of its step or of an earlier step make it: the update is refused by the
// entry's name when the list is read, before any file is downloaded, and the folder keeps all it holds.
TEST_P(FolderInTheWay, IsRefusedByItsEntryBeforeAnyDownload) {
    const FolderInTheWayCase& c = GetParam();
    WriteText(assets / "Resources" / "ui" / "panel.txt", "panel");
    WriteText(assets / "config" / "demo_account.json", "account");
    int32_t version = 1;
    for (const FolderStep& step : c.steps) {
        Publish(version, version + 1, step.files, step.deletes);
        ++version;
    }
    ASSERT_TRUE(RunToGameStart());
    EXPECT_FALSE(gameStarted);
    const std::string error = Patcher::instance().getErrorText();
    EXPECT_NE(error.find("the entry '" + std::string(c.entry) + "' names the folder"), std::string::npos) << error;
    EXPECT_EQ(FileRequests(), 0) << "refused before any download";
    EXPECT_EQ(ReadText(assets / "Resources" / "ui" / "panel.txt"), "panel");
    EXPECT_EQ(ReadText(assets / "config" / "demo_account.json"), "account");
    EXPECT_EQ(ReadText(assets / "package/lua.png"), "lua version 1");
    EXPECT_FALSE(fs::exists(assets / "Lua"));
    EXPECT_EQ(LocalVersion(assets), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FolderInTheWay,
    ::testing::Values(
        FolderInTheWayCase{"AFileNamedLikeAFolder",
                           {{{{"package/lua.png", "lua version 2"}, {"Resources", "a file"}}, {}}},
                           "Resources"},
        FolderInTheWayCase{"AFileNamedLikeAFolderInside",
                           {{{{"package/lua.png", "lua version 2"}, {"Resources/ui", "x"}}, {}}},
                           "Resources/ui"},
        FolderInTheWayCase{"ADeleteOfAFolder", {{{{"package/lua.png", "lua version 2"}}, {"config"}}}, "config"},
        // The folder is not there yet: another file of the step makes it, listed before or after.
        FolderInTheWayCase{
            "AFileNamedLikeAFolderItsStepMakes", {{{{"Lua", "a file"}, {"Lua/Extra.lua", "print('new')"}}, {}}}, "Lua"},
        FolderInTheWayCase{"ADeleteOfAFolderItsStepMakes", {{{{"Lua/Extra.lua", "print('new')"}}, {"Lua"}}}, "Lua"},
        // An earlier step makes it; the later step would fail only after the earlier one was applied.
        FolderInTheWayCase{
            "AFileNamedLikeAFolderAnEarlierStepMakes",
            {{{{"Lua/Extra.lua", "print('new')"}}, {}}, {{{"package/lua.png", "lua version 3"}, {"Lua", "x"}}, {}}},
            "Lua"}),
    [](const ::testing::TestParamInfo<FolderInTheWayCase>& info) { return std::string(info.param.name); });

TEST_F(ResourceStagesTest, ADeleteOutsideTheFolderLeavesTheOutsideFileAlone) {
    WriteText(dir.Path() / "keep.txt", "kept");
    Publish(1, 2, {{"package/lua.png", "lua version 2"}}, {"../keep.txt"});
    ASSERT_TRUE(RunToGameStart());
    EXPECT_EQ(ReadText(dir.Path() / "keep.txt"), "kept");
}

TEST_F(ResourceStagesTest, CancelDuringTheDownloadEndsThePhaseWithoutApplying) {
    const std::string lua2 = DigestText::RandomBytes(400000, 3);
    Publish(1, 2, {{"package/lua.png", lua2}});
    server.SetFault("/patch/2/package/lua.png", Fault::Stall, 65536, 1);
    StartUpdate();
    ASSERT_TRUE(FramesUntil([&] { return Patcher::instance().getUpdateStage() == Patcher::UpdateStage::Update; }));
    ASSERT_TRUE(WaitFor([&] { return FileRequests() > 0; }));
    EXPECT_TRUE(Patcher::instance().cancel());
    server.ReleaseStalls();
    ASSERT_TRUE(FramesUntil([&] { return gameStarted || Saw("failure box"); }));
    EXPECT_TRUE(gameStarted) << "a cancelled phase ends like a finished one";
    EXPECT_EQ(Patcher::instance().getErrorCode(), Patcher::ErrorCode::Cancel);
    EXPECT_TRUE(Saw("telemetry 20234 Cancel"));
    EXPECT_EQ(LocalVersion(assets), 1);
    EXPECT_EQ(ReadText(assets / "package/lua.png"), "lua version 1");
}

// The files of a step are flushed only before its version file changes. A step cut short after two of
// its files completed (here by a cancel, as a kill would) leaves the version file alone; a crash at that
// point can leave those files cut or damaged, and the next run checks them rather than taking them as done.
TEST_F(ResourceStagesTest, AStepCutBeforeItsFlushChecksItsCompletedFilesAgainAndRepairsThem) {
    const std::string lua2 = DigestText::RandomBytes(200000, 21);
    const std::string extra2 = DigestText::RandomBytes(150000, 22);
    const std::string arts2 = DigestText::RandomBytes(400000, 23);
    Publish(1, 2, {{"package/lua.png", lua2}, {"Lua/Extra.lua", extra2}, {"package/arts.png", arts2}});
    server.SetFault("/patch/2/package/arts.png", Fault::Stall, 65536, 1);
    const auto requestsFor = [&](const std::string& path) {
        int count = 0;
        for (const auto& request : server.Requests()) count += request.path == "/patch/2/" + path ? 1 : 0;
        return count;
    };
    StartUpdate();
    ASSERT_TRUE(FramesUntil([&] { return requestsFor("package/arts.png") > 0; }));
    EXPECT_TRUE(Patcher::instance().cancel());
    server.ReleaseStalls();
    ASSERT_TRUE(FramesUntil([&] { return gameStarted || Saw("failure box"); }));
    EXPECT_EQ(LocalVersion(assets), 1) << "no version file before the step's files are flushed and in place";
    EXPECT_EQ(ReadText(assets / "package/lua.png"), "lua version 1");
    EXPECT_EQ(ReadText(assets / "package/arts.png"), "arts version 1");
    const fs::path cached = assets / "cache/2";
    ASSERT_EQ(ReadText(cached / "package/lua.png"), lua2) << "the first file completed";
    ASSERT_EQ(ReadText(cached / "Lua/Extra.lua"), extra2) << "the second file completed";
    EXPECT_FALSE(fs::exists(cached / "package/lua.png.fp")) << "a completed file has no fingerprint";

    // What a crash before the flush can leave: one file cut short, one with a damaged byte.
    fs::resize_file(cached / "package/lua.png", 1000);
    std::string damaged = extra2;
    damaged[70000] = static_cast<char>(damaged[70000] ^ 0x5A);
    WriteText(cached / "Lua/Extra.lua", damaged);
    const int luaRequests = requestsFor("package/lua.png"), extraRequests = requestsFor("Lua/Extra.lua");
    ASSERT_TRUE(RunAgainToGameStart());
    ASSERT_TRUE(gameStarted);
    EXPECT_EQ(LocalVersion(assets), 2);
    EXPECT_TRUE(ReadText(assets / "package/lua.png") == lua2);
    EXPECT_TRUE(ReadText(assets / "Lua/Extra.lua") == extra2);
    EXPECT_TRUE(ReadText(assets / "package/arts.png") == arts2);
    EXPECT_EQ(requestsFor("package/lua.png"), luaRequests + 1) << "the cut file was fetched again";
    EXPECT_EQ(requestsFor("Lua/Extra.lua"), extraRequests + 1) << "the damaged file was fetched again";
}

TEST_F(ResourceStagesTest, AStageBodyThatRaisedFailsAndTheGameDoesNotStart) {
    Publish(1, 2, {{"package/lua.png", "lua version 2"}});
    expansionPacksFail = true;
    ASSERT_TRUE(RunToGameStart());
    EXPECT_FALSE(gameStarted);
    EXPECT_EQ(Patcher::instance().getErrorCode(), Patcher::ErrorCode::Fail);
    EXPECT_TRUE(Saw("failure box: update failed"));
    EXPECT_EQ(LocalVersion(assets), 1) << "the auto-update stage never ran";
    EXPECT_EQ(FileRequests(), 0);
}

TEST_F(ResourceStagesTest, TheMobileNetworkQuestionAnsweredNoCancels) {
    Publish(1, 2, {{"package/lua.png", "lua version 2"}});
    mobileNetwork = true;
    boxAnswer = Patcher::MessageBoxResult::NO;
    ASSERT_TRUE(RunToGameStart());
    EXPECT_TRUE(Saw("box: download 13 bytes over the mobile network?"));
    EXPECT_EQ(Patcher::instance().getErrorCode(), Patcher::ErrorCode::Cancel);
    EXPECT_EQ(LocalVersion(assets), 1);
    EXPECT_EQ(FileRequests(), 0);
}

TEST_F(ResourceStagesTest, ReleaseOnTheMainThreadFreesAStageWaitingForTheMainThread) {
    Publish(1, 2, {{"package/lua.png", "lua version 2"}});
    mobileNetwork = true;
    holdBoxes = true;  // the player never answers
    StartUpdate();
    ASSERT_TRUE(FramesUntil([&] { return Saw("box: download"); }));
    Frames(3);
    ASSERT_TRUE(Patcher::instance().isBusy()) << "the stage thread waits for the box";
    Patcher::instance().Release();  // returns: the quit flag freed the wait
    EXPECT_FALSE(Patcher::instance().isBusy());
    EXPECT_EQ(Patcher::instance().getErrorCode(), Patcher::ErrorCode::Cancel) << "no answer is no permission";
    EXPECT_EQ(LocalVersion(assets), 1);
}

TEST_F(ResourceStagesTest, SkippingTheResourceUpdateRunsOnlyTheInitStage) {
    Publish(1, 2, {{"package/lua.png", "lua version 2"}});
    StartUpdate(true);
    ASSERT_TRUE(FramesUntil([&] { return gameStarted || Saw("failure box"); }));
    EXPECT_TRUE(gameStarted);
    EXPECT_EQ(LocalVersion(assets), 1) << "installed from the base, not patched";
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ResourceStagesTest, APreviewServerChoiceRebuildsAndPatchesThePreviewFolder) {
    // The main resources at version 2; the stored choice is a preview server the list confirms.
    Publish(1, 2, {{"package/lua.png", "lua version 2"}});
    ASSERT_TRUE(RunToGameStart());
    ASSERT_TRUE(gameStarted);
    server.ServeFile("/patch/switch/patchlist.txt", "velmora-patch-list 1\nlatest 3\nstep 2 3\nfile 11 " +
                                                        UpperMd5("preview lua") + " " + Sha256("preview lua") +
                                                        " package/lua.png\nend 1 1 11\n");
    server.ServeFile("/patch/switch/3/package/lua.png", "preview lua");
    server.ServeFile("/patch/exp/patchlist.txt", "velmora-patch-list 1\nlatest 3\nend 0 0 0\n");
    versionListExp = "3";
    serverList = "<list><group><server address=\"127.0.0.1\" port=\"9000\" preview=\"true\"/></group></list>";
    ResourceUpdate::SaveCurrentServerInfo("127.0.0.1", "9000", true);
    ASSERT_TRUE(RunToGameStart());
    ASSERT_TRUE(gameStarted);
    const fs::path preview = assets / "assets_exp";
    EXPECT_EQ(ReadText(preview / "package/lua.png"), "preview lua");
    EXPECT_EQ(ReadText(assets / "package/lua.png"), "lua version 2") << "the main resources stay";
    int32_t current = 0, baseVersion = 0;
    Patcher::instance().getCurrentLocalVersion(preview.string(), current, baseVersion);
    EXPECT_EQ(current, 3);
    EXPECT_EQ(baseVersion, 2) << "built on main version 2";
    EXPECT_TRUE(ResourceUpdate::IsCurrentServerExp());
    ResourceUpdate::SaveCurrentServerInfo("", "", false);
}

}  // namespace
}  // namespace PatcherTests

namespace PatcherTests {
namespace {

// The stage commands run on their own, as the script API and the expansion packs use them.
class PatcherStagesTest : public PatcherFixture {
protected:
    void Configure() {
        Patcher::PatcherConfig config;
        config.resourcePath = assets.string();
        config.cachePath = (assets / "cache").string();
        config.resBasePath = base.string();
        config.resBaseVersion = Patcher::VersionInfo(1);
        config.address = server.Url("/patch");
        Patcher::instance().setup(config, "res_base");
    }
    void RunStage(bool started) {
        ASSERT_TRUE(started);
        ASSERT_TRUE(FramesUntil([] { return !Patcher::instance().isBusy(); }));
    }
};

TEST_F(PatcherStagesTest, AFullCheckRestoresAPatchedFileThatWasDamaged) {
    const std::string lua2 = DigestText::RandomBytes(50000, 5);
    Publish(1, 2, {{"package/lua.png", lua2}});
    ASSERT_TRUE(RunToGameStart());
    ASSERT_TRUE(gameStarted);
    WriteText(assets / "package/lua.png", "damaged");
    Configure();
    RunStage(Patcher::instance().startFullcheck());
    EXPECT_EQ(Patcher::instance().getErrorCode(), Patcher::ErrorCode::OK) << Patcher::instance().getErrorText();
    EXPECT_EQ(ReadText(assets / "package/lua.png"), lua2);
    EXPECT_EQ(LocalVersion(assets), 2);
}

TEST_F(PatcherStagesTest, ExpansionPacksInstallInOrderAndAFailedOneOnlyShowsABox) {
    auto makePack = [&](const std::string& name, const std::string& file, const std::string& content) {
        const fs::path folder = dir.Path() / ("src_" + name);
        WriteText(folder / file, content);
        archive* a = archive_write_new();
        archive_write_set_format_7zip(a);
        const fs::path pack = assets / "expack/pack" / name;
        fs::create_directories(pack.parent_path());
        archive_write_open_filename(a, pack.c_str());
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, file.c_str());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_size(entry, static_cast<la_int64_t>(content.size()));
        archive_entry_set_perm(entry, 0644);
        archive_write_header(a, entry);
        archive_write_data(a, content.data(), content.size());
        archive_entry_free(entry);
        archive_write_close(a);
        archive_write_free(a);
        return pack.string();
    };
    const std::string first = makePack("first", "Maps/a.map", "map a");
    WriteText(assets / "expack/pack/broken", "not an archive");
    const std::string third = makePack("third", "Maps/c.map", "map c");
    std::vector<std::string> installed;
    Patcher::Environment env = Patcher::instance().environment();
    env.downloadedExpansionPacks = [&] {
        return std::vector<Patcher::ExpansionPackItem>{
            {"first", first}, {"broken", (assets / "expack/pack/broken").string()}, {"third", third}};
    };
    env.expansionPackName = [](const std::string& id) { return std::optional<std::string>("Pack " + id); };
    env.onInstallSucceeded = [&](const std::string& id) { installed.push_back(id); };
    Patcher::SetEnvironment(env);
    Configure();
    RunStage(Patcher::instance().startExpansionPackUpdate());
    EXPECT_EQ(Patcher::instance().getErrorCode(), Patcher::ErrorCode::OK) << "one failed pack does not fail the stage";
    EXPECT_EQ(installed, (std::vector<std::string>{"first", "third"}));
    EXPECT_TRUE(Saw("box: expansion pack Pack broken installation failed"));
    EXPECT_EQ(ReadText(assets / "Maps/a.map"), "map a");
    EXPECT_EQ(ReadText(assets / "Maps/c.map"), "map c");
    EXPECT_DOUBLE_EQ(Patcher::instance().getTotalProgress(), 1.0);
}

}  // namespace
}  // namespace PatcherTests
