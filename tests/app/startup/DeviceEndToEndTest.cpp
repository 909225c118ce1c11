// The real executable on the demo assets: at "StartGame" the demo's scripts read the application's
// persistent data path, the screen size and the frame count through the engine bindings and log
// them.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BootFixture.h"

namespace boot_test {
namespace {

int RunClient(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DeviceEndToEnd, TheDemoLogsItsDataPathScreenAndFrame) {
    const fs::path assets = MakeTempDir("gc_boot_device_");
    const std::string bin = std::string(GC_BINARY_DIR) + "/bin";
    ASSERT_EQ(RunClient(std::string(GC_SOURCE_DIR) + "/scripts/demo-assets '" + assets.string() + "' '" + bin + "'"),
              0);
    WithoutDirectoryServer(assets);
    const fs::path out = assets / "client-output.txt";
    ASSERT_EQ(RunClient("'" + bin + "/game-client' --assets '" + assets.string() +
                        "' --frames 150 --headless -noresourceupdate > '" + out.string() + "' 2>&1"),
              0)
        << ReadFile(out);
    const std::string log = ReadFile(assets / "." / "logs" / "gamelog.txt");
    size_t at = log.find("LUA: StartGame");
    ASSERT_NE(at, std::string::npos) << log;
    for (const std::string line : {"LUA: demo device: persistent data path " + assets.string() + "/persistent",
                                   std::string("LUA: demo device: screen 1280x720")}) {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << log;
        at = found;
    }
    // The game starts once the logo has held the start for a while: a frame count above 0.
    const std::string frame = "LUA: demo device: frame count ";
    const size_t found = log.find(frame, at);
    ASSERT_NE(found, std::string::npos) << log;
    EXPECT_GT(std::stoi(log.substr(found + frame.size())), 0);
    std::error_code ec;
    fs::remove_all(assets, ec);
}

}  // namespace
}  // namespace boot_test
