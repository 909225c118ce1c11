// Extra downloads end to end: the worker reports through libVelmora's report functions, and the
// library hands the reports to a real script callback on this (the main) thread. Covered: a fresh
// download, a complete file with the right digest, a mismatch (deleted), an empty digest and
// destinations outside the assets path (refused), cancel, a callback that stops the download, a
// missing length, and a second Download while one is active.
#include "update/extra/ExtraPatcherDownload.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <filesystem>

#include "DigestText.h"
#include "support/TempDir.h"
#include "system/NativeLibrary.h"
#include "engine/core/Debug.h"
#include "support/LoopbackHttpServer.h"
#include "support/WaitFor.h"

namespace {

using Fault = TestSupport::LoopbackHttpServer::Fault;

// Downloads from a loopback server into a temporary assets folder and checks what a real Lua
// callback is told. Reports wait in the native library until s_deliver is called with the Lua
// state, so no callback runs unless the test pumps, as Completion does. Callback makes a script
// function that logs its calls under a name, and Reports reads that log back. Completion codes are
// 0 for success, 1 for failure or refusal and 2 for a stopped download.
const NativeEntry<int32_t (*)(lua_State*)> s_deliver{"exp_DeliverFileDownLoadReports"};

// The assets path provider and the count of running workers are static, shared by all downloads,
// so a test must end its workers and clear the provider before the next one begins.
class ExtraPatcherDownloadTest : public ::testing::Test {
protected:
    ExtraPatcherDownloadTest() {
        VornicEngine::Debug::SetEchoToStandardError(false);
        ExtraPatcherDownload::SetAssetsPathProvider([this] { return (dir.Path() / "assets").string(); });
        std::filesystem::create_directories(dir.Path() / "assets");
        L = luaL_newstate();
        luaL_openlibs(L);
        // Each call is logged as its kind and three values joined by spaces. An empty string
        // therefore leaves two spaces in a row: "complete 0  nil" is code 0, an empty message and
        // no third value. The function returns true to go on, and false once stop[name] is set.
        const char* script =
            "reports = {}\n"
            "stop = {}\n"
            "function make(name)\n"
            "  reports[name] = {}\n"
            "  return function(kind, a, b, c)\n"
            "    table.insert(reports[name], kind .. ' ' .. tostring(a) .. ' ' .. tostring(b) .. ' ' .. tostring(c))\n"
            "    return not stop[name]\n"
            "  end\n"
            "end\n";
        EXPECT_EQ(luaL_dostring(L, script), 0);
    }
    ~ExtraPatcherDownloadTest() override {
        // The order matters: first the workers end, then their last reports are delivered while
        // the Lua state still exists, and only then is it closed. The provider is cleared because
        // its lambda holds this fixture.
        EXPECT_TRUE(WaitFor([] { return ExtraPatcherDownload::RunningWorkers() == 0; }));
        s_deliver(L);
        lua_close(L);
        ExtraPatcherDownload::SetAssetsPathProvider(nullptr);
        VornicEngine::Debug::SetEchoToStandardError(true);
    }

    Ref<LuaInterface::LUACALLBACKFUNC> Callback(const std::string& name) {
        lua_getglobal(L, "make");
        lua_pushstring(L, name.c_str());
        lua_call(L, 1, 1);
        // luaL_ref pops the function and keeps it in the registry, so it is not collected while
        // the download holds its number, and the stack is left as it was.
        return MakeRef<LuaInterface::LUACALLBACKFUNC>(luaL_ref(L, LUA_REGISTRYINDEX));
    }

    std::vector<std::string> Reports(const std::string& name) {
        std::vector<std::string> lines;
        lua_getglobal(L, "reports");
        lua_getfield(L, -1, name.c_str());
        // Lua lists count from 1. The two values popped after the loop are the named list and the
        // reports table.
        for (int i = 1; i <= static_cast<int>(lua_objlen(L, -1)); ++i) {
            lua_rawgeti(L, -1, i);
            lines.emplace_back(lua_tostring(L, -1));
            lua_pop(L, 1);
        }
        lua_pop(L, 2);
        return lines;
    }

    // Delivers reports on this thread until the callback has its completion; returns it.
    std::string Completion(const std::string& name) {
        std::string found;
        // The result of the wait is not checked: on a timeout the returned string is empty, and
        // the caller's comparison fails.
        WaitFor([&] {
            s_deliver(L);
            for (const std::string& line : Reports(name))
                if (line.rfind("complete", 0) == 0) found = line;
            return !found.empty();
        });
        return found;
    }

    void StopAtFirstReport(const std::string& name) {
        // The script looks the flag up at every call, so it must be set before the first report is
        // delivered for that report to be answered with false.
        lua_getglobal(L, "stop");
        lua_pushboolean(L, 1);
        lua_setfield(L, -2, name.c_str());
        lua_pop(L, 1);
    }

    std::string Dest(const std::string& name) const { return (dir.Path() / "assets" / name).string(); }

    TempDir dir;
    TestSupport::LoopbackHttpServer server;
    lua_State* L = nullptr;
};

TEST_F(ExtraPatcherDownloadTest, DownloadsWithProgressAndCompletesWithZero) {
    const std::string bytes(100000, 'q');
    server.ServeFile("/f", bytes);
    auto download = ExtraPatcherDownload::Create();
    download->Download(DigestText::Md5(bytes), server.Url("/f"), "dl/f.bin", 0.0F, Callback("a"));
    EXPECT_EQ(Completion("a"), "complete 0  nil");
    const auto lines = Reports("a");
    // At least two progress reports and the completion; the line before the last is thus the final
    // progress, 100000 of 100000 bytes, 100 percent.
    ASSERT_GE(lines.size(), 3U);
    EXPECT_EQ(lines[lines.size() - 2], "progress 100000 100000 100");
    // The destination is relative to the assets path, and its folder "dl" did not exist before the
    // download.
    EXPECT_TRUE(TempDir::Read(Dest("dl/f.bin")) == bytes);
}

TEST_F(ExtraPatcherDownloadTest, ACompleteFileWithTheRightDigestNeedsNoTraffic) {
    const std::string bytes(5000, 'r');
    server.ServeFile("/f", bytes);
    dir.Write("assets/f.bin", bytes);
    auto download = ExtraPatcherDownload::Create();
    download->Download(DigestText::Md5(bytes), server.Url("/f"), "f.bin", 0.0F, Callback("a"));
    EXPECT_EQ(Completion("a"), "complete 0  nil");
    // The file on disk is still announced as one full progress report, so a script sees 100
    // percent before the completion here too.
    EXPECT_EQ(Reports("a"), (std::vector<std::string>{"progress 5000 5000 100", "complete 0  nil"}));
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ExtraPatcherDownloadTest, AMismatchIsAFailureAndTheFileIsDeleted) {
    server.ServeFile("/f", "not what was asked for");
    auto download = ExtraPatcherDownload::Create();
    download->Download(DigestText::Md5("the real thing"), server.Url("/f"), "f.bin", 0.0F, Callback("a"));
    EXPECT_EQ(Completion("a"), "complete 1  nil");
    // The wrong file must not stay behind under the name the script asked for.
    EXPECT_FALSE(std::filesystem::exists(Dest("f.bin")));
}

TEST_F(ExtraPatcherDownloadTest, AnEmptyDigestAndDestinationsOutsideTheAssetsPathAreRefused) {
    server.ServeFile("/f", "x");
    const struct {
        const char* name;
        const char* md5;
        const char* file;
    } cases[] = {
        {"empty", "", "f.bin"},
        {"parent", "0123456789abcdef0123456789abcdef", "../outside.bin"},
        {"absolute", "0123456789abcdef0123456789abcdef", "/tmp/outside.bin"},
    };
    // Each case has its own callback name, so its completion cannot be mistaken for another's. The
    // last two digests are well formed, which leaves the path as the reason for refusal.
    for (const auto& c : cases) {
        auto download = ExtraPatcherDownload::Create();
        download->Download(c.md5, server.Url("/f"), c.file, 0.0F, Callback(c.name));
        const std::string completion = Completion(c.name);
        // rfind with position 0 tests for a prefix; the rest of the message is left open.
        EXPECT_EQ(completion.rfind("complete 1 UnauthorizedAccessException occurs when downloading ", 0), 0U)
            << completion;
    }
    // The server would have answered /f, so an empty request list shows that the refusal comes
    // before any traffic.
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "outside.bin"));
}

// A download with nowhere to write is refused under the general kind's name: only access-denied and
// invalid-argument errors take the access-denied name.
TEST_F(ExtraPatcherDownloadTest, NoAssetsPathIsTheGeneralRefusal) {
    server.ServeFile("/f", "x");
    ExtraPatcherDownload::SetAssetsPathProvider(nullptr);
    auto download = ExtraPatcherDownload::Create();
    download->Download("0123456789abcdef0123456789abcdef", server.Url("/f"), "f.bin", 0.0F, Callback("none"));
    const std::string completion = Completion("none");
    EXPECT_EQ(completion.rfind("complete 1 Exception occurs when downloading " + server.Url("/f") + ": ", 0), 0U)
        << completion;
    // The message opens with the general name, but its text still carries the actual exception's
    // type.
    EXPECT_NE(completion.find("System.InvalidOperationException"), std::string::npos) << completion;
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ExtraPatcherDownloadTest, CancelAndAStoppingCallbackEndWithTwo) {
    server.ServeFile("/slow", std::string(300000, 's'));
    server.SetFault("/slow", Fault::Stall, 40000);
    auto download = ExtraPatcherDownload::Create();
    download->Download(DigestText::Md5(std::string(300000, 's')), server.Url("/slow"), "slow.bin", 0.0F, Callback("a"));
    // Waits for a first report, so that the cancel hits a transfer under way; the stall keeps it
    // from finishing meanwhile.
    ASSERT_TRUE(WaitFor([&] {
        s_deliver(L);
        return !Reports("a").empty();
    }));
    // Cancelled before the stall is released; the other way round, the remaining bytes could
    // arrive first and the download end with 0.
    download->Cancel();
    server.ReleaseStalls();
    EXPECT_EQ(Completion("a"), "complete 2  nil");
    EXPECT_TRUE(WaitFor([] { return ExtraPatcherDownload::RunningWorkers() == 0; }));

    // The callback's answer reaches the download at its next report after the answer was given.
    TestSupport::LoopbackHttpServer other;
    other.ServeFile("/f", std::string(200000, 't'));
    other.SetFault("/f", Fault::Stall, 40000);
    StopAtFirstReport("b");
    auto second = ExtraPatcherDownload::Create();
    second->Download(DigestText::Md5(std::string(200000, 't')), other.Url("/f"), "f.bin", 0.0F, Callback("b"));
    // Once a report for "b" is logged, the callback has already returned false. The release then
    // lets the transfer reach its next report, where that answer counts.
    ASSERT_TRUE(WaitFor([&] {
        s_deliver(L);
        return !Reports("b").empty();
    }));
    other.ReleaseStalls();
    EXPECT_EQ(Completion("b"), "complete 2  nil");
    // Unlike a file with the wrong digest, a stopped one stays on disk with the part it got;
    // file_size would throw if it were gone.
    EXPECT_LT(std::filesystem::file_size(Dest("f.bin")), 200000U);
}

TEST_F(ExtraPatcherDownloadTest, AMissingLengthReportsOnceWithTheLow32BitsOfMinusOne) {
    const std::string bytes(70000, 'u');
    server.ServeFile("/f", bytes);
    server.SetFault("/f", Fault::OmitLength);
    auto download = ExtraPatcherDownload::Create();
    download->Download(DigestText::Md5(bytes), server.Url("/f"), "f.bin", 0.0F, Callback("a"));
    EXPECT_EQ(Completion("a"), "complete 0  nil");
    // As an unsigned 32-bit number, -1 is 2^32 - 1 = 4294967295, given for both bytes and total.
    // The 70000 bytes still arrive whole and match the digest, hence code 0.
    EXPECT_EQ(Reports("a"), (std::vector<std::string>{"progress 4294967295 4294967295 100", "complete 0  nil"}));
}

TEST_F(ExtraPatcherDownloadTest, ASecondDownloadWhileActiveIsIgnored) {
    server.ServeFile("/slow", std::string(300000, 'v'));
    server.SetFault("/slow", Fault::Stall, 40000);
    auto download = ExtraPatcherDownload::Create();
    download->Download(DigestText::Md5(std::string(300000, 'v')), server.Url("/slow"), "slow.bin", 0.0F, Callback("a"));
    // The first download cannot have finished, as its body stalls at 40000 of 300000 bytes.
    download->Download(DigestText::Md5("other"), server.Url("/other"), "other.bin", 0.0F, Callback("b"));
    server.ReleaseStalls();
    EXPECT_EQ(Completion("a"), "complete 0  nil");
    // One more delivery after the first completion, so that a report for "b" still waiting would
    // show up.
    s_deliver(L);
    EXPECT_TRUE(Reports("b").empty());
    // The same object takes a new download once it is idle; the file already lies there complete,
    // with the digest asked for.
    download->Download(DigestText::Md5(std::string(300000, 'v')), server.Url("/slow"), "slow.bin", 0.0F, Callback("c"));
    EXPECT_EQ(Completion("c"), "complete 0  nil") << "accepted once the first has reported";
}

}  // namespace
