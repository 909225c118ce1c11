#include "app/startup/BootstrapSettings.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "system/Exception.h"

namespace {

using Json = nlohmann::json;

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
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) throw System::FormatException(source + ": not valid JSON");
    if (!root.is_object()) throw System::FormatException(source + ": the top level must be an object");
    return root;
}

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
    if (it == root.end() || it->is_null()) return;
    if (!it->is_string()) WrongType(source, key, "a text");
    out = it->get<std::string>();
}

void Read(const Json& root, const std::string& source, const std::string& key, int32_t& out, int64_t lo, int64_t hi) {
    auto it = root.find(key);
    if (it == root.end()) return;
    if (!it->is_number_integer()) WrongType(source, key, "an integer");
    const int64_t v = it->get<int64_t>();
    if (v < lo || v > hi) {
        throw System::FormatException(source + ": field \"" + key + "\" must lie in " + std::to_string(lo) + ".." +
                                      std::to_string(hi));
    }
    out = static_cast<int32_t>(v);
}

void ReadAddress(const Json& root, const std::string& source, BootstrapSettings& s) {
    const std::string ip = s.ServerIP;
    const int32_t port = s.ServerPort;
    Read(root, source, "ServerIP", s.ServerIP);
    Read(root, source, "ServerPort", s.ServerPort, 0, 65535);
    if (s.ServerIP != ip || s.ServerPort != port) s.ServerAddressSource = source;
}

// The account file holds a password: it must be private to its owner.
void CheckOwnerOnly(const std::filesystem::path& file, const std::string& source) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) throw System::IO::IOException("cannot read '" + file.string() + "'");
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        throw System::UnauthorizedAccessException(source +
                                                  ": others may read or write it; make it owner-only (chmod 600)");
    }
}

}  // namespace

BootstrapSettings BootstrapSettings::Parse(const std::string& text, const std::string& source) {
    const Json root = ParseObject(text, source);
    BootstrapSettings s;
    Read(root, source, "NoProgramUpdate", s.NoProgramUpdate);
    Read(root, source, "NoResourceUpdate", s.NoResourceUpdate);
    Read(root, source, "SepFile", s.SepFile);
    Read(root, source, "AssetsPath", s.AssetsPath);
    Read(root, source, "LuaPath", s.LuaPath);
    Read(root, source, "ForceGuest", s.ForceGuest);
    Read(root, source, "ForceEvaluation", s.ForceEvaluation);
    Read(root, source, "isiOSOfficial", s.isiOSOfficial);
    Read(root, source, "OfficialEvaluation", s.OfficialEvaluation);
    Read(root, source, "WriteLogFile", s.WriteLogFile);
    int32_t level = static_cast<int32_t>(s.WriteLogLevel);
    Read(root, source, "WriteLogLevel", level, 0, 5);
    s.WriteLogLevel = static_cast<ECLogLevel>(level);
    Read(root, source, "LogFileLimitMiB", s.LogFileLimitMiB, 1, 1 << 20);
    Read(root, source, "CreateConsole", s.CreateConsole);
    Read(root, source, "EnableLuaPrint", s.EnableLuaPrint);
    Read(root, source, "LuaCheckingLevel", s.LuaCheckingLevel, 0, 2);
    Read(root, source, "DebugFlag", s.DebugFlag);
    ReadAddress(root, source, s);
    Read(root, source, "BiLogUrl", s.BiLogUrl);
    Read(root, source, "BiLogUrlBak", s.BiLogUrlBak);
    Read(root, source, "DownloadAnswerLimitKiB", s.DownloadAnswerLimitKiB, 1, 1024 * 1024);
    Read(root, source, "CloudAnswerLimitKiB", s.CloudAnswerLimitKiB, 1, 1024 * 1024);
    Read(root, source, "DownloadFileLimitMiB", s.DownloadFileLimitMiB, 1, 1024 * 1024);
    Read(root, source, "DownloadLowSpeedBytesPerSecond", s.DownloadLowSpeedBytesPerSecond, 0, 1 << 30);
    Read(root, source, "DownloadLowSpeedSeconds", s.DownloadLowSpeedSeconds, 1, 3600);
    return s;
}

Downloader::TransferLimits BootstrapSettings::TransferLimits() const {
    Downloader::TransferLimits limits;
    limits.answerBytes = int64_t{DownloadAnswerLimitKiB} * 1024;
    limits.cloudAnswerBytes = int64_t{CloudAnswerLimitKiB} * 1024;
    limits.fileBytes = int64_t{DownloadFileLimitMiB} * 1024 * 1024;
    limits.lowSpeedBytesPerSecond = DownloadLowSpeedBytesPerSecond;
    limits.lowSpeedSeconds = DownloadLowSpeedSeconds;
    return limits;
}

void BootstrapSettings::ParseLogin(const std::string& text, const std::string& source, BootstrapSettings& settings) {
    const Json root = ParseObject(text, source);
    Read(root, source, "UserName", settings.UserName);
    Read(root, source, "Password", settings.Password);
    ReadAddress(root, source, settings);
}

void BootstrapSettings::ParseAccount(const std::string& text, const std::string& source, BootstrapSettings& settings) {
    const Json root = ParseObject(text, source);
    Read(root, source, "UserName", settings.UserName);
    Read(root, source, "Password", settings.Password);
}

BootstrapSettings BootstrapSettings::Load(const std::string& assetsDir, bool readLogin) {
    const std::filesystem::path dir(assetsDir);
    BootstrapSettings settings;
    const std::filesystem::path file = dir / kSettingsFile;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        VornicEngine::Debug::LogWarning(std::string(kSettingsFile) + ": no settings file at '" + file.string() +
                                        "': the built-in defaults are used, and no telemetry collector is set");
    } else if (ec || status.type() != std::filesystem::file_type::regular) {
        throw System::IO::IOException("cannot read the settings file '" + file.string() +
                                      "': " + (ec ? ec.message() : std::string("not a regular file")));
    } else if (auto text = ReadIfExists(file)) {
        settings = Parse(*text, kSettingsFile);
        settings.FromSettingsFile = true;
    }
    const std::filesystem::path account = dir / kAccountFile;
    if (std::filesystem::is_regular_file(account, ec)) {
        CheckOwnerOnly(account, kAccountFile);
        if (auto text = ReadIfExists(account)) ParseAccount(*text, kAccountFile, settings);
    }
    if (readLogin) {
        if (auto login = ReadIfExists(dir / kLoginFile)) ParseLogin(*login, kLoginFile, settings);
    }
    return settings;
}
