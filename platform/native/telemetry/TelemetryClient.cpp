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

// libcurl's global set-up runs here, inside the constructor, and not when the workers first start.
// The TLS library registers its own exit-time clean-up when it is first initialised (through
// curl_global_init at the latest); exit-time handlers run in the reverse order of registration,
// and this object's destructor is registered only once the constructor has returned. So at exit
// the destructor joins the workers (a transfer in flight still uses the TLS library) and cleans
// libcurl up before the TLS library tears down its locks and per-thread state; the other way
// round, a worker still in a transfer would block on a destroyed lock or leave its per-thread
// state behind.
TelemetryClient::TelemetryClient() : m_curlReady(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {
    if (!m_curlReady) Log(kWarning, "telemetry: libcurl cannot be initialised; events are only spooled");
}

TelemetryClient::~TelemetryClient() {
    StopWorkers();
    if (m_curlReady) curl_global_cleanup();
}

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
    StartWorkers();
    return true;
}

bool TelemetryClient::UnInit() {
    StopWorkers();
    // Whatever is still queued goes to the spool, so a stop loses nothing that has a place to go.
    const std::string assets = AssetDataPath();
    if (!assets.empty()) SpoolPending(SpoolPath(assets));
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
    const auto nowMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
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
    m_wakeSpooler.notify_one();
}

void TelemetryClient::StartWorkers() {
    std::lock_guard guard(m_lock);
    if (m_spooler.joinable()) return;
    m_stop.store(false);
    m_spooler = std::thread([this] { RunSpooler(); });
    m_uploader = std::thread([this] { RunUploader(); });
}

void TelemetryClient::StopWorkers() {
    std::thread spooler;
    std::thread uploader;
    {
        std::lock_guard guard(m_lock);
        m_stop.store(true);
        spooler = std::move(m_spooler);
        uploader = std::move(m_uploader);
    }
    m_wakeSpooler.notify_all();
    m_wakeUploader.notify_all();
    if (spooler.joinable()) spooler.join();
    if (uploader.joinable()) uploader.join();
}

void TelemetryClient::RunSpooler() {
    while (!m_stop.load()) {
        const std::string assets = AssetDataPath();
        // The assets path arrives with the runtime set-up; until then events wait in memory.
        const bool written = !assets.empty() && SpoolPending(SpoolPath(assets));
        std::unique_lock lock(m_lock);
        if (written) {
            m_spoolChanged = true;
            m_wakeUploader.notify_one();
            m_wakeSpooler.wait(lock, [this] { return m_stop.load() || !m_pending.empty(); });
        } else {
            m_wakeSpooler.wait_for(lock, kIdleWait, [this] { return m_stop.load(); });
        }
    }
}

void TelemetryClient::RunUploader() {
    auto retryDelay = std::chrono::steady_clock::duration(kFirstRetry);
    while (!m_stop.load()) {
        {
            std::unique_lock lock(m_lock);
            m_wakeUploader.wait(lock, [this] { return m_stop.load() || m_spoolChanged; });
            m_spoolChanged = false;
        }
        const std::string assets = AssetDataPath();
        if (m_stop.load() || assets.empty()) continue;
        if (UploadSpool(SpoolPath(assets))) {
            retryDelay = kFirstRetry;
            continue;
        }
        // The collector failed: wait out the back-off (a stop ends the wait), then try again.
        std::unique_lock lock(m_lock);
        m_wakeUploader.wait_for(lock, retryDelay, [this] { return m_stop.load(); });
        retryDelay = std::min<std::chrono::steady_clock::duration>(retryDelay * 2, kLongestRetry);
        m_spoolChanged = true;
    }
}

bool TelemetryClient::SpoolPending(const std::filesystem::path& spool) {
    std::vector<std::string> lines;
    {
        std::lock_guard guard(m_lock);
        lines.assign(m_pending.begin(), m_pending.end());
        m_pending.clear();
    }
    if (lines.empty()) return true;
    try {
        std::lock_guard spoolGuard(m_spoolLock);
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
        std::vector<std::string> lines;
        {
            std::lock_guard spoolGuard(m_spoolLock);
            lines = file.ReadFront(kUploadBatch);
        }
        if (lines.empty()) return true;
        std::size_t sent = 0;
        while (sent < lines.size() && !m_stop.load() && Send(lines[sent])) ++sent;
        try {
            // Lines appended meanwhile sit behind the ones read, so dropping the front is exact.
            std::lock_guard spoolGuard(m_spoolLock);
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
    if (!m_curlReady) return false;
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
