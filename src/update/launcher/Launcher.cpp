/*
 * Brings a new installer package onto the device and hands it to the platform, one run at a time.
 * startInstall resets the result and progress values and starts a worker that runs install: reuse
 * or download the package, check its MD5, then launch it. The main thread only polls. Result,
 * progress and the cancel flag are atomics, the running flag is guarded by m_threadLock and the
 * texts by m_textLock. Cancelling works through the progress callback, so it takes effect at the
 * next progress report of a download.
 */
#include "update/launcher/Launcher.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

#include "android/AndroidJavaClass.h"
#include "app/tasks/MainThreadTask.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "update/UpdateEnvironment.h"
#include "update/downloader/DownloadManager.h"
#include "update/downloader/FileDownloader.h"
#include "update/downloader/WebException.h"

namespace fs = std::filesystem;
using VornicEngine::Debug;
using VornicEngine::RuntimePlatform;

namespace PatcherSpace {

namespace {

// The editor counts as Windows too, so it gets the ".exe" name and the Windows branch of the
// hand-over.
bool IsWindows(RuntimePlatform p) { return p == RuntimePlatform::WindowsPlayer || p == RuntimePlatform::WindowsEditor; }

// The cast to unsigned char comes first because std::tolower is undefined for the negative values
// a plain char can hold.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

constexpr const char* kInstallApkClass = "com.trevane.vx2k.InstallApk";

}  // namespace

Launcher& Launcher::instance() {
    static Launcher s_instance;
    return s_instance;
}

// The flag makes a running download stop at its next progress report. The join must follow, since
// destroying a std::thread that is still joinable terminates the program.
Launcher::~Launcher() {
    m_isCanceled.store(true);
    if (m_curThread.joinable()) m_curThread.join();
}

// The install thread reads both members without a lock, so init and Dispose belong to times when
// isBusy() is false.
void Launcher::init(const LauncherConfig& config) {
    m_config = config;
    m_stringTable = config.stringTable;
}

void Launcher::Dispose() {
    m_config = LauncherConfig();
    m_stringTable = StringTable();
}

bool Launcher::startInstall(ExceptionHandler exceptionHandler) {
    std::lock_guard<std::mutex> lock(m_threadLock);
    if (m_running) return false;
    // Joining with m_threadLock held cannot deadlock: the old thread clears m_running under that
    // lock as its last step, so once false is seen here it needs the lock no more.
    if (m_curThread.joinable()) m_curThread.join();
    m_errCode.store(ErrorCode::OK);
    m_isCanceled.store(false);
    m_updateTotalSize.store(0);
    m_totalProgress.store(0.0);
    m_currentProgress.store(0.0);
    // Set while the lock is still held, so a second call is refused from here on. The new thread
    // cannot clear it before m_curThread has been assigned.
    m_running = true;
    m_curThread = std::thread([this, handler = std::move(exceptionHandler)] {
        ErrorCode code = ErrorCode::Fail;
        try {
            code = install();
        } catch (const std::exception& e) {
            // A failure of the install is never reported as success.
            code = ErrorCode::Fail;
            if (handler) handler(e);
        }
        // The result is stored before m_running is cleared, so whoever sees isBusy() turn false
        // reads the final code and not the OK set at the start.
        m_errCode.store(code);
        std::lock_guard<std::mutex> done(m_threadLock);
        m_running = false;
    });
    return true;
}

bool Launcher::isBusy() {
    std::lock_guard<std::mutex> lock(m_threadLock);
    return m_running;
}

std::string Launcher::getStatusText() {
    std::lock_guard<std::mutex> lock(m_textLock);
    return m_statusText;
}

std::string Launcher::getErrorText() {
    std::lock_guard<std::mutex> lock(m_textLock);
    return m_errorText;
}

// The key is looked up before the lock is taken, which keeps m_textLock down to the assignment
// that getStatusText competes with.
void Launcher::SetStatus(const std::string& key) {
    const std::string text = m_stringTable[key];
    std::lock_guard<std::mutex> lock(m_textLock);
    m_statusText = text;
}

// ClearTempDir builds its exception from this same name, so a change here also changes which file
// survives the clean-up. Version 12 gives "installer_12.apk" on Android and plain "installer_12"
// on a platform without a case here.
std::string Launcher::makeLocalPackFileName(int32_t targetVersion) {
    const RuntimePlatform platform = VornicEngine::Application::platform();
    std::string name = "installer_" + std::to_string(targetVersion);
    if (IsWindows(platform)) return name + ".exe";
    if (platform == RuntimePlatform::Android) return name + ".apk";
    return name;
}

Launcher::ErrorCode Launcher::install() {
    const std::string packPath = m_config.tempDir + "/" + makeLocalPackFileName(m_config.targetVersion);
    if (m_config.packMd5.empty()) {
        Debug::LogError("the installer package " + m_config.packAddress + " has no digest to check: refused");
        SetStatus("download error");
        return ErrorCode::Fail;
    }
    std::error_code ec;
    if (fs::exists(packPath, ec)) SetStatus("verifying installer");
    // A package left by an earlier run is used again when its digest matches, and then nothing is
    // downloaded. One that does not match is deleted by the check itself before the download
    // begins.
    if (VerifyFileMd5(packPath, m_config.packMd5)) {
        Debug::Log("Installer already exist before download: " + packPath);
    } else {
        SetStatus("downloading installer");
        // This overload throws on failure. The exception leaves install, and startInstall turns it
        // into Fail after calling the handler.
        fs::create_directories(m_config.tempDir);
        Debug::Log("begin download installer: " + m_config.packAddress + ", to: " + packPath);
        const DownloadFileResumableRet ret = downloadFileResumable(
            m_config.packAddress, m_config.tempDir, packPath, [this](int64_t total, int64_t current) {
                m_updateTotalSize.store(total);
                // 50 of 200 bytes gives 0.25. A total of zero gives 0.0 instead of a division by
                // zero.
                m_totalProgress.store(total != 0 ? static_cast<double>(current) / static_cast<double>(total) : 0.0);
                return !m_isCanceled.load();
            });
        // The flag is tested before the return value because downloadFileResumable reports a
        // cancelled download as FAILED. Tested later, a cancel would show up as a download error.
        if (m_isCanceled.load()) return ErrorCode::Cancel;
        if (ret == DownloadFileResumableRet::NOSPACE) return ErrorCode::NoSpace;
        if (ret == DownloadFileResumableRet::FAILED) {
            SetStatus("download error");
            return ErrorCode::Fail;
        }
        SetStatus("verifying installer");
        if (!VerifyFileMd5(packPath, m_config.packMd5)) return ErrorCode::Fail;
    }
    m_totalProgress.store(1.0);
    Debug::Log("start LaunchInstallerFile: " + packPath);
    return LaunchInstallerFile(packPath);
}

Launcher::DownloadFileResumableRet Launcher::downloadFileResumable(const std::string& url, const std::string& localDir,
                                                                   const std::string& localPath,
                                                                   const ProgressCallback& progressCallback) {
    Downloader::FileDownloader downloader;
    // The installer comes from the version document's address, which may hand over to another host;
    // the package's digest is what makes it trusted.
    downloader.SetSameHostRedirectsOnly(false);
    bool cancelled = false;
    bool noSpace = false;
    bool first = true;
    downloader.ProgressChanged.Add([&](Downloader::FileDownloader& d, const Downloader::DownloadEventArgs& e) {
        if (progressCallback && !progressCallback(e.TotalFileSize(), e.CurrentFileSize())) {
            cancelled = true;
            d.Cancel();
        }
        // The disk check is spent on the first report, even when that one carries no size. Later
        // reports only pass through the progress callback above.
        if (!first) return;
        first = false;
        // A server that gives no size reports -1: nothing to compare the free space with.
        if (e.TotalFileSize() < 0) return;
        bool room = true;
        const auto size = static_cast<uint64_t>(e.TotalFileSize());
        // The check runs on the main thread while the download waits in this handler. The result
        // is captured by reference, so the call must not return before the work has ended.
        MainThreadTask::RunUntilFinish(
            [&room, localDir, size] { room = UpdateEnvironment::Current().checkDiskFreeSpace(localDir, size); },
            Ref<MainThreadTask::Flag>());
        if (!room) {
            Debug::LogWarning("downloadFileResumable checkDiskFreeSpace no space");
            noSpace = true;
            d.Cancel();
        }
    });
    Debug::Log("Start to download program pack " + url + " to " + localPath);
    try {
        downloader.Download(url, localPath);
    } catch (const Downloader::WebException& e) {
        Debug::LogWarning(std::string("Download failed: ") + e.what());
        return DownloadFileResumableRet::FAILED;
    } catch (const System::UnauthorizedAccessException& e) {
        Debug::LogWarning(std::string("Failed to create file: ") + e.what());
        return DownloadFileResumableRet::FAILED;
    } catch (const System::ArgumentException& e) {
        Debug::LogWarning(std::string("Failed to create file: ") + e.what());
        return DownloadFileResumableRet::FAILED;
    }
    // Both flags can be set by the same report. The lack of space is tested first because install
    // gives it a code of its own.
    if (noSpace) return DownloadFileResumableRet::NOSPACE;
    if (cancelled) return DownloadFileResumableRet::FAILED;
    return DownloadFileResumableRet::SUCCESS;
}

// An empty digest counts as a failed read and never matches, so an empty `md5` cannot pass either.
// A path that is no regular file is removed as well.
bool Launcher::VerifyFileMd5(const std::string& filePath, const std::string& md5) {
    std::error_code ec;
    if (!fs::is_regular_file(filePath, ec)) {
        SafeDeleteFile(filePath);
        return false;
    }
    const std::string digest = Downloader::DownloadManager::CalcFileMd5(filePath);
    if (!digest.empty() && Lower(digest) == Lower(md5)) return true;
    SafeDeleteFile(filePath);
    return false;
}

// The error_code overload keeps a missing or locked file from throwing, so callers never learn
// whether something was deleted.
void Launcher::SafeDeleteFile(const std::string& filePath) {
    std::error_code ec;
    fs::remove(filePath, ec);
}

Launcher::ErrorCode Launcher::LaunchInstallerFile(const std::string& localPackPath) {
    const RuntimePlatform platform = VornicEngine::Application::platform();
    if (IsWindows(platform)) {
        Debug::LogWarning("installer not started on this machine (stand-in): " + localPackPath + " /SILENT /DIR=\".\"");
        return ErrorCode::OK;
    }
    if (platform == RuntimePlatform::Android) return LauchApk(localPackPath);
    return ErrorCode::Fail;
}

// The path is captured by value because this function returns without waiting for the call. OK
// therefore means the request was posted, not that the package was installed.
Launcher::ErrorCode Launcher::LauchApk(const std::string& filepath) {
    Debug::Log("LauchApk " + filepath);
    MainThreadTask::RunAsync([filepath] {
        Debug::Log("LauchApk RunAsync");
        AndroidJavaClass(kInstallApkClass).CallStatic("install", {JavaValue(filepath)});
    });
    return ErrorCode::OK;
}

// A null predicate removes everything of its kind, and an empty `tempDir` means the configured
// one. Files go in a pass of their own first, so a folder that ends the second pass cannot keep
// them from being removed. A missing folder throws in the iterator and ends here quietly.
void Launcher::clearTempDir_internal(const std::function<bool(const std::string&)>& fileRemovePred,
                                     const std::function<bool(const std::string&)>& dirRemovePred,
                                     const std::string& tempDir) {
    const std::string folder = tempDir.empty() ? m_config.tempDir : tempDir;
    try {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            if (!fileRemovePred || fileRemovePred(entry.path().string())) SafeDeleteFile(entry.path().string());
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (!entry.is_directory()) continue;
            if (dirRemovePred && !dirRemovePred(entry.path().string())) continue;
            // A folder with content raises and ends the clean-up, as the platform's folder delete does.
            if (!fs::is_empty(entry.path())) throw fs::filesystem_error("folder not empty", entry.path(), {});
            fs::remove(entry.path());
        }
    } catch (const fs::filesystem_error&) {}
}

void Launcher::ClearTempDir(int32_t targetVersion, const std::string& tempDir) {
    const std::string packName = makeLocalPackFileName(targetVersion);
    Debug::Log("clearTempDirExceptForPackFile: " + packName);
    // Keeps each path that contains the package name, which is how files named after the package
    // with a further suffix stay too.
    clearTempDir_internal([packName](const std::string& path) { return path.find(packName) == std::string::npos; },
                          nullptr, tempDir);
}

void Launcher::ClearTempDir(const std::string& tempDir) { clearTempDir_internal(nullptr, nullptr, tempDir); }

}  // namespace PatcherSpace
