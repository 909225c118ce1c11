// What the start-up hands the downloads: the expansion-pack manager answers after the start with the
// configured packs under the assets path, its end event reaches the main thread through a frame and
// it sees the separate-file option; extra downloads write under the assets path and their reports
// reach the script callback in the frame after they were queued, not before.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "BootFixture.h"
#include "app/services/PlatformConfig.h"
#include "bridge/LUACALLBACKFUNC.h"
#include "support/LoopbackHttpServer.h"
#include "update/DigestText.h"
#include "update/expack/ExpansionPackManager.h"
#include "update/extra/ExtraPatcherDownload.h"

namespace boot_test {
namespace {

class DownloadWiring : public BootFixture {
protected:
    DownloadWiring() { PlatformConfig::ResetCache(); }
    ~DownloadWiring() override {
        EXPECT_TRUE(WaitFor([] { return ExtraPatcherDownload::RunningWorkers() == 0; }));
        PlatformConfig::ResetCache();
    }

    // Steps frames until `condition` holds (at most ten seconds of waiting).
    template <typename Condition>
    bool StepUntil(Condition condition) {
        return WaitFor([&] {
            Step();
            return condition();
        });
    }

    TestSupport::LoopbackHttpServer m_server;
};

TEST_F(DownloadWiring, ExpansionPacksAnswerWithTheConfiguredPacksAndReportOnTheMainThread) {
    const std::string pack(50000, 'p');
    m_server.ServeFile("/p1.pck", pack);
    const std::string md5 = DigestText::Md5(pack);
    Write("config/all_platform_config.xml",
          "<all><android><dir_server address=\"\" port=\"0\"/><expansion_pack>\n"
          "  <pack id=\"p1\" name=\"first\" url=\"" +
              m_server.Url("/p1.pck") + "\" md5=\"" + md5 + "\"/>\n</expansion_pack></android></all>");
    StartGame();
    ASSERT_TRUE(m_entry->IsInited());

    ExpansionPackManager& manager = ExpansionPackManager::Instance();
    ASSERT_EQ(manager.PackInfoList().size(), 1U);
    EXPECT_EQ(manager.PackInfoList()[0], ExpansionPackInfo("p1", "first", m_server.Url("/p1.pck"), md5));
    EXPECT_EQ(fs::path(manager.GetRecordFilePath()).lexically_normal(),
              (fs::path(m_entry->AssetsPath) / "expack" / "record.xml").lexically_normal());

    // The manager added the unrecorded pack, paused, at its creation; the end event of its download
    // comes through a frame.
    std::optional<ExpansionPackManager::DownloadEndEventArgs> ended;
    std::thread::id endThread;
    manager.DownloadEndEvent.Add([&](ExpansionPackManager&, const ExpansionPackManager::DownloadEndEventArgs& e) {
        ended = e;
        endThread = std::this_thread::get_id();
    });
    ASSERT_TRUE(manager.StartDownload("p1"));
    ASSERT_TRUE(StepUntil([&] { return ended.has_value(); }));
    EXPECT_EQ(ended->id, "p1");
    EXPECT_TRUE(ended->bSucceeded);
    EXPECT_EQ(endThread, std::this_thread::get_id());
    EXPECT_EQ(manager.GetPackStateType("p1"), ExpansionPackStateType::Downloaded);
    EXPECT_TRUE(ReadFile(manager.MakePackFilePath("p1")) == pack);
    EXPECT_EQ(fs::path(manager.MakePackFilePath("p1")).lexically_normal(),
              (fs::path(m_entry->AssetsPath) / "expack" / "pack" / "p1").lexically_normal());

    // The test's bootstrap runs in separate-file mode, which refuses in-game installs.
    manager.StartInstallPackInGame("p1");
    EXPECT_TRUE(Logged("Cannot install expansion pack while SepFile option is on"));
    EXPECT_FALSE(manager.GetInstallingPackid().has_value());
}

struct ExtraCase {
    const char* name;
    const char* filename;
    int result;
    bool written;
};

void PrintTo(const ExtraCase& c, std::ostream* os) { *os << c.name; }

class ExtraDownloads : public DownloadWiring, public ::testing::WithParamInterface<ExtraCase> {};

TEST_P(ExtraDownloads, ReachTheirScriptCallbackInTheNextFrame) {
    const ExtraCase& c = GetParam();
    const std::string bytes(40000, 'x');
    m_server.ServeFile("/extra.bin", bytes);
    StartGame();
    ASSERT_TRUE(m_entry->IsInited());

    using LuaInterface::LuaDLL;
    lua_State* L = LuaInterface::wLua::L->L();
    ASSERT_EQ(
        LuaDLL::luaL_dostring(L,
                              "ExtraRec = {}\n"
                              "return function(kind, a) ExtraRec[#ExtraRec + 1] = kind .. ' ' .. tostring(a) end"),
        0);
    const int ref = LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX);
    auto download = ExtraPatcherDownload::Create();
    download->Download(DigestText::Md5(bytes), m_server.Url("/extra.bin"), c.filename, 0.0F,
                       MakeRef<LuaInterface::LUACALLBACKFUNC>(ref));

    // The worker queues its reports; only a frame hands them to the script.
    ASSERT_TRUE(WaitFor([] { return ExtraPatcherDownload::RunningWorkers() == 0; }));
    EXPECT_EQ(Eval("#ExtraRec"), "0");
    Step();
    EXPECT_EQ(Eval("ExtraRec[#ExtraRec]"), "complete " + std::to_string(c.result));
    const fs::path destination = fs::path(m_entry->AssetsPath) / c.filename;
    EXPECT_EQ(fs::exists(destination), c.written);
    if (c.written) {
        EXPECT_TRUE(ReadFile(destination) == bytes);
    }
    // The completion released the callback's reference: nothing more arrives.
    const std::string count = Eval("#ExtraRec");
    Step();
    EXPECT_EQ(Eval("#ExtraRec"), count);
}

INSTANTIATE_TEST_SUITE_P(Destinations, ExtraDownloads,
                         ::testing::Values(ExtraCase{"UnderTheAssetsPath", "extra/file.bin", 0, true},
                                           ExtraCase{"LeavingTheAssetsPath", "../escape.bin", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace boot_test
