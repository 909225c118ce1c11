// The real executable updates its resources from a loopback patch server that misbehaves: first the
// patch list is cut short (served without a length, ending on a line boundary), then the list is
// whole but the patched file is cut mid-transfer on every try. Both runs keep the old resources and
// log the cause; the next run with a whole patch updates to version 2.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BootFixture.h"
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
        ASSERT_EQ(
            ExitCodeOf(std::string(GC_SOURCE_DIR) + "/scripts/demo-assets '" + assets.string() + "' '" + bin + "'"), 0);
        ASSERT_EQ(ExitCodeOf(std::string(GC_SOURCE_DIR) + "/scripts/demo-patch '" + patch.string() + "' '" + bin + "'"),
                  0);
        list = ReadFile(patch / "patchlist.txt");
        lua = patch / "2" / "package" / "lua.png";
        server.ServeDiskFile("/patch/2/package/lua.png", lua);

        // The directory server hands out the demo's version document with this test's patch server
        // and names version 2 as the newest resources.
        DemoServer::DemoDirectoryConfig config;
        config.version = ReadFile(fs::path(GC_SOURCE_DIR) / "demo/directory/version.xml");
        const std::string demoPatch = "http://127.0.0.1:29103/patch";
        config.version.replace(config.version.find(demoPatch), demoPatch.size(), server.Url("/patch"));
        config.patchList = "2";
        directory = std::make_unique<DemoServer::DemoDirectoryServer>(config);
        const int port = directory->Start(0);
        Replace(assets / "config" / "all_platform_config.xml", "port=\"29100\"",
                "port=\"" + std::to_string(port) + "\"");
        Replace(assets / "config" / "bootstrap.json", "\"NoResourceUpdate\": true", "\"NoResourceUpdate\": false");
    }

    void TearDown() override {
        if (directory) directory->Stop();
        std::error_code ec;
        fs::remove_all(assets, ec);
        fs::remove_all(patch, ec);
    }

    // Runs the client for long enough to reach and finish the resource update; gives its log file.
    std::string Run() {
        const fs::path logFile = assets / "logs" / "gamelog.txt";
        std::error_code ec;
        fs::remove(logFile, ec);
        const fs::path out = assets / "client-output.txt";
        const std::string bin = std::string(GC_BINARY_DIR) + "/bin";
        EXPECT_EQ(ExitCodeOf("'" + bin + "/game-client' --assets '" + assets.string() +
                             "' --frames 420 --headless > '" + out.string() + "' 2>&1"),
                  0)
            << ReadFile(out);
        return ReadFile(logFile) + ReadFile(out);
    }

    std::string ResourceVersionFile() { return ReadFile(assets / "res_version.txt"); }

    fs::path assets, patch, lua;
    std::string list;
    TestSupport::LoopbackHttpServer server{404, 0};
    std::unique_ptr<DemoServer::DemoDirectoryServer> directory;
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

}  // namespace
}  // namespace boot_test
