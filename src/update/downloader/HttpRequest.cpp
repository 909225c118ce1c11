/*
 * Carries one HTTP request from its settings to an answer whose headers have arrived. GetResponse
 * loops over hops: Start sets up a libcurl transfer and waits for the headers, and a redirect's
 * target is resolved, checked and asked in the next turn. Start hands the handles and the request
 * body to the HttpResponse, because the transfer goes on inside that object's reads after Start
 * has returned. The address helpers parse with libcurl's own URL parser, so the checks and the
 * transfer read an address alike.
 */
#include "update/downloader/HttpRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/core/Debug.h"

#include "update/downloader/ConnectionPool.h"
#include "update/downloader/CurlErrors.h"
#include "update/downloader/WebException.h"

namespace Downloader {
namespace {

constexpr int32_t kDefaultTimeoutMs = 100000;
constexpr int32_t kDefaultReadTimeoutMs = 300000;
// Hops count from 0, so up to eleven requests go out: the first and ten followed redirects. A
// redirect in the eleventh answer throws.
constexpr int kMaxRedirects = 10;

// Lowers the stored names but not `name`, which must therefore be given in lower case: a stored
// "Expect" matches "expect". Names of different length never match.
bool HasHeader(const std::vector<std::pair<std::string, std::string>>& headers, const char* name) {
    return std::any_of(headers.begin(), headers.end(), [name](const auto& header) {
        return std::equal(header.first.begin(), header.first.end(), name, name + std::char_traits<char>::length(name),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    });
}

}  // namespace

namespace {

struct UrlParts {
    std::string scheme;
    std::string host;
    std::string port;  // the port in force: the one written, else the scheme's default
};

// The lower-case scheme and host and the port of an address, or none when it does not parse.
std::optional<UrlParts> Parts(const std::string& url) {
    CURLU* parsed = curl_url();
    if (parsed == nullptr) return std::nullopt;
    std::optional<UrlParts> parts;
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    // The flag lets schemes libcurl does not support parse too, so that the callers see the scheme
    // and can refuse it themselves.
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK) {
        parts = UrlParts{scheme, {}, {}};  // libcurl gives the scheme in lower case
        // An address without a host leaves this empty, which IsHttpUrl refuses.
        if (curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) parts->host = host;
        for (char& c : parts->host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) parts->port = port;
    }
    // The parts were copied into strings above, so libcurl's own copies go here; those never
    // fetched are still null, which curl_free accepts.
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(parsed);
    return parts;
}

// `location` (absolute or relative) resolved against `base`; empty when it does not parse.
std::string Resolve(const std::string& base, const std::string& location) {
    CURLU* parsed = curl_url();
    if (parsed == nullptr) return {};
    std::string out;
    char* text = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK &&
        curl_url_set(parsed, CURLUPART_URL, location.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_URL, &text, 0) == CURLUE_OK)
        out = text;
    curl_free(text);
    curl_url_cleanup(parsed);
    return out;
}

// Other 3xx statuses, such as 304, are not followed; GetResponse returns them to the caller as
// they are.
bool IsRedirect(int64_t status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

// A scheme must be written out: "example.com/x" does not parse here and gives false.
bool HttpRequest::IsHttpUrl(const std::string& url) {
    const std::optional<UrlParts> parts = Parts(url);
    return parts && (parts->scheme == "http" || parts->scheme == "https") && !parts->host.empty();
}

bool HttpRequest::RedirectAllowed(const std::string& from, const std::string& to, bool sameHostOnly,
                                  std::string& reason) {
    reason.clear();
    const std::optional<UrlParts> source = Parts(from);
    const std::optional<UrlParts> target = Parts(to);
    if (!target || !IsHttpUrl(to)) {
        reason = "refused to follow a redirect to a protocol other than http or https";
    } else if (sameHostOnly && (!source || source->host != target->host)) {
        reason = "the redirect leads to another host";
    } else if (sameHostOnly && source->scheme == "https" && target->scheme == "http") {
        reason = "the redirect leads from https down to http";
    } else if (sameHostOnly && (source->scheme != target->scheme || source->port != target->port)) {
        // The same server is the same scheme, host and port: another port on a host is another service.
        reason = "the redirect leads to another server (scheme or port)";
    }
    return reason.empty();
}

std::unique_ptr<HttpResponse> HttpRequest::GetResponse() const {
    if (!IsHttpUrl(Url)) throw UriFormatException("Invalid URI: \"" + Url + "\" is not an http or https address.");
    std::string url = Url;
    // Working copies: a redirect may change the method and body of later hops, while the request
    // object keeps its settings and can be sent again.
    std::string method = Method;
    std::string body = Body;
    for (int hop = 0;; ++hop) {
        std::unique_ptr<HttpResponse> response = Start(url, method, body);
        // The Location header as received, resolved here: libcurl's own redirect address is known
        // only once the transfer is over, and this answer's headers have just ended.
        const std::optional<std::string> location = response->Header("Location");
        if (!IsRedirect(response->StatusCode()) || !location || location->empty()) return response;
        const std::string target = Resolve(url, *location);
        // Releases this hop's handles before the next one starts. Close leaves the status in
        // place, so the errors below can still read it.
        response->Close();
        // A redirect that is not followed carries the redirect's own status, so that it reads as one.
        if (hop == kMaxRedirects)
            throw WebException("too many redirects from " + Url, WebExceptionStatus::ProtocolError,
                               response->StatusCode());
        std::string reason;
        if (target.empty()) reason = "the redirect's address \"" + *location + "\" does not parse";
        // RedirectAllowed clears `reason` first, so it must not run once the parse failure has
        // been noted, or that text would be lost.
        if (!reason.empty() || !RedirectAllowed(url, target, SameHostRedirectsOnly, reason)) {
            const std::string text =
                "refused redirect from " + url + " to " + (target.empty() ? *location : target) + ": " + reason;
            VornicEngine::Debug::LogWarning(text);
            throw WebException(text, WebExceptionStatus::ProtocolError, response->StatusCode());
        }
        const int64_t status = response->StatusCode();
        // A POST answered with 302 goes on as a GET without a body; with 307 or 308 the method and
        // body are sent again unchanged.
        if (status == 303 || ((status == 301 || status == 302) && method == "POST")) {
            method = "GET";  // the body is not sent again, as browsers do
            body.clear();
        }
        // The next relative Location resolves against this hop, and the next check compares with
        // it too. With same-host redirects each hop equals the one before, so the chain stays on
        // the first server.
        url = target;
    }
}

std::unique_ptr<HttpResponse> HttpRequest::Start(const std::string& url, const std::string& method,
                                                 const std::string& body) const {
    CurlErrors::EnsureGlobalInit();
    std::unique_ptr<HttpResponse> response(new HttpResponse());
    response->m_url = url;
    response->m_body = body;
    response->m_maxBody = MaxBodyBytes;
    response->m_lowSpeed = LowSpeedBytesPerSecond > 0 && LowSpeedSeconds > 0;
    CURL* easy = curl_easy_init();
    CURLM* multi = static_cast<CURLM*>(ConnectionPool::Take());  // with the connections it keeps open
    // Stored before the null check, so that when it throws, the response's destructor releases
    // whichever handle was obtained.
    response->m_easy = easy;
    response->m_multi = multi;
    if (easy == nullptr || multi == nullptr)
        throw WebException("cannot create a web request", WebExceptionStatus::UnknownError);

    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);  // GetResponse checks and follows each hop
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, response->m_errorBuffer.data());
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
    // An explicit proxy, or none: the environment's proxy settings are not taken.
    curl_easy_setopt(easy, CURLOPT_PROXY, Proxy ? Proxy->c_str() : "");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Values outside the range are pulled to its ends: 500 becomes 1024 and 1000000 becomes
    // 524288.
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE,
                     static_cast<long>(std::clamp(ReceiveBufferBytes, int32_t{1024}, kMaxReceiveBufferBytes)));
    const int32_t timeout = TimeoutMs > 0 ? TimeoutMs : kDefaultTimeoutMs;
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout));
    if (response->m_lowSpeed) {
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(LowSpeedBytesPerSecond));
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(LowSpeedSeconds));
        response->m_lowSpeedText =
            std::to_string(LowSpeedBytesPerSecond) + " bytes per second over " + std::to_string(LowSpeedSeconds) + " s";
    }
    // With TimeoutMs at 0 the headers get 100000 ms and a body read 300000 ms; with 5000 both get
    // 5000. Each read that has to wait starts its own deadline.
    response->m_readTimeout = std::chrono::milliseconds(TimeoutMs > 0 ? TimeoutMs : kDefaultReadTimeoutMs);
    if (!UserAgent.empty()) curl_easy_setopt(easy, CURLOPT_USERAGENT, UserAgent.c_str());
    // 500 gives "500-". Zero still sends a range header, for the whole body from its first byte.
    if (RangeFrom >= 0) {
        const std::string range = std::to_string(RangeFrom) + "-";
        curl_easy_setopt(easy, CURLOPT_RANGE, range.c_str());  // libcurl copies the text
    }
    if (method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // libcurl keeps this pointer without copying, so it must point into the response's copy
        // and not at `body`, which may be gone while the transfer runs. The explicit size lets the
        // body hold zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, response->m_body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(response->m_body.size()));
    } else if (method != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    curl_slist* list = nullptr;
    for (const auto& [name, value] : Headers) list = curl_slist_append(list, (name + ": " + value).c_str());
    if (!HasHeader(Headers, "expect")) list = curl_slist_append(list, "Expect:");  // no interim answer awaited
    // libcurl uses the list without copying it; the response frees it in Close, after the easy
    // handle.
    response->m_headerList = list;
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpResponse::OnHeader);
    // The raw pointer stays valid when the unique_ptr is returned, as the response itself does not
    // move on the heap.
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, response.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpResponse::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, response.get());
    curl_multi_add_handle(multi, easy);

    // Adding the handle sent nothing yet; this wait drives the transfer. Its deadline covers
    // connecting and headers together, and starts afresh for each hop.
    response->AwaitHeaders(std::chrono::milliseconds(timeout));
    return response;
}

}  // namespace Downloader
