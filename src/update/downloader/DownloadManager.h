#pragma once
// Downloader::DownloadManager: download tasks keyed by the MD5 digest the finished file must have,
// run one at a time on a worker thread that exists only while tasks are queued. A task downloads its
// URL into <root>/<md5> with the resumable downloader and then checks the file's digest. The manager
// never retries; a failed task stays failed until it is started again.
//
// One re-entrant lock guards the map, the queue, the tasks and the worker record; the file work runs
// outside it. A task found complete on disk raises the end event while the lock is held, so handlers
// may call the manager. The end event is raised on the worker thread. Lock order for owners: this
// manager's lock before theirs.

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "update/downloader/AtomicEvent.h"
#include "update/downloader/DownloadTaskInfo.h"

namespace Downloader {

class DownloadManager {
public:
    struct Task {
        std::string md5;
        std::string url;
        std::string localPath;
        DownloadTaskStatus status = DownloadTaskStatus::Paused;
        int64_t totalSize = 0;
        int64_t finishedSize = 0;
        DownloadTaskErrorCode errorCode = DownloadTaskErrorCode::Success;
        int32_t innerErrorCode = 0;
        std::string errorMessage;

        DownloadTaskInfo ToDownloadTaskInfo() const {
            return DownloadTaskInfo(md5, url, localPath, status, totalSize, finishedSize);
        }
        DownloadTaskErrorInfo ToDownloadTaskErrorInfo() const {
            return DownloadTaskErrorInfo(errorCode, innerErrorCode, errorMessage);
        }
    };

    class TaskEndArgs {
    public:
        explicit TaskEndArgs(DownloadTaskInfo info) : m_taskInfo(std::move(info)) {}
        const DownloadTaskInfo& TaskInfo() const { return m_taskInfo; }

    private:
        DownloadTaskInfo m_taskInfo;
    };

    explicit DownloadManager(std::string rootDir);
    // Disposes and waits for the worker.
    ~DownloadManager();
    DownloadManager(const DownloadManager&) = delete;
    DownloadManager& operator=(const DownloadManager&) = delete;

    // Throws System::ArgumentException when the MD5 is not 32 hexadecimal digits (it names a file).
    DownloadTaskInfo AddTask(const std::string& md5, const std::string& url);
    bool StartTask(const std::string& md5);
    bool PauseTask(const std::string& md5);
    bool RemoveTask(const std::string& md5);
    bool FindTask(const std::string& md5, DownloadTaskInfo& info);
    bool GetTaskErrorInfo(const std::string& md5, DownloadTaskErrorInfo& errorInfo);
    std::vector<DownloadTaskInfo> Tasks();
    void Dispose();

    AtomicEvent<DownloadManager&, const TaskEndArgs&> TaskEndEvent;

    // The MD5 (32 lower-case hexadecimal digits) and length of a file, streamed; "" and 0 on a file error.
    static std::string CalcFileMd5AndSize(const std::string& filePath, int64_t& fileSize);
    static std::string CalcFileMd5(const std::string& filePath);
    // 32 hexadecimal digits: safe as a file name.
    static bool IsDigestName(const std::string& md5);

private:
    void UpdateActiveTask();
    void StartWorker();
    void WorkProc();
    // False when the queue was empty (the worker record is then cleared in the same locked step).
    bool WorkOnce();
    // Marks the task the worker was on failed (an I/O error with this text) and reports its end.
    void FailRunningTask(const char* why);
    void RaiseTaskEndEvent(const DownloadTaskInfo& info);

    std::string m_rootDir;
    std::recursive_mutex m_lock;
    std::map<std::string, Task> m_taskMap;
    std::deque<std::string> m_taskQueue;
    bool m_workerActive = false;
    std::thread m_worker;
};

}  // namespace Downloader
