#include "native/telemetry/TelemetryClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>

#include "native/Runtime.h"
#include "native/telemetry/TelemetrySpool.h"

namespace Velmora::Telemetry {
namespace {

constexpr std::size_t kUploadBatch = 50;
constexpr auto kIdleWait = std::chrono::milliseconds(500);
constexpr auto kFirstRetry = std::chrono::seconds(1);
constexpr auto kLongestRetry = std::chrono::seconds(60);
constexpr int32_t kWarning = 2;

bool IsHttpsUrl(const std::string& url) {
    static const std::string scheme = "https://";
    if (url.size() <= scheme.size()) return false;
    return std::equal(scheme.begin(), scheme.end(), url.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// Aborts a transfer as soon as the client is told to stop.
int AbortOnStop(void* stopFlag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(stopFlag)->load() ? 1 : 0;
}

size_t DiscardBody(char*, size_t size, size_t count, void*) { return size * count; }

}  // namespace

std::string EncodeQueryValue(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

TelemetryClient& TelemetryClient::Instance() {
    static TelemetryClient client;
    return client;
}

TelemetryClient::~TelemetryClient() { StopWorker(); }

std::filesystem::path TelemetryClient::SpoolPath(const std::string& assetsPath) {
    return std::filesystem::path(assetsPath) / "telemetry" / "events.spool";
}

bool TelemetryClient::Init(const std::string& url, const std::string& backupUrl, const std::string& gameId) {
    if (!IsHttpsUrl(url)) {
        Log(kWarning, "telemetry: refused collector address that is not https: " + url);
        return false;
    }
    {
        std::lock_guard guard(m_lock);
        m_url = url;
        m_backupUrl = IsHttpsUrl(backupUrl) ? backupUrl : std::string();
        m_gameId = gameId;
    }
    StartWorker();
    return true;
}

bool TelemetryClient::UnInit() {
    StopWorker();
    return true;
}

void TelemetryClient::SetField(const std::string& key, std::string value) {
    std::lock_guard guard(m_lock);
    m_fields[key] = std::move(value);
}

void TelemetryClient::ClearPlayerFields() {
    std::lock_guard guard(m_lock);
    for (const char* key : {"server", "user", "role", "level"}) m_fields.erase(key);
}

void TelemetryClient::Enqueue(const Fields& eventFields) {
    const auto nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    std::string line;
    auto add = [&line](const std::string& key, const std::string& value) {
        if (!line.empty()) line += '&';
        line += key;
        line += '=';
        line += EncodeQueryValue(value);
    };
    {
        std::lock_guard guard(m_lock);
        for (const auto& [key, value] : eventFields) add(key, value);
        add("game", m_gameId);
        for (const auto& [key, value] : m_fields) add(key, value);
        add("time", std::to_string(nowMs));
        add("seq", std::to_string(++m_sequence));
        m_pending.push_back(std::move(line));
    }
    m_wake.notify_one();
}

void TelemetryClient::StartWorker() {
    std::lock_guard guard(m_lock);
    if (m_worker.joinable()) return;
    static const CURLcode s_curlInit = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)s_curlInit;
    m_stop.store(false);
    m_worker = std::thread([this] { Run(); });
}

void TelemetryClient::StopWorker() {
    std::thread worker;
    {
        std::lock_guard guard(m_lock);
        m_stop.store(true);
        worker = std::move(m_worker);
    }
    m_wake.notify_all();
    if (worker.joinable()) worker.join();
}

void TelemetryClient::Run() {
    auto retryDelay = std::chrono::steady_clock::duration(kFirstRetry);
    auto nextUpload = std::chrono::steady_clock::now();
    while (!m_stop.load()) {
        const std::string assets = AssetDataPath();
        if (assets.empty()) {
            // The assets path arrives with the runtime set-up; until then events wait in memory.
            std::unique_lock lock(m_lock);
            m_wake.wait_for(lock, kIdleWait, [this] { return m_stop.load(); });
            continue;
        }
        const std::filesystem::path spool = SpoolPath(assets);
        const bool spooled = SpoolPending(spool);
        bool empty = true;
        if (std::chrono::steady_clock::now() >= nextUpload) {
            if (UploadSpool(spool)) {
                retryDelay = kFirstRetry;
            } else {
                empty = false;
                nextUpload = std::chrono::steady_clock::now() + retryDelay;
                retryDelay = std::min<std::chrono::steady_clock::duration>(retryDelay * 2, kLongestRetry);
            }
        } else {
            empty = false;
        }
        std::unique_lock lock(m_lock);
        const auto now = std::chrono::steady_clock::now();
        auto until = empty ? now + kLongestRetry : nextUpload;
        if (!spooled) until = std::min<std::chrono::steady_clock::time_point>(until, now + kFirstRetry);
        // Never spin: a failing collector is retried on its back-off, not at once.
        until = std::max<std::chrono::steady_clock::time_point>(until, now + std::chrono::milliseconds(20));
        m_wake.wait_until(lock, until, [this] { return m_stop.load() || !m_pending.empty(); });
    }
}

bool TelemetryClient::SpoolPending(const std::filesystem::path& spool) {
    std::vector<std::string> lines;
    {
        std::lock_guard guard(m_lock);
        lines.assign(m_pending.begin(), m_pending.end());
        m_pending.clear();
    }
    try {
        TelemetrySpool(spool).Append(lines);
        return true;
    } catch (const std::exception& e) {
        Log(kWarning, std::string("telemetry: ") + e.what());
        std::lock_guard guard(m_lock);
        m_pending.insert(m_pending.begin(), lines.begin(), lines.end());
        return false;
    }
}

bool TelemetryClient::UploadSpool(const std::filesystem::path& spool) {
    const TelemetrySpool file(spool);
    while (!m_stop.load()) {
        const std::vector<std::string> lines = file.ReadFront(kUploadBatch);
        if (lines.empty()) return true;
        std::size_t sent = 0;
        while (sent < lines.size() && !m_stop.load() && Send(lines[sent])) ++sent;
        try {
            file.DropFront(sent);
        } catch (const std::exception& e) {
            Log(kWarning, std::string("telemetry: ") + e.what());
            return false;
        }
        if (sent < lines.size()) return false;
    }
    return false;
}

bool TelemetryClient::Send(const std::string& query) {
    std::vector<std::string> urls;
    {
        std::lock_guard guard(m_lock);
        if (!m_url.empty()) urls.push_back(m_url);
        if (!m_backupUrl.empty()) urls.push_back(m_backupUrl);
    }
    const char* caFile = std::getenv("VELMORA_TELEMETRY_CA_FILE");
    for (const std::string& base : urls) {
        CURL* curl = curl_easy_init();
        if (curl == nullptr) return false;
        const std::string url = base + query;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (caFile != nullptr && *caFile != '\0') curl_easy_setopt(curl, CURLOPT_CAINFO, caFile);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 15L);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &AbortOnStop);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &m_stop);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &DiscardBody);
        const CURLcode result = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(curl);
        if (result == CURLE_OK && status >= 200 && status < 300) return true;
        if (m_stop.load()) return false;
    }
    return false;
}

}  // namespace Velmora::Telemetry
