/*
 * Runs web requests and local file reads on background threads and hands their results to a
 * polling caller. A request is checked on the caller's thread, packed with a shared State into a
 * job and queued; a pool thread then carries it out and fills the State. The done flag is the
 * hand-over point: results are written first and the flag last, and most getters return nothing
 * until it is set. The job holds the State and never the WWW itself, so the caller may drop its
 * object at any moment. Cancelling is a flag that the work looks at, not a wait for the thread.
 */
#include "engine/assets/WWW.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <new>
#include <optional>
#include <thread>
#include <utility>

#include "system/Exception.h"
#include "system/IO/AtomicFile.h"

namespace VornicEngine {

// What the transfer thread and the WWW share; the thread keeps it alive until it ends.
struct WWW::State {
    // Guards the plain results that both threads touch, such as error, body, status and fileError.
    // The main thread may take it as soon as done reads true, even while the transfer thread is
    // still inside its own locked block.
    mutable std::mutex lock;
    std::atomic<bool> done{false};
    // Set by the WWW destructor; read once before the work starts and then by the transfer
    // callbacks.
    std::atomic<bool> cancelled{false};
    std::string error;
    std::vector<uint8_t> body;
    int32_t status = 0;
    // Touched only on the transfer thread, so it is set and cleared without the lock. It is null
    // outside RunHttp.
    void* transfer = nullptr;                    // the running transfer's handle, for its announced length
    // Written before the job is posted and only read afterwards, which is why readers take no lock
    // for it.
    int64_t maxBytes = 0;                        // the answer's bound
    // Also carries the out-of-memory text from OnBody. Once it is not empty, RunHttp reports it in
    // place of the library's own error.
    std::string overLimit;                       // set when the body was cut off at the bound
    std::optional<System::IO::AtomicFile> file;  // where the body goes as it comes, when asked
    // Outlives the file object: the file is reset on failure, while the reason stays here for
    // saveError().
    std::string fileError;
};

namespace {

// Both defaults are read when a request is made, so a later change leaves requests already queued
// as they were. They are atomic because they may be read and set from different threads.
std::atomic<double> s_defaultTimeout{30.0};
std::atomic<int64_t> s_defaultMaxBytes{int64_t{16} * 1024 * 1024};

std::string TooLarge(int64_t bound) {
    return "the answer is larger than its limit of " + std::to_string(bound) + " bytes";
}

// The shared transfer threads: started as work comes, up to WWW::kWorkers, and never ended (the pool
// is never destroyed, so a thread still running at exit finds it intact).
class Pool {
public:
    static Pool& Instance() {
        static Pool* pool = new Pool;
        return *pool;
    }
    // Returns false when the queue is full, leaving the caller to report it. Only waiting jobs
    // count, not running ones: with 8 threads busy, 512 more jobs are accepted and the next is
    // refused. A new thread is started only if none is idle and fewer than kWorkers exist;
    // otherwise one sleeper is woken, or the job waits until a busy thread comes back for it.
    bool Post(std::function<void()> job) {
        std::lock_guard guard(m_lock);
        if (m_jobs.size() >= static_cast<size_t>(WWW::kMaxWaiting)) return false;
        m_jobs.push_back(std::move(job));
        if (m_idle == 0 && m_threads < WWW::kWorkers) {
            ++m_threads;
            std::thread([this] { Work(); }).detach();
        } else {
            m_ready.notify_one();
        }
        return true;
    }

private:
    // Holds the lock except while a job runs, so m_idle and the queue agree whenever Post looks at
    // them. A job must not throw, since an exception leaving a detached thread ends the process;
    // RunRequest sees to that. The job object is destroyed after the lock is taken again, so
    // nothing its captures release may call Post.
    void Work() {
        std::unique_lock guard(m_lock);
        for (;;) {
            ++m_idle;
            // The condition is tested before sleeping, so a thread just started by Post takes its
            // job at once without needing a notification.
            m_ready.wait(guard, [this] { return !m_jobs.empty(); });
            --m_idle;
            std::function<void()> job = std::move(m_jobs.front());
            m_jobs.pop_front();
            guard.unlock();
            job();
            guard.lock();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_ready;
    std::deque<std::function<void()>> m_jobs;
    int m_threads = 0;
    int m_idle = 0;
};

constexpr std::string_view kFileScheme = "file://";

}  // namespace

// Lets libcurl's own parser decide, so what is accepted here is what the transfer will understand.
// An address without a scheme does not parse and gives false. The scheme text is allocated by the
// library and must be released with curl_free, and the parsed handle with curl_url_cleanup.
bool WWW::IsHttpUrl(const std::string& url) {
    CURLU* parsed = curl_url();
    if (parsed == nullptr) return false;
    bool ok = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    char* scheme = nullptr;
    if (ok && curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK) {
        const std::string text = scheme;
        ok = text == "http" || text == "https";
        curl_free(scheme);
    } else {
        ok = false;
    }
    curl_url_cleanup(parsed);
    return ok;
}

namespace {

// The library's global set-up must come before the first easy handle, so Start calls this before
// posting. call_once makes it run a single time even when several threads make their first request
// together.
void GlobalInit() {
    static std::once_flag s_once;
    std::call_once(s_once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Keeps `n` more bytes of the answer, or ends the transfer (0) at the bound.
size_t KeepBody(WWW::State* state, const char* data, size_t n) {
    std::lock_guard guard(state->lock);
    const int64_t had = static_cast<int64_t>(state->body.size());
    if (had == 0 && state->transfer != nullptr) {
        // The announced length is checked against the bound before anything is kept, and room is
        // made once for it (not grown copy by copy): at most the bound, and only address space until
        // the bytes arrive.
        curl_off_t length = -1;
        if (curl_easy_getinfo(static_cast<CURL*>(state->transfer), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) ==
                CURLE_OK &&
            length > 0) {
            if (length > state->maxBytes) {
                state->overLimit = "the answer announces " + std::to_string(length) +
                                   " bytes, more than its limit of " + std::to_string(state->maxBytes);
                return 0;
            }
            state->body.reserve(static_cast<size_t>(length));
        }
    }
    // Written as a subtraction so that it cannot overflow: the body never exceeds the bound, so
    // the right side is never negative. With a bound of 100 and 90 bytes held, a piece of 10 is
    // kept and a piece of 11 ends the transfer. This also covers answers that announce no length.
    if (static_cast<int64_t>(n) > state->maxBytes - had) {
        state->overLimit = TooLarge(state->maxBytes);
        return 0;
    }
    // A file that cannot be written is given up (its aside file goes); the answer itself goes on.
    if (state->file && !state->file->Write(data, n, state->fileError)) state->file.reset();
    state->body.insert(state->body.end(), data, data + n);
    return n;
}

// Short enough to need no memory of its own: what a request that ran out of memory ends with.
constexpr const char* kOutOfMemory = "out of memory";

// The library's write callback. Returning any count other than the one offered makes libcurl stop
// with a write error, so 0 serves for cancelling, for the bound and for lack of memory alike.
size_t OnBody(char* data, size_t size, size_t count, void* user) noexcept {
    auto* state = static_cast<WWW::State*>(user);
    if (state->cancelled.load()) return 0;
    // Called from inside the transfer library: nothing may be thrown through it. An answer that does
    // not fit in memory ends the transfer with that error.
    try {
        return KeepBody(state, data, size * count);
    } catch (const std::exception&) {
        std::lock_guard guard(state->lock);
        state->overLimit = kOutOfMemory;
        return 0;
    }
}

// Stops a cancelled transfer even when no bytes arrive, for example while connecting or when the
// server stalls, where OnBody would not be called. A nonzero result makes libcurl abort.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<WWW::State*>(user)->cancelled.load() ? 1 : 0;
}

// Ends a request. The error goes in before done is set, so a reader that sees done also sees the
// final error and body. Body, status and file must therefore be settled before this call.
void Finish(WWW::State& state, std::string error) {
    {
        std::lock_guard guard(state.lock);
        state.error = std::move(error);
    }
    state.done.store(true);
}

// A local file: opened without blocking (a pipe or device put at the path never stalls the thread)
// and read only when it is a regular file within the bound.
void ReadFile(WWW::State& state, const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Finish(state, "Couldn't open file " + path + ": " + std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Finish(state, "Couldn't open file " + path + ": it is not a regular file");
    }
    // A file of exactly the bound is still accepted.
    if (info.st_size > state.maxBytes) {
        ::close(fd);
        return Finish(state, "Couldn't read file " + path + ": " + TooLarge(state.maxBytes));
    }
    // The size is fixed here, so a file that grows while it is read is cut at this length and
    // cannot pass the bound. An empty file skips the loop and succeeds with an empty body.
    std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the read before any data came; it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return Finish(state, "Couldn't read file " + path + ": " + std::strerror(errno));
        }
        // The file became shorter than its recorded size; the resize below drops the unread tail.
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(done);
    {
        std::lock_guard guard(state.lock);
        state.body = std::move(bytes);
    }
    Finish(state, {});
}

// Runs one request's work on a transfer thread. Whatever it throws (memory running out as a file
// is read or a header made) ends the request with that error instead of leaving the thread, which
// would end the process; an aside file not yet committed goes.
template <typename F>
void RunRequest(WWW::State& state, F&& work) noexcept {
    try {
        std::forward<F>(work)();
        return;
    } catch (const std::bad_alloc&) {
    } catch (const std::exception& e) {
        // Copying the message may itself run out of memory. The guard is then released as the
        // inner block unwinds, so the lock can be taken again below, where the short fixed text is
        // used instead.
        try {
            std::lock_guard guard(state.lock);
            state.file.reset();
            state.error = e.what();
            state.done.store(true);
            return;
        } catch (const std::exception&) {}
    }
    std::lock_guard guard(state.lock);
    state.file.reset();
    state.error = kOutOfMemory;
    state.done.store(true);
}

// The inputs of one HTTP request, owned by its job. The library does not copy postData, so this
// must outlive the transfer. The form is shared and its fields are read on the transfer thread, so
// it must stay unchanged until the request is done.
struct Transfer {
    std::string url;
    std::vector<uint8_t> postData;
    WWW::Headers headers;
    Ref<WWWForm> form;
    bool post = false;
    long timeoutMs = 30000;
};

// Sets up one libcurl handle, performs the transfer on this thread, then settles status, error and
// file in that order before calling Finish. The callbacks fill the body during curl_easy_perform.
void RunHttp(WWW::State& state, const Transfer& t) {
    // The transfer's handles go however this ends (memory may run out while the headers are made).
    struct Handles {
        WWW::State& state;
        CURL* easy = curl_easy_init();
        curl_slist* list = nullptr;
        curl_mime* mime = nullptr;
        ~Handles() {
            state.transfer = nullptr;
            curl_mime_free(mime);
            curl_slist_free_all(list);
            if (easy != nullptr) curl_easy_cleanup(easy);
        }
    } handles{state};
    CURL* easy = handles.easy;
    if (easy == nullptr) return Finish(state, "cannot create a web request");
    curl_easy_setopt(easy, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    // Keeps libcurl from using signals for time-outs, which would not suit a process with many
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, t.timeoutMs);
    // Lets libcurl refuse an announced length past the bound by itself, which ends in
    // CURLE_FILESIZE_EXCEEDED below; KeepBody counts the bytes that actually come.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(state.maxBytes));
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 262144L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &state);
    state.transfer = easy;
    // Progress reporting is off by default, and without this line OnProgress would never be
    // called.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &state);
    // A reference into handles, so that whatever is assigned is freed by its destructor even if
    // building a later header throws.
    curl_slist*& list = handles.list;
    // A name with nothing after the colon removes that header. Otherwise libcurl may send "Expect:
    // 100-continue" with a larger POST and wait for the server before sending the body.
    list = curl_slist_append(nullptr, "Expect:");
    for (const auto& [name, value] : t.headers) {
        // A failed append returns null and leaves the old list intact, so the list is replaced
        // only on success; assigning null would lose the headers gathered so far.
        if (curl_slist* longer = curl_slist_append(list, (name + ": " + value).c_str())) list = longer;
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    curl_mime*& mime = handles.mime;
    if (t.form) {
        mime = curl_mime_init(easy);
        for (const WWWForm::Field& field : t.form->fields()) {
            curl_mimepart* part = curl_mime_addpart(mime);
            curl_mime_name(part, field.name.c_str());
            // Copies the data with an explicit length, so zero bytes inside a field survive.
            curl_mime_data(part, reinterpret_cast<const char*>(field.data.data()), field.data.size());
            if (field.binary) {
                curl_mime_filename(part, field.fileName.c_str());
                curl_mime_type(part, field.mimeType.c_str());
            }
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime);
    } else if (t.post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.postData.data());
        // The explicit size is needed because the bytes may contain zeros; without it libcurl
        // would measure them as a C string.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postData.size()));
    }
    const CURLcode code = curl_easy_perform(easy);
    state.transfer = nullptr;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    {
        std::lock_guard guard(state.lock);
        state.status = static_cast<int32_t>(status);
    }
    // The first cause found wins, from the most specific to the least. A body cut off at the bound
    // also yields a write error from libcurl, but the text naming the bound is taken first. A 404
    // arrives with CURLE_OK, so it is recognised only by its status.
    std::string failure;
    {
        std::lock_guard guard(state.lock);
        if (!state.overLimit.empty()) failure = state.overLimit;
    }
    if (failure.empty() && code == CURLE_FILESIZE_EXCEEDED) failure = TooLarge(state.maxBytes);
    if (failure.empty() && code == CURLE_OPERATION_TIMEDOUT) failure = "timed out";
    if (failure.empty() && code != CURLE_OK) failure = curl_easy_strerror(code);
    if (failure.empty() && status >= 400) failure = "HTTP/1.1 " + std::to_string(status);
    // Commits only when nothing has failed, and before Finish, so a caller that sees done finds
    // the file already in place. A failed commit leaves its reason in fileError and does not turn
    // the request into a failure.
    if (failure.empty() && state.file) {
        std::lock_guard guard(state.lock);
        state.file->Commit(state.fileError);
    }
    if (state.file) {
        std::lock_guard guard(state.lock);
        state.file.reset();  // an uncommitted aside file goes
    }
    Finish(state, failure);
}

}  // namespace

void WWWForm::AddField(const std::string& name, const std::string& value) {
    // Marked as not binary, so RunHttp gives the part no file name or type.
    m_fields.push_back({name, std::vector<uint8_t>(value.begin(), value.end()), false, {}, {}});
}

void WWWForm::AddBinaryData(const std::string& name, std::vector<uint8_t> data, const std::string& fileName,
                            const std::string& mimeType) {
    m_fields.push_back({name, std::move(data), true, fileName, mimeType});
}

WWW::WWW(const std::string& url, double timeoutSeconds) : m_url(url) {
    Start({}, {}, nullptr, false, Options{0, {}, timeoutSeconds});
}

WWW::WWW(const std::string& url, std::vector<uint8_t> postData, Headers headers, double timeoutSeconds) : m_url(url) {
    Start(std::move(postData), std::move(headers), nullptr, true, Options{0, {}, timeoutSeconds});
}

WWW::WWW(const std::string& url, const Ref<WWWForm>& form, double timeoutSeconds) : m_url(url) {
    // Without this check a null form would go out as a POST with an empty body.
    if (!form) throw System::ArgumentNullException("form");
    Start({}, {}, form, true, Options{0, {}, timeoutSeconds});
}

WWW::WWW(const std::string& url, const Options& options) : m_url(url) { Start({}, {}, nullptr, false, options); }

// Skips Start and its address check, using the private constructor. The job captures the State and
// a copy of the path, so the returned object may be dropped before the read begins. No time-out
// applies here.
Ref<WWW> WWW::LocalFile(const std::string& path) {
    Ref<WWW> www(new WWW());
    www->m_url = std::string(kFileScheme) + path;
    www->m_state = std::make_shared<State>();
    www->m_state->maxBytes = DefaultMaxBytes();
    if (!Pool::Instance().Post([state = www->m_state, path] {
            RunRequest(*state, [&] {
                if (!state->cancelled.load())
                    ReadFile(*state, path);
                else
                    Finish(*state, "cancelled");
            });
        })) {
        throw System::InvalidOperationException("WWW: too many requests are waiting");
    }
    return www;
}

// Common to the http constructors. The address is checked before anything is created, and the
// State is filled completely before the job is posted, because from then on another thread may use
// it.
void WWW::Start(std::vector<uint8_t> postData, Headers headers, Ref<WWWForm> form, bool post, const Options& options) {
    if (!IsHttpUrl(m_url)) throw System::ArgumentException("WWW: \"" + m_url + "\" is no http or https address");
    GlobalInit();
    // Zero, negative, infinite and NaN time-outs all select the default.
    const double seconds = std::isfinite(options.timeoutSeconds) && options.timeoutSeconds > 0
                               ? options.timeoutSeconds
                               : DefaultTimeoutSeconds();
    m_state = std::make_shared<State>();
    m_state->maxBytes = options.maxBytes > 0 ? options.maxBytes : DefaultMaxBytes();
    if (!options.saveTo.empty()) {
        m_state->file.emplace(options.saveTo);
        // An empty write tries the file before the request is queued. If it fails, the file is
        // given up with its reason kept, and the request goes on without it.
        if (!m_state->file->Write(nullptr, 0, m_state->fileError)) m_state->file.reset();
    }
    auto transfer = std::make_shared<Transfer>();
    transfer->url = m_url;
    transfer->postData = std::move(postData);
    transfer->headers = std::move(headers);
    transfer->form = std::move(form);
    transfer->post = post;
    // Converts to milliseconds with a ceiling of one day, which also keeps the value within range
    // of long: 2.5 seconds gives 2500, while 100000 seconds is cut to 86400000.
    transfer->timeoutMs = static_cast<long>(std::min(seconds * 1000.0, 86400000.0));
    // The transfer is held by a shared pointer so that copying the std::function does not copy the
    // post data.
    if (!Pool::Instance().Post([state = m_state, transfer] {
            RunRequest(*state, [&] {
                if (!state->cancelled.load()) {
                    RunHttp(*state, *transfer);
                } else {
                    state->file.reset();
                    Finish(*state, "cancelled");
                }
            });
        })) {
        m_state.reset();
        throw System::InvalidOperationException("WWW: too many requests are waiting (" + std::to_string(kMaxWaiting) +
                                                ")");
    }
}

WWW::~WWW() {
    // Only raises the flag and returns without waiting; the job's own share of the State keeps it
    // alive until the thread is finished with it.
    if (m_state) m_state->cancelled.store(true);
}

bool WWW::isDone() const { return m_state && m_state->done.load(); }

std::string WWW::error() const {
    if (!isDone()) return {};
    std::lock_guard guard(m_state->lock);
    return m_state->error;
}

std::vector<uint8_t> WWW::bytes() const {
    if (!isDone()) return {};
    std::lock_guard guard(m_state->lock);
    return m_state->body;
}

std::vector<uint8_t> WWW::TakeBytes() {
    if (!isDone()) return {};
    std::lock_guard guard(m_state->lock);
    // Moving leaves the stored vector empty, so a second call returns nothing.
    return std::move(m_state->body);
}

std::string WWW::text() const {
    const std::vector<uint8_t> b = bytes();
    return std::string(b.begin(), b.end());
}

std::string WWW::saveError() const {
    if (!isDone()) return {};
    std::lock_guard guard(m_state->lock);
    return m_state->fileError;
}

// Does not wait for done: it gives 0 until the transfer has ended, and stays 0 when no response
// came or the request was a local file.
int32_t WWW::responseCode() const {
    std::lock_guard guard(m_state->lock);
    return m_state->status;
}

double WWW::DefaultTimeoutSeconds() { return s_defaultTimeout.load(); }

void WWW::SetDefaultTimeoutSeconds(double seconds) {
    if (std::isfinite(seconds) && seconds > 0) s_defaultTimeout.store(seconds);
}

int64_t WWW::DefaultMaxBytes() { return s_defaultMaxBytes.load(); }

void WWW::SetDefaultMaxBytes(int64_t bytes) {
    if (bytes >= 1) s_defaultMaxBytes.store(bytes);
}

}  // namespace VornicEngine
