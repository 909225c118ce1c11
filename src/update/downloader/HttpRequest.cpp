#include "update/downloader/HttpRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "engine/WWW.h"
#include "update/downloader/CurlErrors.h"
#include "update/downloader/WebException.h"

namespace Downloader {
namespace {

constexpr int32_t kDefaultTimeoutMs = 100000;
constexpr int32_t kDefaultReadTimeoutMs = 300000;

bool HasHeader(const std::vector<std::pair<std::string, std::string>>& headers, const char* name) {
    return std::any_of(headers.begin(), headers.end(), [name](const auto& header) {
        return std::equal(header.first.begin(), header.first.end(), name, name + std::char_traits<char>::length(name),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    });
}

}  // namespace

bool HttpRequest::IsHttpUrl(const std::string& url) { return VornicEngine::WWW::IsHttpUrl(url); }

std::unique_ptr<HttpResponse> HttpRequest::GetResponse() const {
    if (!IsHttpUrl(Url)) throw UriFormatException("Invalid URI: \"" + Url + "\" is not an http or https address.");
    CurlErrors::EnsureGlobalInit();
    std::unique_ptr<HttpResponse> response(new HttpResponse());
    response->m_url = Url;
    response->m_body = Body;
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    response->m_easy = easy;
    response->m_multi = multi;
    if (easy == nullptr || multi == nullptr)
        throw WebException("cannot create a web request", WebExceptionStatus::UnknownError);

    curl_easy_setopt(easy, CURLOPT_URL, Url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
    // An explicit proxy, or none: the environment's proxy settings are not taken.
    curl_easy_setopt(easy, CURLOPT_PROXY, Proxy ? Proxy->c_str() : "");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 32768L);
    const int32_t timeout = TimeoutMs > 0 ? TimeoutMs : kDefaultTimeoutMs;
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout));
    response->m_readTimeout = std::chrono::milliseconds(TimeoutMs > 0 ? TimeoutMs : kDefaultReadTimeoutMs);
    if (!UserAgent.empty()) curl_easy_setopt(easy, CURLOPT_USERAGENT, UserAgent.c_str());
    if (RangeFrom >= 0) {
        const std::string range = std::to_string(RangeFrom) + "-";
        curl_easy_setopt(easy, CURLOPT_RANGE, range.c_str());  // libcurl copies the text
    }
    if (Method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, response->m_body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(response->m_body.size()));
    } else if (Method != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, Method.c_str());
    }
    curl_slist* list = nullptr;
    for (const auto& [name, value] : Headers) list = curl_slist_append(list, (name + ": " + value).c_str());
    if (!HasHeader(Headers, "expect")) list = curl_slist_append(list, "Expect:");  // no interim answer awaited
    response->m_headerList = list;
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpResponse::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, response.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpResponse::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, response.get());
    curl_multi_add_handle(multi, easy);

    response->AwaitHeaders(std::chrono::milliseconds(timeout));
    return response;
}

}  // namespace Downloader
