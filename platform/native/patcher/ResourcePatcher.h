#pragma once
// The resource patcher behind the Patcher_* entry points. It keeps the resource folders of the
// application up to date in stages, on the application's stage thread, and asks the application
// through the registered callbacks for file listings, downloads, free space, message boxes and
// the mobile-network question. README.md describes the stages and the formats.
//
// Threads: one stage at a time runs on the caller's thread; the queries (versions, stage, total
// size) and Cancel may come from any thread at the same time and read atomics. Init and Release
// come from the main thread while no stage runs.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "native/patcher/PatchFormats.h"
#include "native/patcher/PatcherApi.h"

namespace Velmora::Patcher {

struct Config {
    int32_t minimumVersion = 0;
    int32_t resBaseVersion = 0;
    std::string resBasePath;
    std::string resourcePath;
    std::string cachePath;
    std::string stringTableContent;
    std::string packprefix;
    std::string packext;
    std::string project;
    std::string address;
    std::string backup_address;
    std::string backup_ip;
    std::string newVersionFromDirInfo;
    bool isEvaluation = false;
    int32_t patchType = 0;
};

enum class PatchType : int32_t { PT_Normal = 0, PT_Exp = 1, PT_Switch = 2 };

class ResourcePatcher {
public:
    static ResourcePatcher& Instance();

    void SetCallbacks(const Callbacks& callbacks);
    Callbacks GetCallbacks() const;
    // Mutable access for the one-callback registrations.
    template <typename Fn>
    void SetCallback(Fn Callbacks::*member, Fn fn) {
        std::lock_guard<std::mutex> guard(m_callbackLock);
        m_callbacks.*member = fn;
    }

    void Init(const Config& config);
    Config GetConfig() const;
    void Release();

    Result InitResource();
    Result AutoUpdate();
    Result FullCheck();
    Result LocalUpdate(const std::string& packPath, const std::string& packId, double start, double end);

    Stage GetStage() const { return static_cast<Stage>(m_stage.load()); }
    int64_t GetUpdateTotalSize() const { return m_totalSize.load(); }
    int32_t GetLocalVersion() const { return m_localVersion.load(); }
    int32_t GetServerVersion() const { return m_serverVersion.load(); }
    // Reads the version file of the configured resource folder now.
    int32_t LoadLocalVersion();
    // Current and base version of any resource folder; false (outputs untouched) without a valid file.
    static bool ReadVersionFile(const std::string& folder, LocalVersion& version);
    // Writes the version file aside and renames it into place.
    static bool WriteVersionFile(const std::string& folder, const LocalVersion& version, std::string& error);
    // Deletes `rootDir` when it is one of the configured folders or lies inside one; false otherwise.
    bool DeleteLocalPackage(const std::string& rootDir);
    void Cancel() { m_cancel.store(true); }
    bool IsCancelled() const { return m_cancel.load(); }

    // SHA-256 of a file's content as 64 lower-case hexadecimal digits; empty on an I/O error.
    static std::string FileSha256(const std::string& path, int64_t& size);

private:
    struct Download;
    class StageRun;

    static void OnFileStart(void* param, int64_t totalSize);
    static void OnFileDone(void* param);
    static uint8_t OnProgressChange(void* param, int64_t received);
    static void OnRetError(void* param, int32_t errorCode);
    static void OnNetError(void* param, int32_t status, int32_t httpStatus);

    Callbacks m_callbacks;
    mutable std::mutex m_callbackLock;
    Config m_config;
    mutable std::mutex m_configLock;
    std::atomic<int32_t> m_stage{0};
    std::atomic<int64_t> m_totalSize{0};
    std::atomic<int32_t> m_localVersion{0};
    std::atomic<int32_t> m_serverVersion{0};
    std::atomic<bool> m_cancel{false};
};

}  // namespace Velmora::Patcher
