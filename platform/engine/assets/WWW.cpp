#include "engine/assets/WWW.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "system/Exception.h"

namespace VornicEngine {

// What the transfer thread and the WWW share; the thread keeps it alive until it ends.
struct WWW::State {
    mutable std::mutex lock;
    std::atomic<bool> done{false};
    std::atomic<bool> cancelled{false};
    std::string error;
    std::vector<uint8_t> body;
    int32_t status = 0;
    void* transfer = nullptr;  // the running transfer's handle, for its announced length
};

namespace {

std::atomic<double> s_defaultTimeout{30.0};

constexpr std::string_view kFileScheme = "file://";

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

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

void GlobalInit() {
    static std::once_flag s_once;
    std::call_once(s_once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The most a body's announced length makes room for at once.
constexpr curl_off_t kReserveCap = curl_off_t{1} << 30;

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<WWW::State*>(user);
    if (state->cancelled.load()) return 0;
    std::lock_guard guard(state->lock);
    if (state->body.empty() && state->transfer != nullptr) {
        // The announced length, where there is one, is room made once (not grown copy by copy); a
        // length past the cap is grown into as the bytes come.
        curl_off_t length = -1;
        if (curl_easy_getinfo(static_cast<CURL*>(state->transfer), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) ==
                CURLE_OK &&
            length > 0) {
            state->body.reserve(static_cast<size_t>(std::min<curl_off_t>(length, kReserveCap)));
        }
    }
    state->body.insert(state->body.end(), data, data + size * count);
    return size * count;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<WWW::State*>(user)->cancelled.load() ? 1 : 0;
}

void Finish(WWW::State& state, std::string error) {
    {
        std::lock_guard guard(state.lock);
        state.error = std::move(error);
    }
    state.done.store(true);
}

void ReadFile(WWW::State& state, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Finish(state, "Couldn't open file " + path);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return Finish(state, "Couldn't read file " + path);
    {
        std::lock_guard guard(state.lock);
        state.body = std::move(bytes);
    }
    Finish(state, {});
}

struct Transfer {
    std::string url;
    std::vector<uint8_t> postData;
    WWW::Headers headers;
    Ref<WWWForm> form;
    bool post = false;
    long timeoutMs = 30000;
};

void RunHttp(WWW::State& state, const Transfer& t) {
    CURL* easy = curl_easy_init();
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
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, t.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 262144L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &state);
    state.transfer = easy;
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &state);
    curl_slist* list = curl_slist_append(nullptr, "Expect:");
    for (const auto& [name, value] : t.headers) list = curl_slist_append(list, (name + ": " + value).c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    curl_mime* mime = nullptr;
    if (t.form) {
        mime = curl_mime_init(easy);
        for (const WWWForm::Field& field : t.form->fields()) {
            curl_mimepart* part = curl_mime_addpart(mime);
            curl_mime_name(part, field.name.c_str());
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
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postData.size()));
    }
    const CURLcode code = curl_easy_perform(easy);
    state.transfer = nullptr;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_mime_free(mime);
    curl_slist_free_all(list);
    curl_easy_cleanup(easy);
    {
        std::lock_guard guard(state.lock);
        state.status = static_cast<int32_t>(status);
    }
    if (code == CURLE_OPERATION_TIMEDOUT) return Finish(state, "timed out");
    if (code != CURLE_OK) return Finish(state, curl_easy_strerror(code));
    if (status >= 400) return Finish(state, "HTTP/1.1 " + std::to_string(status));
    Finish(state, {});
}

}  // namespace

void WWWForm::AddField(const std::string& name, const std::string& value) {
    m_fields.push_back({name, std::vector<uint8_t>(value.begin(), value.end()), false, {}, {}});
}

void WWWForm::AddBinaryData(const std::string& name, std::vector<uint8_t> data, const std::string& fileName,
                            const std::string& mimeType) {
    m_fields.push_back({name, std::move(data), true, fileName, mimeType});
}

WWW::WWW(const std::string& url, double timeoutSeconds) : m_url(url) { Start({}, {}, nullptr, false, timeoutSeconds); }

WWW::WWW(const std::string& url, std::vector<uint8_t> postData, Headers headers, double timeoutSeconds) : m_url(url) {
    Start(std::move(postData), std::move(headers), nullptr, true, timeoutSeconds);
}

WWW::WWW(const std::string& url, const Ref<WWWForm>& form, double timeoutSeconds) : m_url(url) {
    if (!form) throw System::ArgumentNullException("form");
    Start({}, {}, form, true, timeoutSeconds);
}

void WWW::Start(std::vector<uint8_t> postData, Headers headers, Ref<WWWForm> form, bool post, double timeoutSeconds) {
    const bool file = StartsWith(m_url, kFileScheme);
    if (!file && !IsHttpUrl(m_url)) {
        throw System::ArgumentException("WWW: \"" + m_url + "\" is no http, https or file address");
    }
    if (file && post) throw System::ArgumentException("WWW: a file address takes no post data");
    GlobalInit();
    const double seconds =
        std::isfinite(timeoutSeconds) && timeoutSeconds > 0 ? timeoutSeconds : DefaultTimeoutSeconds();
    m_state = std::make_shared<State>();
    auto transfer = std::make_shared<Transfer>();
    transfer->url = m_url;
    transfer->postData = std::move(postData);
    transfer->headers = std::move(headers);
    transfer->form = std::move(form);
    transfer->post = post;
    transfer->timeoutMs = static_cast<long>(std::min(seconds * 1000.0, 86400000.0));
    std::thread([state = m_state, transfer, file] {
        if (file) {
            ReadFile(*state, transfer->url.substr(kFileScheme.size()));
        } else {
            RunHttp(*state, *transfer);
        }
    }).detach();
}

WWW::~WWW() {
    if (m_state) m_state->cancelled.store(true);
}

bool WWW::isDone() const { return m_state->done.load(); }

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
    return std::move(m_state->body);
}

std::string WWW::text() const {
    const std::vector<uint8_t> b = bytes();
    return std::string(b.begin(), b.end());
}

int32_t WWW::responseCode() const {
    std::lock_guard guard(m_state->lock);
    return m_state->status;
}

double WWW::DefaultTimeoutSeconds() { return s_defaultTimeout.load(); }

void WWW::SetDefaultTimeoutSeconds(double seconds) {
    if (std::isfinite(seconds) && seconds > 0) s_defaultTimeout.store(seconds);
}

}  // namespace VornicEngine
