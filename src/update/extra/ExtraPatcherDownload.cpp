/*
 * Fetches one file into the assets directory on a detached worker thread and reports progress and
 * the outcome to a script callback through two native entries. Download creates a ThreadParams
 * that the object and its worker share; Cancel and setSpeedLimit write to it, and the worker reads
 * it at each progress event. Its active flag is cleared when the outcome is reported, which keeps
 * a second outcome from being sent and lets the object start another download. Workers writing to
 * the same path take turns through a mutex kept per destination.
 */
#include "update/extra/ExtraPatcherDownload.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "system/NativeLibrary.h"
#include "engine/core/Debug.h"
#include "system/Exception.h"
#include "system/IO/SafePath.h"
#include "update/downloader/DownloadManager.h"
#include "update/downloader/FileDownloader.h"

namespace {

const NativeEntry<int32_t (*)(int32_t, uint32_t, uint32_t, int32_t)> s_onProgress{"OnFileDownLoadProgress"};
const NativeEntry<int32_t (*)(int32_t, int32_t, const char*)> s_onComplete{"OnFileDownLoadComplete"};

// Result codes handed to OnFileDownLoadComplete; its receiver must use the same numbers.
constexpr int32_t kSuccess = 0;
constexpr int32_t kFailure = 1;
constexpr int32_t kCancelled = 2;

// Process-wide state the detached workers use; never destroyed, so a worker still running at exit is safe.
struct Shared {
    // Guards assetsPath and destinations; running is atomic and is read without it.
    std::mutex lock;
    std::function<std::string()> assetsPath;
    // Weak pointers, so a mutex lives just as long as some worker holds it.
    std::map<std::string, std::weak_ptr<std::mutex>> destinations;
    std::atomic<int32_t> running{0};
};

Shared& State() {
    static Shared* shared = new Shared();
    return *shared;
}

// Gives all workers of one path the same mutex while at least one of them holds it; an expired
// entry is replaced by a new one. The key is the exact text of the path.
std::shared_ptr<std::mutex> DestinationLock(const std::string& path) {
    Shared& shared = State();
    std::lock_guard<std::mutex> guard(shared.lock);
    std::shared_ptr<std::mutex> lock = shared.destinations[path].lock();
    if (!lock) {
        lock = std::make_shared<std::mutex>();
        shared.destinations[path] = lock;
    }
    return lock;
}

// Returns false when the callback side answers 0, which the progress handler takes as a request to
// cancel. Without a callback the download goes on.
bool ReportProgress(const ExtraPatcherDownload::ThreadParams& params, int64_t current, int64_t total, int32_t percent) {
    if (!params.callback) return true;
    return s_onProgress(params.callback->funcRef, static_cast<uint32_t>(current), static_cast<uint32_t>(total),
                        percent) != 0;
}

void ReportComplete(const ExtraPatcherDownload::ThreadParams& params, int32_t result, const std::string& message) {
    if (!params.callback) return;
    s_onComplete(params.callback->funcRef, result, message.c_str());
}

}  // namespace

Ref<ExtraPatcherDownload> ExtraPatcherDownload::Create() { return MakeRef<ExtraPatcherDownload>(); }

ExtraPatcherDownload::~ExtraPatcherDownload() { Cancel(); }

void ExtraPatcherDownload::SetAssetsPathProvider(std::function<std::string()> provider) {
    Shared& shared = State();
    std::lock_guard<std::mutex> guard(shared.lock);
    shared.assetsPath = std::move(provider);
}

int32_t ExtraPatcherDownload::RunningWorkers() { return State().running.load(); }

std::string ExtraPatcherDownload::CalcFileMd5AndSize(const std::string& filePath, int64_t& fileSize) {
    return Downloader::DownloadManager::CalcFileMd5AndSize(filePath, fileSize);
}

void ExtraPatcherDownload::Download(const std::string& md5, const std::string& url, const std::string& filename,
                                    float speedlimit, Ref<LuaInterface::LUACALLBACKFUNC> cbref) {
    // One download per object at a time; a call during an active one is ignored. After Cancel the
    // object has no parameters, so a new download may begin while the cancelled worker is still
    // winding down.
    if (threadParams && threadParams->active.load()) return;
    auto params = std::make_shared<ThreadParams>();
    params->md5 = md5;
    params->url = url;
    params->filename = filename;
    params->speedLimit.store(speedlimit);
    params->callback = std::move(cbref);
    threadParams = params;
    // Raised before the thread starts, so RunningWorkers counts a worker that has not begun yet.
    ++State().running;
    // The worker holds its own shared pointer, so the parameters outlive an object that is
    // cancelled or destroyed meanwhile.
    std::thread([params] {
        // Nothing may leave the thread (it would end the process): a failure outside the download
        // itself, such as memory running out, fails the download with its text.
        try {
            work(params);
        } catch (const std::exception& e) {
            try {
                // The exchange reports the failure only if no outcome has been reported yet.
                if (params->active.exchange(false)) ReportComplete(*params, kFailure, e.what());
            } catch (const std::exception&) {}
        }
        --State().running;
    }).detach();
}

// Sets the flag and lets go of the parameters without waiting. The worker notices at its next
// progress event, and a later setSpeedLimit no longer reaches it.
void ExtraPatcherDownload::Cancel() {
    if (!threadParams) return;
    threadParams->cancelled.store(true);
    threadParams.reset();
}

void ExtraPatcherDownload::setSpeedLimit(float speedLimit) {
    if (threadParams) threadParams->speedLimit.store(speedLimit);
}

namespace {

// The text of a failed download: a name for the error's kind (access-denied and invalid-argument
// errors share the access-denied name, every other error takes the general one), " occurs when
// downloading ", the URL, ": " and the error's full text.
std::string FailureText(const std::string& url, const std::exception& e) {
    const bool denied = dynamic_cast<const System::UnauthorizedAccessException*>(&e) != nullptr ||
                        dynamic_cast<const System::ArgumentException*>(&e) != nullptr;
    // Errors from the standard library, such as those of std::filesystem, have no ToString, so
    // what() serves for them.
    const auto* own = dynamic_cast<const System::Exception*>(&e);
    return std::string(denied ? "UnauthorizedAccessException" : "Exception") + " occurs when downloading " + url +
           ": " + (own != nullptr ? own->ToString() : std::string(e.what()));
}

}  // namespace

void ExtraPatcherDownload::work(std::shared_ptr<ThreadParams> params) {
    // The warning is logged in any case, but the callback hears of the failure only while no
    // outcome has been reported.
    const auto fail = [&](const std::string& message) {
        VornicEngine::Debug::LogWarning(message);
        if (params->active.exchange(false)) ReportComplete(*params, kFailure, message);
    };

    std::function<std::string()> root;
    {
        // The provider is copied under the lock and called after its release, so it may take its
        // time or call SetAssetsPathProvider itself.
        std::lock_guard<std::mutex> guard(State().lock);
        root = State().assetsPath;
    }
    std::string path;
    try {
        if (!root) throw System::InvalidOperationException("extra downloads have no assets path to write under");
        // The digest decides both whether a file already there will do and whether a download
        // succeeded, so nothing can start without it.
        if (params->md5.empty()) throw System::ArgumentException("an extra download needs the MD5 of its file");
        path = System::IO::SafePath::Join(root(), params->filename).string();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    } catch (const std::exception& e) {
        fail(FailureText(params->url, e));
        return;
    }

    const std::shared_ptr<std::mutex> destination = DestinationLock(path);
    // Held until work returns. A second worker for the same path waits here, then finds the first
    // one's file in the check below and ends without a transfer if the digest matches.
    std::lock_guard<std::mutex> serialised(*destination);

    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !Downloader::FileDownloader::IsFileInProgress(path)) {
        int64_t size = 0;
        // The texts are compared exactly, so the caller's md5 must use the letter case that
        // CalcFileMd5AndSize produces.
        if (CalcFileMd5AndSize(path, size) == params->md5) {
            // Cleared before the callbacks, so that a Download made from the completion callback
            // is not turned away as still active.
            params->active.store(false);
            ReportProgress(*params, size, size, 100);
            ReportComplete(*params, kSuccess, "");
            return;
        }
    }

    Downloader::FileDownloader downloader;
    downloader.Setspeedlimit(params->speedLimit.load());
    // The handlers capture locals of this function by reference; downloader is declared after
    // those locals and is destroyed before them. This one carries a cancel request or a changed
    // speed limit from the shared parameters to the transfer.
    downloader.ProgressChanged.Add([&](Downloader::FileDownloader& sender, const Downloader::DownloadEventArgs& e) {
        if (params->cancelled.load())
            sender.Cancel();
        else
            sender.Setspeedlimit(params->speedLimit.load());
        if (!ReportProgress(*params, e.CurrentFileSize(), e.TotalFileSize(), e.PercentDone())) sender.Cancel();
    });
    downloader.DownloadComplete.Add([&](Downloader::FileDownloader&) {
        if (!params->active.load()) return;
        int32_t result = kSuccess;
        int64_t size = 0;
        // The end of the transfer is not yet success: the file on disk must have the digest asked
        // for. A mismatch is reported as a failure with an empty message, unlike an exception,
        // which brings its text.
        if (CalcFileMd5AndSize(path, size) != params->md5) {
            std::filesystem::remove(path, ec);  // a file that is not the one asked for is not kept
            result = kFailure;
        }
        params->active.store(false);
        ReportComplete(*params, result, "");
    });
    downloader.DownloadCancelled.Add([&](Downloader::FileDownloader&) {
        if (!params->active.load()) return;
        params->active.store(false);
        ReportComplete(*params, kCancelled, "");
    });

    try {
        // Started after the handlers are in place, so that they receive its events.
        downloader.Download(params->url, path);
    } catch (const std::exception& e) {
        fail(FailureText(params->url, e));
    }
}
