/*
 * Builds the bootstrap record from up to three JSON files in the assets folder, using one table of
 * keys for them all. Load takes the settings file first, then lays the account file and, if asked,
 * the login file over it, so the later file wins where both give a key. Each text passes through
 * ParseObject and ReadRows, which picks the rows open to that file and hands each to the Read
 * overload for its type. An absent key keeps the value already there, and a key without a row for
 * that file is ignored.
 */
#include "app/startup/BootstrapSettings.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <type_traits>
#include <variant>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "system/Exception.h"

namespace {

using Json = nlohmann::json;

// Returns nullopt for a path that is absent, is not a regular file or cannot be examined, since
// the error code is dropped; a regular file that fails to open throws.
std::optional<std::string> ReadIfExists(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw System::IO::IOException("cannot read '" + file.string() + "'");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Json ParseObject(const std::string& text, const std::string& source) {
    // The false turns parse exceptions off, so bad text comes back as a discarded value and the
    // error thrown can name the source.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) throw System::FormatException(source + ": not valid JSON");
    if (!root.is_object()) throw System::FormatException(source + ": the top level must be an object");
    return root;
}

// The message gives the key and the expected kind but leaves out the value, so a malformed login
// field is not echoed.
[[noreturn]] void WrongType(const std::string& source, const std::string& key, const char* expected) {
    throw System::FormatException(source + ": field \"" + key + "\" must be " + expected);
}

void Read(const Json& root, const std::string& source, const std::string& key, bool& out) {
    auto it = root.find(key);
    if (it == root.end()) return;
    if (!it->is_boolean()) WrongType(source, key, "true or false");
    out = it->get<bool>();
}

void Read(const Json& root, const std::string& source, const std::string& key, std::string& out) {
    auto it = root.find(key);
    // A null text counts as absent and keeps the old value; the flag and number readers refuse
    // null as a wrong type.
    if (it == root.end() || it->is_null()) return;
    if (!it->is_string()) WrongType(source, key, "a text");
    out = it->get<std::string>();
}

// An integer, or an enumeration read as its number.
template <typename T>
void Read(const Json& root, const std::string& source, const std::string& key, T& out, int64_t lo, int64_t hi) {
    auto it = root.find(key);
    if (it == root.end()) return;
    if (!it->is_number_integer()) WrongType(source, key, "an integer");
    // A number above the int64_t maximum turns negative here, 18446744073709551615 becoming -1 for
    // example; as no row has a negative lo, the range check still refuses it.
    const int64_t v = it->get<int64_t>();
    if (v < lo || v > hi) {
        throw System::FormatException(source + ": field \"" + key + "\" must lie in " + std::to_string(lo) + ".." +
                                      std::to_string(hi));
    }
    out = static_cast<T>(v);
}

// The files a field may stand in.
enum FileMask : uint8_t { kSettings = 1, kLogin = 2, kAccount = 4 };

using Field = std::variant<bool BootstrapSettings::*, std::string BootstrapSettings::*, int32_t BootstrapSettings::*,
                           ECLogLevel BootstrapSettings::*, BootstrapValues::LuaCheckLevelEnum BootstrapSettings::*>;

// One field of the files: its key (the field's name), where it lives, the range of a number, and the
// files it may stand in.
struct Row {
    const char* key;
    Field field;
    // Both bounds are inclusive and serve numbers and enumerations only; a number row that left
    // them out would accept nothing but 0.
    int64_t lo = 0;
    int64_t hi = 0;
    // A mask of FileMask bits. kLogin | kAccount is 6, which shares no bit with kSettings (1), so
    // a password in the settings file is not read.
    uint8_t files = kSettings;
};

// Every field the files give, in the order they are read: the first bad one is the one reported.
// clang-format off
const Row kRows[] = {
    {"NoProgramUpdate",                &BootstrapSettings::NoProgramUpdate},
    {"NoResourceUpdate",               &BootstrapSettings::NoResourceUpdate},
    {"SepFile",                        &BootstrapSettings::SepFile},
    {"AssetsPath",                     &BootstrapSettings::AssetsPath},
    {"LuaPath",                        &BootstrapSettings::LuaPath},
    {"ForceGuest",                     &BootstrapSettings::ForceGuest},
    {"ForceEvaluation",                &BootstrapSettings::ForceEvaluation},
    {"isiOSOfficial",                  &BootstrapSettings::isiOSOfficial},
    {"OfficialEvaluation",             &BootstrapSettings::OfficialEvaluation},
    {"WriteLogFile",                   &BootstrapSettings::WriteLogFile},
    {"WriteLogLevel",                  &BootstrapSettings::WriteLogLevel, 0, 5},
    {"LogFileLimitMiB",                &BootstrapSettings::LogFileLimitMiB, 1, 1 << 20},
    {"CreateConsole",                  &BootstrapSettings::CreateConsole},
    {"EnableLuaPrint",                 &BootstrapSettings::EnableLuaPrint},
    {"LuaCheckingLevel",               &BootstrapSettings::LuaCheckingLevel, 0, 2},
    {"DebugFlag",                      &BootstrapSettings::DebugFlag},
    // The login: the account in the account and login files, the server address in the settings and login files.
    {"UserName",                       &BootstrapSettings::UserName, 0, 0, kLogin | kAccount},
    {"Password",                       &BootstrapSettings::Password, 0, 0, kLogin | kAccount},
    {"ServerIP",                       &BootstrapSettings::ServerIP, 0, 0, kSettings | kLogin},
    {"ServerPort",                     &BootstrapSettings::ServerPort, 0, 65535, kSettings | kLogin},
    {"BiLogUrl",                       &BootstrapSettings::BiLogUrl},
    {"BiLogUrlBak",                    &BootstrapSettings::BiLogUrlBak},
    {"DownloadAnswerLimitKiB",         &BootstrapSettings::DownloadAnswerLimitKiB, 1, 1024 * 1024},
    {"CloudAnswerLimitKiB",            &BootstrapSettings::CloudAnswerLimitKiB, 1, 1024 * 1024},
    {"DownloadFileLimitMiB",           &BootstrapSettings::DownloadFileLimitMiB, 1, 1024 * 1024},
    {"DownloadLowSpeedBytesPerSecond", &BootstrapSettings::DownloadLowSpeedBytesPerSecond, 0, 1 << 30},
    {"DownloadLowSpeedSeconds",        &BootstrapSettings::DownloadLowSpeedSeconds, 1, 3600},
};
// clang-format on

// Reads the fields of `file` that `root` holds into `s`; a server address that changes names `source`.
void ReadRows(const Json& root, const std::string& source, FileMask file, BootstrapSettings& s) {
    // Kept to tell afterwards whether this file changed the address: one that repeats the same
    // values leaves the earlier source in place. A bad row throws with the rows before it already
    // stored in `s`.
    const std::string ip = s.ServerIP;
    const int32_t port = s.ServerPort;
    for (const Row& row : kRows) {
        if ((row.files & file) == 0) continue;
        std::visit(
            [&](auto member) {
                auto& out = s.*member;
                // Flags and texts have readers without a range; int32_t and the two enumerations
                // go to the template, which checks lo and hi.
                if constexpr (std::is_same_v<std::decay_t<decltype(out)>, bool> ||
                              std::is_same_v<std::decay_t<decltype(out)>, std::string>) {
                    Read(root, source, row.key, out);
                } else {
                    Read(root, source, row.key, out, row.lo, row.hi);
                }
            },
            row.field);
    }
    if (s.ServerIP != ip || s.ServerPort != port) s.ServerAddressSource = source;
}

// The account file holds a password: it must be private to its owner.
void CheckOwnerOnly(const std::filesystem::path& file, const std::string& source) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) throw System::IO::IOException("cannot read '" + file.string() + "'");
    // Any group or other bit refuses the file, execute included: 0640 & 0077 leaves 0040 and
    // throws, while 0600 leaves 0 and passes.
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        throw System::UnauthorizedAccessException(source +
                                                  ": others may read or write it; make it owner-only (chmod 600)");
    }
}

}  // namespace

BootstrapSettings BootstrapSettings::Parse(const std::string& text, const std::string& source) {
    const Json root = ParseObject(text, source);
    BootstrapSettings s;
    ReadRows(root, source, kSettings, s);
    return s;
}

Downloader::TransferLimits BootstrapSettings::TransferLimits() const {
    Downloader::TransferLimits limits;
    // Widened to 64 bits before multiplying: the default file limit, 4096 MiB, is 4294967296
    // bytes, more than an int32_t holds.
    limits.answerBytes = int64_t{DownloadAnswerLimitKiB} * 1024;
    limits.cloudAnswerBytes = int64_t{CloudAnswerLimitKiB} * 1024;
    limits.fileBytes = int64_t{DownloadFileLimitMiB} * 1024 * 1024;
    limits.lowSpeedBytesPerSecond = DownloadLowSpeedBytesPerSecond;
    limits.lowSpeedSeconds = DownloadLowSpeedSeconds;
    return limits;
}

void BootstrapSettings::ParseLogin(const std::string& text, const std::string& source, BootstrapSettings& settings) {
    ReadRows(ParseObject(text, source), source, kLogin, settings);
}

void BootstrapSettings::ParseAccount(const std::string& text, const std::string& source, BootstrapSettings& settings) {
    ReadRows(ParseObject(text, source), source, kAccount, settings);
}

BootstrapSettings BootstrapSettings::Load(const std::string& assetsDir, bool readLogin) {
    const std::filesystem::path dir(assetsDir);
    BootstrapSettings settings;
    const std::filesystem::path file = dir / kSettingsFile;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    // Tested before `ec`, because a missing file may set the error code too, and that case must
    // give the defaults, not an exception.
    if (status.type() == std::filesystem::file_type::not_found) {
        VornicEngine::Debug::LogWarning(std::string(kSettingsFile) + ": no settings file at '" + file.string() +
                                        "': the built-in defaults are used, and no telemetry collector is set");
    } else if (ec || status.type() != std::filesystem::file_type::regular) {
        throw System::IO::IOException("cannot read the settings file '" + file.string() +
                                      "': " + (ec ? ec.message() : std::string("not a regular file")));
    } else if (auto text = ReadIfExists(file)) {
        // Replaces the whole record, so the flag must be set after it and the other two files must
        // be read later.
        settings = Parse(*text, kSettingsFile);
        settings.FromSettingsFile = true;
    }
    const std::filesystem::path account = dir / kAccountFile;
    if (std::filesystem::is_regular_file(account, ec)) {
        // The mode is checked before the text is read, so an account file open to others stops the
        // load. This happens whatever `readLogin` says; a missing account file is skipped without
        // a warning.
        CheckOwnerOnly(account, kAccountFile);
        if (auto text = ReadIfExists(account)) ParseAccount(*text, kAccountFile, settings);
    }
    if (readLogin) {
        // Read last, so it overrides both earlier files: with port 7000 in the settings file and
        // 7001 here, ServerPort ends as 7001 and ServerAddressSource names the login file.
        if (auto login = ReadIfExists(dir / kLoginFile)) ParseLogin(*login, kLoginFile, settings);
    }
    return settings;
}
