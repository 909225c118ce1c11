#pragma once
// One answer of the HTTP client: status, headers and a body read on demand. The transfer runs inside
// the read calls, so the body is never held whole: libcurl is paused while more than 64 KiB wait
// unread, and memory stays flat whatever the body's length. A copying read that finds nothing waiting
// lets the transfer write straight into the reader's block; only bytes that do not fit there wait in
// between. A read in place (ReadInPlace) hands out the waiting bytes where they lie, so this class
// copies each body byte once, from libcurl's buffer to the waiting bytes.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Downloader {

class HttpRequest;

class HttpResponse {
public:
    ~HttpResponse();
    HttpResponse(const HttpResponse&) = delete;
    HttpResponse& operator=(const HttpResponse&) = delete;

    // The status of the final answer (after redirects).
    int64_t StatusCode() const { return m_statusCode; }
    // The content length the answer gives, or -1 without one.
    int64_t ContentLength() const { return m_contentLength; }
    // A header of the final answer by name (ASCII case ignored), exactly as received.
    std::optional<std::string> Header(const std::string& name) const;
    // The address that answered (after redirects).
    const std::string& ResponseUri() const { return m_effectiveUrl; }
    // Every answer of this client is an HTTP one; kept for the callers that must tell.
    bool IsHttp() const { return true; }

    // Copies up to `count` body bytes into `buffer`; 0 at the end of the body. Throws
    // Downloader::WebException when the transfer ends early (a body cut short, with or without a
    // length: ConnectionClosed), passes its size bound (MessageLengthLimitExceeded), stays below the
    // low-speed limit or gets no byte within the read time-out (Timeout), or fails otherwise.
    std::size_t Read(uint8_t* buffer, std::size_t count);
    // The next body bytes where they wait, not copied: up to `count` of them from `*data` on, which
    // stay valid until the next Read, ReadInPlace or Close. 0 (and null) at the end of the body;
    // throws as Read does.
    std::size_t ReadInPlace(const uint8_t** data, std::size_t count);
    // The rest of the body as text.
    std::string ReadToEnd();
    // Ends the transfer and frees the connection; harmless twice.
    void Close();

private:
    friend class HttpRequest;
    HttpResponse() = default;

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    // Runs the transfer until `ready` holds or it ends; false when the deadline passed first.
    template <typename Ready>
    bool PumpUntil(Ready ready, std::chrono::steady_clock::time_point deadline);
    void ThrowIfFailed() const;
    // The status a failure carries: the answer's once its headers ended, else 0 (no answer came).
    int64_t AnswerStatus() const { return m_headersDone ? m_statusCode : 0; }
    // After a wait for body bytes that brought none: the time-out (`inTime` false) or the transfer's
    // failure raised; returns when the body ended cleanly.
    void EndOfBody(bool inTime) const;
    void AwaitHeaders(std::chrono::milliseconds timeout);

    void* m_easy = nullptr;        // CURL*
    void* m_multi = nullptr;       // CURLM*
    void* m_headerList = nullptr;  // curl_slist*
    std::string m_url;
    std::string m_body;  // request body, kept alive for the transfer
    std::chrono::milliseconds m_readTimeout{300000};

    bool m_headersDone = false;
    bool m_done = false;
    bool m_paused = false;
    int m_result = 0;                       // CURLcode when done
    std::array<char, 256> m_errorBuffer{};  // libcurl's own text of the failure (CURL_ERROR_SIZE)
    int64_t m_maxBody = -1;
    int64_t m_bodyBytes = 0;
    bool m_tooLarge = false;
    bool m_lowSpeed = false;
    std::string m_lowSpeedText;
    int m_blockStatus = 0;  // status line of the header block being read
    int64_t m_statusCode = 0;
    int64_t m_contentLength = -1;
    std::string m_effectiveUrl;
    std::map<std::string, std::string> m_headers;  // lower-case name -> value
    std::vector<uint8_t> m_pending;
    std::size_t m_pendingAt = 0;
    uint8_t* m_direct = nullptr;  // the block of the read in progress, while nothing is pending
    std::size_t m_directRoom = 0;
    std::size_t m_directFilled = 0;
};

}  // namespace Downloader
