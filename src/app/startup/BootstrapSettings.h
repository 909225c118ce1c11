#pragma once
// BootstrapSettings: the values the first scene places on the bootstrap component, read from the
// assets folder ("config/bootstrap.json"), and the debug login, read from its own local file
// ("config/debug_login.json", debug builds only). The login values are never logged.
#include <cstdint>
#include <optional>
#include <string>

#include "app/logging/ECLogLevel.h"
#include "update/downloader/TransferLimits.h"

// The settings the bootstrap component holds as its own fields (EntryPoint derives from this record, so
// applying them is one copy). Each field that a file gives has its row in the reader's table
// (BootstrapSettings.cpp), the one list of keys, kinds and ranges.
struct BootstrapValues {
    enum LuaCheckLevelEnum : int32_t { None = 0, Limited = 1, Strict = 2 };

    bool NoProgramUpdate = false;
    bool NoResourceUpdate = false;
    bool SepFile = false;
    std::string AssetsPath;
    std::string LuaPath;
    bool ForceGuest = false;
    bool ForceEvaluation = false;
    bool isiOSOfficial = false;
    bool OfficialEvaluation = false;
    bool WriteLogFile = false;
    ECLogLevel WriteLogLevel = ECLogLevel::Log;
    // The game log file's size limit in MiB: past it the file keeps errors only.
    int32_t LogFileLimitMiB = 64;
    bool CreateConsole = false;
    bool EnableLuaPrint = false;
    LuaCheckLevelEnum LuaCheckingLevel = Strict;
    bool DebugFlag = false;
    // The telemetry collector and its backup ("https://host:port/path?"); empty: the region table's.
    std::string BiLogUrl;
    std::string BiLogUrlBak;
    // The login: empty texts and port 0 unless a file gives them. The game server's address may
    // stand in the settings file (the demo configuration); the account comes from the owner-only
    // account file, or in a debug build from the debug login file.
    std::string UserName;
    std::string Password;
    std::string ServerIP;
    int32_t ServerPort = 0;
    // The file the server address came from; empty when none gave one.
    std::string ServerAddressSource;
    // Whether the settings came from the settings file. Without one the client takes no address off this
    // machine from built-in tables (the telemetry collectors stay unset).
    bool FromSettingsFile = false;
};

// The values read from the files: the component's, and the bounds handed to the updater.
struct BootstrapSettings : BootstrapValues {
    // The bounds of the updater's transfers: answers read whole (patch lists, version documents,
    // store answers), cloud answers, files whose size nobody gave (packs, patch files, extra
    // downloads), and the low-speed limit (bytes per second over a window; 0 turns it off).
    int32_t DownloadAnswerLimitKiB = 16 * 1024;
    int32_t CloudAnswerLimitKiB = 64;
    int32_t DownloadFileLimitMiB = 4096;
    int32_t DownloadLowSpeedBytesPerSecond = 64;
    int32_t DownloadLowSpeedSeconds = 60;

    // The transfer bounds these settings give.
    Downloader::TransferLimits TransferLimits() const;

    static constexpr const char* kSettingsFile = "config/bootstrap.json";
    static constexpr const char* kLoginFile = "config/debug_login.json";
    // {"UserName": ..., "Password": ...}; refused (System::UnauthorizedAccessException) unless only
    // its owner may read or write it.
    static constexpr const char* kAccountFile = "config/demo_account.json";

    // Reads the settings file under `assetsDir`. A missing file gives the defaults and a warning naming
    // the file; one that cannot be read (not a regular file, no permission) throws System::IO::IOException
    // naming it. A file that is not valid JSON, or a field of the wrong type or out of range, throws
    // System::FormatException naming the file and the field. `readLogin` also reads the login file
    // when it exists.
    static BootstrapSettings Load(const std::string& assetsDir, bool readLogin);
    // Parses the settings text; `source` names it in errors.
    static BootstrapSettings Parse(const std::string& text, const std::string& source);
    // Adds the login fields of a login file's text to `settings`.
    static void ParseLogin(const std::string& text, const std::string& source, BootstrapSettings& settings);
    // Adds the account fields (user name and password only) of an account file's text to `settings`.
    static void ParseAccount(const std::string& text, const std::string& source, BootstrapSettings& settings);
};
