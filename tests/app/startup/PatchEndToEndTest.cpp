// The real executable updates its resources from a loopback patch server that misbehaves: first the
// patch list is cut short (served without a length, ending on a line boundary), then the list is
// whole but the patched file is cut mid-transfer on every try. Both runs keep the old resources and
// log the cause; the next run with a whole patch updates to version 2.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "BootFixture.h"
#include "DemoRun.h"
#include "DemoDirectoryServer.h"
#include "support/LoopbackHttpServer.h"

namespace boot_test {
namespace {

using Fault = TestSupport::LoopbackHttpServer::Fault;

void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadFile(file);
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

class PatchEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        assets = MakeTempDir("gc_patch_e2e_");
        patch = MakeTempDir("gc_patch_dir_");
        const std::string bin = std::string(GC_BINARY_DIR) + "/bin";
        ASSERT_TRUE(MakeDemoAssets(assets, true));
        ASSERT_EQ(ExitCodeOf(std::string(GC_SOURCE_DIR) + "/scripts/demo-patch '" + patch.string() + "' '" + bin + "'"),
                  0);
        list = ReadFile(patch / "patchlist.txt");
        lua = patch / "2" / "package" / "lua.png";
        server.ServeDiskFile("/patch/2/package/lua.png", lua);

        // The directory server hands out the demo's version document with this test's patch server
        // and names version 2 as the newest resources.
        config.version = ReadFile(fs::path(GC_SOURCE_DIR) / "demo/directory/version.xml");
        const std::string demoPatch = "http://127.0.0.1:29103/patch";
        config.version.replace(config.version.find(demoPatch), demoPatch.size(), server.Url("/patch"));
        config.patchList = "2";
        directory = std::make_unique<DemoServer::DemoDirectoryServer>(config);
        port = directory->Start(0);
        Replace(assets / "config" / "all_platform_config.xml", "port=\"29100\"",
                "port=\"" + std::to_string(port) + "\"");
        Replace(assets / "config" / "bootstrap.json", "\"NoResourceUpdate\": true", "\"NoResourceUpdate\": false");
    }

    // The directory server hands out `version` from now on (on a new port the client is told of).
    void ServeVersion(const std::string& version) {
        directory->Stop();
        config.version = version;
        directory = std::make_unique<DemoServer::DemoDirectoryServer>(config);
        const int next = directory->Start(0);
        Replace(assets / "config" / "all_platform_config.xml", "port=\"" + std::to_string(port) + "\"",
                "port=\"" + std::to_string(next) + "\"");
        port = next;
    }

    void TearDown() override {
        if (directory) directory->Stop();
        std::error_code ec;
        fs::remove_all(assets, ec);
        fs::remove_all(patch, ec);
    }

    // Runs the client for long enough to reach and finish the resource update; gives its log file.
    // With `input`, the client plays those input frames (a file of game-client --input lines).
    std::string Run(int frames = 420, const std::string& input = "") {
        const fs::path logFile = assets / "logs" / "gamelog.txt";
        std::error_code ec;
        fs::remove(logFile, ec);
        const fs::path out = assets / "client-output.txt";
        const std::string bin = std::string(GC_BINARY_DIR) + "/bin";
        std::string inputArgument;
        if (!input.empty()) {
            const fs::path inputFile = assets / "update-input.txt";
            std::ofstream(inputFile, std::ios::binary | std::ios::trunc) << input;
            inputArgument = " --input '" + inputFile.string() + "'";
        }
        EXPECT_EQ(ExitCodeOf("'" + bin + "/game-client' --assets '" + assets.string() + "' --frames " +
                             std::to_string(frames) + " --headless" + inputArgument + " > '" + out.string() + "' 2>&1"),
                  0)
            << ReadFile(out);
        return ReadFile(logFile) + ReadFile(out);
    }

    std::string ResourceVersionFile() { return ReadFile(assets / "res_version.txt"); }

    fs::path assets, patch, lua;
    std::string list;
    TestSupport::LoopbackHttpServer server{404, 0};
    DemoServer::DemoDirectoryConfig config;
    std::unique_ptr<DemoServer::DemoDirectoryServer> directory;
    int port = 0;
};

TEST_F(PatchEndToEnd, ACutListAndACutFileKeepTheOldResourcesAndAWholePatchUpdates) {
    const std::string oldLua = ReadFile(assets / "package" / "lua.png");

    // 1. The list without its end line, served without a length.
    server.ServeFile("/patch/patchlist.txt", list.substr(0, list.find("end ")));
    server.SetFault("/patch/patchlist.txt", Fault::OmitLength);
    const std::string first = Run();
    EXPECT_NE(first.find("cut short"), std::string::npos) << first;
    EXPECT_NE(ResourceVersionFile().find("current 1"), std::string::npos) << ResourceVersionFile();
    EXPECT_EQ(ReadFile(assets / "package" / "lua.png"), oldLua);
    EXPECT_EQ(first.find("LUA: StartGame"), std::string::npos) << "the game started on a failed update";

    // 2. The whole list, the file cut after 1000 more bytes on every request (a resumed one too), so
    //    neither of the two attempts completes it.
    ASSERT_GT(fs::file_size(lua), 2000U);
    server.ServeFile("/patch/patchlist.txt", list);
    server.SetFault("/patch/2/package/lua.png", Fault::CloseEarly, 1000);
    const std::string second = Run();
    EXPECT_NE(second.find("cannot download 'package/lua.png'"), std::string::npos) << second;
    EXPECT_NE(ResourceVersionFile().find("current 1"), std::string::npos) << ResourceVersionFile();
    EXPECT_EQ(ReadFile(assets / "package" / "lua.png"), oldLua);

    // 3. A whole patch: the resources go to version 2 and the game starts on them.
    server.SetFault("/patch/2/package/lua.png", Fault::None);
    const std::string third = Run();
    EXPECT_NE(third.find("resources patched to version 2"), std::string::npos) << third;
    EXPECT_NE(ResourceVersionFile().find("current 2"), std::string::npos) << ResourceVersionFile();
    EXPECT_EQ(ReadFile(assets / "package" / "lua.png"), ReadFile(lua));
    EXPECT_NE(third.find("LUA: StartGame"), std::string::npos) << third;
    // The update panels' labels print in the demo font: it is loaded before the game starts, and no
    // template or text warning comes with it.
    const size_t font = third.find("Font DejaVu Sans: loaded face DejaVu Sans Book from ");
    EXPECT_LT(font, third.find("LUA: StartGame")) << third;
    EXPECT_EQ(third.find("UI: no font"), std::string::npos) << third;
    EXPECT_EQ(third.find("cannot be loaded"), std::string::npos) << third;
}

// A newer program that this one may still run with (as scripts/run serves it): the update screen
// asks whether to update, the scripted input presses its "Later" button (through the toolkit's button and its click list), and
// the update goes on to patch the resources, its progress bar following the patcher, and starts the
// game. No toolkit warning or error is logged on the way.
TEST_F(PatchEndToEnd, LaterOnTheUpdateChoiceGoesOnToPatchTheResources) {
    std::string version = config.version;
    const std::string current = "<version value=\"100\" compatible_version=\"100\"";
    ASSERT_NE(version.find(current), std::string::npos) << version;
    version.replace(version.find(current), current.size(), "<version value=\"101\" compatible_version=\"100\"");
    ServeVersion(version);
    server.ServeFile("/patch/patchlist.txt", list);

    // The run's update input (as scripts/run plays it): "Later" pressed on the choice box.
    const std::string input = ReadFile(fs::path(GC_SOURCE_DIR) / "demo/input/update_input.txt");
    ASSERT_NE(input.find("touch 0 began"), std::string::npos) << input;
    const std::string log = Run(600, input);
    const size_t asked = log.find("has new version: 101");
    ASSERT_NE(asked, std::string::npos) << log;
    const size_t stages = log.find("Start update stages: bSkipResourceUpdate False", asked);
    EXPECT_NE(stages, std::string::npos) << "the resource update ran after the choice\n" << log;
    const size_t patched = log.find("resources patched to version 2", asked);
    EXPECT_NE(patched, std::string::npos) << log;
    EXPECT_NE(log.find("Status: resources updated to version 2", patched), std::string::npos) << log;
    EXPECT_LT(log.find("LUA: StartGame"), std::string::npos) << log;
    EXPECT_GT(log.find("LUA: StartGame"), patched) << log;
    EXPECT_NE(ResourceVersionFile().find("current 2"), std::string::npos) << ResourceVersionFile();
    EXPECT_EQ(log.find("UpdateCoroutine failed"), std::string::npos) << "the choice was not to update\n" << log;
    // Up to the game's start (the update screens' time) no error at all, and no warning of the
    // toolkit's: a widget off its panel's layer, a control or template without its parts.
    const size_t started = log.find("LUA: StartGame");
    std::istringstream lines(log.substr(0, started));
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
        EXPECT_EQ(line.find("[exception]"), std::string::npos) << line;
        if (line.find("[warning]") == std::string::npos) continue;
        for (const char* toolkit : {"on a layer different than the UIPanel", "UI: ", "EventDelegate", "UIButton",
                                    "UIProgressBar", "UISlider", "Popup list", "Fesk", "Localization", "UIRoot",
                                    "No camera found for layer", "Too many vertices", "not found in"}) {
            EXPECT_EQ(line.find(toolkit), std::string::npos) << line;
        }
    }
}

}  // namespace
}  // namespace boot_test
