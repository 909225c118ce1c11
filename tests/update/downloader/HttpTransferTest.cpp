// The HTTP client and the resumable downloader against hostile answers over loopback: a chunked body
// cut before its last chunk, a stall right after the headers, an endless body, a body that drips one
// byte at a time, and redirects to another host or down from https to http. Each ends in its own
// error within its limit, and nothing counts as a complete download.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"
#include "update/downloader/FileDownloader.h"
#include "update/downloader/HttpRequest.h"
#include "update/downloader/TransferLimits.h"
#include "update/downloader/WebException.h"

namespace {

using Downloader::FileDownloader;
using Downloader::HttpRequest;
using Downloader::TransferLimits;
using Downloader::WebException;
using Downloader::WebExceptionStatus;
using Fault = TestSupport::LoopbackHttpServer::Fault;
using RawSend = TestSupport::LoopbackHttpServer::RawSend;
using Request = TestSupport::LoopbackHttpServer::Request;

// Restores the limits a test lowered.
class LimitsGuard {
public:
    // Snapshots the limits in force when the guard is built, so the guard has to exist before a
    // test calls TransferLimits::Set; a later one would save the lowered values and put those
    // back.
    LimitsGuard() : m_saved(TransferLimits::Current()) {}
    // Runs however the test leaves its scope, including a failed assertion or an escaping
    // exception. The limits are shared through static calls, so without this a lowered limit would
    // carry over into the next test of the process.
    ~LimitsGuard() { TransferLimits::Set(m_saved); }

private:
    TransferLimits m_saved;
};

class HttpTransferTest : public ::testing::Test {
protected:
    // Registers the raw routes before each test body. Raw handlers write the status line, headers
    // and framing themselves, which is what lets them break the protocol or never finish.
    void SetUp() override {
        // "/cut": a chunked body whose stream ends after its first chunk.
        server.HandleRaw("/cut", [](const Request&, const RawSend& send) {
            // The chunk is well formed: size 5, the five bytes of "hello", then its CRLF. What is
            // lacking is the closing zero-size chunk, so only the framing tells the client that
            // the body is incomplete.
            send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n5\r\nhello\r\n");
        });
        // "/endless": no length, blocks for as long as the client takes them.
        server.HandleRaw("/endless", [](const Request&, const RawSend& send) {
            if (!send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")) return;
            const std::string block(65536, 'e');
            // Ends once send reports false; the handler has no limit of its own, so the client has
            // to be the one that stops.
            while (send(block)) {}
        });
        // "/drip": a long body, one byte every 100 ms.
        server.HandleRaw("/drip", [](const Request&, const RawSend& send) {
            if (!send("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\nConnection: close\r\n\r\n")) return;
            while (send("d")) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        });
    }

    std::string Dest() const { return (dir.Path() / "file.bin").string(); }

    // Runs `transfer` and gives the network failure it ended with (the test fails without one).
    template <typename Transfer>
    WebException FailureOf(Transfer transfer) {
        // Only WebException is caught. Any other exception type leaves the helper and fails the
        // test through GoogleTest, so a wrong kind of error is not mistaken for a network failure.
        try {
            transfer();
        } catch (const WebException& e) {
            return e;
        }
        // ADD_FAILURE is used since it does not return: GoogleTest's fatal assertions need a void
        // function, and this one has to return a value. The Success status below then also fails
        // the caller's status check.
        ADD_FAILURE() << "the transfer counted as complete";
        return WebException("none", WebExceptionStatus::Success);
    }

    // Members are built in this order and destroyed in reverse: the server goes first, then the
    // directory, and the limits are restored last.
    LimitsGuard limits;
    TempDir dir;
    TestSupport::LoopbackHttpServer server;
};

TEST_F(HttpTransferTest, AChunkedBodyCutBeforeItsLastChunkIsAFailureNotAnEnd) {
    const WebException read = FailureOf([&] { HttpRequest(server.Url("/cut")).GetResponse()->ReadToEnd(); });
    EXPECT_EQ(read.Status(), WebExceptionStatus::ConnectionClosed) << read.what();

    FileDownloader downloader;
    int completed = 0;
    downloader.DownloadComplete.Add([&](FileDownloader&) { ++completed; });
    const WebException download = FailureOf([&] { downloader.Download(server.Url("/cut"), Dest()); });
    EXPECT_EQ(download.Status(), WebExceptionStatus::ConnectionClosed) << download.what();
    EXPECT_EQ(completed, 0);
    // The question is asked by destination path through a static call, so the answer comes from
    // what the failed download left behind and not from the state of this downloader object.
    EXPECT_TRUE(FileDownloader::IsFileInProgress(Dest())) << "the partial file keeps its fingerprint";
}

TEST_F(HttpTransferTest, AStallRightAfterTheHeadersIsANetworkTimeOutOfTheBody) {
    server.ServeFile("/f", std::string(50000, 'f'));
    // A fault offset of 0 puts the stall before the first body byte, although a file of 50000
    // bytes is being served.
    server.SetFault("/f", Fault::Stall, 0);
    const WebException read = FailureOf([&] {
        HttpRequest request(server.Url("/f"));
        request.TimeoutMs = 300;
        request.GetResponse()->ReadToEnd();
    });
    EXPECT_EQ(read.Status(), WebExceptionStatus::Timeout);
    // The Timeout status alone does not tell which wait ran out, so the message is checked as
    // well.
    EXPECT_NE(std::string(read.what()).find("stalled"), std::string::npos) << read.what();

    FileDownloader downloader;
    downloader.SetTimeout(300);
    const WebException download = FailureOf([&] { downloader.Download(server.Url("/f"), Dest()); });
    EXPECT_EQ(download.Status(), WebExceptionStatus::Timeout);
    EXPECT_NE(std::string(download.what()).find("stalled"), std::string::npos) << download.what();
}

TEST_F(HttpTransferTest, AnEndlessBodyStopsAtItsLimit) {
    // Starts from a copy of the current limits so that only the two sizes change. With blocks of
    // 65536 bytes, four fill the 256 KiB allowed for an answer and sixteen fill the 1 MiB allowed
    // for a file.
    TransferLimits lowered = TransferLimits::Current();
    lowered.answerBytes = 256 * 1024;
    lowered.fileBytes = 1024 * 1024;
    TransferLimits::Set(lowered);

    const WebException read = FailureOf([&] { HttpRequest(server.Url("/endless")).GetResponse()->ReadToEnd(); });
    EXPECT_EQ(read.Status(), WebExceptionStatus::MessageLengthLimitExceeded) << read.what();

    FileDownloader downloader;
    const WebException download = FailureOf([&] { downloader.Download(server.Url("/endless"), Dest()); });
    EXPECT_EQ(download.Status(), WebExceptionStatus::MessageLengthLimitExceeded) << download.what();
    // This overload of file_size throws when the file is missing, so the check also requires that
    // the stopped download left a file.
    EXPECT_LE(std::filesystem::file_size(Dest()), static_cast<uintmax_t>(lowered.fileBytes));

    // A size the caller knows bounds the body below the limit for its kind.
    downloader.SetMaxFileSize(100000);
    // The previous run may have left up to 1 MiB here. Removing it makes the next size check
    // measure this run alone and gives the resumable downloader nothing to continue from.
    std::filesystem::remove(Dest());
    const WebException sized = FailureOf([&] { downloader.Download(server.Url("/endless"), Dest()); });
    EXPECT_EQ(sized.Status(), WebExceptionStatus::MessageLengthLimitExceeded) << sized.what();
    EXPECT_LE(std::filesystem::file_size(Dest()), 100000U);

    // A length announced above the known size is refused before any body byte is kept.
    server.ServeFile("/big", std::string(200000, 'b'));
    const std::string big = (dir.Path() / "big.bin").string();
    const WebException announced = FailureOf([&] { downloader.Download(server.Url("/big"), big); });
    EXPECT_EQ(announced.Status(), WebExceptionStatus::MessageLengthLimitExceeded) << announced.what();
    // Either no file or an empty one is accepted. The exists test comes first because file_size
    // would throw on a missing path.
    EXPECT_FALSE(std::filesystem::exists(big) && std::filesystem::file_size(big) > 0);
}

TEST_F(HttpTransferTest, ADrippingBodyFallsBelowTheLowSpeedLimit) {
    TransferLimits lowered = TransferLimits::Current();
    // The route sends one byte per 100 ms, about 10 bytes per second, well under this floor of
    // 100. Bytes keep arriving, so a check for silence alone would not end the transfer.
    lowered.lowSpeedBytesPerSecond = 100;
    lowered.lowSpeedSeconds = 1;
    TransferLimits::Set(lowered);

    const auto start = std::chrono::steady_clock::now();
    FileDownloader downloader;
    const WebException download = FailureOf([&] { downloader.Download(server.Url("/drip"), Dest()); });
    EXPECT_EQ(download.Status(), WebExceptionStatus::Timeout);
    EXPECT_NE(std::string(download.what()).find("bytes per second"), std::string::npos) << download.what();
    // The whole body of 100000 bytes would take close to three hours at that pace; 20 seconds
    // leaves slack for a slow machine while still proving an early stop.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST_F(HttpTransferTest, RedirectsOfDownloadsStayOnTheirHost) {
    server.ServeFile("/f", "content");
    server.Redirect("/same", server.Url("/f"));
    // Names the same server and port under another host name, so the target is reachable and a
    // refusal can only come from the redirect rule.
    server.Redirect("/away", "http://localhost:" + std::to_string(server.Port()) + "/f");
    EngineLogCapture log;

    server.Redirect("/relative", "f");
    FileDownloader downloader;
    downloader.Download(server.Url("/same"), Dest());
    EXPECT_EQ(TempDir::Read(Dest()), "content");
    const std::string relative = (dir.Path() / "relative.bin").string();
    downloader.Download(server.Url("/relative"), relative);
    EXPECT_EQ(TempDir::Read(relative), "content") << "a relative Location resolves against the address asked";

    const std::string other = (dir.Path() / "other.bin").string();
    const WebException away = FailureOf([&] { downloader.Download(server.Url("/away"), other); });
    EXPECT_EQ(away.Status(), WebExceptionStatus::ProtocolError) << away.what();
    EXPECT_EQ(log.CountContaining("refused redirect"), 1) << log.Joined();
    // Looks at what reached the server: no request carries the other host name, so the redirect
    // was refused before being followed. This has to run before the plain request below, which
    // does follow it.
    for (const auto& request : server.Requests())
        EXPECT_NE(request.Header("Host"), "localhost:" + std::to_string(server.Port()));

    // A plain answer, and a download that allows it (the installer's), may still be redirected anywhere.
    EXPECT_EQ(HttpRequest(server.Url("/away")).GetResponse()->ReadToEnd(), "content");
    FileDownloader anywhere;
    anywhere.SetSameHostRedirectsOnly(false);
    const std::string installer = (dir.Path() / "installer.bin").string();
    anywhere.Download(server.Url("/away"), installer);
    EXPECT_EQ(TempDir::Read(installer), "content");
}

struct RedirectCase {
    const char* from;
    const char* to;
    // Passed straight to RedirectAllowed. The cases with it set treat a different scheme or port
    // as a different host too.
    bool sameHostOnly;
    bool allowed;
};

class RedirectRule : public ::testing::TestWithParam<RedirectCase> {};

TEST_P(RedirectRule, FollowsOnlyWhatThePolicyAllows) {
    const RedirectCase& c = GetParam();
    std::string reason;
    EXPECT_EQ(HttpRequest::RedirectAllowed(c.from, c.to, c.sameHostOnly, reason), c.allowed) << reason;
    // Ties the reason to the verdict: it stays empty for an allowed redirect and is filled for a
    // refused one. It relies on the string starting out empty.
    EXPECT_EQ(reason.empty(), c.allowed);
}

// Pairs that differ in one detail pin the comparison: A.EXAMPLE:80 equals a.example over http
// because case is ignored and 80 is the default port, while port 8080 does not match.
// a.example.evil guards against comparing by prefix, and the file target is refused even with
// sameHostOnly off.
INSTANTIATE_TEST_SUITE_P(Cases, RedirectRule,
                         ::testing::Values(RedirectCase{"http://a.example/x", "http://a.example/y", true, true},
                                           RedirectCase{"http://a.example/x", "https://a.example/y", true, false},
                                           RedirectCase{"http://a.example/x", "https://a.example/y", false, true},
                                           RedirectCase{"http://a.example/x", "http://A.EXAMPLE:8080/y", true, false},
                                           RedirectCase{"http://a.example/x", "http://A.EXAMPLE:80/y", true, true},
                                           RedirectCase{"https://a.example:443/x", "https://a.example/y", true, true},
                                           RedirectCase{"http://127.0.0.1:8080/x", "http://127.0.0.1:8081/y", true,
                                                        false},
                                           RedirectCase{"https://a.example/x", "http://a.example/y", true, false},
                                           RedirectCase{"https://a.example/x", "http://a.example/y", false, true},
                                           RedirectCase{"http://a.example/x", "http://b.example/y", true, false},
                                           RedirectCase{"http://a.example/x", "http://b.example/y", false, true},
                                           RedirectCase{"http://a.example/x", "http://a.example.evil/y", true, false},
                                           RedirectCase{"http://a.example/x", "file:///etc/passwd", false, false},
                                           RedirectCase{"http://a.example/x", "ftp://a.example/y", true, false}));

}  // namespace
