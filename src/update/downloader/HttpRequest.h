#pragma once
// One request of the HTTP client over libcurl, with the safe settings every request of the updater
// shares: only http and https, for the first address and every redirect; TLS peer and host checks
// on; no proxy, cookies or credentials taken from the environment; no signals. Every answer is
// bounded (TransferLimits.h): its body by MaxBodyBytes, its speed by the low-speed limit. Redirects
// are followed here, hop by hop, so that each target is checked before it is asked.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "update/downloader/HttpResponse.h"
#include "update/downloader/TransferLimits.h"

namespace Downloader {

class HttpRequest {
public:
    explicit HttpRequest(std::string url) : Url(std::move(url)) {
        const TransferLimits limits = TransferLimits::Current();
        MaxBodyBytes = limits.answerBytes;
        LowSpeedBytesPerSecond = limits.lowSpeedBytesPerSecond;
        LowSpeedSeconds = limits.lowSpeedSeconds;
    }

    std::string Url;
    std::string Method = "GET";
    // Time-out in milliseconds for connecting and for the answer's headers; 0 keeps the client's
    // default (100000 ms). Reading the body times out when no byte arrives for this long (300000 ms
    // when 0).
    int32_t TimeoutMs = 0;
    // The proxy's address ("http://host:port"); none means a direct connection.
    std::optional<std::string> Proxy;
    // The first byte of an open-ended range ("Range: bytes=N-"), 64-bit; -1 for the whole body.
    int64_t RangeFrom = -1;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;  // sent with POST
    std::string UserAgent;
    // The most body bytes the answer may carry (a longer one fails with MessageLengthLimitExceeded,
    // an announced longer one before its body); -1: no bound. The answer limit by default.
    int64_t MaxBodyBytes = -1;
    // Fewer than this many bytes per second over LowSpeedSeconds fail with a time-out; 0: no check.
    int32_t LowSpeedBytesPerSecond = 0;
    int32_t LowSpeedSeconds = 0;
    // Redirects lead only to the same host and never from https down to http (downloads from the
    // patch, pack and extra-download servers); otherwise to any http or https address.
    bool SameHostRedirectsOnly = false;
    // The most bytes each read from the connection takes in (libcurl's receive buffer), from 1 KiB to
    // 512 KiB; the body reaches the reader in pieces of at most this size.
    int32_t ReceiveBufferBytes = kDefaultReceiveBufferBytes;
    static constexpr int32_t kDefaultReceiveBufferBytes = 32768;
    static constexpr int32_t kMaxReceiveBufferBytes = 512 * 1024;

    // Sends the request and waits for the final answer's headers. Throws UriFormatException for an
    // address that is not http or https (or does not parse), and WebException for a network failure,
    // a time-out or an HTTP error status (400 and above; the status is kept).
    std::unique_ptr<HttpResponse> GetResponse() const;

    // True for an http:// or https:// address that parses.
    static bool IsHttpUrl(const std::string& url);
    // Whether a redirect from `from` to `to` may be followed; false with the reason otherwise.
    static bool RedirectAllowed(const std::string& from, const std::string& to, bool sameHostOnly, std::string& reason);

private:
    // One hop: sends the request to `url` and waits for that answer's headers.
    std::unique_ptr<HttpResponse> Start(const std::string& url, const std::string& method,
                                        const std::string& body) const;
};

}  // namespace Downloader
