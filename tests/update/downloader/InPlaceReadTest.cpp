// Reads of an answer's body where the client holds the bytes (HttpResponse::ReadInPlace), and the
// downloader's blocks, which are such reads: whatever the body's length, the read size and the pace of
// the reader (a slow one makes the client pause the transfer and resume it), the pieces join up to the
// body byte for byte, each piece stays intact until the next read, and the end, a body cut short and
// a length that is never reached are told apart.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"
#include "update/downloader/DownloadData.h"
#include "update/downloader/FileDownloader.h"
#include "update/downloader/HttpRequest.h"
#include "update/downloader/HttpResponse.h"
#include "update/downloader/WebException.h"

namespace {

using Downloader::FileDownloader;
using Downloader::HttpRequest;
using Downloader::HttpResponse;
using Downloader::WebException;
using Downloader::WebExceptionStatus;
using Fault = TestSupport::LoopbackHttpServer::Fault;
using RawSend = TestSupport::LoopbackHttpServer::RawSend;
using Request = TestSupport::LoopbackHttpServer::Request;

std::string InPlaceRandomBytes(std::size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

enum class Pace {
    Fast,   // reads again at once
    Slow,   // sleeps now and then, so the socket fills and the client pauses the transfer
    Mixed,  // every other read copies (Read) instead
};

struct ReadCase {
    const char* name;
    std::size_t bodyBytes;
    std::size_t count;
    Pace pace;
};

class InPlaceRead : public ::testing::TestWithParam<ReadCase> {
protected:
    TestSupport::LoopbackHttpServer server;
};

TEST_P(InPlaceRead, PiecesJoinUpToTheBodyAndStayIntactUntilTheNextRead) {
    const ReadCase& c = GetParam();
    const std::string body = InPlaceRandomBytes(c.bodyBytes, static_cast<uint32_t>(c.bodyBytes + c.count));
    server.ServeFile("/f", body);
    const std::unique_ptr<HttpResponse> response = HttpRequest(server.Url("/f")).GetResponse();
    std::string joined;
    std::vector<uint8_t> copy(c.count);
    for (int reads = 0;; ++reads) {
        if (c.pace == Pace::Mixed && reads % 2 == 1) {
            const std::size_t n = response->Read(copy.data(), copy.size());
            ASSERT_LE(n, c.count);
            joined.append(reinterpret_cast<const char*>(copy.data()), n);
            if (n == 0) break;
            continue;
        }
        const uint8_t* data = reinterpret_cast<const uint8_t*>(&joined);  // must be overwritten
        const std::size_t n = response->ReadInPlace(&data, c.count);
        if (n == 0) {
            EXPECT_EQ(data, nullptr) << "the end hands out no bytes";
            break;
        }
        ASSERT_LE(n, c.count);
        ASSERT_NE(data, nullptr);
        const std::string piece(reinterpret_cast<const char*>(data), n);
        if (c.pace == Pace::Slow && reads % 8 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Nothing runs the transfer between reads: the piece still reads as it did.
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(data), n), piece) << "read " << reads;
        joined += piece;
    }
    EXPECT_TRUE(joined == body) << c.name << ": " << joined.size() << " of " << body.size() << " bytes";
    const uint8_t* data = nullptr;
    EXPECT_EQ(response->ReadInPlace(&data, c.count), 0U) << "the end stays the end";
    EXPECT_EQ(response->Read(copy.data(), copy.size()), 0U);
}

INSTANTIATE_TEST_SUITE_P(Cases, InPlaceRead,
                         ::testing::Values(ReadCase{"Empty", 0, 32768, Pace::Fast},
                                           ReadCase{"OneByte", 1, 32768, Pace::Fast},
                                           ReadCase{"BlockLessOne", 32767, 32768, Pace::Fast},
                                           ReadCase{"OneBlock", 32768, 32768, Pace::Fast},
                                           ReadCase{"BlockAndOne", 32769, 32768, Pace::Slow},
                                           ReadCase{"SmallReads", 200000, 1000, Pace::Fast},
                                           ReadCase{"ManyBlocksSlow", 3 << 20, 32768, Pace::Slow},
                                           ReadCase{"LargeReadsSlow", 3 << 20, 1 << 20, Pace::Slow},
                                           ReadCase{"MixedWithCopies", 3 << 20, 32768, Pace::Mixed},
                                           ReadCase{"MixedSmall", 100000, 777, Pace::Mixed}),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(InPlaceReadEnds, ACountOfZeroReadsNothingAndTheBodyFollowsWhole) {
    TestSupport::LoopbackHttpServer server;
    const std::string body = InPlaceRandomBytes(50000, 3);
    server.ServeFile("/f", body);
    const std::unique_ptr<HttpResponse> response = HttpRequest(server.Url("/f")).GetResponse();
    const uint8_t* data = reinterpret_cast<const uint8_t*>(&body);
    EXPECT_EQ(response->ReadInPlace(&data, 0), 0U);
    EXPECT_EQ(data, nullptr);
    std::string joined;
    while (const std::size_t n = response->ReadInPlace(&data, 4096))
        joined.append(reinterpret_cast<const char*>(data), n);
    EXPECT_TRUE(joined == body);
}

// Answers that end before their announced length: each is a failure of the read, never an end.
TEST(InPlaceReadEnds, ABodyCutShortIsAFailureNotAnEnd) {
    TestSupport::LoopbackHttpServer server;
    server.ServeFile("/cut", InPlaceRandomBytes(300000, 4));
    server.SetFault("/cut", Fault::CloseEarly, 100000);
    // A length no body reaches (past 2^53), ten bytes sent, then the connection closes.
    server.HandleRaw("/huge", [](const Request&, const RawSend& send) {
        send("HTTP/1.1 200 OK\r\nContent-Length: 9000000000000000000\r\nConnection: close\r\n\r\n0123456789");
    });
    const struct {
        const char* path;
        std::size_t before;  // body bytes read before the failure
    } cases[] = {{"/cut", 100000}, {"/huge", 10}};
    for (const auto& c : cases) {
        HttpRequest request(server.Url(c.path));
        request.MaxBodyBytes = -1;  // no bound of its own: the length alone says what is due
        const std::unique_ptr<HttpResponse> response = request.GetResponse();
        std::size_t got = 0;
        try {
            const uint8_t* data = nullptr;
            while (const std::size_t n = response->ReadInPlace(&data, 32768)) got += n;
            ADD_FAILURE() << c.path << ": a body cut short read as complete";
        } catch (const WebException& e) {
            EXPECT_EQ(e.Status(), WebExceptionStatus::ConnectionClosed) << c.path << ": " << e.what();
        }
        EXPECT_EQ(got, c.before) << c.path;
    }
}

// The downloader's blocks are read in place: its block observer sees each block at its offset, a slow
// observer included (the transfer pauses and resumes under it), and a resumed transfer starts past zero.
TEST(InPlaceReadBlocks, TheBlockObserverSeesTheFileInOrderFreshAndResumed) {
    TestSupport::LoopbackHttpServer server;
    TempDir dir;
    const std::string content = InPlaceRandomBytes(2500000, 5);
    server.ServeFile("/f", content);
    const struct {
        const char* name;
        std::size_t blockSize;
        int64_t resumeAt;  // bytes already on disk with their fingerprint
        bool slow;
    } cases[] = {
        {"default", FileDownloader::downloadBlockSize, 0, false},
        {"default-slow", FileDownloader::downloadBlockSize, 0, true},
        {"large", 512 * 1024, 0, true},
        {"small-resumed", 1024, 1000000, false},
    };
    for (const auto& c : cases) {
        const std::string dest = (dir.Path() / (std::string(c.name) + ".bin")).string();
        if (c.resumeAt > 0) {
            dir.Write(std::string(c.name) + ".bin", content.substr(0, static_cast<std::size_t>(c.resumeAt)));
            Downloader::DownloadData::SaveFingerPrint(
                dest, {"Wed, 21 Oct 2026 07:28:00 GMT", static_cast<int64_t>(content.size())});
        }
        FileDownloader downloader;
        downloader.SetBlockSize(c.blockSize);
        std::string seen;
        int64_t expectedOffset = c.resumeAt;
        int blocks = 0;
        downloader.SetBlockWritten([&](int64_t offset, const uint8_t* data, std::size_t count) {
            EXPECT_EQ(offset, expectedOffset) << c.name << " block " << blocks;
            EXPECT_LE(count, c.blockSize) << c.name;
            seen.append(reinterpret_cast<const char*>(data), count);
            expectedOffset += static_cast<int64_t>(count);
            if (c.slow && ++blocks % 8 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        });
        downloader.Download(server.Url("/f"), dest);
        EXPECT_TRUE(seen == content.substr(static_cast<std::size_t>(c.resumeAt))) << c.name;
        EXPECT_TRUE(TempDir::Read(dest) == content) << c.name;
    }
}

// What the block observer does at its fifth block: the block it was handed is the answer's own, so a
// failure, a cancel or a whole other download on the same downloader from inside it must leave the
// transfer sound. Each stopped file resumes to the exact content; the nested one arrives whole.
TEST(InPlaceReadBlocks, AnObserverThatFailsCancelsOrDownloadsAgainLeavesEachFileSound) {
    TestSupport::LoopbackHttpServer server;
    TempDir dir;
    const std::string content = InPlaceRandomBytes(1200000, 6);
    const std::string other = InPlaceRandomBytes(300000, 7);
    server.ServeFile("/f", content);
    server.ServeFile("/other", other);
    enum class Does { Throw, Cancel, DownloadAnother };
    const struct {
        const char* name;
        Does does;
    } cases[] = {{"throw", Does::Throw}, {"cancel", Does::Cancel}, {"another", Does::DownloadAnother}};
    for (const auto& c : cases) {
        const std::string dest = (dir.Path() / (std::string(c.name) + ".bin")).string();
        const std::string nested = (dir.Path() / (std::string(c.name) + "-nested.bin")).string();
        FileDownloader downloader;
        int cancelled = 0;
        downloader.DownloadCancelled.Add([&](FileDownloader&) { ++cancelled; });
        int blocks = 0;
        int depth = 0;
        downloader.SetBlockWritten([&](int64_t, const uint8_t* data, std::size_t count) {
            // The bytes handed over are readable whole (ASan sees a stale block).
            volatile uint8_t sum = 0;
            for (std::size_t i = 0; i < count; ++i) sum = static_cast<uint8_t>(sum + data[i]);
            if (depth > 0 || ++blocks != 5) return;
            switch (c.does) {
                case Does::Throw:
                    throw std::runtime_error("observer failed");
                case Does::Cancel:
                    downloader.Cancel();
                    break;
                case Does::DownloadAnother:
                    ++depth;
                    downloader.Download(server.Url("/other"), nested);
                    --depth;
                    break;
            }
        });
        bool threw = false;
        try {
            downloader.Download(server.Url("/f"), dest);
        } catch (const std::runtime_error& e) {
            threw = std::string(e.what()) == "observer failed";
        }
        EXPECT_EQ(threw, c.does == Does::Throw) << c.name;
        EXPECT_EQ(cancelled, c.does == Does::Cancel ? 1 : 0) << c.name;
        if (c.does == Does::DownloadAnother) {
            EXPECT_TRUE(TempDir::Read(nested) == other) << c.name;
            EXPECT_FALSE(FileDownloader::IsFileInProgress(nested)) << c.name;
        } else {
            EXPECT_TRUE(FileDownloader::IsFileInProgress(dest)) << c.name << ": the stopped file resumes";
            blocks = 100;  // the observer stays quiet from here
            downloader.Download(server.Url("/f"), dest);
        }
        EXPECT_TRUE(TempDir::Read(dest) == content) << c.name;
        EXPECT_FALSE(FileDownloader::IsFileInProgress(dest)) << c.name;
    }
}

}  // namespace
