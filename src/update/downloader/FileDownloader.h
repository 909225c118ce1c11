#pragma once
// Downloader::FileDownloader: fetches one file over HTTP into a destination and survives interruption.
// A transfer that stops part-way leaves the partial file and its fingerprint (DownloadData.h); the
// next download of the same address to the same path continues from the end of the partial file when
// the server still offers the same file (same length, same "Last-Modified" text). It throttles itself
// to a speed limit, reports progress and tries a list of mirrors in order.
//
// Download runs on the calling thread and raises its events there. Cancel and the speed limit may be
// set from any thread; the transfer reads them once or twice per block (BlockSize).

#include <fcntl.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "update/downloader/AtomicEvent.h"
#include "update/downloader/DownloadData.h"
#include "update/downloader/DownloadEventArgs.h"

namespace Downloader {

class FileDownloader {
public:
    static constexpr int32_t downloadBlockSize = 32768;

    FileDownloader() = default;
    ~FileDownloader();
    FileDownloader(const FileDownloader&) = delete;
    FileDownloader& operator=(const FileDownloader&) = delete;

    // Runs one transfer to its end: returns after completion or cancellation, throws otherwise
    // (WebException for the network, System::IO::IOException for files, UnauthorizedAccessException,
    // ArgumentException for a bad address or a refused answer).
    void Download(const std::string& url, const std::string& destFileName);
    // Tries the addresses in order; the first that completes or is cancelled ends the call. When all
    // fail, the last one's failure is raised.
    void Download(const std::vector<std::string>& urlList, const std::string& destFileName);
    // No list at all: "Url list not specified.".
    void Download(std::nullptr_t, const std::string& destFileName);

    // The same on a thread of its own; a failure there goes to the engine log as a warning. The
    // destructor cancels and waits for it. A new call waits for the previous one to end.
    void AsyncDownload(const std::string& url, const std::string& destFileName);
    void AsyncDownload(const std::vector<std::string>& urlList, const std::string& destFileName);

    void Cancel() { canceled.store(true); }

    // Kibibytes per second; 0 or less: no limit.
    float speedlimit() const { return m_speedlimit.load(); }
    void Setspeedlimit(float value) { m_speedlimit.store(value); }
    // Milliseconds for obtaining each answer; 0: the HTTP client's default.
    int32_t Timeout() const { return m_timeout.load(); }
    void SetTimeout(int32_t value) { m_timeout.store(value); }
    // The size the file must not pass (a list gave it); -1: the limit for files of unknown size.
    int64_t MaxFileSize() const { return m_maxFileSize.load(); }
    void SetMaxFileSize(int64_t value) { m_maxFileSize.store(value); }
    // The length the answer of the transfer under way announced; -1 when it announced none (no progress
    // events come before its end then), and before the first answer.
    int64_t AnnouncedSize() const { return m_announcedSize.load(); }
    // Redirects lead only to the same server (scheme, host and port) (the default: the patch,
    // pack and extra-download servers); false follows them to any http or https address.
    bool SameHostRedirectsOnly() const { return m_sameHostRedirectsOnly.load(); }
    void SetSameHostRedirectsOnly(bool value) { m_sameHostRedirectsOnly.store(value); }
    // Whether a complete file is flushed to disk (fsync) before Download returns (the default). False:
    // its writeback is only started, and the caller flushes the file itself before it relies on it
    // (the patcher flushes all files of a step at once). A crash before that flush can leave a file
    // without a fingerprint that is cut short or damaged, so such a caller checks a file it finds
    // complete (size and digest) before trusting it.
    bool FlushOnComplete() const { return m_flushOnComplete.load(); }
    void SetFlushOnComplete(bool value) { m_flushOnComplete.store(value); }
    // Without the flush: whether the writeback of the file's last bytes is started before Download
    // returns (the default). False leaves that to the caller too (the patcher starts it on a thread of
    // its own); the writeback of a large file's earlier bytes is still started as they are written.
    bool StartWritebackOnComplete() const { return m_startWritebackOnComplete.load(); }
    void SetStartWritebackOnComplete(bool value) { m_startWritebackOnComplete.store(value); }
    // The folder the destination lies in, confirmed and held open by the caller for the length of the
    // downloads (AT_FDCWD, the default: the destination path as given). The destination's last component
    // is then a name in that folder, and every file operation goes through it.
    void SetDestinationFolder(int folder) { m_destFolder = folder; }
    // The bytes written to the destination at a time (downloadBlockSize by default, at most
    // HttpRequest::kMaxReceiveBufferBytes); set it before Download. While a speed limit is set, blocks
    // of downloadBlockSize are read, as the throttle counts them. The connection is read in pieces of
    // the block size or kReceiveBytes, whichever is larger: the blocks are read where the answer holds
    // them, so a larger piece costs no copy and takes fewer calls into the HTTP client.
    std::size_t BlockSize() const { return m_blockSize; }
    void SetBlockSize(std::size_t bytes);
    std::optional<std::string> Proxy() const;
    void SetProxy(std::optional<std::string> value);

    // Called on the downloading thread with each block right after it is written to the destination,
    // with the destination offset of its first byte (a resumed transfer starts past zero); set it
    // before Download, not while one runs. Its failures pass out of Download.
    using BlockWritten = std::function<void(int64_t offset, const uint8_t* data, std::size_t count)>;
    void SetBlockWritten(BlockWritten observer) { m_blockWritten = std::move(observer); }

    AtomicEvent<FileDownloader&, const DownloadEventArgs&> ProgressChanged;
    AtomicEvent<FileDownloader&> DownloadComplete;
    AtomicEvent<FileDownloader&> DownloadCancelled;

    static std::string MakeFingerPrintFilePath(const std::string& localFilePatch) { return localFilePatch + ".fp"; }
    static bool IsFileInProgress(const std::string& localFilePatch);
    static void SaveToFile(const uint8_t* buffer, std::size_t count, DownloadData& f) { f.Write(buffer, count); }

    void RaiseProgressChanged(int64_t current, int64_t target);
    void OnDownloadComplete();
    void OnDownloadCancelled();

    // The throttle's sleep in milliseconds for one block: `elapsedMs` since the last block's stamp
    // against limit L; each block counts as 32 KiB, so a block takes at least 32000 / L ms.
    static int32_t ThrottleSleepMs(float limit, float elapsedMs);

private:
    void Transfer(const std::string& url, const std::string& destFileName);
    void StartAsync(std::function<void()> work);

    std::atomic<bool> canceled{false};
    std::atomic<float> m_speedlimit{-1.0F};
    std::atomic<int32_t> m_timeout{15000};
    std::atomic<int64_t> m_maxFileSize{-1};
    std::atomic<int64_t> m_announcedSize{-1};
    std::atomic<bool> m_sameHostRedirectsOnly{true};
    std::atomic<bool> m_flushOnComplete{true};
    std::atomic<bool> m_startWritebackOnComplete{true};
    static constexpr std::size_t kReceiveBytes = 128 * 1024;

    int m_destFolder = AT_FDCWD;
    std::size_t m_blockSize = downloadBlockSize;
    mutable std::mutex m_proxyLock;
    std::optional<std::string> proxy;
    std::thread m_async;
    BlockWritten m_blockWritten;
};

}  // namespace Downloader
