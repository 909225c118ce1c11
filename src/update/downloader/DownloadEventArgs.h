#pragma once
// Progress of one download: total and current bytes and the percentage done; and the progress callback.

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>

namespace Downloader {

class FileDownloader;

class DownloadEventArgs {
public:
    // The percentage is current / total in double precision times 100, truncated toward zero.
    DownloadEventArgs(int64_t totalFileSize, int64_t currentFileSize)
        : percentDone(Percent(totalFileSize, currentFileSize)),
          totalFileSize(totalFileSize),
          currentFileSize(currentFileSize) {}
    // Any two integers are (total, current), never a percentage and a state text.
    template <std::integral Total, std::integral Current>
    DownloadEventArgs(Total total, Current current)
        : DownloadEventArgs(static_cast<int64_t>(total), static_cast<int64_t>(current)) {}
    explicit DownloadEventArgs(std::string state) : downloadState(std::move(state)) {}
    DownloadEventArgs(int32_t percent, std::string state) : percentDone(percent), downloadState(std::move(state)) {}

    int64_t TotalFileSize() const { return totalFileSize; }
    void SetTotalFileSize(int64_t value) { totalFileSize = value; }
    int64_t CurrentFileSize() const { return currentFileSize; }
    void SetCurrentFileSize(int64_t value) { currentFileSize = value; }
    int32_t PercentDone() const { return percentDone; }
    const std::string& DownloadState() const { return downloadState; }

    // An empty file (total 0) counts as done: 100.
    static int32_t Percent(int64_t total, int64_t current) {
        if (total == 0) return 100;
        const double value = static_cast<double>(current) / static_cast<double>(total) * 100.0;
        if (!(value > -2147483648.0 && value < 2147483648.0)) return value > 0 ? INT32_MAX : INT32_MIN;
        return static_cast<int32_t>(value);
    }

    int32_t percentDone = 0;
    std::string downloadState;
    int64_t totalFileSize = 0;
    int64_t currentFileSize = 0;
};

using DownloadProgressHandler = std::function<void(FileDownloader& sender, const DownloadEventArgs& e)>;

}  // namespace Downloader
