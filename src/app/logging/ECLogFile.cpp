#include "app/logging/ECLogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/logging/BootstrapAccess.h"
#include "app/services/ECGameUtility.h"
#include "app/logging/ECLogLevel.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "system/DateTime.h"
#include "system/Exception.h"
#include "system/Format.h"
#include "system/IO/AppendFile.h"
#include "system/IO/AtomicFile.h"

namespace fs = std::filesystem;
using VornicEngine::LogType;

namespace {

ECLogFile* FindInLoadedScenes() {
    for (const auto& go : VornicEngine::SceneManager::AllObjects()) {
        if (!VornicEngine::IsAlive(go)) continue;
        if (auto* found = go->GetComponent<ECLogFile>(); VornicEngine::IsAlive(found)) return found;
    }
    return nullptr;
}

// Creates (or empties) a file readable and writable by the owner only (the log holds the device's
// identifiers) and returns it open for appending; throws IOException naming it when that fails.
int CreateEmpty(const std::string& path) {
    // Never through a link planted at the name, symbolic or hard: the file would be another one, emptied,
    // made owner-only and filled. What stands at the name goes and the file is made anew; O_EXCL refuses
    // whatever is put there in between.
    const int fd = System::IO::AppendFile::CreateEmpty(AT_FDCWD, path.c_str(), 0600);
    if (fd < 0 || ::fchmod(fd, 0600) != 0) {
        const int error = errno;
        if (fd >= 0) ::close(fd);
        throw System::IO::IOException("could not create file " + path + ": " + std::strerror(error));
    }
    return fd;
}

// Writes all of `text` to `fd`; false with errno set when the system refuses part of it.
bool WriteAll(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Creates a folder of the log (owner only) and restricts one that exists already.
void CreateOwnerOnlyDirectory(const fs::path& dir, std::error_code& ec) {
    fs::create_directories(dir, ec);
    if (!ec) fs::permissions(dir, fs::perms::owner_all, ec);
}

}  // namespace

ECLogFile* ECLogFile::Instance() {
    if (!VornicEngine::IsAlive(m_instance)) {
        m_instance = FindInLoadedScenes();
        if (m_instance == nullptr) {
            auto go = MakeRef<VornicEngine::GameObject>("ECLogFile");
            go->AddComponent<ECLogFile>();  // wakes at once and sets m_instance
        }
    }
    return VornicEngine::IsAlive(m_instance) ? m_instance : nullptr;
}

void ECLogFile::Touch() {
    if (Instance() == nullptr) throw System::Exception("failed to initialize");
}

void ECLogFile::Awake() {
    m_instance = this;
    VornicEngine::Object::DontDestroyOnLoad(gameObject());
    const BootstrapAccess* bootstrap = BootstrapAccess::Current();
    const fs::path logDir = fs::path(bootstrap != nullptr ? bootstrap->AssetsPath() : std::string()) / "logs";
    s_logDir = logDir.string();
    s_filePath = (logDir / "gamelog.txt").string();
    s_errorFlagFile = (logDir / "has-error").string();

    BackupAndStartSubmit();
    std::error_code ec;
    fs::remove(s_errorFlagFile, ec);
    fs::remove(s_filePath, ec);
    CreateOwnerOnlyDirectory(logDir, ec);
    {
        std::lock_guard guard(s_writeLock);
        CloseFile();
        s_fd = CreateEmpty(s_filePath);
        s_writtenBytes = 0;
        s_stage = Stage::All;
        VornicEngine::Debug::Log("# GameLog path: " + s_filePath);
    }
    Log(ECGameUtility::GenerateDeviceInfo(), "systeminfo");
    m_callbackId =
        ECVornicHelper::RegisterLogCallback([this](const std::string& condition, const std::string& stackTrace,
                                                   LogType type) { LogCallback(condition, stackTrace, type); });
}

void ECLogFile::OnDestroy() {
    if (m_callbackId != 0) ECVornicHelper::UnregisterLogCallback(m_callbackId);
    m_callbackId = 0;
    if (m_instance == this) {
        m_instance = nullptr;
        std::lock_guard guard(s_writeLock);
        CloseFile();
    }
}

void ECLogFile::CloseFile() {
    if (s_fd >= 0) ::close(s_fd);
    s_fd = -1;
}

// The last run's log becomes the backup through the atomic writer (owner only): a link planted at either
// name is neither read through nor written through, and a half-copied backup never stands in place.
void ECLogFile::BackupAndStartSubmit() {
    const fs::path backupDir = fs::path(s_logDir) / "backup";
    std::error_code ec;
    CreateOwnerOnlyDirectory(backupDir, ec);
    if (ec) return;
    const int in = ::open(s_filePath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{in};
    struct stat info {};
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) return;
    System::IO::AtomicFile backup(backupDir / "gamelog.txt", System::IO::AtomicFile::Flush::No, 0600);
    std::string error;
    std::vector<char> block(64 * 1024);
    for (;;) {
        const ssize_t n = ::read(in, block.data(), block.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return;  // the aside file goes with `backup`; the old backup stays
        if (n == 0) break;
        if (!backup.Write(block.data(), static_cast<std::size_t>(n), error)) return;
    }
    backup.Commit(error);
}

void ECLogFile::Log(const std::string& message, const std::string& type) {
    WriteLog(type.empty() ? message : System::Format::String("[{0}] {1}", type, message));
}

void ECLogFile::WriteLog(const std::string& message) { WriteLine(message, false); }

std::string ECLogFile::Stamped(const std::string& message) {
    const auto now = System::DateTime::LocalFromUnixMilliseconds(VornicEngine::ClockService::UtcNowMilliseconds(),
                                                                 VornicEngine::ClockService::TimeZoneBiasMinutes());
    return System::Format::String("{0:G}: {1}", now, message) + "\n";
}

void ECLogFile::WriteLine(const std::string& message, bool error) {
    const BootstrapAccess* bootstrap = BootstrapAccess::Current();
    const int64_t limit = bootstrap != nullptr ? bootstrap->LogFileLimitBytes() : kDefaultLogFileLimitBytes;
    std::lock_guard guard(s_writeLock);
    if (s_stage == Stage::Stopped || (s_stage == Stage::ErrorsOnly && !error)) return;
    std::string text = Stamped(message);
    // A repeated message filled a disk once: past the limit only errors are written, past twice the
    // limit nothing, each turn said once in the file.
    const int64_t size = s_writtenBytes + static_cast<int64_t>(text.size());
    if (s_stage == Stage::All && size > limit) {
        s_stage = Stage::ErrorsOnly;
        text = Stamped("[warning] the log file passed its limit of " + std::to_string(limit) +
                       " bytes: until the next start only errors and exceptions are written") +
               (error ? text : std::string());
    } else if (s_stage == Stage::ErrorsOnly && size > 2 * limit) {
        s_stage = Stage::Stopped;
        text = Stamped("[warning] the log file passed twice its limit (" + std::to_string(2 * limit) +
                       " bytes): nothing more is written until the next start");
    }
    // The file stays open between lines (a line written while none is open, after the component is
    // gone, opens it again); each line goes to the system in one write, so it is on disk when the
    // process dies, as if the file had been closed.
    if (s_fd < 0) {
        // The log holds the device's identifiers: a file that another name also leads to (a hard link
        // planted at the name while no file was open) is another file, never appended to.
        s_fd = System::IO::AppendFile::OpenOwn(AT_FDCWD, s_filePath.c_str(), true, 0600);
        if (s_fd < 0 && (errno == EMLINK || errno == EINVAL))
            throw System::IO::IOException("could not open log file " + s_filePath +
                                          ": it is not the log's own file (another name leads to it)");
        if (s_fd < 0)
            throw System::IO::IOException("could not open log file " + s_filePath + ": " + std::strerror(errno));
    }
    if (!WriteAll(s_fd, text)) {
        const int error = errno;
        CloseFile();
        throw System::IO::IOException("could not write log file " + s_filePath + ": " + std::strerror(error));
    }
    s_writtenBytes += static_cast<int64_t>(text.size());
}

void ECLogFile::LogCallback(const std::string& condition, const std::string& stackTrace, LogType type) {
    const BootstrapAccess* bootstrap = BootstrapAccess::Current();
    if (bootstrap == nullptr || !bootstrap->WriteLogFile()) return;
    std::string text = condition;
    std::string trace = stackTrace;
    LogType kind = type;
    ECVornicHelper::PreprocessLog(text, trace, kind);
    const bool info = kind == LogType::Log && text.compare(0, 6, "[info]") == 0;
    if (!info && !ECLogLevelExtension::IsIncluded(bootstrap->WriteLogLevel(), kind)) return;
    LogFileReport(text, trace, static_cast<int32_t>(kind));
}

void ECLogFile::LogFileReport(const std::string& condition, const std::string& stackTrace, int32_t type) {
    std::string text;
    switch (type) {
        case static_cast<int32_t>(LogType::Error):
            text = System::Format::String("[error] {0}:\n{1}", condition, stackTrace);
            break;
        case static_cast<int32_t>(LogType::Warning):
            text = System::Format::String("[warning] {0}", condition);
            break;
        case static_cast<int32_t>(LogType::Log):
            text = condition;
            break;
        case static_cast<int32_t>(LogType::Exception):
            text = System::Format::String("[exception] {0}:\n{1}", condition, stackTrace);
            break;
        default:
            text = System::Format::String("[unknownerror] {0}", condition);
            break;
    }
    const bool error = type == static_cast<int32_t>(LogType::Error) || type == static_cast<int32_t>(LogType::Exception);
    WriteLine(text, error);
    if (error) {
        std::lock_guard guard(s_writeLock);
        ::close(CreateEmpty(s_errorFlagFile));
    }
}
