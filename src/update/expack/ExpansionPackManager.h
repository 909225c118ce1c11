#pragma once
// ExpansionPackManager: the configured expansion packs download through the manager's own download
// manager (keyed by MD5), move into <assets>/expack/pack/<id>, and are tracked in the record file
// <assets>/expack/record.xml (downloaded or installed). The resource patcher reports installs.
//
// Record file, written whole through a temporary file and a rename:
//     <expansion_pack_record>
//     <item id="<id>"
//     state="<0 downloaded | 1 installed>"/>
//     </expansion_pack_record>
// and "<expansion_pack_record/>" for no records, each followed by a line feed.
//
// What it needs of the rest of the application (the assets path, the configured packs, the
// separate-file option, the main-thread hand-over, the patcher's in-game install) comes through an
// Environment, set by the start-up before the first Instance(). Lock order: the download manager's
// lock, then this manager's; this manager never calls the download manager holding its own.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "update/ExpansionPackInfo.h"
#include "update/downloader/AtomicEvent.h"
#include "update/downloader/DownloadManager.h"

enum class ExpansionPackStateType : int32_t { Missing = -1, None = 0, Downloaded = 1, Installed = 2 };

class ExpansionPackManager {
public:
    enum class ExpansionPackRecordState : int32_t { Downloaded = 0, Installed = 1 };

    struct ExpansionPackRecord {
        // As stored: a record file may hold a number that names no state.
        int32_t state = 0;
    };

    struct DownloadEndEventArgs {
        std::string id;
        bool bSucceeded = false;
    };

    struct Environment {
        std::function<std::string()> assetsPath;
        std::function<std::vector<ExpansionPackInfo>()> packInfoList;
        std::function<bool()> sepFile;
        // Runs an action on the main thread (default: the main-thread task queue).
        std::function<void(std::function<void()>)> runOnMainThread;
        // Starts a routine on the main thread (default: the main-thread task queue).
        std::function<void(VornicEngine::Routine)> runRoutineOnMainThread;
        // The patcher bridge's in-game install routine for a pack (default: yields once and ends).
        std::function<VornicEngine::Routine(const std::string&)> installExpansionPackInGame;
    };

    // The environment of the singleton; missing hand-overs get their defaults.
    static void SetEnvironment(Environment environment);
    // Throws System::InvalidOperationException before SetEnvironment.
    static ExpansionPackManager& Instance();
    static void Touch();

    explicit ExpansionPackManager(Environment environment);
    ~ExpansionPackManager() = default;
    ExpansionPackManager(const ExpansionPackManager&) = delete;
    ExpansionPackManager& operator=(const ExpansionPackManager&) = delete;

    const std::vector<ExpansionPackInfo>& PackInfoList() const { return m_allInfo; }
    bool FindPackInfo(const std::string& packId, ExpansionPackInfo& info) const;
    // Throws System::InvalidOperationException "should not get here" for a stored state it does not know.
    ExpansionPackStateType GetPackStateType(const std::string& packId);
    bool GetDownloadingInfo(const std::string& packId, Downloader::DownloadTaskInfo& downloadInfo);
    bool StartDownload(const std::string& packId);
    bool StopDownload(const std::string& packId);

    Downloader::AtomicEvent<ExpansionPackManager&, const DownloadEndEventArgs&> DownloadEndEvent;

    void OnInstallSucceeded(const std::string& packId) { OnInstallEnd(packId, true); }
    void OnInstallFailed(const std::string& packId) { OnInstallEnd(packId, false); }
    void StartInstallPackInGame(const std::string& packId);
    std::optional<std::string> GetInstallingPackid();
    bool ClearInstalledExpansionPack();

    std::string GetDownloadedDir() const;
    std::string GetDownloadTempDir() const;
    std::string GetRecordFilePath() const;
    // Throws System::ArgumentException for an id that is not a plain file name.
    std::string MakePackFilePath(const std::string& packId) const;
    static void CreateDirectoryForFile(const std::string& filePath);
    // A plain file name: not empty, not "." or "..", no slash, backslash, NUL or control character.
    static bool IsPlainName(const std::string& packId);

    bool LoadRecord();
    bool SaveRecord();
    void CleanDownloadedDir();
    // The record file's text for the records held now.
    std::string FormatRecord();

private:
    void OnDownloadTaskEnd(const Downloader::DownloadManager::TaskEndArgs& e);
    void OnInstallEnd(const std::string& packId, bool bSuccess);
    std::optional<ExpansionPackInfo> FindByMd5(const std::string& md5) const;

    Environment m_environment;
    std::vector<ExpansionPackInfo> m_allInfo;
    std::string m_assetsPath;
    std::map<std::string, ExpansionPackRecord> m_packRecordMap;
    std::recursive_mutex m_lock;
    std::mutex m_saveLock;
    std::optional<std::string> m_installingPackId;
    std::unique_ptr<Downloader::DownloadManager> m_downloadManager;
};
