// The resumable downloader against the loopback server: fresh and resumed transfers (byte-exact), the
// fingerprint rule and its restarts, missing lengths, errors and time-outs, cancellation, mirrors,
// offsets past 2 GiB, and the protocols a redirect may lead to.
#include "update/downloader/FileDownloader.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <limits>
#include <random>

#include "support/PlantedLinks.h"
#include "support/TempDir.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "support/LoopbackHttpServer.h"
#include "support/WaitFor.h"
#include "system/Exception.h"
#include "update/downloader/WebException.h"

namespace {

using Downloader::DownloadData;
using Downloader::FileDownloader;
using Downloader::WebException;
using Downloader::WebExceptionStatus;
using Fault = TestSupport::LoopbackHttpServer::Fault;

// The same size and seed give the same bytes on every run, so a test can rebuild content instead
// of keeping it. Two versions of a file differ by seed.
std::string RandomBytes(std::size_t size, uint32_t seed = 7) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// Total and current are both -1 when the server gave no length.
struct Progress {
    int64_t total;
    int64_t current;
    int32_t percent;
};

class FileDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        downloader.ProgressChanged.Add([this](FileDownloader&, const Downloader::DownloadEventArgs& e) {
            progress.push_back({e.TotalFileSize(), e.CurrentFileSize(), e.PercentDone()});
        });
        // These counters are plain ints, read only after a synchronous Download has returned. The
        // asynchronous test waits on an atomic of its own.
        downloader.DownloadComplete.Add([this](FileDownloader&) { ++completed; });
        downloader.DownloadCancelled.Add([this](FileDownloader&) { ++cancelled; });
    }

    std::string Dest() const { return (dir.Path() / "file.bin").string(); }
    // The fingerprint stands beside the file under the same name with .fp added; IsFileInProgress
    // is asked about the file's own path, not this one.
    std::string FingerPrintOf(const std::string& path) const { return TempDir::Read(path + ".fp"); }

    TempDir dir;
    TestSupport::LoopbackHttpServer server;
    FileDownloader downloader;
    std::vector<Progress> progress;
    int completed = 0;
    int cancelled = 0;
};

TEST_F(FileDownloaderTest, FreshDownloadWritesTheFileAndRemovesTheFingerprint) {
    const std::string content = RandomBytes(300000);
    server.ServeFile("/f", content);
    downloader.Download(server.Url("/f"), Dest());

    EXPECT_TRUE(TempDir::Read(Dest()) == content);
    EXPECT_FALSE(FileDownloader::IsFileInProgress(Dest()));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(cancelled, 0);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().current, 300000);
    EXPECT_EQ(progress.back().total, 300000);
    EXPECT_EQ(progress.back().percent, 100);
    // Writing i + 1 < size avoids size() - 1, which would wrap around for an empty list.
    for (std::size_t i = 0; i + 1 < progress.size(); ++i) EXPECT_LE(progress[i].current, progress[i + 1].current);
    EXPECT_EQ(server.Requests().size(), 1U)
        << "a fresh transfer is one request: its answer gives the size and the body";
}

// The parameter is the number of body bytes that arrive before the first transfer is cut.
class ResumeAtOffset : public FileDownloaderTest, public ::testing::WithParamInterface<int64_t> {};

TEST_P(ResumeAtOffset, ContinuesWithARangeAndEndsByteExact) {
    const std::string content = RandomBytes(200000, 11);
    const int64_t cut = GetParam();
    server.ServeFile("/f", content);
    server.SetFault("/f", Fault::CloseEarly, cut, 1);

    try {
        downloader.Download(server.Url("/f"), Dest());
        FAIL() << "a body cut short must fail";
    } catch (const WebException& e) {
        // The message is compared letter for letter, so its exact wording is part of what callers
        // may rely on.
        EXPECT_STREQ(e.what(), "date transfer not completed");
        EXPECT_EQ(e.Status(), WebExceptionStatus::ConnectionClosed);
    }
    // Every byte received before the cut must be on disk, since the file's length is the offset at
    // which the next transfer continues.
    EXPECT_EQ(std::filesystem::file_size(Dest()), static_cast<uintmax_t>(cut));
    // No date was passed to ServeFile, so this is the server's default one. The line break between
    // the attributes is part of the expected format.
    EXPECT_EQ(FingerPrintOf(Dest()),
              "<finger_print time_stamp=\"Wed, 21 Oct 2026 07:28:00 GMT\"\nfile_size=\"200000\"/>\n");

    downloader.Download(server.Url("/f"), Dest());
    EXPECT_TRUE(TempDir::Read(Dest()) == content);
    EXPECT_FALSE(FileDownloader::IsFileInProgress(Dest()));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3U) << "one request for the cut transfer, two for the resumed one";
    // The range is open-ended: after a cut at 32768 the header reads "bytes=32768-" and the server
    // sends the other 167232 bytes.
    EXPECT_EQ(requests[2].Header("Range"), "bytes=" + std::to_string(cut) + "-");
    EXPECT_EQ(server.BodyBytesPerRequest()[2], 200000 - cut) << "only the missing bytes travel";
}

// 1 is the smallest partial file, 32768 and 32769 lie on and just past a 32 KiB border, and 199999
// leaves a single byte to fetch.
INSTANTIATE_TEST_SUITE_P(Offsets, ResumeAtOffset, ::testing::Values(1, 32768, 32769, 123457, 199999));

// A resume continues only the client's own partial file. A link planted at the name of a cut transfer
// (symbolic, or a hard link: another name leads to the file), with the fingerprint still in place and a
// length that would resume, is never appended through: the transfer starts again from zero in a new
// file, and what the link leads to stays as it was.
TEST_F(FileDownloaderTest, APartialFileThatIsALinkIsNeverContinued) {
    namespace fs = std::filesystem;
    const std::string content = RandomBytes(200000, 5);
    const int64_t cut = 60000;
    for (const PlantedLink& c : kPlantedLinks) {
        SCOPED_TRACE(c.name);
        TempDir outside;
        const fs::path victim = outside.Path() / "victim.bin";
        // The victim is exactly as long as the partial file it stands in for, so its length alone
        // would pass for a valid resume point.
        const std::string victimBytes(static_cast<std::size_t>(cut), 'v');
        outside.Write("victim.bin", victimBytes);
        server.ServeFile("/f", content);
        server.SetFault("/f", Fault::CloseEarly, cut, 1);
        EXPECT_THROW(downloader.Download(server.Url("/f"), Dest()), WebException);
        ASSERT_TRUE(FileDownloader::IsFileInProgress(Dest()));
        // Only the partial file goes; its fingerprint stays, so the link is the one thing that
        // speaks against resuming.
        fs::remove(Dest());
        c.plant(victim, Dest());
        // The server keeps requests from all rounds of the loop, so each round counts from here.
        const std::size_t before = server.Requests().size();

        downloader.Download(server.Url("/f"), Dest());
        EXPECT_TRUE(TempDir::Read(victim) == victimBytes) << "never appended to";
        EXPECT_TRUE(TempDir::Read(Dest()) == content) << "the whole body in a new file";
        EXPECT_FALSE(fs::is_symlink(Dest()));
        // One name each: the new file is not the victim under another name, and the planted hard
        // link is gone from the victim.
        EXPECT_EQ(fs::hard_link_count(Dest()), 1U);
        EXPECT_EQ(fs::hard_link_count(victim), 1U);
        const auto requests = server.Requests();
        ASSERT_EQ(requests.size(), before + 1) << "one request from zero";
        EXPECT_EQ(requests.back().Header("Range"), "");
        fs::remove(Dest());
    }
}

TEST_F(FileDownloaderTest, AServerAnswering200ToARangeRestartsFromZeroAndRewritesTheFingerprint) {
    const std::string content = RandomBytes(3 << 20, 3);  // long enough to write its fingerprint first
    server.ServeFile("/f", content);
    server.SetFault("/f", Fault::CloseEarly, 50000, 1);
    EXPECT_THROW(downloader.Download(server.Url("/f"), Dest()), WebException);
    // The server now answers a range request with status 200 and the whole body. Appending that to
    // the 50000 bytes on disk would corrupt the file.
    server.SetFault("/f", Fault::IgnoreRange);

    std::vector<std::string> fingerPrintsSeen;
    downloader.ProgressChanged.Add([&](FileDownloader&, const Downloader::DownloadEventArgs&) {
        // Only the first progress report reads the fingerprint, while the transfer is still
        // running; after a complete download the file would be gone.
        if (fingerPrintsSeen.empty()) fingerPrintsSeen.push_back(FingerPrintOf(Dest()));
    });
    downloader.Download(server.Url("/f"), Dest());
    EXPECT_TRUE(TempDir::Read(Dest()) == content) << "the whole body written from offset 0";
    ASSERT_EQ(fingerPrintsSeen.size(), 1U);
    EXPECT_EQ(fingerPrintsSeen[0],
              "<finger_print time_stamp=\"Wed, 21 Oct 2026 07:28:00 GMT\"\nfile_size=\"3145728\"/>\n");
    EXPECT_FALSE(FileDownloader::IsFileInProgress(Dest()));
}

// A transfer under 1 MiB writes no fingerprint while it runs (a crash leaves a partial file without
// one, started again from zero next time); one that stops unfinished leaves it for the resume.
TEST_F(FileDownloaderTest, AShortTransferWritesItsFingerprintOnlyWhenItStopsUnfinished) {
    const std::string content = RandomBytes(200000, 4);
    server.ServeFile("/f", content);
    bool seenDuring = false;
    downloader.ProgressChanged.Add([&](FileDownloader& sender, const Downloader::DownloadEventArgs& e) {
        seenDuring |= FileDownloader::IsFileInProgress(Dest());
        // Cancels at the first report of 65536 bytes or more, so the transfer ends with part of
        // its 200000 bytes on disk.
        if (e.CurrentFileSize() >= 65536) sender.Cancel();
    });
    downloader.Download(server.Url("/f"), Dest());
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(seenDuring);
    EXPECT_EQ(FingerPrintOf(Dest()),
              "<finger_print time_stamp=\"Wed, 21 Oct 2026 07:28:00 GMT\"\nfile_size=\"200000\"/>\n");

    // A new downloader is needed here: the handler that cancels is still attached to the first one
    // and would stop this transfer too.
    FileDownloader again;
    again.Download(server.Url("/f"), Dest());
    EXPECT_TRUE(TempDir::Read(Dest()) == content);
    EXPECT_FALSE(FileDownloader::IsFileInProgress(Dest()));
    // rfind with position 0 finds only a match at the start, so this tests that the header begins
    // with "bytes=".
    EXPECT_EQ(server.Requests().back().Header("Range").rfind("bytes=", 0), 0U) << "the second transfer resumed";

    // A partial file left without a fingerprint (a crash) is not trusted: the next transfer starts over.
    std::filesystem::resize_file(Dest(), 1000);
    FileDownloader third;
    third.Download(server.Url("/f"), Dest());
    EXPECT_TRUE(TempDir::Read(Dest()) == content);
    // No Range header, although the 1000 bytes on disk are a correct beginning of the file:
    // without a fingerprint nothing proves it.
    EXPECT_TRUE(server.Requests().back().Header("Range").empty());
}

TEST_F(FileDownloaderTest, AChangedFileDiscardsThePartialFile) {
    const std::string first = RandomBytes(90000, 1);
    server.ServeFile("/f", first, "Mon, 01 Jan 2026 00:00:00 GMT");
    server.SetFault("/f", Fault::CloseEarly, 40000, 1);
    EXPECT_THROW(downloader.Download(server.Url("/f"), Dest()), WebException);

    // The new version has the same length and another date, so the time stamp alone must reveal
    // the change. Resuming at 40000 would join halves of two different files.
    const std::string second = RandomBytes(90000, 2);
    server.ServeFile("/f", second, "Tue, 02 Jan 2026 00:00:00 GMT");
    downloader.Download(server.Url("/f"), Dest());
    EXPECT_TRUE(TempDir::Read(Dest()) == second);
    EXPECT_TRUE(server.Requests().back().Header("Range").empty());
}

TEST_F(FileDownloaderTest, AMissingLengthDownloadsWholeAndReportsOnceAtTheEnd) {
    const std::string content = RandomBytes(100000, 5);
    server.ServeFile("/f", content);
    server.SetFault("/f", Fault::OmitLength);
    dir.Write("file.bin", "stale partial bytes");
    // The saved fingerprint carries the server's date and a size of -1, the value that stands for
    // an unknown length. Even this apparent match must not lead to a resume.
    DownloadData::SaveFingerPrint(Dest(), {"Wed, 21 Oct 2026 07:28:00 GMT", -1});

    downloader.Download(server.Url("/f"), Dest());
    EXPECT_TRUE(TempDir::Read(Dest()) == content) << "without a length the partial file is always discarded";
    ASSERT_EQ(progress.size(), 1U);
    EXPECT_EQ(progress[0].total, -1);
    EXPECT_EQ(progress[0].current, -1);
    EXPECT_EQ(progress[0].percent, 100);
    EXPECT_EQ(completed, 1);
}

TEST_F(FileDownloaderTest, NotFoundIsANetworkErrorWithTheStatusAndWritesNothing) {
    server.ServeFile("/f", "x");
    server.SetFault("/f", Fault::NotFound);
    try {
        downloader.Download(server.Url("/f"), Dest());
        FAIL();
    } catch (const WebException& e) {
        EXPECT_EQ(e.Status(), WebExceptionStatus::ProtocolError);
        // The HTTP status is available besides the general ProtocolError, so a caller can tell a
        // 404 from other refusals.
        EXPECT_EQ(e.ResponseStatusCode(), 404);
    }
    // The error answer has a body of its own, and neither it nor an empty file may end up at the
    // destination.
    EXPECT_FALSE(std::filesystem::exists(Dest()));
    EXPECT_FALSE(FileDownloader::IsFileInProgress(Dest()));
}

TEST_F(FileDownloaderTest, AStallPastTheTimeoutFailsAndKeepsThePartialFile) {
    const std::string content = RandomBytes(120000, 9);
    server.ServeFile("/f", content);
    downloader.SetTimeout(300);

    server.SetFault("/f", Fault::Stall, -1, 1);  // no answer at all
    try {
        downloader.Download(server.Url("/f"), Dest());
        FAIL();
    } catch (const WebException& e) {
        EXPECT_EQ(e.Status(), WebExceptionStatus::Timeout);
    }

    // The time-out covers waiting for more of the body as well as waiting for the answer to begin.
    server.SetFault("/f", Fault::Stall, 40000, 1);  // the body stops after 40000 bytes
    try {
        downloader.Download(server.Url("/f"), Dest());
        FAIL();
    } catch (const WebException& e) {
        EXPECT_EQ(e.Status(), WebExceptionStatus::Timeout);
    }
    // A time-out is handled like a cut connection: the 40000 bytes received stay, together with
    // the fingerprint that lets the next call continue.
    EXPECT_EQ(std::filesystem::file_size(Dest()), 40000U);
    EXPECT_TRUE(FileDownloader::IsFileInProgress(Dest()));

    server.SetFault("/f", Fault::None);
    downloader.Download(server.Url("/f"), Dest());
    EXPECT_TRUE(TempDir::Read(Dest()) == content);
}

TEST_F(FileDownloaderTest, CancelStopsAfterTheBlockAndTheNextDownloadResumes) {
    const std::string content = RandomBytes(400000, 4);
    server.ServeFile("/f", content);
    // Add returns a handle, kept so that this handler can be removed before the second download.
    const int64_t handler = downloader.ProgressChanged.Add(
        [](FileDownloader& sender, const Downloader::DownloadEventArgs&) { sender.Cancel(); });
    downloader.Download(server.Url("/f"), Dest());
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(completed, 0);
    ASSERT_EQ(progress.size(), 1U) << "no block is written after the cancel";
    // The size reported at the cancel and the length on disk agree, so the next transfer continues
    // without a gap or an overlap.
    EXPECT_EQ(static_cast<int64_t>(std::filesystem::file_size(Dest())), progress[0].current);
    EXPECT_LE(progress[0].current, FileDownloader::downloadBlockSize);
    EXPECT_TRUE(FileDownloader::IsFileInProgress(Dest()));

    // Without this the handler would cancel the second download at its first block as well.
    downloader.ProgressChanged.Remove(handler);
    downloader.Download(server.Url("/f"), Dest());
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(TempDir::Read(Dest()) == content);
    // The list only grows, so its first entry is still the one from the cancelled transfer.
    EXPECT_EQ(server.Requests().back().Header("Range"), "bytes=" + std::to_string(progress[0].current) + "-");
}

// Each block read and written is at most the block size set (clamped to 1 KiB .. 512 KiB); while a speed
// limit is set, at most the default block, which is what the throttle counts. The file arrives whole.
TEST_F(FileDownloaderTest, TheBlockSizeBoundsEachBlockAndAThrottleKeepsTheDefaultBlock) {
    // 1500000 bytes are more than two blocks of 512 KiB, so even the largest setting needs at
    // least three blocks.
    const std::string content = RandomBytes(1500000, 12);
    server.ServeFile("/f", content);
    const struct {
        std::size_t set;
        float kibPerSecond;  // none, or a limit high enough never to sleep
        std::size_t clamped;
        std::size_t largestBlock;
    } cases[] = {
        {0, -1.0F, 1024, 1024},
        {5000, -1.0F, 5000, 5000},
        {256 * 1024, -1.0F, 256 * 1024, 256 * 1024},
        {4 * 1024 * 1024, -1.0F, 512 * 1024, 512 * 1024},
        {256 * 1024, 1.0e9F, 256 * 1024, static_cast<std::size_t>(FileDownloader::downloadBlockSize)},
    };
    for (const auto& c : cases) {
        FileDownloader sized;
        sized.SetBlockSize(c.set);
        sized.Setspeedlimit(c.kibPerSecond);
        // Starts with 0 so that the first difference below is the size of the first block.
        std::vector<int64_t> seen{0};
        sized.ProgressChanged.Add(
            [&](FileDownloader&, const Downloader::DownloadEventArgs& e) { seen.push_back(e.CurrentFileSize()); });
        // The name comes from the requested size, and 256 KiB occurs twice. The last case
        // therefore finds a finished file without a fingerprint and fetches it again.
        const std::string dest = (dir.Path() / ("sized-" + std::to_string(c.set) + ".bin")).string();
        sized.Download(server.Url("/f"), dest);
        EXPECT_TRUE(TempDir::Read(dest) == content) << c.set;
        EXPECT_EQ(seen.back(), static_cast<int64_t>(content.size())) << c.set;
        // The getter returns the clamped setting even under a speed limit; only the blocks really
        // transferred shrink to the default.
        EXPECT_EQ(sized.BlockSize(), c.clamped) << c.set;
        for (std::size_t i = 1; i < seen.size(); ++i)
            EXPECT_LE(seen[i] - seen[i - 1], static_cast<int64_t>(c.largestBlock)) << c.set << " block " << i;
    }
}

TEST_F(FileDownloaderTest, ACompleteFileWithItsFingerprintReadsNothingAndCompletes) {
    const std::string content = RandomBytes(70000, 8);
    server.ServeFile("/f", content);
    dir.Write("file.bin", content);
    DownloadData::SaveFingerPrint(Dest(), {"Wed, 21 Oct 2026 07:28:00 GMT", 70000});
    downloader.Download(server.Url("/f"), Dest());
    // Even with nothing left to transfer there is one progress report, at the full size, and then
    // the completion event.
    ASSERT_EQ(progress.size(), 1U);
    EXPECT_EQ(progress[0].current, 70000);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(FileDownloader::IsFileInProgress(Dest()));
    // The single request is the one that learns the size and date to compare with the fingerprint;
    // no ranged request follows it.
    EXPECT_EQ(server.Requests().size(), 1U) << "nothing is requested again";
}

// Without a fingerprint to trust, what stands at the destination goes and the file is fetched whole:
// a leftover part, a stale fingerprint alone, a dangling link (never followed: its target is not made),
// with the destination as a path or as a name in a held folder.
TEST_F(FileDownloaderTest, WhatStandsAtTheDestinationWithoutATrustedFingerprintIsReplaced) {
    enum class Before { Nothing, LeftoverPart, StaleFingerPrintOnly, DanglingLink };
    const struct {
        const char* name;
        Before before;
        bool confined;
    } cases[] = {
        {"nothing", Before::Nothing, false},
        {"a leftover part", Before::LeftoverPart, false},
        {"a stale fingerprint alone", Before::StaleFingerPrintOnly, false},
        {"a dangling link", Before::DanglingLink, false},
        {"nothing, in a held folder", Before::Nothing, true},
        {"a leftover part, in a held folder", Before::LeftoverPart, true},
        {"a stale fingerprint alone, in a held folder", Before::StaleFingerPrintOnly, true},
        {"a dangling link, in a held folder", Before::DanglingLink, true},
    };
    const std::string content = RandomBytes(50000, 9);
    server.ServeFile("/f", content, "Wed, 21 Oct 2026 07:28:00 GMT");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        // Each case starts from an empty place. Removing the destination takes away a link itself
        // and not what it points to, so the link's target is removed separately.
        std::filesystem::remove(Dest(), ec);
        std::filesystem::remove(Dest() + ".fp", ec);
        const std::filesystem::path linkTarget = dir.Path() / "elsewhere.bin";
        std::filesystem::remove(linkTarget, ec);
        if (c.before == Before::LeftoverPart) dir.Write("file.bin", content.substr(0, 20000));
        // The size is right and only the date is wrong, so the time stamp has to be what rejects
        // this fingerprint.
        if (c.before == Before::StaleFingerPrintOnly)
            DownloadData::SaveFingerPrint(Dest(), {"Mon, 01 Jan 2024 00:00:00 GMT", 50000});
        if (c.before == Before::DanglingLink) std::filesystem::create_symlink(linkTarget, Dest());
        const std::size_t requestsBefore = server.Requests().size();

        FileDownloader one;
        // O_PATH gives a descriptor that only names the folder and cannot be used to read it. It
        // stays open until Download has returned.
        const int folder = ::open(dir.Path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(folder, 0);
        if (c.confined) one.SetDestinationFolder(folder);
        one.Download(server.Url("/f"), Dest());
        ::close(folder);

        EXPECT_TRUE(TempDir::Read(Dest()) == content);
        EXPECT_FALSE(std::filesystem::is_symlink(Dest()));
        // Opening the link for writing in the usual way would have created this file, so its
        // absence shows that the link was replaced and not written through.
        EXPECT_FALSE(std::filesystem::exists(linkTarget)) << "the link is never followed";
        EXPECT_FALSE(FileDownloader::IsFileInProgress(Dest()));
        ASSERT_EQ(server.Requests().size(), requestsBefore + 1);
        EXPECT_TRUE(server.Requests().back().Header("Range").empty()) << "fetched whole";
    }
}

TEST_F(FileDownloaderTest, MirrorsAreTriedInOrderAndTheLastErrorIsRaised) {
    const std::string content = RandomBytes(50000, 6);
    server.ServeFile("/good", content);
    server.ServeFile("/gone", "x");
    server.SetFault("/gone", Fault::NotFound);
    // Three outcomes in order: a 404, a refused connection and a good file. The refused one goes
    // to another port, so it does not appear among this server's requests.
    const std::vector<std::string> mirrors = {server.Url("/gone"), "http://127.0.0.1:1/refused", server.Url("/good")};
    downloader.Download(mirrors, Dest());
    EXPECT_TRUE(TempDir::Read(Dest()) == content);
    const auto requests = server.Requests();
    ASSERT_GE(requests.size(), 2U);
    EXPECT_EQ(requests.front().path, "/gone");
    EXPECT_EQ(requests.back().path, "/good");

    // Takes away the result of the first list, so the failing list starts with nothing at the
    // destination.
    std::filesystem::remove(Dest());
    try {
        downloader.Download(std::vector<std::string>{server.Url("/gone"), "http://127.0.0.1:1/refused"}, Dest());
        FAIL();
    } catch (const WebException& e) {
        // The first mirror failed with a ProtocolError, so ConnectFailure can only come from the
        // second.
        EXPECT_EQ(e.Status(), WebExceptionStatus::ConnectFailure) << "the last mirror's error";
    }
    // An empty list is an error of the caller and raises ArgumentException, not the WebException
    // of a failed transfer.
    EXPECT_THROW(downloader.Download(std::vector<std::string>{}, Dest()), System::ArgumentException);
    try {
        downloader.Download(nullptr, Dest());
        FAIL();
    } catch (const System::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Url list not specified.");
    }
}

TEST_F(FileDownloaderTest, ResumesPastTwoGibibytesWithASixtyFourBitRange) {
    constexpr int64_t kLength = (int64_t{1} << 31) + 200000;
    // 2147483648 + 4096 = 2147487744, above the largest 32-bit signed value of 2147483647; an
    // offset kept in an int would not survive.
    constexpr int64_t kHave = (int64_t{1} << 31) + 4096;
    const std::string tail = RandomBytes(200000, 12);
    const std::filesystem::path served = dir.Path() / "served.bin";
    {
        const int fd = ::open(served.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        // Writing at 2 GiB into an empty file leaves a hole before it that reads as zeros, so
        // where the file system supports sparse files little disk space is used.
        ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(), int64_t{1} << 31), static_cast<ssize_t>(tail.size()));
        ::close(fd);
    }
    // Truncating a missing file fails with -1, which proves that the destination does not exist
    // before the partial file is made.
    ASSERT_EQ(::truncate(Dest().c_str(), 0), -1);  // nothing there yet
    {
        const int fd = ::open(Dest().c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        // The partial file has the same hole and the first 4096 bytes of the tail, so 195904 bytes
        // are left to fetch.
        ASSERT_EQ(::pwrite(fd, tail.data(), 4096, int64_t{1} << 31), 4096);
        ::close(fd);
    }
    server.ServeDiskFile("/big", served);
    DownloadData::SaveFingerPrint(Dest(), {"Wed, 21 Oct 2026 07:28:00 GMT", kLength});

    downloader.Download(server.Url("/big"), Dest());
    EXPECT_EQ(server.Requests().back().Header("Range"), "bytes=" + std::to_string(kHave) + "-");
    EXPECT_EQ(static_cast<int64_t>(std::filesystem::file_size(Dest())), kLength);
    std::string last(200000, '\0');
    const int fd = ::open(Dest().c_str(), O_RDONLY);
    // Reads only the last 200000 bytes: 4096 that were there before and the downloaded rest, so a
    // wrong offset would show at the seam.
    ASSERT_EQ(::pread(fd, last.data(), last.size(), int64_t{1} << 31), 200000);
    ::close(fd);
    EXPECT_TRUE(last == tail);
}

TEST_F(FileDownloaderTest, OnlyHttpAndHttpsAreFollowed) {
    const std::string content = RandomBytes(1000, 13);
    server.ServeFile("/f", content);
    server.Redirect("/moved", server.Url("/f"));
    downloader.Download(server.Url("/moved"), Dest());
    EXPECT_TRUE(TempDir::Read(Dest()) == content) << "an http redirect is followed";

    const std::string target = (dir.Path() / "secret.txt").string();
    dir.Write("secret.txt", "local secret");
    // The redirect points at a file that does exist, so the refusal must come from the protocol
    // and not from a missing target.
    server.Redirect("/evil", "file://" + target);
    const std::string other = (dir.Path() / "other.bin").string();
    try {
        downloader.Download(server.Url("/evil"), other);
        FAIL();
    } catch (const WebException& e) {
        EXPECT_EQ(e.Status(), WebExceptionStatus::ProtocolError);
    }
    EXPECT_FALSE(std::filesystem::exists(other));

    try {
        downloader.Download("file://" + target, other);
        FAIL();
    } catch (const System::ArgumentException& e) {
        // A file URL given directly is refused as a bad argument, with the URL quoted in the
        // message, while the same URL reached by a redirect is a ProtocolError of the transfer.
        EXPECT_EQ(std::string(e.what()), "Could not parse the URL \"file://" + target +
                                             "\" - it's either malformed or is an unknown protocol.");
    }
    EXPECT_FALSE(std::filesystem::exists(other));
}

TEST_F(FileDownloaderTest, AsyncDownloadRunsOnItsOwnThreadAndReportsFailuresToTheLog) {
    const std::string content = RandomBytes(80000, 14);
    server.ServeFile("/f", content);
    server.ServeFile("/gone", "x");
    server.SetFault("/gone", Fault::NotFound);
    // Atomic because the completion event is raised on the download's thread while the test thread
    // polls it.
    std::atomic<int> done{0};
    downloader.DownloadComplete.Add([&](FileDownloader&) { ++done; });
    // The first mirror fails with a 404, so the completion also shows that the asynchronous call
    // moves on to the next one.
    downloader.AsyncDownload(std::vector<std::string>{server.Url("/gone"), server.Url("/f")}, Dest());
    ASSERT_TRUE(WaitFor([&] { return done.load() == 1; }));
    EXPECT_TRUE(TempDir::Read(Dest()) == content);

    VornicEngine::Debug::SetEchoToStandardError(false);
    std::atomic<int> warnings{0};
    const int32_t id = VornicEngine::Application::logMessageReceivedThreaded().Add(
        [&](const std::string& text, const std::string&, VornicEngine::LogType type) {
            // Counts only warnings that start with this prefix, so other log messages raised
            // meanwhile do not disturb the test.
            if (type == VornicEngine::LogType::Warning && text.rfind("download failed: ", 0) == 0) ++warnings;
        });
    downloader.AsyncDownload("http://127.0.0.1:1/refused", (dir.Path() / "other.bin").string());
    // EXPECT and not ASSERT: after a failure the next lines must still run, since the handler
    // refers to a local counter and the echo setting outlives this test.
    EXPECT_TRUE(WaitFor([&] { return warnings.load() == 1; }));
    VornicEngine::Application::logMessageReceivedThreaded().Remove(id);
    VornicEngine::Debug::SetEchoToStandardError(true);
}

TEST(FingerPrintTest, IsWrittenByteForByteAndReadBackByName) {
    TempDir dir;
    const std::string dest = (dir.Path() / "a.bin").string();
    // These are the five characters XML has named references for, and all of them must come back
    // unchanged.
    DownloadData::SaveFingerPrint(dest, {"a&b<c>\"d'", 123});
    EXPECT_EQ(TempDir::Read(dest + ".fp"),
              "<finger_print time_stamp=\"a&amp;b&lt;c&gt;&quot;d&apos;\"\nfile_size=\"123\"/>\n");
    const auto back = DownloadData::LoadFingerPrint(dest);
    EXPECT_EQ(back.timeStamp, "a&b<c>\"d'");
    EXPECT_EQ(back.fileSize, 123);
    // Blanks other than the space would read back as spaces unless written as character references.
    DownloadData::SaveFingerPrint(dest, {"a\tb\nc\rd", 5});
    EXPECT_EQ(DownloadData::LoadFingerPrint(dest).timeStamp, "a\tb\nc\rd");

    const struct {
        const char* text;
        int64_t size;
    } cases[] = {
        {"<finger_print file_size=\"9\" time_stamp=\"x\"/>", 9},   // order and spacing do not matter
        {"<finger_print time_stamp=\"x\"/>", 0},                   // a missing attribute
        {"<finger_print time_stamp=\"x\" file_size=\"9z\"/>", 0},  // not a number
        {"not xml", 0},
    };
    for (const auto& c : cases) {
        dir.Write("a.bin.fp", c.text);
        // A missing or malformed size reads as 0 and raises nothing. "9z" gives 0 too, not the 9
        // at its start.
        EXPECT_EQ(DownloadData::LoadFingerPrint(dest).fileSize, c.size) << c.text;
    }
}

TEST(DownloadEventArgsTest, PercentIsTruncated) {
    // 32767 of 65536 is 49.998 percent and gives 49. A total of 0 or -1 counts as 100, which also
    // avoids a division by zero.
    EXPECT_EQ(Downloader::DownloadEventArgs(65536, 32767).PercentDone(), 49);
    EXPECT_EQ(Downloader::DownloadEventArgs(3, 2).PercentDone(), 66);
    EXPECT_EQ(Downloader::DownloadEventArgs(-1, -1).PercentDone(), 100);
    EXPECT_EQ(Downloader::DownloadEventArgs(0, 0).PercentDone(), 100);
}

// The sleep is 32000 / limit minus the elapsed time, and not below 0: 32000 / 32 - 400 = 600, and
// 32000 / 1000 - 10 = 22. The upper bound 2147483520 is the largest float below 2^31, so it still
// fits an int32_t.
TEST(ThrottleTest, EachBlockTakesAtLeast32000OverTheLimitMilliseconds) {
    const struct {
        float limit;
        float elapsed;
        int32_t sleep;
    } cases[] = {
        {-1.0F, 0.0F, 0},
        {0.0F, 0.0F, 0},       // no limit
        {32.0F, 0.0F, 1000},   // 32 KiB/s: one block a second
        {32.0F, 400.0F, 600},  // the time since the stamp counts
        {32.0F, 1000.0F, 0},
        {32.0F, 5000.0F, 0},
        {1000.0F, 10.0F, 22},
        // Limits and times that are no number, infinite or tiny: the sleep saturates instead of
        // converting a value beyond the int range.
        {std::numeric_limits<float>::quiet_NaN(), 0.0F, 0},
        {std::numeric_limits<float>::infinity(), 0.0F, 0},
        {1e-30F, 0.0F, 2147483520},
        {std::numeric_limits<float>::denorm_min(), 0.0F, 2147483520},
        {32.0F, std::numeric_limits<float>::quiet_NaN(), 0},
        {32.0F, -std::numeric_limits<float>::infinity(), 2147483520},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileDownloader::ThrottleSleepMs(c.limit, c.elapsed), c.sleep) << c.limit << " " << c.elapsed;
}

}  // namespace
