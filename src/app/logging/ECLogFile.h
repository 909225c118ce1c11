#pragma once
// The game log file logs/gamelog.txt under the assets path. At start the previous run's file is
// copied to logs/backup/gamelog.txt and a new one begins; the flag file logs/has-error exists
// exactly when this run has written an error or an exception. Lines are "{0:G}: {1}" (local
// date and time, then the text). The file is kept open; every line is appended whole, under a lock,
// in one write to the system, so lines written before a crash are on disk. The file is bounded: past the
// bootstrap's limit (64 MiB unless set) it says so in one line and takes only errors and exceptions,
// past twice the limit nothing more, until the next start.

#include <cstdint>
#include <mutex>
#include <string>

#include "app/logging/ECVornicHelper.h"
#include "engine/core/LogType.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"

class ECLogFile : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(ECLogFile, VornicEngine::MonoBehaviour, "ECLogFile")
    COMPONENT_COPY(ECLogFile)
public:
    // The one component: an existing one in the loaded scenes, else a new object "ECLogFile".
    static ECLogFile* Instance();
    // Makes sure the component exists; throws "failed to initialize" when it cannot be made.
    static void Touch();

    // Writes "[type] message", or the message alone when `type` is empty.
    void Log(const std::string& message, const std::string& type);
    // Appends one line "{0:G}: {1}"; a write failure passes on (the file is closed first).
    static void WriteLog(const std::string& message);

    // The engine log handler: the level filter, then LogFileReport.
    void LogCallback(const std::string& condition, const std::string& stackTrace, VornicEngine::LogType type);
    // Writes one message by kind and, for an error or exception, (re)creates the flag file.
    void LogFileReport(const std::string& condition, const std::string& stackTrace, int32_t type);
    // Copies the previous file to logs/backup/gamelog.txt; input-output failures are ignored.
    void BackupAndStartSubmit();

    static std::string LogDir() { return s_logDir; }
    static std::string FilePath() { return s_filePath; }
    static std::string ErrorFlagFile() { return s_errorFlagFile; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    enum class Stage { All, ErrorsOnly, Stopped };
    // "{0:G}: {1}\n" with the local date and time now.
    static std::string Stamped(const std::string& message);
    // Appends one line, unless the file's bound leaves out a line of its kind.
    static void WriteLine(const std::string& message, bool error);
    // Closes the open file, if any (under s_writeLock).
    static void CloseFile();

    static inline ECLogFile* m_instance = nullptr;
    static inline std::string s_logDir;
    static inline std::string s_filePath;
    static inline std::string s_errorFlagFile;
    static inline std::mutex s_writeLock;
    static inline int s_fd = -1;               // the open log file (under s_writeLock)
    static inline int64_t s_writtenBytes = 0;  // since the file was made (under s_writeLock)
    static inline Stage s_stage = Stage::All;
    // The log callback registered for this component; a copy registers its own when it wakes.
    VornicEngine::NotCopied<ECVornicHelper::LogCallbackId> m_callbackId{0};
};
