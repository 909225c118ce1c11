// The real executable runs the demo's world against the demo game server (in this process, on an
// ephemeral loopback port): the demo entity is put on the ground and moved with its finish reported,
// a ray cast from above hits its collider, its animator plays a state and its audio source a clip,
// a floating text shows over it, the global timer reports every second, and once logged in the
// scripts send a move's send time, which the server finds within a second of its own clock.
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

TEST(DemoWorldEndToEnd, TheEntityMovesTheTimerTicksAndTheSendTimeMatchesTheServerClock) {
    const fs::path assets = MakeTempDir("gc_boot_world_");
    const fs::path out = assets / "client-output.txt";
    const std::string bin = std::string(GC_BINARY_DIR) + "/bin";
    ASSERT_TRUE(MakeDemoAssets(assets, true));
    DemoServer::DemoGameConfig config;
    config.account = DemoServer::DemoAccount("demo", "world-e2e-Pw-3d81");
    DemoServer::DemoGameServer server(config);
    server.Start(0);
    ASSERT_TRUE(SetGameServerPort(assets, server.Port()));
    WithoutDirectoryServer(assets);
    ASSERT_TRUE(WriteDemoAccount(assets, "demo", "world-e2e-Pw-3d81"));
    const std::string client = bin + "/game-client";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) _exit(126);
        dup2(fd, 1);
        dup2(fd, 2);
        const std::string input = std::string(GC_SOURCE_DIR) + "/demo/input/demo_input.txt";
        execl(client.c_str(), client.c_str(), "--assets", assets.c_str(), "--frames", "6000", "--headless",
              "-noresourceupdate", "--input", input.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto shows = [&](const std::string& text) {
        return WaitFor([&] { return ReadFile(out).find(text) != std::string::npos; }, 60s);
    };
    // The send time reaches the server as game command 1001; it is checked as it arrives.
    std::string check;
    const bool arrived = server.WaitFor(
        [&] {
            for (const auto& received : server.ReceivedMessages()) {
                // A length-prefixed payload: its compact length, then the command.
                if (received.type != 34 || received.body.size() < 2) continue;
                const std::vector<uint8_t> command(received.body.begin() + 1, received.body.end());
                check = DemoServer::DemoGameServer::CheckSendTime(command);
                if (!check.empty()) return true;
            }
            return false;
        },
        60000ms);
    EXPECT_TRUE(arrived) << ReadFile(out);
    EXPECT_EQ(check.rfind("demo-server: send time ", 0), 0u) << check;
    EXPECT_NE(check.find(" matches the server clock's milliseconds"), std::string::npos) << check;

    // Grounded with no ground below (height 0), moving 4 units at 2 a second, then finished there.
    for (const char* line :
         {"LUA: demo entity: grounded at (2, 0, 3)",
          // The ray from 10 above meets the top of the entity's unit box, half a unit above it.
          "LUA: demo ray: hit DemoEntity at distance 9.5", "LUA: demo animator: playing state Wave on layer 0",
          "LUA: demo audio: chime playing true", "LUA: demo entity: moving to (6, 0, 3) at speed 2",
          "LUA: demo entity: HUD text \"Hello from the demo\" shown", "LUA: demo world: sent the send time ",
          "LUA: demo timer: tick 1", "LUA: demo entity: move finished, state 1, at (6, 0, 3)",
          "LUA: demo timer: tick 3",
          // The panels the scripts build under the UI root, their handlers ticking into the scripts,
          // and the taps of demo/input/demo_input.txt reaching the panels' message tables.
          "LUA: ScriptHudPanel tick script_hud (script hud)", "input: frame 600: touch 0 began 640 360",
          "LUA: OnClickUICamera 640 360", "LUA: ScriptLoginPanel onClick script_account (script login)",
          // The typing lands in the on-screen keyboard the account field opened, and reaches its text.
          "input: typed on the on-screen keyboard",
          "LUA: ScriptLoginPanel onTextChange script_account hero (script login)",
          "LUA: ScriptLoginPanel onClick script_login_button (script login)",
          // The login panel's button reports the login the scripts ran with the host's account.
          "LUA: script login: logged in to the game server (login 1)",
          "LUA: ScriptHudPanel onToggle script_sound true (script hud)",
          "LUA: ScriptHudPanel onClick script_channel (script hud)",
          "LUA: ScriptHudPanel onSelect script_channel Team 1 (script hud)",
          "LUA: ScriptHudPanel onClick script_button (script hud)"}) {
        EXPECT_TRUE(shows(line)) << line << "\n" << ReadFile(out);
    }
    // The HUD's controls through their bindings: the skill button's click entry is the bar's change
    // entry, the bar's value reports itself, and a value set without a report is reported only by
    // the click, after it (by then the login's 0.6).
    for (const char* line :
         {"LUA: demo hud: skill button click entries 1", "LUA: demo hud: HP bar value 0.75",
          "LUA: ScriptHudPanel onScroll script_bar 0.75 (script hud)",
          "LUA: demo hud: HP bar value 0.5 without a report", "input: frame 630: touch 0 began 1101 427"}) {
        EXPECT_TRUE(shows(line)) << line << "\n" << ReadFile(out);
    }
    const std::string text = ReadFile(out);
    const size_t tap = text.find("input: frame 630: touch 0 began 1101 427");
    EXPECT_LT(text.find("LUA: ScriptHudPanel onScroll script_bar 0.6 (script hud)", tap),
              text.find("LUA: ScriptHudPanel onClick script_button (script hud)", tap))
        << "the click reports the bar";
    // Every script global the touches reach is there.
    EXPECT_EQ(ReadFile(out).find("attempt to call a nil value"), std::string::npos) << ReadFile(out);
    kill(pid, SIGTERM);
    int status = 0;
    EXPECT_TRUE(WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 60s));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(out);
    server.Stop();
    std::error_code ec;
    fs::remove_all(assets, ec);
}

}  // namespace
}  // namespace boot_test
