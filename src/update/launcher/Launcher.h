#pragma once
// PatcherSpace::Launcher: installs a new version of the program. Given the installer package's
// address and MD5 digest and a temporary folder, it downloads the package resumably on an install
// thread of its own, verifies the digest and hands the package to the system (Android's installer
// class, or the setup program on Windows). Installers are never started on this machine: both
// hand-overs are logged stand-ins. The program update polls the accessors every frame.
//
// Departures: a failure raised inside the install thread ends the install with Fail (not OK), and a
// package without a digest is refused before anything is downloaded.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "update/StringTable.h"

namespace PatcherSpace {

struct LauncherConfig {
    std::string resourcePath;
    StringTable stringTable;
    int32_t targetVersion = 0;
    std::string packAddress;
    std::string packMd5;
    std::string tempDir;
};

class Launcher {
public:
    enum class ErrorCode : int32_t { OK = 0, Fail = 1, Cancel = 2, NoSpace = 3 };
    enum class DownloadFileResumableRet : int32_t { SUCCESS = 0, FAILED = 1, NOSPACE = 2 };
    using ExceptionHandler = std::function<void(const std::exception&)>;
    // (total bytes, finished bytes) -> false to cancel.
    using ProgressCallback = std::function<bool(int64_t total, int64_t current)>;

    static inline const char* const IMPORT_NAME = "Velmora";

    static Launcher& instance();
    Launcher() = default;
    ~Launcher();
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    void init(const LauncherConfig& config);
    void Dispose();

    // Main thread: resets the result and progress and starts the install thread; false when one is
    // still running. A failure inside the thread goes to `exceptionHandler` and ends with Fail.
    bool startInstall(ExceptionHandler exceptionHandler);
    bool isBusy();
    bool cancel() {
        m_isCanceled.store(true);
        return true;
    }
    ErrorCode getErrorCode() const { return m_errCode.load(); }
    std::string getStatusText();
    std::string getErrorText();
    double getTotalProgress() const { return m_totalProgress.load(); }
    double getCurrentProgress() const { return m_currentProgress.load(); }
    int64_t getUpdateTotalSize() const { return m_updateTotalSize.load(); }

    // "installer_<version>" with ".exe" on Windows, ".apk" on Android.
    static std::string makeLocalPackFileName(int32_t targetVersion);
    // Removes the files directly in `tempDir` except this version's package (and its download
    // fingerprint), then the empty subfolders; stops quietly at the first error.
    void ClearTempDir(int32_t targetVersion, const std::string& tempDir);
    // Removes every file directly in `tempDir`, then the empty subfolders.
    void ClearTempDir(const std::string& tempDir);

    // The file's MD5 against `md5` (either case); a mismatch or a read error deletes the file.
    static bool VerifyFileMd5(const std::string& filePath, const std::string& md5);
    static void SafeDeleteFile(const std::string& filePath);
    DownloadFileResumableRet downloadFileResumable(const std::string& url, const std::string& localDir,
                                                   const std::string& localPath,
                                                   const ProgressCallback& progressCallback);
    ErrorCode LaunchInstallerFile(const std::string& localPackPath);
    ErrorCode LauchApk(const std::string& filepath);

private:
    ErrorCode install();
    void SetStatus(const std::string& key);
    void clearTempDir_internal(const std::function<bool(const std::string&)>& fileRemovePred,
                               const std::function<bool(const std::string&)>& dirRemovePred,
                               const std::string& tempDir);

    LauncherConfig m_config;
    StringTable m_stringTable;
    std::atomic<int64_t> m_updateTotalSize{0};
    std::thread m_curThread;
    std::mutex m_threadLock;
    bool m_running = false;  // under m_threadLock
    std::atomic<ErrorCode> m_errCode{ErrorCode::OK};
    std::mutex m_textLock;
    std::string m_statusText;  // under m_textLock
    std::string m_errorText;   // under m_textLock
    std::atomic<bool> m_isCanceled{false};
    std::atomic<double> m_totalProgress{0.0};
    std::atomic<double> m_currentProgress{0.0};
};

}  // namespace PatcherSpace
