// The download manager against the loopback server: the task map and its rules, the FIFO queue and
// the on-demand worker, the digest check, complete files found on disk, pauses that resume, and the
// end event (raised under the re-entrant lock for a file found complete).
#include "update/downloader/DownloadManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <random>

#include "DigestText.h"
#include "support/TempDir.h"
#include "support/LoopbackHttpServer.h"
#include "support/WaitFor.h"
#include "system/Exception.h"
#include "update/downloader/FileDownloader.h"
#include "update/downloader/WebException.h"

namespace {

using Downloader::DownloadManager;
using Downloader::DownloadTaskErrorCode;
using Downloader::DownloadTaskErrorInfo;
using Downloader::DownloadTaskInfo;
using Downloader::DownloadTaskStatus;
using Fault = TestSupport::LoopbackHttpServer::Fault;

// The cast to unsigned char matters because toupper is undefined for negative values other than
// EOF.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

class DownloadManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // End events are raised by the manager's worker while the test thread is reading, so the
        // list is only touched under the mutex.
        manager.TaskEndEvent.Add([this](DownloadManager&, const DownloadManager::TaskEndArgs& e) {
            std::lock_guard<std::mutex> guard(lock);
            ended.push_back(e.TaskInfo());
        });
    }

    // Serves `bytes` at /<name> and adds its task.
    std::string Add(const std::string& name, const std::string& bytes) {
        // The file is served before its task exists. The task is keyed by the MD5 of the content,
        // and the same value is what the finished file is checked against.
        server.ServeFile("/" + name, bytes);
        const std::string md5 = DigestText::Md5(bytes);
        manager.AddTask(md5, server.Url("/" + name));
        return md5;
    }

    // Returns a copy made under the mutex, so callers can index it freely. The mutex is not
    // recursive: do not call this while holding it.
    std::vector<DownloadTaskInfo> Ended() {
        std::lock_guard<std::mutex> guard(lock);
        return ended;
    }
    // The result of FindTask is dropped; for an unknown digest the caller gets a default entry
    // with an empty md5.
    DownloadTaskInfo Find(const std::string& md5) {
        DownloadTaskInfo info;
        manager.FindTask(md5, info);
        return info;
    }
    std::string Root() const { return (dir.Path() / "temp").string(); }

    TempDir dir;
    TestSupport::LoopbackHttpServer server;
    std::mutex lock;
    std::vector<DownloadTaskInfo> ended;
    // Declared last and so destroyed first: the server, the mutex and the list that its handler
    // uses are still alive while the manager goes down.
    DownloadManager manager{(dir.Path() / "temp").string()};
};

TEST_F(DownloadManagerTest, TaskMapRules) {
    const std::string md5 = std::string(32, 'a');
    const DownloadTaskInfo first = manager.AddTask(md5, "http://127.0.0.1:1/one");
    // A second add under the same digest hands back the existing task and ignores the new URL.
    const DownloadTaskInfo second = manager.AddTask(md5, "http://127.0.0.1:1/two");
    EXPECT_EQ(first.url, "http://127.0.0.1:1/one");
    EXPECT_EQ(second.url, "http://127.0.0.1:1/one") << "the first URL stays";
    // The digest is also the file name under the root, which is why anything other than 32 hex
    // digits is refused below. Two of the bad values have the right length and fail on one
    // character, a g or a slash.
    EXPECT_EQ(first.localPath, (std::filesystem::path(Root()) / md5).string());
    EXPECT_EQ(first.status, DownloadTaskStatus::Paused);

    for (const char* bad :
         {"", "../../etc/passwd", "0123456789abcdef0123456789abcdeg", "/0123456789abcdef0123456789abcde"})
        EXPECT_THROW(manager.AddTask(bad, "http://x/"), System::ArgumentException) << bad;

    DownloadTaskInfo info;
    EXPECT_FALSE(manager.FindTask("unknown", info));
    EXPECT_TRUE(info.md5.empty());
    EXPECT_FALSE(manager.StartTask("unknown"));
    EXPECT_FALSE(manager.PauseTask(md5)) << "a paused task cannot be paused";
    DownloadTaskErrorInfo error;
    // A task that has not failed has no error to hand out, and the call says so with false.
    EXPECT_FALSE(manager.GetTaskErrorInfo(md5, error));
    EXPECT_TRUE(manager.RemoveTask(md5));
    EXPECT_FALSE(manager.RemoveTask(md5));
    EXPECT_TRUE(manager.Tasks().empty());
}

TEST_F(DownloadManagerTest, DownloadsChecksTheDigestAndRaisesTheEndEvent) {
    const std::string bytes = DigestText::RandomBytes(100000, 1);
    const std::string md5 = Add("a", bytes);
    ASSERT_TRUE(manager.StartTask(md5));
    ASSERT_TRUE(WaitFor([&] { return Ended().size() == 1; }));
    const DownloadTaskInfo info = Ended()[0];
    EXPECT_EQ(info.status, DownloadTaskStatus::Finished);
    EXPECT_EQ(info.totalSize, 100000);
    EXPECT_EQ(info.finishedSize, 100000);
    EXPECT_TRUE(TempDir::Read(info.localPath) == bytes);
    EXPECT_FALSE(manager.StartTask(md5)) << "Finished is final";
    EXPECT_FALSE(manager.PauseTask(md5));
}

TEST_F(DownloadManagerTest, ACompleteFileOnDiskFinishesWithoutTrafficAndHandlersMayCallBack) {
    const std::string bytes = DigestText::RandomBytes(5000, 2);
    const std::string md5 = Add("a", bytes);
    // This is the path the task will use, the root folder plus the digest, so the manager finds
    // the file when the task starts.
    dir.Write("temp/" + md5, bytes);
    std::vector<DownloadTaskStatus> seenInHandler;
    manager.TaskEndEvent.Add([&](DownloadManager& sender, const DownloadManager::TaskEndArgs& e) {
        DownloadTaskInfo info;
        sender.FindTask(e.TaskInfo().md5, info);  // the lock is held here: it must be re-entrant
        // Taken only after FindTask has returned. No code here calls the manager while holding
        // this mutex, so the two locks cannot end up waiting for each other.
        std::lock_guard<std::mutex> guard(lock);
        seenInHandler.push_back(info.status);
    });
    ASSERT_TRUE(manager.StartTask(md5));
    ASSERT_TRUE(WaitFor([&] { return Ended().size() == 1; }));
    EXPECT_EQ(Ended()[0].status, DownloadTaskStatus::Finished);
    EXPECT_EQ(Ended()[0].finishedSize, 5000);
    // The digest of the file on disk was enough; the server was not contacted at all.
    EXPECT_TRUE(server.Requests().empty());
    // The wait above only proves that the fixture's handler ran. This handler is a separate one,
    // so its result needs a wait of its own.
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard<std::mutex> guard(lock);
        return seenInHandler.size() == 1;
    }));
    std::lock_guard<std::mutex> guard(lock);
    EXPECT_EQ(seenInHandler[0], DownloadTaskStatus::Finished);
}

TEST_F(DownloadManagerTest, AWrongFileOnDiskIsReplacedAndAWrongDigestFails) {
    const std::string bytes = DigestText::RandomBytes(5000, 3);
    const std::string md5 = Add("a", bytes);
    dir.Write("temp/" + md5, "something else");
    ASSERT_TRUE(manager.StartTask(md5));
    ASSERT_TRUE(WaitFor([&] { return Ended().size() == 1; }));
    EXPECT_EQ(Ended()[0].status, DownloadTaskStatus::Finished);
    EXPECT_TRUE(TempDir::Read(Ended()[0].localPath) == bytes);

    // The digest belongs to exactly the bytes served below (same size and seed) but is in upper
    // case. AddTask accepts it, yet the check of the finished file compares letter case and
    // reports a mismatch.
    const std::string upper = Upper(DigestText::Md5(DigestText::RandomBytes(7000, 4)));
    server.ServeFile("/b", DigestText::RandomBytes(7000, 4));
    manager.AddTask(upper, server.Url("/b"));
    ASSERT_TRUE(manager.StartTask(upper));
    ASSERT_TRUE(WaitFor([&] { return Ended().size() == 2; }));
    EXPECT_EQ(Ended()[1].status, DownloadTaskStatus::Failed);
    DownloadTaskErrorInfo error;
    ASSERT_TRUE(manager.GetTaskErrorInfo(upper, error));
    EXPECT_EQ(error.errorCode, DownloadTaskErrorCode::Md5Dismatch);
    EXPECT_FALSE(std::filesystem::exists(Ended()[1].localPath)) << "nothing of a mismatching file is left";
}

TEST_F(DownloadManagerTest, ANetworkFailureKeepsItsInnerCodeThroughALaterMismatch) {
    const std::string md5 = DigestText::Md5("the real content");
    server.ServeFile("/a", "other content");
    // Only the first request gets the 404. The second run receives a body that cannot match the
    // digest, so the two starts fail for different reasons.
    server.SetFault("/a", Fault::NotFound, 0, 1);
    manager.AddTask(md5, server.Url("/a"));
    ASSERT_TRUE(manager.StartTask(md5));
    ASSERT_TRUE(WaitFor([&] { return Ended().size() == 1; }));
    DownloadTaskErrorInfo error;
    ASSERT_TRUE(manager.GetTaskErrorInfo(md5, error));
    EXPECT_EQ(error.errorCode, DownloadTaskErrorCode::NetworkError);
    EXPECT_EQ(error.innerErrorCode, static_cast<int32_t>(Downloader::WebExceptionStatus::ProtocolError));
    const std::string firstMessage = error.errorMessage;
    EXPECT_FALSE(firstMessage.empty());

    ASSERT_TRUE(manager.StartTask(md5)) << "a failed task may start again";
    ASSERT_TRUE(WaitFor([&] { return Ended().size() == 2; }));
    ASSERT_TRUE(manager.GetTaskErrorInfo(md5, error));
    EXPECT_EQ(error.errorCode, DownloadTaskErrorCode::Md5Dismatch);
    // The mismatch replaces only the outer code. The inner code and the message are still those of
    // the 404, so they describe the last network failure and not the last error.
    EXPECT_EQ(error.innerErrorCode, static_cast<int32_t>(Downloader::WebExceptionStatus::ProtocolError));
    EXPECT_EQ(error.errorMessage, firstMessage);
}

TEST_F(DownloadManagerTest, TasksRunInQueueOrderAndAPausedOneLeavesTheQueue) {
    const std::string a = Add("a", DigestText::RandomBytes(200000, 5));
    const std::string b = Add("b", DigestText::RandomBytes(1000, 6));
    const std::string c = Add("c", DigestText::RandomBytes(1000, 7));
    // The first file stops after 10000 bytes and occupies the worker, which keeps the next two
    // tasks in the queue while the test looks at them.
    server.SetFault("/a", Fault::Stall, 10000);
    ASSERT_TRUE(manager.StartTask(a));
    ASSERT_TRUE(WaitFor([&] { return Find(a).finishedSize > 0; })) << "A is running and stalled";
    ASSERT_TRUE(manager.StartTask(b));
    ASSERT_TRUE(manager.StartTask(c));
    EXPECT_FALSE(manager.StartTask(c)) << "a waiting task cannot start again";
    EXPECT_EQ(Find(b).status, DownloadTaskStatus::Waiting);
    // A waiting task can be paused too. It loses its place in the queue, so only two end events
    // follow.
    ASSERT_TRUE(manager.PauseTask(b));
    server.ReleaseStalls();
    ASSERT_TRUE(WaitFor([&] { return Ended().size() == 2; }));
    EXPECT_EQ(Ended()[0].md5, a);
    EXPECT_EQ(Ended()[1].md5, c);
    EXPECT_EQ(Find(b).status, DownloadTaskStatus::Paused);
}

TEST_F(DownloadManagerTest, PausingTheRunningTaskStopsItQuietlyAndAStartResumes) {
    // Far larger than the socket buffers: the server's connection ends only when the client leaves it.
    const std::string bytes = DigestText::RandomBytes(16 << 20, 8);
    const std::string a = Add("a", bytes);
    server.SetFault("/a", Fault::Stall, 40000);
    ASSERT_TRUE(manager.StartTask(a));
    ASSERT_TRUE(WaitFor([&] { return Find(a).finishedSize > 0; }));
    ASSERT_TRUE(manager.PauseTask(a));
    // The order matters: the pause is set while the transfer stands still, and then bytes must
    // flow again, because the transfer notices the pause at a progress report.
    server.ReleaseStalls();
    const std::string path = Find(a).localPath;
    // The transfer stops at its next progress report and leaves its connection (the server's send then
    // fails and its connection ends); the partial file and its fingerprint stay.
    ASSERT_TRUE(WaitFor([&] { return server.Requests().size() == 1 && server.OpenConnections() == 0; }));
    EXPECT_TRUE(Downloader::FileDownloader::IsFileInProgress(path));
    EXPECT_LT(std::filesystem::file_size(path), bytes.size());
    EXPECT_TRUE(Ended().empty()) << "a pause raises no end event";
    EXPECT_EQ(Find(a).status, DownloadTaskStatus::Paused);

    // Clears the stall, or the second run could stop in the same way.
    server.SetFault("/a", Fault::None);
    ASSERT_TRUE(manager.StartTask(a));
    ASSERT_TRUE(WaitFor([&] { return Ended().size() == 1; }));
    EXPECT_EQ(Ended()[0].status, DownloadTaskStatus::Finished);
    EXPECT_TRUE(TempDir::Read(path) == bytes);
    EXPECT_FALSE(server.Requests().back().Header("Range").empty()) << "the second run resumed";
}

TEST_F(DownloadManagerTest, DisposeEmptiesTheManagerAndStopsTheWorker) {
    const std::string a = Add("a", DigestText::RandomBytes(200000, 9));
    server.SetFault("/a", Fault::Stall, 10000);
    ASSERT_TRUE(manager.StartTask(a));
    ASSERT_TRUE(WaitFor([&] { return Find(a).finishedSize > 0; }));
    manager.Dispose();
    EXPECT_TRUE(manager.Tasks().empty());
    // The stall is lifted only after Dispose, so whatever the old transfer still receives belongs
    // to a task that is gone.
    server.ReleaseStalls();
    const std::string b = Add("b", DigestText::RandomBytes(1000, 10));
    // A disposed manager takes new tasks and starts working again. Had the first task raised its
    // end event, it would stand in front of this one's in the list.
    ASSERT_TRUE(manager.StartTask(b));
    ASSERT_TRUE(WaitFor([&] { return Ended().size() == 1; }));
    EXPECT_TRUE(Ended()[0].md5 == b) << "the disposed task raised nothing";
}

}  // namespace
