/*
 * Builds a report from a text, a file and a keyed hash, and posts it with libcurl. submit checks
 * the key, reads the file and fills the parameter list; MultipartFormDataPost turns that list into
 * a body under a fresh boundary, and PostForm sends it and collects the answer through
 * CollectBody. The key and the time-outs are shared by the whole process: a mutex guards the key,
 * and the time-outs are atomics read at each upload. A key has to be available before submit is
 * called.
 */
#include "app/services/QEVNBugSubmit.h"

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>

#include "engine/core/Clock.h"
#include "system/Exception.h"

namespace {

constexpr size_t kReportKeyLength = 27;

// Guards s_reportKey, which ReportKey copies out so that no reference to it leaves the lock.
std::mutex s_keyLock;
std::optional<std::string> s_reportKey;
std::atomic<long> s_connectTimeoutMs{QEVNBugSubmit::DefaultConnectTimeoutMs};
std::atomic<long> s_totalTimeoutMs{QEVNBugSubmit::DefaultTotalTimeoutMs};

bool IsValidKey(const std::string& key) {
    if (key.size() != kReportKeyLength) return false;
    for (const char c : key)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

// Writes the high four bits of each byte first, so 0xA7 becomes "a7".
std::string Hex(const unsigned char* bytes, size_t n) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(n * 2, '0');
    for (size_t i = 0; i < n; ++i) {
        out[2 * i] = kDigits[bytes[i] >> 4];
        out[2 * i + 1] = kDigits[bytes[i] & 0xF];
    }
    return out;
}

void Append(std::vector<uint8_t>& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

// The flag records why a transfer was cut short, which libcurl's write error alone does not tell.
struct BodySink {
    std::string* body;
    bool overflowed = false;
};

// Keeps the answer up to MaxResponseBytes; a longer answer ends the transfer (libcurl reports a
// write error, which the caller turns into the over-long answer).
size_t CollectBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const size_t n = size * count;
    // The limit itself is allowed: with 65000 bytes held, a chunk of 536 reaches 65536 and is
    // kept, while one of 537 ends the transfer without being stored.
    if (sink->body->size() + n > QEVNBugSubmit::MaxResponseBytes) {
        sink->overflowed = true;
        // Returning a count other than n makes libcurl abort the transfer.
        return 0;
    }
    sink->body->append(data, n);
    return n;
}

bool IsHttpUrl(const std::string& url) {
    const auto startsWith = [&](const char* prefix) {
        const std::string p(prefix);
        if (url.size() < p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

// The whole file, or false when it cannot be read (missing, no access, a directory).
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out) {
    std::error_code ec;
    // Tested first because some platforms let a directory be opened as a stream. The error_code
    // form does not throw; if the query fails, the open below decides.
    if (std::filesystem::is_directory(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    try {
        out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        return false;
    }
    // Reaching the end of the file is not an error, so an empty file succeeds with no bytes.
    return !in.bad();
}

}  // namespace

QEVNBugSubmit& QEVNBugSubmit::Instance() {
    static QEVNBugSubmit m_instance;
    return m_instance;
}

std::string QEVNBugSubmit::ReportKey() {
    std::lock_guard<std::mutex> lock(s_keyLock);
    if (s_reportKey) return *s_reportKey;
    const char* env = std::getenv("GAME_CLIENT_BUG_REPORT_KEY");
    // A variable of the wrong length or with other characters counts as no key. It is looked up on
    // each call, so nothing from the environment is cached.
    if (env != nullptr && IsValidKey(env)) return env;
    return {};
}

void QEVNBugSubmit::ClearReportKey() {
    std::lock_guard<std::mutex> lock(s_keyLock);
    s_reportKey.reset();
}

void QEVNBugSubmit::SetTimeouts(long connectMs, long totalMs) {
    // Both values are checked before either is stored, so a rejected pair leaves the former
    // time-outs in force.
    if (connectMs <= 0 || totalMs <= 0) throw System::ArgumentException("the report time-outs must be positive");
    s_connectTimeoutMs.store(connectMs);
    s_totalTimeoutMs.store(totalMs);
}

void QEVNBugSubmit::SetReportKey(const std::string& key) {
    // The key itself never appears in a message.
    if (!IsValidKey(key)) throw System::ArgumentException("the report key must be 27 printable ASCII characters");
    std::lock_guard<std::mutex> lock(s_keyLock);
    s_reportKey = key;
}

// Uses whatever ReportKey returns, even an empty key, so submit checks for one beforehand. The 16
// digest bytes become 32 digits.
std::string QEVNBugSubmit::ReportHash(const std::string& ts, const std::string& gameName) {
    const std::string text = ts + "-" + gameName + "-" + ReportKey();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw System::InvalidOperationException("MD5 digest failed");
    return Hex(digest, length);
}

bool QEVNBugSubmit::submit(const std::string& gameName, const std::string& url, const std::string& filePath,
                           const std::string& desc) {
    // Comes before the file is read, so a missing key is reported even when the file is unreadable
    // too.
    if (ReportKey().empty()) {
        throw System::InvalidOperationException(
            "no bug report key is set: set one with SetReportKey or GAME_CLIENT_BUG_REPORT_KEY");
    }
    std::vector<uint8_t> file;
    if (!ReadWholeFile(filePath, file)) return false;

    const int64_t ms = VornicEngine::ClockService::UtcNowMilliseconds();
    // Rounds down to whole seconds on both sides of zero: 1999 ms gives 1, -1 ms gives -1 and
    // -1500 ms gives -((1500 + 999) / 1000) = -2. Plain division would turn -1500 into -1.
    const std::string ts = std::to_string(ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000));
    FormUpload::Parameters parameters;
    parameters.emplace_back("game", gameName);
    parameters.emplace_back("ts", ts);
    // Must be computed from the same ts and gameName that are sent as fields, or the receiver
    // could not reproduce the hash.
    parameters.emplace_back("hash", ReportHash(ts, gameName));
    parameters.emplace_back("desc", desc);
    // Moves the bytes into the parameter, so file must not be used after this line.
    parameters.emplace_back("file", FormUpload::FileParameter(std::move(file), "bugs.pck", "application/octet-stream"));
    FormUpload::MultipartFormDataPost(url, "QEVNBugsubmitCs", parameters);  // the answer is read and discarded
    return true;
}

std::string QEVNBugSubmit::FormUpload::NewBoundary() {
    unsigned char id[16];
    if (RAND_bytes(id, sizeof id) != 1)
        throw System::InvalidOperationException("no random bytes for the form boundary");
    id[6] = static_cast<unsigned char>((id[6] & 0x0F) | 0x40);  // a version-4 identifier
    // Sets the top two bits to 10, the variant of a standard UUID: 0xFF becomes 0xBF.
    id[8] = static_cast<unsigned char>((id[8] & 0x3F) | 0x80);
    return "----------" + Hex(id, sizeof id);
}

QEVNBugSubmit::FormUpload::Response QEVNBugSubmit::FormUpload::MultipartFormDataPost(const std::string& postUrl,
                                                                                     const std::string& userAgent,
                                                                                     const Parameters& postParameters) {
    // One boundary serves both the header and the body; the receiver could not split the parts if
    // they differed.
    const std::string boundary = NewBoundary();
    return PostForm(postUrl, userAgent, "multipart/form-data; boundary=" + boundary,
                    GetMultipartFormData(postParameters, boundary));
}

std::vector<uint8_t> QEVNBugSubmit::FormUpload::GetMultipartFormData(const Parameters& postParameters,
                                                                     const std::string& boundary) {
    std::vector<uint8_t> body;
    bool first = true;
    for (const auto& [name, value] : postParameters) {
        // The line break before a delimiter belongs to the delimiter, not to the preceding value,
        // so file bytes arrive without an added ending.
        if (!first) Append(body, "\r\n");
        first = false;
        if (const auto* file = std::get_if<FileParameter>(&value)) {
            Append(body, "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"; filename=\"" +
                             file->FileName.value_or(name) + "\"\r\nContent-Type: " +
                             file->ContentType.value_or("application/octet-stream") + "\r\n\r\n");
            // Copied as raw bytes, so zeros and line breaks in the file survive.
            body.insert(body.end(), file->File.begin(), file->File.end());
        } else {
            const auto& text = std::get<std::optional<std::string>>(value);
            Append(body, "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" +
                             text.value_or(""));
        }
    }
    // The two trailing dashes mark the end of the form.
    Append(body, "\r\n--" + boundary + "--\r\n");
    return body;
}

QEVNBugSubmit::FormUpload::Response QEVNBugSubmit::FormUpload::PostForm(const std::string& postUrl,
                                                                        const std::string& userAgent,
                                                                        const std::string& contentType,
                                                                        const std::vector<uint8_t>& formData) {
    if (!IsHttpUrl(postUrl)) throw System::InvalidOperationException("request is not a http request");
    // The owning pointers release the handle and the header list on the throwing paths as well.
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) throw System::IO::IOException("cannot create a web request");
    const std::string header = "Content-Type: " + contentType;
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(curl_slist_append(nullptr, header.c_str()),
                                                               curl_slist_free_all);
    // An empty value removes the Expect header, so libcurl does not wait for a "100 Continue"
    // before sending a larger body. The append returns the head of the list, which takes over
    // ownership again.
    headers.reset(curl_slist_append(headers.release(), "Expect:"));

    Response response;
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, postUrl.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying the data, so formData must stay alive and
    // unchanged until the transfer ends. The explicit size below lets the body contain zero bytes.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, reinterpret_cast<const char*>(formData.data()));
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(formData.size()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_USERAGENT, userAgent.c_str());
    curl_easy_setopt(h, CURLOPT_COOKIEFILE, "");  // a new, empty cookie store for this request
    // Keeps libcurl from using signals for time-outs, which matters in a program with several
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, s_connectTimeoutMs.load());
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, s_totalTimeoutMs.load());
    // Writes straight into response.Body, so both objects must outlive curl_easy_perform.
    BodySink sink{&response.Body};
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, CollectBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    const CURLcode rc = curl_easy_perform(h);
    // Checked before rc, because an over-long answer also sets rc and would be reported as a plain
    // write error.
    if (sink.overflowed) {
        throw System::IO::IOException("report upload failed: the server's answer is longer than " +
                                      std::to_string(MaxResponseBytes) + " bytes");
    }
    if (rc != CURLE_OK) throw System::IO::IOException(std::string("report upload failed: ") + curl_easy_strerror(rc));
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.StatusCode);
    // Redirects are not followed, as that is libcurl's default, so a 3xx answer is returned like a
    // success.
    if (response.StatusCode >= 400)
        throw System::IO::IOException("report upload failed: the server answered " +
                                      std::to_string(response.StatusCode));
    return response;
}
