/*
 * Moves one HTTP answer block by block into a destination file. Transfer does the work:
 * DownloadData opens the answer and the file, and each block is read, throttled, written, passed
 * to the observer and reported as progress. Cancellation is a flag that the loop polls, so it
 * takes effect between blocks. The list overload of Download runs the single one per address, and
 * the AsyncDownload calls run either on m_async, which holds one thread at a time.
 */
#include "update/downloader/FileDownloader.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <vector>

#include "engine/core/Debug.h"
#include "update/downloader/WebException.h"

namespace Downloader {

// Cancel only sets a flag; the join waits until the transfer has seen it, because the thread uses
// this object's members.
FileDownloader::~FileDownloader() {
    Cancel();
    if (m_async.joinable()) m_async.join();
}

std::optional<std::string> FileDownloader::Proxy() const {
    std::lock_guard<std::mutex> guard(m_proxyLock);
    return proxy;
}

void FileDownloader::SetProxy(std::optional<std::string> value) {
    std::lock_guard<std::mutex> guard(m_proxyLock);
    proxy = std::move(value);
}

bool FileDownloader::IsFileInProgress(const std::string& localFilePatch) {
    struct stat info {};
    return ::stat(MakeFingerPrintFilePath(localFilePatch).c_str(), &info) == 0;
}

// The event takes the total first, so the arguments swap places: current 50 and target 200 become
// (200, 50), which is 25 percent.
void FileDownloader::RaiseProgressChanged(int64_t current, int64_t target) {
    if (ProgressChanged.HasHandlers()) ProgressChanged.Raise(*this, DownloadEventArgs(target, current));
}

void FileDownloader::OnDownloadComplete() { DownloadComplete.Raise(*this); }
void FileDownloader::OnDownloadCancelled() { DownloadCancelled.Raise(*this); }

// Sizes outside the range are moved to its nearer end rather than refused: 100 becomes 1024.
void FileDownloader::SetBlockSize(std::size_t bytes) {
    m_blockSize = std::clamp<std::size_t>(bytes, 1024, HttpRequest::kMaxReceiveBufferBytes);
}

// With a limit of 64, the allowance is 1000 / 64 = 15.625. If 100 ms have passed, 3.125 of it is
// used and the sleep is 12.5 * 32 = 400 ms, which makes 500 ms for the block. From 500 ms on there
// is no sleep. The negated comparisons also send a NaN to 0.
int32_t FileDownloader::ThrottleSleepMs(float limit, float elapsedMs) {
    if (!(limit > 0.0F)) return 0;
    const float allowance = 1000.0F / limit;
    const float used = elapsedMs * 0.03125F;
    if (!(used < allowance)) return 0;
    // A limit near 0 allows more time than an int holds (or an infinity): the sleep is saturated.
    return static_cast<int32_t>(std::min((allowance - used) * 32.0F, 2147483520.0F));
}

void FileDownloader::Download(const std::string& url, const std::string& destFileName) {
    try {
        Transfer(url, destFileName);
    } catch (const UriFormatException& e) {
        throw DownloadArgumentException(
            "Could not parse the URL \"" + url + "\" - it's either malformed or is an unknown protocol.", e.ToString());
    }
}

void FileDownloader::Transfer(const std::string& url, const std::string& destFileName) {
    canceled.store(false);
    m_announcedSize.store(-1);
    std::unique_ptr<DownloadData> data =
        DownloadData::Create(url, destFileName, Proxy(), Timeout(), MaxFileSize(), SameHostRedirectsOnly(),
                             m_destFolder, static_cast<int32_t>(std::max(m_blockSize, kReceiveBytes)));
    m_announcedSize.store(data->FileSize());
    try {
        // A resumed transfer counts from the end of the partial file, so progress and the length
        // check refer to the whole file.
        int64_t totalDownloaded = data->StartPoint();
        auto blockTime = std::chrono::steady_clock::now();
        for (;;) {
            std::size_t read = 0;
            // The block is read where the answer holds it (no copy) and stays valid until the next read.
            const uint8_t* block = nullptr;
            // The throttle counts each block as downloadBlockSize bytes: while it runs, blocks are no larger.
            const std::size_t want =
                speedlimit() > 0.0F ? std::min<std::size_t>(m_blockSize, downloadBlockSize) : m_blockSize;
            try {
                read = data->ReadBody(&block, want);
            } catch (const WebException& e) {
                // A body cut short of its announced length: the length check below names it.
                if (e.Status() != WebExceptionStatus::ConnectionClosed || !data->IsProgressKnown()) throw;
            }
            // After a swallowed ConnectionClosed, read is still 0, so the loop ends here as it
            // does at the normal end of the body.
            if (read == 0) break;
            // The block just read is dropped unwritten. CleanOnFinish is not called, so the
            // fingerprint stays for a later resume.
            if (canceled.load()) {
                data->Close();
                OnDownloadCancelled();
                return;
            }
            float limit = speedlimit();
            if (limit > 0.0F) {
                const float elapsedMs = static_cast<float>(
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - blockTime).count() * 1000.0);
                const int32_t sleepMs = ThrottleSleepMs(limit, elapsedMs);
                if (sleepMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
                // The limit is read again because another thread may have changed or lifted it
                // during the sleep.
                limit = speedlimit();
            }
            // The stamp is taken after the sleep and before the write, so the time for this write
            // and the next read counts towards the next block's allowance.
            if (limit > 0.0F) blockTime = std::chrono::steady_clock::now();
            SaveToFile(block, read, *data);
            // The observer runs before the total grows, so the offset it gets is that of the
            // block's first byte.
            if (m_blockWritten) m_blockWritten(totalDownloaded, block, read);
            totalDownloaded += static_cast<int64_t>(read);
            if (data->IsProgressKnown()) RaiseProgressChanged(totalDownloaded, data->FileSize());
            // Checked again because a progress handler may have called Cancel; this stops before
            // another block is read.
            if (canceled.load()) {
                data->Close();
                OnDownloadCancelled();
                return;
            }
        }
        if (data->IsProgressKnown() && totalDownloaded < data->FileSize())
            throw WebException("date transfer not completed", WebExceptionStatus::ConnectionClosed,
                               data->Response() != nullptr ? data->Response()->StatusCode() : 0);
        // Passing the same value twice gives 100 percent, also for an empty file.
        RaiseProgressChanged(data->FileSize(), data->FileSize());
        // The file is on disk, flushed, before its fingerprint goes: a crash in between resumes. A caller
        // that flushes the file itself checks it after a crash instead.
        if (FlushOnComplete())
            data->Close(true);
        else
            data->CloseWritingBack(StartWritebackOnComplete());
        data->CleanOnFinish();
        OnDownloadComplete();
    } catch (...) {
        // A second failure while closing is swallowed so that the first one reaches the caller.
        try {
            data->Close();
        } catch (...) {}
        throw;
    }
}

void FileDownloader::Download(const std::vector<std::string>& urlList, const std::string& destFileName) {
    if (urlList.empty()) throw System::ArgumentException("Url list empty.");
    std::exception_ptr last;
    for (const std::string& url : urlList) {
        try {
            Download(url, destFileName);
            // A cancelled download also returns normally, so it ends the list instead of moving on
            // to the next address.
            return;
        } catch (const System::Exception&) {
            // Only a System::Exception leads to the next address; another type leaves at once. The
            // list is not empty, so last is set when the loop runs out.
            last = std::current_exception();
        }
    }
    std::rethrow_exception(last);
}

void FileDownloader::Download(std::nullptr_t, const std::string&) {
    throw System::ArgumentException("Url list not specified.");
}

void FileDownloader::StartAsync(std::function<void()> work) {
    // Assigning to a std::thread that is still joinable would end the process, so the previous one
    // is joined first.
    if (m_async.joinable()) m_async.join();
    m_async = std::thread([work = std::move(work)] {
        try {
            work();
        } catch (const std::exception& e) {
            VornicEngine::Debug::LogWarning(std::string("download failed: ") + e.what());
        }
    });
}

void FileDownloader::AsyncDownload(const std::string& url, const std::string& destFileName) {
    // The strings are captured by copy because the caller's may be gone before the thread reads
    // them.
    StartAsync([this, url, destFileName] { Download(url, destFileName); });
}

void FileDownloader::AsyncDownload(const std::vector<std::string>& urlList, const std::string& destFileName) {
    StartAsync([this, urlList, destFileName] { Download(urlList, destFileName); });
}

}  // namespace Downloader
