#pragma once
// PatcherSpace::Patcher: the application's one bridge to libVelmora's resource patcher. It hands
// the patcher its configuration, registers the 16 callbacks through which the patcher asks for
// file listings, downloads, name lookups, free space, message boxes and the mobile-network answer,
// runs one stage at a time on a stage thread of its own and answers the update screen's queries.
//
// Work that needs the main thread (message boxes, the free-space check, the mobile-network
// question, the base-resource copy) is answered directly when the caller is the main thread and
// otherwise handed to the main-thread queue with the quit flag, which Release sets first: a stage
// thread waiting for the main thread is freed, so Release on the main thread never deadlocks.
//
// Paths that come from the patcher (listings, deletions, download targets) must lie inside the
// resource, cache, base-resource or expansion-pack folders; any other is refused with an error.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/tasks/MainThreadTask.h"
#include "engine/core/ReturnTuple.h"
#include "engine/core/Routine.h"
#include "native/api/DownloadFailure.h"
#include "system/IO/ConfinedFolder.h"
#include "system/Ref.h"
#include "update/VersionInfo.h"

namespace Downloader {
class FileDownloader;
class RunningMd5;
}  // namespace Downloader

namespace PatcherSpace {

class Patcher {
public:
    static constexpr const char* IMPORT_NAME = "Velmora";

    enum class ErrorCode : int32_t { OK = 0, Fail = 1, Cancel = 2, Restart = 3 };
    enum class UpdateStage : int32_t {
        None = 0,
        CheckLocalVersion = 1,
        CheckServerVersion = 2,
        Update = 3,
        Defrag = 4
    };
    enum class PatchType : int32_t { PT_Normal = 0, PT_Exp = 1, PT_Switch = 2 };
    // The message box's kinds and answers as the patcher numbers them.
    enum class MessageBoxType : int32_t { None = 0, OK = 1, YES_NO = 2, OK_CANCEL = 3 };
    enum class MessageBoxResult : int32_t { None = 0, OK = 1, YES = 2, NO = 3, CANCEL = 4 };
    // One resumable attempt.
    enum class RownloadFileResumableOnceRet : int32_t { OK = 0, Fail = 1, Retry = 2 };
    // The lookup cells of the name race.
    enum class Status : int32_t { addrNone = 0, addrOk = 1, addrErr = 2 };

    using VersionInfo = PatcherSpace::VersionInfo;

    struct PatcherConfig {
        VersionInfo minimumVersion{0};
        VersionInfo resBaseVersion{0};
        std::optional<std::string> resBasePath;
        std::optional<std::string> resourcePath;
        std::optional<std::string> cachePath;
        std::optional<std::string> stringTableContent;
        std::optional<std::string> packprefix;
        std::optional<std::string> packext;
        std::optional<std::string> project;
        std::optional<std::string> address;
        std::optional<std::string> backup_address;
        std::optional<std::string> backup_ip;
        std::optional<std::string> newVersionFromDirInfo;
        bool isEvaluation = false;
        PatchType patchType = PatchType::PT_Normal;
    };

    struct ExpansionPackItem {
        std::string id;
        std::string path;
    };

    using ExceptionHandler = std::function<void(const std::exception&)>;

    // What the bridge needs of the rest of the application; unset members get defaults (see
    // SetEnvironment). Each "main thread" member is called on the main thread only.
    struct Environment {
        // The bootstrap's assets path (the preview folder and the expansion-pack folder lie in it).
        std::function<std::string()> assetsPath;
        // The folder that "assets://" paths name (default: the engine's data path).
        std::function<std::string()> dataPath;
        // Main thread: the update text table.
        std::function<std::string(const std::string&)> getString;
        // The patch addresses of the version document (for the download success lines).
        std::function<std::string()> address, backupAddress, backupIP;
        // True while the application has just come back from the background.
        std::function<bool()> isProcessJustResumed;
        // Main thread: must the player confirm downloading over the mobile network? Writes whether
        // downloading is allowed now (default: no question, allowed).
        std::function<bool(bool& canDownload)> needConfirmWirelessDownloading;
        std::function<void(bool)> setConfirmWirelessDownloadingResult;
        // Main thread: free space of the volume holding the path is at least `size` (or unknown).
        std::function<bool(const std::string& path, uint64_t size)> checkDiskFreeSpace;
        // Main thread: shows a box and returns at once.
        std::function<void(const std::string& message, MessageBoxType type)> showMessageBox;
        // Main thread: a routine that shows a box and ends when the player closed it, with the answer.
        std::function<VornicEngine::Routine(std::string message, MessageBoxType type,
                                            Ref<VornicEngine::ReturnTuple<MessageBoxResult>> result)>
            popMessageBox;
        // Main thread: copies the package's base resources to `destDir`; true when the copy succeeded.
        std::function<bool(const std::string& sourceDir, const std::string& destDir, const std::string& title)>
            copyAssetDirectory;
        // The expansion-pack folders and calls.
        std::function<std::string()> expansionPackDir;
        std::function<bool()> clearInstalledExpansionPack;
        std::function<std::vector<ExpansionPackItem>()> downloadedExpansionPacks;
        std::function<std::optional<std::string>(const std::string& id)> expansionPackName;
        std::function<void(const std::string& id)> onInstallSucceeded;
        // A host-name lookup that blocks until it has an answer (default: getaddrinfo); the error
        // text is set when it fails.
        std::function<bool(const std::string& host, std::string& error)> resolveHost;
    };

    static Patcher& instance();
    // Replaces the environment; missing members get their defaults.
    static void SetEnvironment(Environment environment);

    Patcher(const Patcher&) = delete;
    Patcher& operator=(const Patcher&) = delete;

    // The flag of the current run (a copy: Release puts a fresh one in place once its wait is over).
    Ref<MainThreadTask::Flag> quitFlag();
    void setup(const PatcherConfig& config, const std::string& resBaseRelativePath);
    const PatcherConfig& config() const { return m_config; }

    // Stage commands, main thread: true when a stage thread was started.
    bool startInitResource(ExceptionHandler exceptionHandler = {});
    bool startAutoUpdate(ExceptionHandler exceptionHandler = {});
    bool startFullcheck(ExceptionHandler exceptionHandler = {});
    bool startLocalUpdate(const std::string& localPackPath, ExceptionHandler exceptionHandler = {});
    bool startExpansionPackUpdate(ExceptionHandler exceptionHandler = {});
    // Starts `func` on the stage thread; a failure it raises goes to the handler and stores Fail.
    bool startThread(std::function<void()> func, ExceptionHandler exceptionHandler);

    VersionInfo getLocalVersion() const;
    VersionInfo loadLocalVersion() const;
    VersionInfo getServerVersion() const;
    void getCurrentLocalVersion(const std::string& rootDir, int32_t& currentVersion, int32_t& baseVersion) const;
    UpdateStage getUpdateStage() const;
    int64_t getUpdateTotalSize() const;
    // Refused (logged, nothing deleted) unless the folder lies in a resource or cache folder.
    void deleteLocalPackage(const std::string& rootDir);
    ErrorCode getErrorCode() const { return static_cast<ErrorCode>(m_errCode.load()); }
    bool isSubThreadMode() const { return m_isSubThreadMode.load(); }
    bool isBusy() const;

    double getTotalProgress() const { return m_totalProgress.load(); }
    double getCurrentProgress() const { return m_currentProgress.load(); }
    std::string getStatusText() const;
    std::string getErrorText() const;
    static bool SilentUpdate() { return s_silentUpdate.load(); }

    bool cancel();
    void Release();

    // Runs `work` on the main thread: directly when called there, else through the main-thread
    // queue, waiting until it ran, the quit flag is set or the queue stopped. True when it ran.
    bool RunOnMainThread(const std::function<void()>& work);
    bool RunOnMainThread(VornicEngine::Routine routine);

    // MD5 (RFC 1321) of the file's content as 32 upper-case hexadecimal digits; size 0 and "" on
    // an I/O error.
    static std::string CalcFileMd5AndSize(const std::string& filePath, int64_t& fileSize);
    static std::string CalcFileMd5(const std::string& filePath);

    // A path from the patcher inside one of the allowed folders (the folder itself only when
    // `allowRoot`); the joined path, or an error text naming the path.
    bool ConfinePath(const std::string& path, bool allowRoot, std::string& joined, std::string& error) const;
    // The same for a file, and the folder that holds it, opened beneath the allowed folder it lies in,
    // with the file's name in it: the file work goes through `folder`, so a link placed in the path
    // after this check changes nothing (System::IO::ConfinedFolder).
    bool ConfinePath(const std::string& path, std::string& joined, System::IO::ConfinedFolder::Handle& folder,
                     std::string& name, std::string& error) const;

    // The callbacks (public for the tests, which call them as the patcher would).
    static void setTotalProgress(double value);
    static void setCurrentProgress(double value);
    static void setStatusText(const char* text);
    static void setErrorText(const char* text);
    static void forEachFile(const char* folder, void* userData, void* function);
    static void deleteDirectory(const char* folder);
    struct DownloadFileCallback {
        void* OnFileStart;
        void* OnFileDone;
        void* OnProgressChange;
        void* OnRetError;
        void* OnNetError;
        enum Error_code : int32_t {
            ERR_CREATE_FILE = static_cast<int32_t>(Velmora::Patcher::DownloadErrorCode::CreateFile),
            ERR_UNKNOWN = static_cast<int32_t>(Velmora::Patcher::DownloadErrorCode::Unknown),
        };
    };
    static int32_t downloadFile(const char* url, const char* localPath, int32_t timeout, void* callbackParam,
                                DownloadFileCallback callback);
    static int32_t downloadFileResumable(const char* url, const char* localPath, const char* md5, void* callbackParam,
                                         DownloadFileCallback callback);
    static int32_t dnsGetHostAddress(const char* url1, const char* url2, int32_t TimeOutMilliSec);
    static int32_t checkDiskFreeSpace(const char* path, uint64_t size);
    static int32_t popMessageBox(const char* message, int32_t type);
    static int32_t needConfirmWirelessDownloading(uint8_t* canDownload);
    static void setConfirmWirelessDownloadingResult(int32_t canDownload);
    static int32_t clearInstalledExpansionPack();
    static int32_t copyResBaseFiles();
    static void setSilentUpdate(int32_t value);

    // The download currently running for a callback; cancel() stops it.
    void TrackDownload(Downloader::FileDownloader* downloader, bool add);

    const Environment& environment() const;

private:
    Patcher();
    void initReversePInvoke();
    void expansionPackUpdateProc();
    // One attempt; the blocks it writes go into `md5`.
    RownloadFileResumableOnceRet DownloadFileResumableOnce(const std::string& url, const std::string& localPath,
                                                           int folder, void* callbackParam,
                                                           const DownloadFileCallback& callback,
                                                           Downloader::RunningMd5& md5);

    struct StageThread {
        std::thread thread;
        std::atomic<bool> finished{false};
    };

    Ref<MainThreadTask::Flag> m_quitFlag;
    PatcherConfig m_config;
    std::string m_resBaseRelativePath;
    std::atomic<int32_t> m_errCode{0};
    std::atomic<bool> m_isSubThreadMode{false};
    std::shared_ptr<StageThread> m_curThread;
    mutable std::mutex m_threadLock;
    std::atomic<double> m_totalProgress{0.0};
    std::atomic<double> m_currentProgress{0.0};
    mutable std::mutex m_textLock;
    std::string m_statusText;
    std::string m_errorText;
    std::mutex m_downloadLock;
    std::set<Downloader::FileDownloader*> m_downloads;
    // The allowed folders, each held open once (by its absolute path) until the configuration changes.
    bool Confine(const std::string& path, bool allowRoot, std::string& joined,
                 System::IO::ConfinedFolder::Handle* folder, std::string& name, std::string& error) const;
    mutable std::mutex m_folderLock;
    mutable std::map<std::string, std::unique_ptr<System::IO::ConfinedFolder>> m_folders;
    static inline std::atomic<bool> s_silentUpdate{false};
};

// "OK", "Fail", "Cancel", "Restart", or the number.
std::string ErrorCodeName(Patcher::ErrorCode code);

}  // namespace PatcherSpace
