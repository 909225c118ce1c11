// The real executable logs in to the demo game server (in this process, on an ephemeral loopback
// port) the way a game does: the address from the demo configuration, the account from the
// owner-only account file, the challenge and key exchange through the bound handlers, a game command
// to the server, the server's game data through the fast path, keep-alives; the login panel the
// scripts build, driven by the demo's input file, reports that login; then the server goes away
// mid-session, the scripts get one "OnDisConnect" and log in again once it is back. The password
// never shows in the client's output or log file.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>

#include "BootFixture.h"
#include "DemoRun.h"
#include "DemoGameServer.h"

namespace boot_test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kUser = "demo";
constexpr const char* kPassword = "e2e-Pw-6f1c2a9b";

std::unique_ptr<DemoServer::DemoGameServer> StartServer(int port, bool sendWelcome = true,
                                                        const char* password = kPassword) {
    DemoServer::DemoGameConfig config;
    config.account = DemoServer::DemoAccount(kUser, password);
    config.sendWelcome = sendWelcome;
    auto server = std::make_unique<DemoServer::DemoGameServer>(config);
    server->Start(port);
    return server;
}

class LoginEndToEnd : public ::testing::Test {
protected:
    void TearDown() override {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (server) server->Stop();
        std::error_code ec;
        if (!assets.empty()) fs::remove_all(assets, ec);
    }

    // Demo assets in a fresh directory whose configuration names this test's game server (started
    // here, on an ephemeral port) and no directory server; the account file is the owner's alone.
    void PrepareAssets(const char* prefix, bool sendWelcome, const char* serverPassword = kPassword) {
        assets = MakeTempDir(prefix);
        out = assets / "client-output.txt";
        ASSERT_TRUE(MakeDemoAssets(assets, true));
        server = StartServer(0, sendWelcome, serverPassword);
        ASSERT_TRUE(SetGameServerPort(assets, server->Port()));
        WithoutDirectoryServer(assets);
        ASSERT_TRUE(WriteDemoAccount(assets, kUser, kPassword));
    }

    // Runs the client in the background, its output (the log as it goes) into `out`; with the demo's
    // input file when asked.
    void StartClient(bool demoInput = false) {
        const std::string client = std::string(GC_BINARY_DIR) + "/bin/game-client";
        const std::string input = std::string(GC_SOURCE_DIR) + "/demo/input/demo_input.txt";
        m_pid = fork();
        ASSERT_GE(m_pid, 0);
        if (m_pid == 0) {
            const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd < 0) _exit(126);
            dup2(fd, 1);
            dup2(fd, 2);
            if (demoInput) {
                execl(client.c_str(), client.c_str(), "--assets", assets.c_str(), "--frames", "6000", "--headless",
                      "-noresourceupdate", "--input", input.c_str(), static_cast<char*>(nullptr));
            } else {
                execl(client.c_str(), client.c_str(), "--assets", assets.c_str(), "--frames", "6000", "--headless",
                      "-noresourceupdate", static_cast<char*>(nullptr));
            }
            _exit(127);
        }
    }
    bool Shows(const std::string& text, std::chrono::milliseconds timeout = 60s) {
        return WaitFor([&] { return ReadFile(out).find(text) != std::string::npos; }, timeout);
    }
    // The game time of the client's last "TickGame" line (the scripts log one a second of game
    // time), or -1 before the first.
    double LoggedGameSeconds() const {
        const std::string output = ReadFile(out);
        const size_t line = output.rfind("LUA: TickGame ");
        const size_t open = line == std::string::npos ? line : output.find('(', line);
        return open == std::string::npos ? -1.0 : std::atof(output.c_str() + open + 1);
    }
    // Ends the client with SIGTERM; true when it exited 0.
    bool StopClient() {
        kill(m_pid, SIGTERM);
        int status = 0;
        const bool ended = WaitFor([&] { return waitpid(m_pid, &status, WNOHANG) == m_pid; }, 60s);
        if (ended) m_pid = -1;
        return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    fs::path assets;
    fs::path out;
    std::unique_ptr<DemoServer::DemoGameServer> server;

private:
    pid_t m_pid = -1;
};

TEST_F(LoginEndToEnd, LogsInReceivesGameDataKeepsAliveAndReconnects) {
    ASSERT_NO_FATAL_FAILURE(PrepareAssets("gc_boot_login_", true));
    const int port = server->Port();
    StartClient(true);

    ASSERT_TRUE(Shows("# Game server address 127.0.0.1:" + std::to_string(port) +
                      " from the demo configuration (config/bootstrap.json"))
        << ReadFile(out);
    ASSERT_TRUE(Shows("LUA: login: key exchange done, logged in (login 1)")) << ReadFile(out);
    ASSERT_TRUE(server->WaitFor([&] { return server->LoggedIn() == 1; }, 10000ms));
    // The game command reached the server; the server's game data reached the scripts' handlers.
    ASSERT_TRUE(server->WaitFor([&] { return server->ReceivedCount(34) >= 1; }, 10000ms));
    bool command = false;
    for (const auto& received : server->ReceivedMessages()) {
        // Game command 3 with the value 42, as a length-prefixed payload.
        if (received.type == 34 && received.body == std::vector<uint8_t>{6, 3, 0, 42, 0, 0, 0}) command = true;
    }
    EXPECT_TRUE(command);
    for (const char* line : {"LUA: game data: object 1001 moves to (1.5, 0, -2.25) [1 2 3]",
                             "LUA: game data: object 1001 hurt by 2002 for 12.5",
                             "LUA: game data: object 1001 performs skill 301 stage 1 on [2002 2003], direction 90",
                             "LUA: game data: command 500 for the scripts, 4 bytes after its type, first value 7"}) {
        EXPECT_TRUE(Shows(line, 20s)) << line << "\n" << ReadFile(out);
    }
    // The login panel's button (tapped at frame 610 of the input file) reports the login.
    EXPECT_TRUE(Shows("LUA: ScriptLoginPanel onClick script_login_button (script login)")) << ReadFile(out);
    EXPECT_TRUE(Shows("LUA: script login: logged in to the game server (login 1)", 1s)) << ReadFile(out);
    // A keep-alive every 10 s of game time, answered by the server.
    ASSERT_TRUE(Shows("Keep-alive answered in ", 40s)) << ReadFile(out);

    // The server goes away mid-session: one "OnDisConnect", then a login to the server that is back.
    // It is back at once, before the scripts' pause of 3 s ends, however slowly this test runs; a
    // restart after the client's line would race that pause and find a refused second attempt.
    server->Stop();
    server = StartServer(port);
    ASSERT_TRUE(Shows("LUA: OnDisConnect 1: reconnecting in 3 s")) << ReadFile(out);
    ASSERT_TRUE(Shows("LUA: login: key exchange done, logged in (login 2)")) << ReadFile(out);
    EXPECT_TRUE(server->WaitFor([&] { return server->LoggedIn() == 1; }, 10000ms));
    EXPECT_TRUE(Shows("LUA: login: connecting to 127.0.0.1:" + std::to_string(port) + " (attempt 2)"));

    ASSERT_TRUE(StopClient()) << ReadFile(out);
    const std::string output = ReadFile(out);
    EXPECT_EQ(Occurrences(output, "LUA: OnDisConnect"), 1u) << output;
    EXPECT_EQ(output.find(kPassword), std::string::npos);
    EXPECT_EQ(ReadFile(assets / "." / "logs" / "gamelog.txt").find(kPassword), std::string::npos);
}

// Messages that arrive in the same read as the server's close all reach the scripts, before the
// scripts hear of the lost link.
TEST_F(LoginEndToEnd, MessagesThatComeWithTheCloseAllReachTheScripts) {
    ASSERT_NO_FATAL_FAILURE(PrepareAssets("gc_boot_login_close_", false));
    StartClient();
    ASSERT_TRUE(Shows("LUA: login: key exchange done, logged in (login 1)")) << ReadFile(out);
    ASSERT_TRUE(server->WaitFor([&] { return server->LoggedIn() == 1; }, 10000ms));
    // Five game-data commands the scripts read (type 500, first value 1 to 5), then an orderly close,
    // in one go on the server's thread.
    server->Run([&] {
        for (uint8_t value = 1; value <= 5; ++value) server->SendGameData({0xf4, 0x01, value, 0, 0, 0});
        server->CloseAll();
    });
    ASSERT_TRUE(Shows("LUA: OnDisConnect 1: ")) << ReadFile(out);
    ASSERT_TRUE(StopClient()) << ReadFile(out);
    const std::string output = ReadFile(out);
    const size_t disconnect = output.find("LUA: OnDisConnect 1: ");
    for (int value = 1; value <= 5; ++value) {
        const std::string line =
            "LUA: game data: command 500 for the scripts, 4 bytes after its type, first value " + std::to_string(value);
        const size_t at = output.find(line);
        EXPECT_NE(at, std::string::npos) << line << "\n" << output;
        EXPECT_LT(at, disconnect) << line;
    }
}

// A password the server refuses: three attempts, then the scripts stop and say why.
TEST_F(LoginEndToEnd, AWrongPasswordIsTriedThreeTimesThenGivenUp) {
    ASSERT_NO_FATAL_FAILURE(PrepareAssets("gc_boot_login_refused_", false, "the server's other password"));
    StartClient();
    ASSERT_TRUE(
        Shows("LUA: OnDisConnect 1: the server refused the login 3 times in a row (wrong user name or "
              "password?): not trying again"))
        << ReadFile(out);
    EXPECT_TRUE(Shows("LUA: OnDisConnect 1: the server refused the login (2 of 3): reconnecting in 3 s", 1s));
    // Longer than the pause between attempts, in the client's own game time (however slowly it runs):
    // no fourth one.
    const double givenUp = LoggedGameSeconds();
    ASSERT_GE(givenUp, 0.0) << ReadFile(out);
    ASSERT_TRUE(WaitFor([&] { return LoggedGameSeconds() >= givenUp + 5; }, 60s)) << ReadFile(out);
    EXPECT_EQ(server->Refusals(), 3);
    ASSERT_TRUE(StopClient()) << ReadFile(out);
    EXPECT_EQ(ReadFile(out).find("logged in (login"), std::string::npos);
}

// An account file that others may read is refused: the client stops with a clear error and never
// connects.
TEST_F(LoginEndToEnd, RefusesAnAccountFileOthersMayRead) {
    assets = MakeTempDir("gc_boot_login_open_");
    out = assets / "client-output.txt";
    ASSERT_TRUE(MakeDemoAssets(assets, true));
    ASSERT_TRUE(WriteDemoAccount(assets, kUser, kPassword, 0644));
    const int rc = ExitCodeOf("'" + std::string(GC_BINARY_DIR) + "/bin/game-client' --assets '" + assets.string() +
                              "' --frames 5 --headless -noresourceupdate > '" + out.string() + "' 2>&1");
    const std::string output = ReadFile(out);
    EXPECT_NE(rc, 0) << output;
    EXPECT_NE(output.find("config/demo_account.json: others may read or write it"), std::string::npos) << output;
    EXPECT_EQ(output.find(kPassword), std::string::npos);
}

}  // namespace
}  // namespace boot_test
