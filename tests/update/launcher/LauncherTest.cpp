// The installer launcher against the loopback server: download, digest, launch stand-in, the
// failure codes and the temporary folder's clean-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DigestText.h"
#include "UpdateFixture.h"
#include "android/InstallApk.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"
#include "update/launcher/Launcher.h"

namespace UpdateTest {
namespace {

namespace fs = std::filesystem;
using PatcherSpace::Launcher;
using Code = Launcher::ErrorCode;

// Drives a real launcher through installs against an in-process HTTP server, then checks the error
// code, the package on disk, the requests the server saw and the recorded hand-over. The fixture's
// constructor prepares a setup that would succeed, and a failure test upsets one part of it
// (digest, disk room, server answer, platform, folder) before the install starts. The install runs
// beside the test, so frames must be stepped until the launcher is no longer busy, and only then
// are results read.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class LauncherTest : public UpdateFixture {
protected:
    // The platform and the hand-over record are static state shared by all tests in the process,
    // so both are set afresh here: one test below ends with the platform on WindowsPlayer. The
    // digest is taken from the same bytes the server hands out, so an untouched config verifies.
    LauncherTest() {
        VornicEngine::Application::Setplatform(VornicEngine::RuntimePlatform::Android);
        InstallApk::Clear();
        m_server.ServeFile("/installer.apk", m_package);
        config.targetVersion = 7;
        config.packAddress = m_server.Url("/installer.apk");
        config.packMd5 = DigestText::Md5(m_package);
        // Neither "temp" nor "launcher" exists yet. Tests that plant a package create both first,
        // and one test blocks the path with a file named "temp".
        config.tempDir = (m_dir.Path() / "temp" / "launcher").string();
        // The translation differs from its key in the capital and the exclamation mark, so a
        // status text check can tell a translated message from the raw key.
        config.stringTable.LoadText(R"(<t><x origin="download error" translation="Download error!"/></t>)");
    }
    ~LauncherTest() override { InstallApk::Clear(); }

    // Runs one install to its end, stepping frames so that the main-thread questions are answered.
    Code Install() {
        // The config is handed over here, so a test has to change it before calling this method.
        launcher.init(config);
        EXPECT_TRUE(launcher.startInstall([this](const std::exception& e) { errors.push_back(e.what()); }));
        EXPECT_TRUE(WaitFor([&] {
            Frames(1);
            return !launcher.isBusy();
        }));
        // Gives work still queued for the main thread a chance to run before the caller checks the
        // outcome.
        Frames(2);
        return launcher.getErrorCode();
    }
    // Holds for version 7 on Android only: the launcher's own file name has no extension on
    // LinuxPlayer and ends in .exe on WindowsPlayer.
    std::string PackPath() const { return config.tempDir + "/installer_7.apk"; }

    TempDir m_dir{"gc_launcher_"};
    // 200003 bytes, well above the 65536 given to the stall in the cancel test, so a stalled
    // transfer is still incomplete.
    std::string m_package = std::string(200000, 'i') + "end";
    TestSupport::LoopbackHttpServer m_server;
    PatcherSpace::LauncherConfig config;
    // Declared after the folder, the server and the config, so it is destroyed before them.
    Launcher launcher;
    std::vector<std::string> errors;
};

TEST_F(LauncherTest, DownloadsVerifiesAndHandsThePackageToTheInstallerStandIn) {
    EXPECT_EQ(Install(), Code::OK);
    EXPECT_EQ(launcher.getTotalProgress(), 1.0);
    EXPECT_EQ(launcher.getUpdateTotalSize(), static_cast<int64_t>(m_package.size()));
    EXPECT_EQ(DigestText::Md5(ReadAll(PackPath())), config.packMd5);
    // Installers are never started here: the hand-over is recorded.
    EXPECT_EQ(InstallApk::Installed(), std::vector<std::string>{PackPath()});
    EXPECT_TRUE(Logged("LauchApk RunAsync"));
}

TEST_F(LauncherTest, AVerifiedPackageFromAnEarlierRunIsLaunchedWithoutADownload) {
    fs::create_directories(config.tempDir);
    // The temporary stream closes at the end of this statement, so the whole package is on disk
    // before the install looks for it.
    std::ofstream(PackPath(), std::ios::binary) << m_package;
    // The digest in upper case still matches.
    for (char& c : config.packMd5) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(Install(), Code::OK);
    // The digest matched the file already there, so the server was never asked.
    EXPECT_EQ(m_server.Requests().size(), 0u);
    EXPECT_TRUE(Logged("Installer already exist before download: " + PackPath()));
}

TEST_F(LauncherTest, AStalePackageIsDeletedAndDownloadedAgain) {
    fs::create_directories(config.tempDir);
    std::ofstream(PackPath(), std::ios::binary) << "an older installer";
    EXPECT_EQ(Install(), Code::OK);
    EXPECT_EQ(ReadAll(PackPath()), m_package);
}

TEST_F(LauncherTest, AWrongDigestAfterTheDownloadFailsAndLeavesNoPackage) {
    config.packMd5 = std::string(32, '0');
    EXPECT_EQ(Install(), Code::Fail);
    EXPECT_FALSE(fs::exists(PackPath()));
    EXPECT_TRUE(InstallApk::Installed().empty());
}

TEST_F(LauncherTest, APackageWithoutADigestIsRefusedBeforeAnyDownload) {
    config.packMd5.clear();
    EXPECT_EQ(Install(), Code::Fail);
    EXPECT_EQ(m_server.Requests().size(), 0u);
    EXPECT_TRUE(InstallApk::Installed().empty());
}

TEST_F(LauncherTest, NoRoomAtTheFirstProgressEventIsNoSpace) {
    env.diskRoom = false;
    // The server and the digest are both good here, which leaves the disk check as the only reason
    // to stop.
    EXPECT_EQ(Install(), Code::NoSpace);
    EXPECT_TRUE(Logged("downloadFileResumable checkDiskFreeSpace no space"));
    EXPECT_TRUE(InstallApk::Installed().empty());
}

TEST_F(LauncherTest, ANetworkFailureIsFailWithTheDownloadErrorStatus) {
    m_server.SetFault("/installer.apk", TestSupport::LoopbackHttpServer::Fault::NotFound);
    EXPECT_EQ(Install(), Code::Fail);
    EXPECT_EQ(launcher.getStatusText(), "Download error!");
}

TEST_F(LauncherTest, AFailureRaisedInTheInstallThreadIsReportedAsFailNotOk) {
    // The temporary folder cannot be made: a regular file stands where its parent should be.
    std::ofstream(m_dir.Path() / "temp") << "in the way";
    EXPECT_EQ(Install(), Code::Fail);
    // The code alone would not show that the exception's text reached the callback; it must arrive
    // exactly once.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(InstallApk::Installed().empty());
}

TEST_F(LauncherTest, CancelDuringTheDownloadKeepsThePartialPackageForTheSameVersion) {
    m_server.SetFault("/installer.apk", TestSupport::LoopbackHttpServer::Fault::Stall, 65536);
    launcher.init(config);
    ASSERT_TRUE(launcher.startInstall(nullptr));
    // A known total size shows that the transfer is under way, so the cancel lands in the download
    // and not before it.
    ASSERT_TRUE(WaitFor([&] {
        Frames(1);
        return launcher.getUpdateTotalSize() > 0;
    }));
    // Cancel comes before the stall is released; the other way round, the rest of the package
    // could arrive and the install might end as OK.
    launcher.cancel();
    m_server.ReleaseStalls();
    ASSERT_TRUE(WaitFor([&] {
        Frames(1);
        return !launcher.isBusy();
    }));
    EXPECT_EQ(launcher.getErrorCode(), Code::Cancel);
    std::ofstream(config.tempDir + "/other_file") << "x";
    // Given a version, the clean-up spares that version's package and the .fp file beside it, and
    // removes the unrelated file.
    launcher.ClearTempDir(7, config.tempDir);
    EXPECT_TRUE(fs::exists(PackPath()));
    EXPECT_TRUE(fs::exists(PackPath() + ".fp"));
    EXPECT_FALSE(fs::exists(config.tempDir + "/other_file"));
}

TEST_F(LauncherTest, AnotherPlatformFailsAfterTheDownload) {
    VornicEngine::Application::Setplatform(VornicEngine::RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(Install(), Code::Fail);
    // The name follows the platform set at the time of the call, so the same version gives two
    // different names in this test.
    EXPECT_EQ(Launcher::makeLocalPackFileName(7), "installer_7");
    VornicEngine::Application::Setplatform(VornicEngine::RuntimePlatform::WindowsPlayer);
    EXPECT_EQ(Launcher::makeLocalPackFileName(7), "installer_7.exe");
}

TEST_F(LauncherTest, ClearingStopsAtTheFirstFolderWithContent) {
    const fs::path dir = m_dir.Path() / "clean";
    fs::create_directories(dir / "a_full");
    std::ofstream(dir / "a_full" / "inner") << "x";
    std::ofstream(dir / "file1") << "x";
    std::ofstream(dir / "file2") << "x";
    // Both plain files must go wherever the folder comes in the directory listing, while the
    // folder with content keeps its inner file.
    launcher.ClearTempDir(dir.string());
    EXPECT_FALSE(fs::exists(dir / "file1"));
    EXPECT_FALSE(fs::exists(dir / "file2"));
    EXPECT_TRUE(fs::exists(dir / "a_full" / "inner"));
    // A missing folder ends quietly.
    launcher.ClearTempDir((m_dir.Path() / "nowhere").string());
}

}  // namespace
}  // namespace UpdateTest
