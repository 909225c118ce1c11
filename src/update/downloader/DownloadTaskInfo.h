/*
 * These are plain values with copies of the task's fields, so a caller can keep one without a
 * lock, and later changes to the task do not show in it.
 */
#pragma once
// The values the download manager hands out about its tasks: status, error code, the task's
// information and its error information.

#include <cstdint>
#include <string>

namespace Downloader {

// A new task is Paused; StartTask makes it Waiting, and the worker makes it Downloading and then
// Finished or Failed. A pause leads from Waiting or Downloading back to Paused.
enum class DownloadTaskStatus : int32_t { Paused = 0, Waiting = 1, Downloading = 2, Finished = 3, Failed = 4 };

enum class DownloadTaskErrorCode : int32_t { Success = 0, NetworkError = 1, IOError = 2, Md5Dismatch = 3 };

// Finished passes neither CanStart nor CanPause, so a finished task can only be removed.
struct DownloadTaskStatusExtension {
    static bool CanStart(DownloadTaskStatus s) {
        return s == DownloadTaskStatus::Paused || s == DownloadTaskStatus::Failed;
    }
    static bool CanPause(DownloadTaskStatus s) {
        return s == DownloadTaskStatus::Waiting || s == DownloadTaskStatus::Downloading;
    }
    static bool HasError(DownloadTaskStatus s) { return s == DownloadTaskStatus::Failed; }
};

struct DownloadTaskInfo {
    DownloadTaskInfo() = default;
    DownloadTaskInfo(std::string md5_, std::string url_, std::string localPath_, DownloadTaskStatus status_,
                     int64_t totalSize_, int64_t finishedSize_)
        : md5(std::move(md5_)),
          url(std::move(url_)),
          localPath(std::move(localPath_)),
          status(status_),
          totalSize(totalSize_),
          finishedSize(finishedSize_) {}

    std::string md5;
    std::string url;
    std::string localPath;
    DownloadTaskStatus status = DownloadTaskStatus::Paused;
    int64_t totalSize = 0;
    int64_t finishedSize = 0;
};

struct DownloadTaskErrorInfo {
    DownloadTaskErrorInfo() = default;
    DownloadTaskErrorInfo(DownloadTaskErrorCode errorCode_, int32_t innerErrorCode_, std::string errorMessage_)
        : errorCode(errorCode_), innerErrorCode(innerErrorCode_), errorMessage(std::move(errorMessage_)) {}

    DownloadTaskErrorCode errorCode = DownloadTaskErrorCode::Success;
    // For NetworkError this is the number of the WebExceptionStatus; for IOError it is 0.
    int32_t innerErrorCode = 0;
    std::string errorMessage;
};

}  // namespace Downloader
