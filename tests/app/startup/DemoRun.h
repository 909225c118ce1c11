#pragma once
// The real executable on the demo's assets, for the end-to-end tests: the assets made by
// scripts/demo-assets in a fresh temporary folder (started without a directory server unless asked),
// and the client run on them headless without the resource update, its output kept in the folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "BootFixture.h"

namespace boot_test {

// Makes the demo's assets in `assets` (scripts/demo-assets); a failure names the command that failed.
inline ::testing::AssertionResult MakeDemoAssets(const fs::path& assets, bool withDirectoryServer = false) {
    const std::string bin = std::string(GC_BINARY_DIR) + "/bin";
    const std::string command =
        std::string(GC_SOURCE_DIR) + "/scripts/demo-assets '" + assets.string() + "' '" + bin + "'";
    if (ExitCodeOf(command) != 0) return ::testing::AssertionFailure() << "failed: " << command;
    if (!withDirectoryServer) WithoutDirectoryServer(assets);
    return ::testing::AssertionSuccess();
}

// Points the demo's settings at a game server on `port` (of 127.0.0.1, the demo's address).
inline ::testing::AssertionResult SetGameServerPort(const fs::path& assets, int port) {
    const fs::path file = assets / "config" / "bootstrap.json";
    std::string settings = ReadFile(file);
    const std::string key = "\"ServerPort\": ";
    const size_t at = settings.find(key);
    if (at == std::string::npos) return ::testing::AssertionFailure() << "no ServerPort in " << settings;
    const size_t digits = settings.find_first_not_of("0123456789", at + key.size());
    settings.replace(at + key.size(), digits - at - key.size(), std::to_string(port));
    std::ofstream(file, std::ios::trunc) << settings;
    return ::testing::AssertionSuccess();
}

// Writes the demo's account file with the permissions `mode` (the client takes it when only its
// owner may read or write it).
inline ::testing::AssertionResult WriteDemoAccount(const fs::path& assets, const std::string& user,
                                                   const std::string& password, mode_t mode = 0600) {
    const fs::path account = assets / "config" / "demo_account.json";
    std::ofstream(account) << "{\"UserName\": \"" << user << "\", \"Password\": \"" << password << "\"}\n";
    if (chmod(account.c_str(), mode) != 0) return ::testing::AssertionFailure() << "cannot chmod " << account;
    return ::testing::AssertionSuccess();
}

class DemoRun {
public:
    explicit DemoRun(const std::string& prefix) : assets(MakeTempDir(prefix)), out(assets / "client-output.txt") {}

    // Makes the demo's assets; a failure names the command that failed.
    ::testing::AssertionResult MakeAssets(bool withDirectoryServer = false) const {
        return MakeDemoAssets(assets, withDirectoryServer);
    }
    // Runs the client for `frames` frames with the further `options`, its output to `out`; its exit code.
    int Run(int frames, const std::string& options = "") const {
        return ExitCodeOf("'" + Client() + "' --assets '" + assets.string() + "' --frames " + std::to_string(frames) +
                          " --headless -noresourceupdate " + options + " > '" + out.string() + "' 2>&1");
    }
    std::string Output() const { return ReadFile(out); }
    // The client's log file.
    std::string Log() const { return ReadFile(assets / "." / "logs" / "gamelog.txt"); }
    std::string Client() const { return bin + "/game-client"; }

    const std::string bin = std::string(GC_BINARY_DIR) + "/bin";
    const fs::path assets;
    const fs::path out;
};

}  // namespace boot_test
