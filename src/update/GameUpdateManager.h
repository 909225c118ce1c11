#pragma once
// GameUpdateManager: the update singleton. Its routine UpdateRoutine is the start-up update flow
// (directory query, program update, maintenance notice, resource update); it holds for the rest of
// the run the update text table, the resource-update settings and addresses the version document
// set, and the player's answer to the mobile-data question.
#include <atomic>
#include <cstdint>
#include <string>

#include "engine/core/ReturnTuple.h"
#include "engine/core/Routine.h"
#include "system/Ref.h"
#include "update/StringTable.h"
#include "update/VersionInfo.h"

class GameUpdateManager {
public:
    static inline const char* const IMPORT_NAME = "Velmora";
    static inline const char* const kStringTableResource = "launcher/stringtable";

    static GameUpdateManager& Instance();

    // An empty text table filled from the text resource "launcher/stringtable" when it exists.
    GameUpdateManager();

    // The start-up update flow; runs once per process, stepped by the start routine.
    VornicEngine::Routine UpdateRoutine();

    // The update text of `origin`, or `origin` itself.
    std::string GetString(const std::string& origin) const { return m_stringTable[origin]; }
    const PatcherSpace::StringTable& StringTable() const { return m_stringTable; }

    PatcherSpace::VersionInfo MinimumResourceVersion() const { return m_minimumResourceVersion; }
    void SetMinimumResourceVersion(PatcherSpace::VersionInfo value) { m_minimumResourceVersion = value; }
    const std::string& PackPrefix() const { return m_packprefix; }
    void SetPackPrefix(const std::string& value) { m_packprefix = value; }
    const std::string& Packext() const { return m_packext; }
    void SetPackext(const std::string& value) { m_packext = value; }
    const std::string& Project() const { return m_project; }
    void SetProject(const std::string& value) { m_project = value; }
    const std::string& Address() const { return m_address; }
    void SetAddress(const std::string& value) { m_address = value; }
    const std::string& BackupAddress() const { return m_backup_address; }
    void SetBackupAddress(const std::string& value) { m_backup_address = value; }
    const std::string& BackupIP() const { return m_backup_ip; }
    void SetBackupIP(const std::string& value) { m_backup_ip = value; }
    const std::string& AnnouncementAddress() const { return m_announcement_address; }
    void SetAnnouncementAddress(const std::string& value) { m_announcement_address = value; }
    const std::string& EvaluationVersion() const { return m_evaluation_version; }
    void SetEvaluationVersion(const std::string& value) { m_evaluation_version = value; }

    // Whether the player must be asked before downloading over the carrier data network; sets
    // `canDownload`. With an answer stored: false and the answer. Otherwise the network is checked
    // (on the main thread: directly; from another thread: handed to the main thread, waiting).
    // Any thread.
    bool NeedConfirmWirelessDownloading(bool& canDownload);
    void SetConfirmWirelessDownloadingResult(bool canDownload) {
        m_wirelessDownloadingConfirmed.store(canDownload ? 1 : 0);
    }
    // Main thread: asks the player when needed; `result` reads whether downloading may go on. The
    // answer is not stored.
    VornicEngine::Routine ConfirmWirelessDownloading(Ref<VornicEngine::ReturnTuple<bool>> result);
    bool IsProcessJustResumed();

private:
    PatcherSpace::StringTable m_stringTable;
    PatcherSpace::VersionInfo m_minimumResourceVersion = PatcherSpace::VersionInfo::MakeInvalid();
    std::string m_packprefix;
    std::string m_packext;
    std::string m_project;
    std::string m_address;
    std::string m_backup_address;
    std::string m_backup_ip;
    std::string m_announcement_address;
    std::string m_evaluation_version;
    // -1 no answer, 0 no, 1 yes; written and read from the patcher's threads.
    std::atomic<int8_t> m_wirelessDownloadingConfirmed{-1};
};
