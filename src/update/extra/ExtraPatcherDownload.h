#pragma once
// ExtraPatcherDownload: a single file the scripts fetch while the game runs, on a thread of its own
// with the resumable downloader. Progress and the result go to the native library's report functions
// (OnFileDownLoadProgress, OnFileDownLoadComplete) with the script callback's registry reference.
// Result codes: 0 success, 1 failure, 2 cancelled; each download reports exactly one completion.
//
// The destination is a path under the assets path, joined safely (no "..", no absolute path, no link
// leaving it); an empty MD5 is refused; a file whose digest differs is deleted before the result is
// reported; downloads to one destination run one after another.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bridge/LUACALLBACKFUNC.h"
#include "system/Object.h"
#include "system/Ref.h"

namespace Downloader {
class FileDownloader;
}

class ExtraPatcherDownload : public System::Object {
    SYSTEM_TYPE(ExtraPatcherDownload, System::Object, "ExtraPatcherDownload")
public:
    static constexpr const char* IMPORT_NAME = "Velmora";
    static constexpr int32_t speedLimitIndex = 3;
    static constexpr int32_t sessionActiveIndex = 5;
    static constexpr int32_t sessionCancelledIndex = 6;

    // The shared record of one download (slots 0 to 6).
    struct ThreadParams {
        std::string md5;
        std::string url;
        std::string filename;
        std::atomic<float> speedLimit{0.0F};
        Ref<LuaInterface::LUACALLBACKFUNC> callback;
        std::atomic<bool> active{true};
        std::atomic<bool> cancelled{false};
    };

    static Ref<ExtraPatcherDownload> Create();
    ~ExtraPatcherDownload() override;

    // Ignored while the previous download of this object is active.
    void Download(const std::string& md5, const std::string& url, const std::string& filename, float speedlimit,
                  Ref<LuaInterface::LUACALLBACKFUNC> cbref);
    void Cancel();
    void setSpeedLimit(float speedLimit);

    static std::string CalcFileMd5AndSize(const std::string& filePath, int64_t& fileSize);

    // The root that destinations are confined to (set by the start-up to the assets path).
    static void SetAssetsPathProvider(std::function<std::string()> provider);
    // Whether a download worker is still running (for an orderly shutdown and tests).
    static int32_t RunningWorkers();

private:
    static void work(std::shared_ptr<ThreadParams> params);

    std::shared_ptr<ThreadParams> threadParams;
};
