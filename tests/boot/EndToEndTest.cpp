// The real executable on the demo assets: its log file shows the start order, "StartGame" and one
// "TickGame" per frame from then on, and it exits 0 after the bounded frames.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BootFixture.h"

namespace boot_test {
namespace {

int RunCommand(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The text after the log line's "{date}: " prefix.
std::string Text(const std::string& line) {
    const size_t at = line.find(": ");
    return at == std::string::npos ? line : line.substr(at + 2);
}

TEST(EndToEnd, TheClientStartsTheDemoAndTicksItEveryFrame) {
    const fs::path assets = FreshDir("gc_boot_e2e_");
    const std::string bin = std::string(GC_BINARY_DIR) + "/bin";
    ASSERT_EQ(RunCommand(std::string(GC_SOURCE_DIR) + "/scripts/demo-assets '" + assets.string() + "' '" + bin + "'"), 0);

    const int frames = 30;
    const fs::path out = assets / "client-output.txt";
    ASSERT_EQ(RunCommand("'" + bin + "/game-client' --assets '" + assets.string() + "' --frames " + std::to_string(frames) +
                  " --headless -noresourceupdate > '" + out.string() + "' 2>&1"),
              0)
        << ReadFile(out);
    EXPECT_NE(ReadFile(out).find("ran " + std::to_string(frames) + " frames"), std::string::npos) << ReadFile(out);

    // The demo's settings put the assets path at the assets folder itself ("./").
    const fs::path logFile = assets / "." / "logs" / "gamelog.txt";
    ASSERT_TRUE(fs::exists(logFile)) << ReadFile(out);
    std::vector<std::string> texts;
    for (const auto& line : Lines(ReadFile(logFile))) texts.push_back(Text(line));

    auto find = [&](const std::string& prefix, size_t from) {
        for (size_t i = from; i < texts.size(); ++i) {
            if (texts[i].rfind(prefix, 0) == 0) return i;
        }
        return texts.size();
    };
    size_t at = 0;
    for (const char* milestone : {"# After Init LuaState: ", "# After Update: ", "# Success to open pck",
                                  "# Before wLua.L.Preload: ", "# Lua Call preload ", "LUA: preload step 1",
                                  "LUA: preload step 3", "# After preload: ", "LUA: StartGame"}) {
        const size_t found = find(milestone, at);
        ASSERT_LT(found, texts.size()) << "missing or out of order: " << milestone;
        at = found;
    }
    // The demo's update-background template loads.
    for (const std::string& text : texts) {
        EXPECT_EQ(text.find("failed to load ui/prefab/panel_updatebackground"), std::string::npos) << text;
    }
    // One TickGame per frame after the start, numbered without gaps.
    int ticks = 0;
    for (size_t i = at; i < texts.size(); ++i) {
        if (texts[i].rfind("LUA: TickGame ", 0) != 0) continue;
        ++ticks;
        EXPECT_EQ(texts[i].rfind("LUA: TickGame " + std::to_string(ticks) + " ", 0), 0u) << texts[i];
    }
    EXPECT_GT(ticks, 0);
    EXPECT_LT(ticks, frames);
    EXPECT_EQ(find("LUA: TickGame ", 0) > at, true) << "no TickGame before StartGame";

    std::error_code ec;
    fs::remove_all(assets, ec);
}

}  // namespace
}  // namespace boot_test
