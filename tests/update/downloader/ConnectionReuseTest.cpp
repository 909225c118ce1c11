// Requests of the HTTP client reuse the connection a whole answer left open, and only that one: after
// an answer cut short, closed early by the client, failed, without a length, or a connection the server
// closed while it was idle, the next request opens a fresh connection and still gets its whole answer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"
#include "update/downloader/ConnectionPool.h"
#include "update/downloader/FileDownloader.h"
#include "update/downloader/HttpRequest.h"
#include "update/downloader/WebException.h"

namespace {

using Downloader::FileDownloader;
using Fault = TestSupport::LoopbackHttpServer::Fault;

// The bytes repeat only every 251 positions, so a piece that lands 1024 bytes off does not match
// (1024 leaves 20 modulo 251). The seed tells the files apart.
std::string Pattern(std::size_t size, char seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + static_cast<char>(i * 7 % 251));
    return bytes;
}

struct ReuseFixture {
    ReuseFixture() {
        // The pool is shared by the whole process; a connection left idle by an earlier test must
        // not enter this one. The member initializers have already run here, so the contents
        // served below are complete although they are declared last.
        Downloader::ConnectionPool::Clear();
        server.SetKeepAlive(true);
        server.ServeFile("/a", a);
        server.ServeFile("/b", b);
    }
    std::string Dest(const char* name) const { return (dir.Path() / name).string(); }

    TempDir dir;
    TestSupport::LoopbackHttpServer server;
    const std::string a = Pattern(300000, 'a');
    const std::string b = Pattern(200000, 'b');
};

struct ReuseCase {
    const char* name;
    // What the first request does (it may fail); the second one downloads "/b" whole.
    std::function<void(ReuseFixture&)> first;
    // 1 means the second request travelled on the first one's connection, 2 that it opened its
    // own.
    int connections;  // connections the server accepted for both
};

class ConnectionReuse : public ::testing::TestWithParam<ReuseCase> {};

TEST_P(ConnectionReuse, TheNextRequestGetsItsWholeAnswer) {
    ReuseFixture f;
    try {
        // An ASSERT that fails inside a case only returns from that case, and an exception ends in
        // the catch below; either way the second download still runs and is checked.
        GetParam().first(f);
    } catch (const std::exception&) {
        // a failing first request is part of the case
    }
    // This is a new downloader, so a reused connection can only have come through the shared pool,
    // not from an object kept between the requests.
    FileDownloader downloader;
    downloader.Download(f.server.Url("/b"), f.Dest("b.bin"));
    // Comparing inside EXPECT_TRUE keeps 200000 binary bytes out of the failure message.
    EXPECT_TRUE(TempDir::Read(f.Dest("b.bin")) == f.b);
    EXPECT_EQ(f.server.Connections(), GetParam().connections);
}

// Throws when the download fails, so the content check is reached only after a download that
// returned normally.
void DownloadA(ReuseFixture& f) {
    FileDownloader downloader;
    downloader.Download(f.server.Url("/a"), f.Dest("a.bin"));
    EXPECT_TRUE(TempDir::Read(f.Dest("a.bin")) == f.a);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConnectionReuse,
                         ::testing::Values(ReuseCase{"AfterAWholeAnswer", DownloadA, 1},
                                           ReuseCase{"AfterTheServerClosedTheIdleConnection",
                                                     [](ReuseFixture& f) {
                                                         DownloadA(f);
                                                         f.server.DropIdleConnections();
                                                         // Without this wait the next request could go out
                                                         // while the server is still closing, and the case
                                                         // would no longer test a connection that was closed
                                                         // while idle.
                                                         ASSERT_TRUE(
                                                             WaitFor([&] { return f.server.OpenConnections() == 0; }));
                                                     },
                                                     2},
                                           ReuseCase{"AfterAnAnswerCutShort",
                                                     [](ReuseFixture& f) {
                                                         // The fault ends the body after 100000 of the 300000
                                                         // bytes. The final 1 limits it to one request.
                                                         f.server.SetFault("/a", Fault::CloseEarly, 100000, 1);
                                                         DownloadA(f);
                                                     },
                                                     2},
                                           ReuseCase{"AfterAnAnswerClosedBeforeItsEnd",
                                                     [](ReuseFixture& f) {
                                                         // A bare request is used because FileDownloader
                                                         // would read the body to its end.
                                                         auto response =
                                                             Downloader::HttpRequest(f.server.Url("/a")).GetResponse();
                                                         uint8_t block[1000];
                                                         ASSERT_GT(response->Read(block, sizeof block), 0U);
                                                         // At most 1000 bytes have been read, so at least
                                                         // 299000 of this answer are outstanding. On a reused
                                                         // connection they would arrive in front of the next
                                                         // answer.
                                                         response->Close();
                                                     },
                                                     2},
                                           ReuseCase{"AfterAnErrorAnswer",
                                                     [](ReuseFixture& f) {
                                                         // An error answer costs the connection as well: the
                                                         // next request must open a second one.
                                                         f.server.SetFault("/a", Fault::NotFound, 0, 1);
                                                         DownloadA(f);
                                                     },
                                                     2},
                                           ReuseCase{"AfterAnAnswerWithoutALength",
                                                     [](ReuseFixture& f) {
                                                         // In HTTP/1.1 a body with neither a length nor
                                                         // chunks ends when the connection closes, so nothing
                                                         // is left to reuse.
                                                         f.server.SetFault("/a", Fault::OmitLength, 0, 1);
                                                         DownloadA(f);
                                                     },
                                                     2},
                                           ReuseCase{"WhenTheServerClosesEveryAnswer",
                                                     [](ReuseFixture& f) {
                                                         // Now the server ends the connection after a whole,
                                                         // correct answer, and the client must not count on
                                                         // it for the next request.
                                                         f.server.SetKeepAlive(false);
                                                         DownloadA(f);
                                                     },
                                                     2}),
                         [](const ::testing::TestParamInfo<ReuseCase>& info) { return std::string(info.param.name); });

TEST(ConnectionReuseOrder, ManyFilesInTurnShareOneConnection) {
    ReuseFixture f;
    for (int i = 0; i < 20; ++i) {
        const std::string path = "/f" + std::to_string(i);
        // Sizes run from 1000 to 58019 bytes and each file has its own seed, so bytes left from
        // the file before would show.
        const std::string content = Pattern(static_cast<std::size_t>(1000 + i * 3001), static_cast<char>(i));
        f.server.ServeFile(path, content);
        FileDownloader downloader;
        // Every file goes to the same destination, so from the second one on a finished file
        // already stands there and has to be replaced.
        downloader.Download(f.server.Url(path), f.Dest("f.bin"));
        ASSERT_TRUE(TempDir::Read(f.Dest("f.bin")) == content) << path;
    }
    EXPECT_EQ(f.server.Connections(), 1);
    // Exactly one request per file: a hidden retry would leave the connection count at 1 but raise
    // this one.
    EXPECT_EQ(f.server.Requests().size(), 20U);
}

}  // namespace
