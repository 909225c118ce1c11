/*
 * Keeps download tasks in a map by digest and works through a queue of digests on one worker
 * thread. StartTask queues a digest and UpdateActiveTask starts a thread if none is active;
 * WorkProc then calls WorkOnce until the queue is empty. WorkOnce takes one task, accepts a
 * matching file already on disk or downloads it, checks the digest, stores the result in the task
 * and raises TaskEndEvent. PauseTask, RemoveTask and Dispose do not touch the transfer itself:
 * they change the map under m_lock, and the transfer's progress handler sees that and cancels.
 */
#include "update/downloader/DownloadManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <vector>

#include "system/Exception.h"
#include "update/downloader/FileDownloader.h"
#include "update/downloader/RunningMd5.h"
#include "update/downloader/WebException.h"

namespace Downloader {
namespace {

// The error_code overload does not throw; a path that cannot be examined counts as no file, and so
// does a folder.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

DownloadManager::DownloadManager(std::string rootDir) : m_rootDir(std::move(rootDir)) {}

DownloadManager::~DownloadManager() {
    Dispose();
    std::thread worker;
    {
        // The thread handle is taken out under the lock but joined outside it. The worker needs
        // the lock to see that its task is gone and to leave, so joining with the lock held would
        // deadlock.
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        worker = std::move(m_worker);
    }
    if (worker.joinable()) worker.join();
}

// Exactly 32 characters from these ranges pass, so the text holds no separator or dot and the file
// named after it lies directly in the root folder.
bool DownloadManager::IsDigestName(const std::string& md5) {
    return md5.size() == 32 && std::all_of(md5.begin(), md5.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

// A new task is Paused and runs only after StartTask. The digest is the key, so adding it again
// with a second URL returns the existing task with its first URL and present status.
DownloadTaskInfo DownloadManager::AddTask(const std::string& md5, const std::string& url) {
    if (!IsDigestName(md5))
        throw System::ArgumentException("download task refused: the MD5 \"" + md5 + "\" is not 32 hexadecimal digits");
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    auto it = m_taskMap.find(md5);
    if (it == m_taskMap.end()) {
        Task task;
        task.md5 = md5;
        task.url = url;
        task.localPath = (std::filesystem::path(m_rootDir) / md5).string();
        it = m_taskMap.emplace(md5, std::move(task)).first;
    }
    return it->second.ToDownloadTaskInfo();
}

// Accepts only a Paused or Failed task; an unknown, waiting, running or finished one gives false
// and changes nothing.
bool DownloadManager::StartTask(const std::string& md5) {
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        const auto it = m_taskMap.find(md5);
        if (it == m_taskMap.end() || !DownloadTaskStatusExtension::CanStart(it->second.status)) return false;
        // The queue holds each digest at most once. A task paused and started again before its
        // transfer noticed is queued here while that transfer goes on; if the transfer then fails,
        // the next start finds the digest already queued.
        if (std::find(m_taskQueue.begin(), m_taskQueue.end(), md5) == m_taskQueue.end()) m_taskQueue.push_back(md5);
        it->second.status = DownloadTaskStatus::Waiting;
    }
    UpdateActiveTask();
    return true;
}

// Returns without waiting for a running transfer, which stops when its progress handler in
// WorkOnce next finds the status Paused. A waiting task just leaves the queue.
bool DownloadManager::PauseTask(const std::string& md5) {
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        const auto it = m_taskMap.find(md5);
        if (it == m_taskMap.end() || !DownloadTaskStatusExtension::CanPause(it->second.status)) return false;
        it->second.status = DownloadTaskStatus::Paused;
        m_taskQueue.erase(std::remove(m_taskQueue.begin(), m_taskQueue.end(), md5), m_taskQueue.end());
    }
    UpdateActiveTask();
    return true;
}

// The map entry and the queue entry go in one locked step, which keeps the rule that a queued
// digest has a task. A running transfer cancels when its next progress event finds the entry gone;
// files on disk are left as they are.
bool DownloadManager::RemoveTask(const std::string& md5) {
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        const auto it = m_taskMap.find(md5);
        if (it == m_taskMap.end()) return false;
        if (DownloadTaskStatusExtension::CanPause(it->second.status)) it->second.status = DownloadTaskStatus::Paused;
        m_taskMap.erase(it);
        m_taskQueue.erase(std::remove(m_taskQueue.begin(), m_taskQueue.end(), md5), m_taskQueue.end());
    }
    UpdateActiveTask();
    return true;
}

bool DownloadManager::FindTask(const std::string& md5, DownloadTaskInfo& info) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    const auto it = m_taskMap.find(md5);
    if (it == m_taskMap.end()) {
        // The caller's object is reset, so a miss leaves no values of an earlier lookup in it.
        info = DownloadTaskInfo();
        return false;
    }
    info = it->second.ToDownloadTaskInfo();
    return true;
}

// Error information is given only while the task is Failed; once it is started again the answer is
// false, even before the new attempt ends.
bool DownloadManager::GetTaskErrorInfo(const std::string& md5, DownloadTaskErrorInfo& errorInfo) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    const auto it = m_taskMap.find(md5);
    if (it == m_taskMap.end() || it->second.status != DownloadTaskStatus::Failed) {
        errorInfo = DownloadTaskErrorInfo();
        return false;
    }
    errorInfo = it->second.ToDownloadTaskErrorInfo();
    return true;
}

// The result is a set of copies taken under one lock, in digest order because the map is sorted by
// its key.
std::vector<DownloadTaskInfo> DownloadManager::Tasks() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    std::vector<DownloadTaskInfo> tasks;
    tasks.reserve(m_taskMap.size());
    for (const auto& [md5, task] : m_taskMap) tasks.push_back(task.ToDownloadTaskInfo());
    return tasks;
}

// Does not wait for the worker: a running transfer cancels at its next progress event, and the
// emptied queue then makes WorkOnce end the thread. The destructor does the waiting.
void DownloadManager::Dispose() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_taskQueue.clear();
    for (auto& [md5, task] : m_taskMap)
        if (DownloadTaskStatusExtension::CanPause(task.status)) task.status = DownloadTaskStatus::Paused;
    m_taskMap.clear();
}

// m_workerActive stays true until the worker has seen an empty queue under this same lock. A task
// queued before that is picked up by the running worker, and one queued after it starts a new
// thread. A handler on the worker thread therefore cannot reach StartWorker and join itself.
void DownloadManager::UpdateActiveTask() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!m_workerActive && !m_taskQueue.empty()) StartWorker();
}

void DownloadManager::StartWorker() {
    // The previous worker cleared its record in a locked step and only returns after it.
    if (m_worker.joinable()) m_worker.join();
    m_workerActive = true;
    m_worker = std::thread([this] { WorkProc(); });
}

void DownloadManager::WorkProc() {
    // Nothing may leave the worker (it would end the process): a task whose work fails outside the
    // download itself, such as memory running out, fails with that text and the queue goes on.
    for (;;) {
        try {
            if (!WorkOnce()) return;
        } catch (const std::exception& e) {
            // Recording the failure can itself throw, for instance while copying the text; the
            // loop then goes on with the queue.
            try {
                FailRunningTask(e.what());
            } catch (const std::exception&) {}
        }
    }
}

void DownloadManager::FailRunningTask(const char* why) {
    DownloadTaskInfo ended;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        // One worker: the task it was on is the one downloading.
        const auto it = std::find_if(m_taskMap.begin(), m_taskMap.end(), [](const auto& entry) {
            return entry.second.status == DownloadTaskStatus::Downloading;
        });
        // When the failure came after the result was stored, for instance out of an end event
        // handler, no task is Downloading any more and the stored result stands.
        if (it == m_taskMap.end()) return;
        Task& task = it->second;
        task.status = DownloadTaskStatus::Failed;
        task.errorCode = DownloadTaskErrorCode::IOError;
        task.innerErrorCode = 0;
        task.errorMessage = why;
        ended = task.ToDownloadTaskInfo();
    }
    RaiseTaskEndEvent(ended);
}

void DownloadManager::RaiseTaskEndEvent(const DownloadTaskInfo& info) { TaskEndEvent.Raise(*this, TaskEndArgs(info)); }

bool DownloadManager::WorkOnce() {
    std::string md5;
    std::string url;
    std::string localPath;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        if (m_taskQueue.empty()) {
            m_workerActive = false;
            return false;
        }
        // Moved, not copied: taking the task off the queue needs no memory, so it cannot fail halfway.
        md5 = std::move(m_taskQueue.front());
        m_taskQueue.pop_front();
        // Queue and map drop a digest together, so at() finds the task. The URL and path are
        // copied because the task may be removed as soon as the lock is released.
        Task& task = m_taskMap.at(md5);
        task.status = DownloadTaskStatus::Downloading;
        url = task.url;
        localPath = task.localPath;
    }

    // A file with a fingerprint beside it is a partial download and goes on to the downloader to
    // be resumed; one without it is taken as complete and judged by its digest.
    if (FileExists(localPath) && !FileDownloader::IsFileInProgress(localPath)) {
        int64_t size = 0;
        if (CalcFileMd5AndSize(localPath, size) == md5) {
            std::lock_guard<std::recursive_mutex> guard(m_lock);
            const auto it = m_taskMap.find(md5);
            if (it != m_taskMap.end()) {
                it->second.status = DownloadTaskStatus::Finished;
                it->second.totalSize = size;
                it->second.finishedSize = size;
                RaiseTaskEndEvent(it->second.ToDownloadTaskInfo());
            }
            return true;
        }
        // The file has no fingerprint and the wrong digest, so nothing in it can be resumed; it
        // makes way for a fresh download.
        std::error_code ec;
        std::filesystem::remove(localPath, ec);
    }

    FileDownloader downloader;
    std::atomic<bool> cancelled{false};
    // This is where a pause or removal reaches the transfer. Download returns normally after a
    // cancellation too, so the cancelled flag is what tells the two endings apart below. Waiting
    // passes the test as well as Downloading, so a pause and restart between two events does not
    // interrupt the transfer.
    downloader.ProgressChanged.Add([&](FileDownloader& sender, const DownloadEventArgs& e) {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        const auto it = m_taskMap.find(md5);
        if (it == m_taskMap.end() || !DownloadTaskStatusExtension::CanPause(it->second.status)) {
            sender.Cancel();
            cancelled.store(true);
            return;
        }
        it->second.totalSize = e.TotalFileSize();
        it->second.finishedSize = e.CurrentFileSize();
    });
    downloader.DownloadComplete.Add([](FileDownloader&) {});

    // The outcome, applied under the lock below.
    enum class Outcome { Done, Network, File } outcome = Outcome::Done;
    int32_t inner = 0;
    std::string message;
    try {
        std::error_code ec;
        std::filesystem::create_directories(m_rootDir, ec);
        downloader.Download(url, localPath);
    } catch (const WebException& e) {
        outcome = Outcome::Network;
        inner = static_cast<int32_t>(e.Status());
        message = e.Message();
    } catch (const System::UnauthorizedAccessException& e) {
        outcome = Outcome::File;
        message = e.Message();
    } catch (const System::IO::IOException& e) {
        outcome = Outcome::File;
        message = e.Message();
    } catch (const System::Exception& e) {
        // A refused address or answer: the task fails as a network failure and the queue goes on.
        outcome = Outcome::Network;
        inner = static_cast<int32_t>(WebExceptionStatus::UnknownError);
        message = e.Message();
    } catch (const std::exception& e) {
        outcome = Outcome::File;
        message = e.what();
    }

    std::string digest;
    int64_t size = 0;
    // A cancelled transfer can leave a partial file. Its digest would not match, and the removal
    // below would throw away the bytes a resume needs.
    if (outcome == Outcome::Done && !cancelled.load()) {
        digest = CalcFileMd5AndSize(localPath, size);
        if (digest != md5) {
            std::error_code ec;
            std::filesystem::remove(localPath, ec);
        }
    }

    DownloadTaskInfo ended;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        // The pause or removal has already settled the task's state, so it is left alone and no
        // end event is raised.
        if (cancelled.load()) return true;
        const auto it = m_taskMap.find(md5);
        if (it == m_taskMap.end()) return true;
        Task& task = it->second;
        switch (outcome) {
            case Outcome::Done:
                if (digest == md5) {
                    task.status = DownloadTaskStatus::Finished;
                    task.totalSize = size;
                    task.finishedSize = size;
                } else {
                    task.status = DownloadTaskStatus::Failed;
                    task.errorCode = DownloadTaskErrorCode::Md5Dismatch;
                }
                break;
            case Outcome::Network:
                task.status = DownloadTaskStatus::Failed;
                task.errorCode = DownloadTaskErrorCode::NetworkError;
                task.innerErrorCode = inner;
                task.errorMessage = message;
                break;
            case Outcome::File:
                task.status = DownloadTaskStatus::Failed;
                task.errorCode = DownloadTaskErrorCode::IOError;
                task.innerErrorCode = 0;
                task.errorMessage = message;
                break;
        }
        ended = task.ToDownloadTaskInfo();
    }
    // Raised from a copy after the lock is released, so a slow handler does not hold up other
    // callers of the manager.
    RaiseTaskEndEvent(ended);
    return true;
}

std::string DownloadManager::CalcFileMd5AndSize(const std::string& filePath, int64_t& fileSize) {
    return RunningMd5(filePath).Text(fileSize);
}

std::string DownloadManager::CalcFileMd5(const std::string& filePath) {
    int64_t size = 0;
    return CalcFileMd5AndSize(filePath, size);
}

}  // namespace Downloader
