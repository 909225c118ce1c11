// The patcher's three network callbacks: the plain download, the resumable download with its MD5
// check, and the race of two host-name lookups; and the file digests they use.
#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "system/NativeLibrary.h"
#include "engine/core/Debug.h"
#include "system/Exception.h"
#include "update/downloader/ConsoleProgress.h"
#include "update/downloader/DownloadManager.h"
#include "update/downloader/FileDownloader.h"
#include "update/downloader/HttpRequest.h"
#include "update/downloader/RunningMd5.h"
#include "update/downloader/WebException.h"
#include "update/patcher/Patcher.h"

namespace fs = std::filesystem;
using VornicEngine::Debug;

namespace PatcherSpace {

namespace {

const NativeEntry<void (*)(void*, void*, int64_t)> s_callOnFileStart{"Patcher_downloadFile_callOnFileStart"};
const NativeEntry<void (*)(void*, void*)> s_callOnFileDone{"Patcher_downloadFile_callOnFileDone"};
const NativeEntry<uint8_t (*)(void*, void*, int64_t)> s_callOnProgressChange{
    "Patcher_downloadFile_callOnProgressChange"};
const NativeEntry<void (*)(void*, void*, int32_t)> s_callOnRetError{"Patcher_downloadFile_callOnRetError"};
const NativeEntry<void (*)(void*, void*, int32_t, int32_t)> s_callOnNetError{"Patcher_downloadFile_callOnNetError"};

constexpr auto kPoll = std::chrono::milliseconds(20);
constexpr int32_t kResumableTimeoutMs = 10000;
constexpr double kConsoleDelaySeconds = 1.0;
// The resumable downloads read and write 256 KiB at a time: a large file costs an eighth of the reads,
// writes, digest hand-overs and progress reports of the default block, and a small one arrives in one.
constexpr std::size_t kResumableBlockBytes = 256 * 1024;

// The notifications of one request; a null address is a notification the patcher does not want.
struct Notify {
    void* param;
    const Patcher::DownloadFileCallback& cb;

    void FileStart(int64_t total) const {
        if (cb.OnFileStart != nullptr) s_callOnFileStart(cb.OnFileStart, param, total);
    }
    void FileDone() const {
        if (cb.OnFileDone != nullptr) s_callOnFileDone(cb.OnFileDone, param);
    }
    bool Progress(int64_t received) const {
        return cb.OnProgressChange == nullptr || s_callOnProgressChange(cb.OnProgressChange, param, received) != 0;
    }
    void RetError(int32_t code) const {
        if (cb.OnRetError != nullptr) s_callOnRetError(cb.OnRetError, param, code);
    }
    void NetError(int32_t status, int32_t http) const {
        if (cb.OnNetError != nullptr) s_callOnNetError(cb.OnNetError, param, status, http);
    }
};

void LogDownloadWarning(const std::string& kind, const std::string& url, const std::string& text) {
    Debug::LogWarning(kind + " occurs when downloading " + url + ": " + text);
}

class DownloadCancelException : public System::Exception {
public:
    DownloadCancelException() : System::Exception("the download was stopped") {}
};

// The state the plain download's worker shares with the waiting thread. The worker signals its end, so
// the waiting thread goes on the moment the transfer is over; it wakes every poll interval only to pass
// on a release of the bridge.
struct DownloadFileState {
    std::exception_ptr exception;
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;              // under `lock`
    std::atomic<bool> stop{false};  // set by the waiting thread when the bridge is released

    void Finish() {
        std::lock_guard<std::mutex> guard(lock);
        done = true;
        ended.notify_all();
    }
    // True once the worker is done; false after `wait` without an end.
    bool WaitFor(std::chrono::milliseconds wait) {
        std::unique_lock<std::mutex> guard(lock);
        return ended.wait_for(guard, wait, [this] { return done; });
    }
};

// The host of an http(s) address, without brackets or port; false when the address does not parse.
bool HostOf(const std::string& url, std::string& host) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos || scheme == 0) return false;
    std::size_t begin = scheme + 3;
    std::size_t end = url.find_first_of("/?#", begin);
    std::string authority = url.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    if (const std::size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string::npos) return false;
        host = authority.substr(1, close - 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    return !host.empty() && host.find_first_of(" \t\r\n") == std::string::npos;
}

std::string UpperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool IsIpLiteral(const std::string& host) {
    unsigned char buffer[sizeof(in6_addr)];
    return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

bool ResolveWithGetaddrinfo(const std::string& host, std::string& error) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    const int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &result);
    if (rc != 0) {
        error = gai_strerror(rc);
        return false;
    }
    ::freeaddrinfo(result);
    return true;
}

}  // namespace

std::string Patcher::CalcFileMd5AndSize(const std::string& filePath, int64_t& fileSize) {
    return UpperCase(Downloader::DownloadManager::CalcFileMd5AndSize(filePath, fileSize));
}

std::string Patcher::CalcFileMd5(const std::string& filePath) {
    int64_t size = 0;
    return CalcFileMd5AndSize(filePath, size);
}

int32_t Patcher::downloadFile(const char* urlText, const char* localPathText, int32_t timeout, void* callbackParam,
                              DownloadFileCallback callback) {
    Patcher& self = instance();
    const std::string url = urlText != nullptr ? urlText : "";
    const std::string given = localPathText != nullptr ? localPathText : "";
    const Notify notify{callbackParam, callback};
    Debug::Log("downloadfile url:" + url + "   path:" + given);
    std::string localPath, name, error;
    // The file's folder is confirmed once and held; the file is written through it.
    auto folder = std::make_shared<System::IO::ConfinedFolder::Handle>();
    if (!self.ConfinePath(given, localPath, *folder, name, error)) {
        LogDownloadWarning("System.UnauthorizedAccessException", url, error);
        notify.RetError(DownloadFileCallback::ERR_CREATE_FILE);
        return 0;
    }
    auto state = std::make_shared<DownloadFileState>();
    const Ref<MainThreadTask::Flag> quit = self.quitFlag();
    // The client's own thread: it transfers, notifies and records how it ended; `done` comes last.
    std::thread worker([url, localPath, folder, name, timeout, state, notify] {
        try {
            Downloader::HttpRequest request(url);
            request.TimeoutMs = timeout;
            request.SameHostRedirectsOnly = true;  // the patch servers' answers stay on their host
            const std::unique_ptr<Downloader::HttpResponse> response = request.GetResponse();
            // A new file in place of what stands at the name: a hard link planted there would have the
            // file it names emptied and filled, so the name goes first and O_EXCL refuses whatever is
            // put there in between (O_NOFOLLOW alone stops only symbolic links).
            ::unlinkat(folder->Get(), name.c_str(), 0);
            const int fd =
                ::openat(folder->Get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (fd < 0) throw System::InvalidOperationException("cannot create " + localPath);
            struct Closer {
                int fd;
                ~Closer() {
                    if (fd >= 0) ::close(fd);
                }
            } out{fd};
            const auto write = [&](const uint8_t* data, std::size_t count) {
                while (count > 0) {
                    const ssize_t n = ::write(out.fd, data, count);
                    if (n < 0 && errno == EINTR) continue;
                    if (n <= 0) throw System::InvalidOperationException("cannot write " + localPath);
                    data += n;
                    count -= static_cast<std::size_t>(n);
                }
            };
            std::vector<uint8_t> block(Downloader::FileDownloader::downloadBlockSize);
            int64_t received = 0;
            bool first = true;
            for (;;) {
                const std::size_t n = response->Read(block.data(), block.size());
                if (n > 0) {
                    write(block.data(), n);
                    received += static_cast<int64_t>(n);
                }
                if (first) {
                    notify.FileStart(response->ContentLength());
                    first = false;
                }
                if (n > 0 && (!notify.Progress(received) || state->stop.load())) throw DownloadCancelException();
                if (n == 0) break;
            }
            const int closed = ::close(out.fd);
            out.fd = -1;
            if (closed != 0) throw System::InvalidOperationException("cannot write " + localPath);
            if (response->ContentLength() >= 0 && received != response->ContentLength())
                throw Downloader::WebException(
                    "the answer ended early", Downloader::WebExceptionStatus::ConnectionClosed, response->StatusCode());
            notify.FileDone();
        } catch (...) {
            state->exception = std::current_exception();
        }
        state->Finish();
    });
    do {
        if (quit->IsSet()) state->stop.store(true);
    } while (!state->WaitFor(kPoll));
    worker.join();
    if (!state->exception) return 1;
    try {
        std::rethrow_exception(state->exception);
    } catch (const DownloadCancelException&) {
    } catch (const Downloader::WebException& e) {
        LogDownloadWarning(e.KindName(), url, e.what());
        notify.NetError(static_cast<int32_t>(e.Status()), static_cast<int32_t>(e.ResponseStatusCode()));
    } catch (const System::InvalidOperationException& e) {
        LogDownloadWarning(e.KindName(), url, e.what());
        notify.RetError(DownloadFileCallback::ERR_CREATE_FILE);
    } catch (const std::exception& e) {
        LogDownloadWarning("System.Exception", url, e.what());
        notify.RetError(DownloadFileCallback::ERR_UNKNOWN);
    }
    return 0;
}

Patcher::RownloadFileResumableOnceRet Patcher::DownloadFileResumableOnce(const std::string& url,
                                                                         const std::string& localPath, int folder,
                                                                         void* callbackParam,
                                                                         const DownloadFileCallback& callback,
                                                                         Downloader::RunningMd5& md5) {
    const Notify notify{callbackParam, callback};
    Downloader::FileDownloader downloader;
    downloader.SetTimeout(kResumableTimeoutMs);
    // The native patcher flushes every file of a step before the step's version file changes, on a
    // thread of its own while the next files arrive; a file found complete is always checked first
    // (its MD5 here, its size and SHA-256 there), so one cut short by a crash before that flush is
    // fetched again rather than trusted.
    downloader.SetFlushOnComplete(false);
    // The native patcher also starts each file's writeback itself, off this thread, once it accepts the file.
    downloader.SetStartWritebackOnComplete(false);
    downloader.SetDestinationFolder(folder);
    downloader.SetBlockSize(kResumableBlockBytes);
    bool first = true;
    bool cancelled = false;
    // The digest is taken as the blocks are written, so the check after the transfer reads nothing again.
    // An answer without a length raises no progress event before its end; the patcher still hears of every
    // block it brings, so a body that runs past the size the patch list gives is stopped there and then,
    // not taken whole (or up to the limit for files of unknown size) before its digest refuses it.
    downloader.SetBlockWritten([&](int64_t offset, const uint8_t* data, std::size_t count) {
        md5.Add(offset, data, count);
        if (downloader.AnnouncedSize() >= 0 || cancelled) return;
        if (first) {
            notify.FileStart(-1);
            first = false;
        }
        if (!notify.Progress(offset + static_cast<int64_t>(count))) {
            cancelled = true;
            downloader.Cancel();
        }
    });
    downloader.ProgressChanged.Add([&](Downloader::FileDownloader& sender, const Downloader::DownloadEventArgs& e) {
        if (first) {
            notify.FileStart(e.TotalFileSize());
            first = false;
        }
        if (!notify.Progress(e.CurrentFileSize())) {
            cancelled = true;
            sender.Cancel();
        }
    });
    downloader.DownloadComplete.Add([&](Downloader::FileDownloader&) { notify.FileDone(); });
    // Long transfers (those still running after a second) show their progress on the console.
    Downloader::ConsoleProgress console(stderr, Downloader::ConsoleProgress::StandardErrorIsTerminal(), {}, 1.0,
                                        kConsoleDelaySeconds);
    console.Attach(downloader);
    TrackDownload(&downloader, true);
    struct Untrack {
        Patcher& self;
        Downloader::FileDownloader* downloader;
        ~Untrack() { self.TrackDownload(downloader, false); }
    } untrack{*this, &downloader};
    try {
        if (quitFlag()->IsSet()) return RownloadFileResumableOnceRet::Fail;
        downloader.Download(url, localPath);
        return cancelled || quitFlag()->IsSet() ? RownloadFileResumableOnceRet::Fail : RownloadFileResumableOnceRet::OK;
    } catch (const Downloader::WebException& e) {
        LogDownloadWarning(e.KindName(), url, e.what());
        if (environment().isProcessJustResumed()) {
            Debug::LogWarning("downloadFileResumable retry because IsProcessJustResumed");
        } else {
            notify.NetError(static_cast<int32_t>(e.Status()), static_cast<int32_t>(e.ResponseStatusCode()));
        }
    } catch (const System::UnauthorizedAccessException& e) {
        LogDownloadWarning("System.UnauthorizedAccessException", url, e.what());
        notify.RetError(DownloadFileCallback::ERR_CREATE_FILE);
    } catch (const System::ArgumentException& e) {
        LogDownloadWarning("System.UnauthorizedAccessException", url, e.what());
        notify.RetError(DownloadFileCallback::ERR_CREATE_FILE);
    } catch (const std::exception& e) {
        LogDownloadWarning("System.Exception", url, e.what());
        notify.RetError(DownloadFileCallback::ERR_UNKNOWN);
    }
    return RownloadFileResumableOnceRet::Retry;
}

int32_t Patcher::downloadFileResumable(const char* urlText, const char* localPathText, const char* md5Text,
                                       void* callbackParam, DownloadFileCallback callback) {
    Patcher& self = instance();
    const std::string url = urlText != nullptr ? urlText : "";
    const std::string given = localPathText != nullptr ? localPathText : "";
    const std::string md5 = md5Text != nullptr ? md5Text : "";
    const Notify notify{callbackParam, callback};
    std::string localPath, name, error;
    // The file's folder is confirmed here once and held: the download's own file work goes through it.
    System::IO::ConfinedFolder::Handle folder;
    if (!self.ConfinePath(given, localPath, folder, name, error)) {
        LogDownloadWarning("System.UnauthorizedAccessException", url, error);
        notify.RetError(DownloadFileCallback::ERR_CREATE_FILE);
        return 0;
    }
    const Environment& env = self.environment();
    auto successLine = [&] {
        const std::string primary = env.address(), backup = env.backupAddress(), ip = env.backupIP();
        if (!primary.empty() && url.find(primary) != std::string::npos)
            Debug::Log("1st update url download success!");
        else if (!backup.empty() && url.find(backup) != std::string::npos)
            Debug::Log("2nd update url download success!");
        else if (!ip.empty() && url.find(ip) != std::string::npos)
            Debug::Log("3rd update url download success!");
    };
    std::error_code ec;
    if (fs::exists(localPath, ec) && !Downloader::FileDownloader::IsFileInProgress(localPath)) {
        int64_t size = 0;
        if (CalcFileMd5AndSize(localPath, size) == md5) {
            successLine();
            notify.FileStart(size);
            notify.FileDone();
            return 1;
        }
        ::unlinkat(folder.Get(), name.c_str(), 0);
    }
    for (int left = 1; left >= 0; --left) {
        Debug::Log("download url: " + url + "    retry:" + std::to_string(left));
        Downloader::RunningMd5 running(localPath);
        const RownloadFileResumableOnceRet ret =
            self.DownloadFileResumableOnce(url, localPath, folder.Get(), callbackParam, callback, running);
        if (ret == RownloadFileResumableOnceRet::Fail) return 0;
        if (ret == RownloadFileResumableOnceRet::Retry) continue;
        // The transfer ended; the file counts as downloaded only once its digest matches.
        int64_t size = 0;
        if (UpperCase(running.Text(size)) != md5) {
            Debug::Log("download url: " + url + " ret:MD5 mismatch (" + std::to_string(size) +
                       " bytes received) localPath:" + localPath);
            Debug::Log("MD5 checked failed.");
            ::unlinkat(folder.Get(), name.c_str(), 0);
            Debug::Log("Delete local path: " + localPath);
            return 0;
        }
        Debug::Log("download url: " + url + " ret:" + "OK" + " localPath:" + localPath);
        Debug::Log("MD5 checked ok.");
        successLine();
        return 1;
    }
    return 0;
}

int32_t Patcher::dnsGetHostAddress(const char* url1, const char* url2, int32_t TimeOutMilliSec) {
    using Clock = std::chrono::steady_clock;
    // The cells outlive the call: a lookup still running when it returns writes into them later.
    auto cells = std::make_shared<std::array<std::atomic<int32_t>, 2>>();
    const std::string urls[2] = {url1 != nullptr ? url1 : "", url2 != nullptr ? url2 : ""};
    std::string hosts[2];
    for (int i = 0; i < 2; ++i)
        (*cells)[i].store(HostOf(urls[i], hosts[i]) ? int32_t(Status::addrNone) : int32_t(Status::addrErr));
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(TimeOutMilliSec);
    const auto resolve = instance().environment().resolveHost;
    for (int i = 0; i < 2; ++i) {
        if ((*cells)[i].load() == int32_t(Status::addrErr)) continue;
        if (IsIpLiteral(hosts[i])) {
            (*cells)[i].store(int32_t(Status::addrOk));
            continue;
        }
        try {
            std::thread([cells, i, host = hosts[i], resolve] {
                std::string error;
                const bool ok = resolve ? resolve(host, error) : ResolveWithGetaddrinfo(host, error);
                (*cells)[i].store(ok ? int32_t(Status::addrOk) : int32_t(Status::addrErr));
                if (ok)
                    Debug::LogWarning("dnsGetHostAddress: address " + std::to_string(i) + " resolved");
                else
                    Debug::LogWarning("dnsGetHostAddress: " + error);
            }).detach();
        } catch (const std::exception& e) {
            (*cells)[i].store(int32_t(Status::addrErr));
            Debug::LogWarning(std::string("dnsGetHostAddress: ") + e.what());
        }
    }
    std::this_thread::yield();
    std::optional<Clock::time_point> grace;
    for (;;) {
        const int32_t first = (*cells)[0].load(), second = (*cells)[1].load();
        const Clock::time_point now = Clock::now();
        // The answers already in are read before the deadline: a lookup that finished in time wins
        // even when this pass comes after the deadline.
        if (first == int32_t(Status::addrOk)) return 0;
        if (first == int32_t(Status::addrErr)) {
            if (second == int32_t(Status::addrOk)) return 1;
            if (second == int32_t(Status::addrErr)) return -1;
        } else if (second == int32_t(Status::addrOk)) {
            if (!grace) grace = now + std::chrono::milliseconds(600);
            if (now > *grace) return 1;
        }
        if (now > deadline) return second == int32_t(Status::addrOk) ? 1 : -1;
        std::this_thread::sleep_for(kPoll);
    }
}

}  // namespace PatcherSpace
