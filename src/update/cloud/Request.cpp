/*
 * Builds and sends HTTP requests to the cloud storage service, either blocking or in the
 * background. Build turns a form table into a query string, a JSON body or a multipart body, and
 * both senders go through it. SendRequest reads the answer on the calling thread and turns logged
 * failures into an empty text. SendPostRequestAsync_WithCB posts on a detached thread, which
 * shares a WebPost with a routine; the routine waits for isDone and then calls the callback. The
 * process-wide starter that launches such routines can be replaced and is guarded by its own lock.
 */
#include "update/cloud/Request.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

#include "app/tasks/MainThreadTask.h"
#include "engine/core/Clock.h"
#include "update/downloader/TransferLimits.h"
#include "engine/core/Debug.h"
#include "system/DateTime.h"
#include "system/Exception.h"
#include "update/cloud/HttpUtils.h"
#include "update/downloader/WebException.h"

namespace Harnfeld::JubApi::Common {
namespace {

// Guards s_starter, which one thread may replace while another is starting an upload.
std::mutex s_starterLock;
std::function<void(VornicEngine::Routine)> s_starter;

// Copies the starter under the lock and calls it after release, so a starter that itself calls
// SetRoutineStarter cannot deadlock on this non-recursive mutex. An empty starter means the
// main-thread task queue.
void StartRoutine(VornicEngine::Routine routine) {
    std::function<void(VornicEngine::Routine)> starter;
    {
        std::lock_guard<std::mutex> guard(s_starterLock);
        starter = s_starter;
    }
    if (starter)
        starter(std::move(routine));
    else
        MainThreadTask::RunAsync(std::move(routine));
}

// A double quote would end the quoted name early and a CR or LF would end the header line, so a
// name such as a"b is refused rather than escaped. Form values are not checked here, because they
// stand in the part's body.
void CheckHeaderText(const std::string& text, const char* what) {
    if (text.find_first_of("\"\r\n") != std::string::npos)
        throw System::ArgumentException(std::string("multipart ") + what + " \"" + text +
                                        "\" refused: it holds a double quote, CR or LF");
}

// Returns the first exact, case-sensitive match, so callers must spell the name as it is looked
// up. The pointer refers into the table and is valid only while the table is unchanged.
const std::string* FindHeader(const HeaderTable& header, const std::string& name) {
    for (const auto& [key, value] : header)
        if (key == name) return &value;
    return nullptr;
}

// A negative offset reads the whole file and ignores sliceSize; otherwise at most sliceSize bytes
// are read from offset.
std::string ReadFilePart(const std::string& path, int64_t offset, int32_t sliceSize) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw System::IO::IOException("Could not open \"" + path + "\": " + std::strerror(errno));
    std::string bytes;
    if (offset < 0) {
        char piece[1024];
        for (;;) {
            const ssize_t n = ::read(fd, piece, sizeof piece);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                // Saved before close, which may overwrite errno.
                const int error = errno;
                ::close(fd);
                throw System::IO::IOException("Could not read \"" + path + "\": " + std::strerror(error));
            }
            if (n == 0) break;
            bytes.append(piece, static_cast<std::size_t>(n));
        }
    } else {
        // A negative size counts as 0, since the cast to an unsigned size would otherwise ask for
        // a huge buffer.
        bytes.resize(static_cast<std::size_t>(std::max(sliceSize, 0)));
        const ssize_t n = ::pread(fd, bytes.data(), bytes.size(), offset);
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            throw System::IO::IOException("Could not read \"" + path + "\": " + std::strerror(error));
        }
        // Cuts the buffer to what was read: for a 10-byte file, offset 8 and size 4 give 2 bytes,
        // and an offset at or past the end gives none.
        bytes.resize(static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

}  // namespace

// An empty function brings back the default starter. Routines already started are not affected.
void Request::SetRoutineStarter(std::function<void(VornicEngine::Routine)> starter) {
    std::lock_guard<std::mutex> guard(s_starterLock);
    s_starter = std::move(starter);
}

// Strings are returned directly because dump() would put them in quotes and escape them. Null
// becomes an empty text instead of "null"; the number 5 gives "5" and true gives "true".
std::string Request::ValueText(const nlohmann::ordered_json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "";
    return value.dump();
}

std::string Request::NewBoundary() {
    // Local time is universal time minus the bias (UTC+8 has a bias of -480 minutes).
    const int64_t localMs = VornicEngine::ClockService::UtcNowMilliseconds() -
                            int64_t{VornicEngine::ClockService::TimeZoneBiasMinutes()} * 60000;
    // Ticks count from the DateTime epoch, so the Unix milliseconds are scaled to ticks and
    // shifted by UnixEpochTicks. With a bias of -480, localMs is 28,800,000 ms ahead of universal
    // time.
    const int64_t ticks = System::DateTime::UnixEpochTicks + localMs * System::DateTime::TicksPerMillisecond;
    char hex[32];
    std::snprintf(hex, sizeof hex, "%llx", static_cast<unsigned long long>(ticks));
    return std::string(15, '-') + hex;
}

// Each delimiter carries its own leading CRLF, the first one too, so values and file bytes need no
// line end of their own. With boundary B, the field op=upload becomes CRLF, --B, CRLF, the
// disposition header, an empty line and then upload. The file, if there is one, follows all
// fields.
std::string Request::BuildMultipartBody(const FormTable& data, const std::string& boundary,
                                        const std::optional<std::string>& localPath, int64_t offset,
                                        int32_t sliceSize) {
    std::string body;
    for (const auto& [key, value] : data.items()) {
        CheckHeaderText(key, "field name");
        body +=
            "\r\n--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + key + "\"\r\n\r\n" + ValueText(value);
    }
    if (localPath) {
        // Only the last path component is sent, so the local folder does not reach the server.
        const std::string fileName = std::filesystem::path(*localPath).filename().string();
        CheckHeaderText(fileName, "file name");
        body += "\r\n--" + boundary + "\r\nContent-Disposition: form-data; name=\"fileContent\"; filename=\"" +
                fileName + "\"\r\nContent-Type: application/octet-stream\r\n\r\n";
        body += ReadFilePart(*localPath, offset, sliceSize);
    }
    // The two dashes after the boundary mark the end of the body; without them a parser would
    // expect another part.
    body += "\r\n--" + boundary + "--\r\n";
    return body;
}

// For Get the table becomes the query, and localPath, offset and sliceSize are unused. For Post it
// becomes the body and the address stays as given.
Downloader::HttpRequest Request::Build(const std::string& url, const FormTable& data, HttpMethod requestMethod,
                                       const HeaderTable& header, int32_t timeOut,
                                       const std::optional<std::string>& localPath, int64_t offset, int32_t sliceSize) {
    std::string address = url;
    if (requestMethod == HttpMethod::Get && !data.empty()) {
        std::string query;
        for (const auto& [key, value] : data.items()) {
            // The separator goes before every pair but the first: op=list and num=20 give
            // ?op=list&num=20. The question mark is added without looking at url, which must
            // therefore not have a query yet.
            if (!query.empty()) query += '&';
            query += Util::HttpUtils::EscapeURL(key) + "=" + Util::HttpUtils::EscapeURL(ValueText(value));
        }
        address += "?" + query;
    }
    Downloader::HttpRequest web(address);
    web.TimeoutMs = timeOut;
    web.MaxBodyBytes = Downloader::TransferLimits::Current().cloudAnswerBytes;
    web.UserAgent = JubDefaultValue::USER_AGENT_VERSION;
    web.Headers.emplace_back("Accept", JubDefaultValue::ACCEPT);
    web.Headers.emplace_back("Connection", "Keep-Alive");
    for (const auto& entry : header) web.Headers.push_back(entry);
    if (requestMethod == HttpMethod::Post) {
        web.Method = "POST";
        const std::string* contentType = FindHeader(header, "Content-Type");
        // The caller's Content-Type picks the body format. In the JSON case that header was
        // already copied above, and localPath is not used.
        if (contentType != nullptr && *contentType == "application/json") {
            web.Body = data.dump();
        } else {
            const std::string boundary = NewBoundary();
            web.Body = BuildMultipartBody(data, boundary, localPath, offset, sliceSize);
            // Must name the same boundary the body was built with, or the server cannot split the
            // parts.
            web.Headers.emplace_back("Content-Type", "multipart/form-data; boundary=" + boundary);
        }
    }
    // Stored before anything is sent, so the member also shows a request that later fails. It is
    // written without a lock, so calls on one object must not overlap.
    request = web;
    return web;
}

std::string Request::SendRequest(const std::string& url, const FormTable& data, HttpMethod requestMethod,
                                 const HeaderTable& header, int32_t timeOut,
                                 const std::optional<std::string>& localPath, int64_t offset, int32_t sliceSize) {
    // Build is inside the try as well, so a std::exception from preparing the request ends in a
    // log line and an empty result, just like one from the transfer. Callers cannot tell a failure
    // from an empty answer.
    try {
        const Downloader::HttpRequest web =
            Build(url, data, requestMethod, header, timeOut, localPath, offset, sliceSize);
        return web.GetResponse()->ReadToEnd();
    } catch (const Downloader::WebException& e) {
        // Number 1 stands for an HTTP error status of 400 or above, 2 for other web failures and 3
        // for the remaining exceptions.
        if (e.Status() == Downloader::WebExceptionStatus::ProtocolError && e.ResponseStatusCode() >= 400)
            VornicEngine::Debug::LogWarning(std::string("jub SendRequest catch 1") + e.Message());
        else
            VornicEngine::Debug::LogWarning(std::string("jub SendRequest catch 2") + e.Message());
    } catch (const std::exception& e) {
        VornicEngine::Debug::LogWarning(std::string("jub SendRequest catch 3") + e.what());
    }
    return "";
}

void Request::SendPostRequestAsync_WithCB(const std::string& url, const FormTable& data, HeaderTable header, int32_t,
                                          const std::optional<std::string>& localPath, PostHandler callback,
                                          int64_t offset, int32_t sliceSize) {
    header.emplace_back("Accept", JubDefaultValue::ACCEPT);
    header.emplace_back("Keep-Alive", "true");
    header.emplace_back("User-Agent", JubDefaultValue::USER_AGENT_VERSION);
    Downloader::HttpRequest web("");
    try {
        // The body, file slice included, is read here on the calling thread; only the transfer
        // runs in the background. If this step throws, the error is logged and no thread or
        // routine starts, so the callback is not called.
        web = Build(url, data, HttpMethod::Post, header, 0, localPath, offset, sliceSize);
    } catch (const Downloader::WebException& e) {
        VornicEngine::Debug::LogWarning(std::string("SendPostRequestAsync_WithCB catch 2") + e.Message());
        return;
    } catch (const System::ArgumentException& e) {
        VornicEngine::Debug::LogWarning(std::string("SendPostRequestAsync_WithCB catch 1") + e.Message());
        return;
    } catch (const std::exception& e) {
        VornicEngine::Debug::LogWarning(std::string("SendPostRequestAsync_WithCB catch 3") + e.what());
        return;
    }
    auto www = std::make_shared<WebPost>();
    // The thread is detached and outlives this call, so it holds its own copy of the request and a
    // share of the WebPost.
    std::thread([web, www] {
        try {
            www->text = web.GetResponse()->ReadToEnd();
        } catch (const std::exception& e) {
            www->error = e.what();
            // The routine recognises failure by a non-empty error, so an exception without a
            // message needs a substitute text.
            if (www->error.empty()) www->error = "the request failed";
        }
        // Must come last: text and error are plain strings, and this store is what makes them
        // visible to the routine that sees isDone set.
        www->isDone.store(true);
    }).detach();
    const std::string filename = localPath ? std::filesystem::path(*localPath).filename().string() : std::string();
    StartRoutine(uploadCoroutine(www, url, filename, std::move(callback)));
}

// Parameters are taken by value so that they live in the coroutine frame across suspensions. The
// strings are read only once isDone is true, after which the thread no longer touches them.
VornicEngine::Routine Request::uploadCoroutine(std::shared_ptr<WebPost> www, std::string, std::string,
                                               PostHandler callback) {
    while (!www->isDone.load()) co_yield nullptr;
    if (callback) callback(www->error.empty() ? www->text : www->error);
}

}  // namespace Harnfeld::JubApi::Common
