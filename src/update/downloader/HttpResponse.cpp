#include "update/downloader/HttpResponse.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "update/downloader/ConnectionPool.h"
#include "update/downloader/CurlErrors.h"
#include "update/downloader/WebException.h"

namespace Downloader {
namespace {

// More than this many unread bytes pause the transfer until the reader catches up. Kept small, so
// that the bytes waiting stay in the processor's cache between the copy in and the reader's use.
constexpr std::size_t kPendingLimit = 64 * 1024;

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin &&
           (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r' || text[end - 1] == '\n'))
        --end;
    return text.substr(begin, end - begin);
}

}  // namespace

HttpResponse::~HttpResponse() { Close(); }

std::optional<std::string> HttpResponse::Header(const std::string& name) const {
    const auto it = m_headers.find(Lower(name));
    if (it == m_headers.end()) return std::nullopt;
    return it->second;
}

std::size_t HttpResponse::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* response = static_cast<HttpResponse*>(self);
    const std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new answer (an interim one or the final): forget the headers of the last.
        response->m_headers.clear();
        const std::size_t space = line.find(' ');
        response->m_blockStatus = space == std::string::npos ? 0 : std::atoi(line.c_str() + space + 1);
        return size * count;
    }
    if (line == "\r\n" || line == "\n") {
        // The header block ends: the answer's headers are in, unless it was an interim one (1xx).
        if (response->m_blockStatus < 100 || response->m_blockStatus >= 200) response->m_headersDone = true;
        return size * count;
    }
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos) {
        const std::string name = Lower(Trim(line.substr(0, colon)));
        if (response->m_headers.count(name) == 0) response->m_headers[name] = Trim(line.substr(colon + 1));
    }
    return size * count;
}

std::size_t HttpResponse::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* response = static_cast<HttpResponse*>(self);
    const std::size_t bytes = size * count;
    response->m_headersDone = true;
    if (response->m_maxBody >= 0 && static_cast<int64_t>(bytes) > response->m_maxBody - response->m_bodyBytes) {
        response->m_tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    if (response->m_pending.size() - response->m_pendingAt >= kPendingLimit) {
        response->m_paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    response->m_bodyBytes += static_cast<int64_t>(bytes);
    std::size_t taken = 0;
    // A reader waiting with an empty pending buffer gets the bytes straight into its own block; only
    // what does not fit waits in the pending buffer.
    if (response->m_direct != nullptr && response->m_pending.size() == response->m_pendingAt) {
        taken = std::min(bytes, response->m_directRoom - response->m_directFilled);
        std::memcpy(response->m_direct + response->m_directFilled, data, taken);
        response->m_directFilled += taken;
        if (taken == bytes) return bytes;
    }
    if (response->m_pendingAt > 0 && response->m_pendingAt == response->m_pending.size()) {
        response->m_pending.clear();
        response->m_pendingAt = 0;
    }
    const auto* from = reinterpret_cast<const uint8_t*>(data);  // one type on both sides: a plain memcpy
    response->m_pending.insert(response->m_pending.end(), from + taken, from + bytes);
    return bytes;
}

template <typename Ready>
bool HttpResponse::PumpUntil(Ready ready, std::chrono::steady_clock::time_point deadline) {
    CURLM* multi = static_cast<CURLM*>(m_multi);
    while (!ready() && !m_done) {
        if (m_paused && m_pending.size() == m_pendingAt) {
            m_paused = false;
            curl_easy_pause(static_cast<CURL*>(m_easy), CURLPAUSE_CONT);
            continue;
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE) {
                m_done = true;
                m_result = message->data.result;
            }
        }
        if (ready() || m_done) break;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        const auto wait = std::min<std::chrono::steady_clock::duration>(deadline - now, std::chrono::milliseconds(100));
        curl_multi_poll(multi, nullptr, 0,
                        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count()) + 1,
                        nullptr);
    }
    return true;
}

void HttpResponse::AwaitHeaders(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    if (!PumpUntil([this] { return m_headersDone; }, deadline))
        throw WebException("The operation has timed out: no answer from " + m_url, WebExceptionStatus::Timeout);
    CURL* easy = static_cast<CURL*>(m_easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    m_statusCode = status;
    curl_off_t length = -1;
    curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    m_contentLength = length;
    char* effective = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective);
    m_effectiveUrl = effective != nullptr ? effective : m_url;
    // A failure before the headers ended is raised here; one after them shows at the reads.
    if (m_done && m_result != CURLE_OK && (m_statusCode == 0 || !m_headersDone)) ThrowIfFailed();
    if (m_maxBody >= 0 && m_contentLength > m_maxBody && m_statusCode < 300)
        throw WebException("The answer of " + m_url + " announces " + std::to_string(m_contentLength) +
                               " bytes, more than the " + std::to_string(m_maxBody) + " it may have",
                           WebExceptionStatus::MessageLengthLimitExceeded, AnswerStatus());
    if (m_statusCode >= 400)
        throw WebException("The remote server returned an error: (" + std::to_string(m_statusCode) + ").",
                           WebExceptionStatus::ProtocolError, m_statusCode);
}

void HttpResponse::ThrowIfFailed() const {
    if (!m_done || m_result == CURLE_OK) return;
    const CURLcode code = static_cast<CURLcode>(m_result);
    if (m_tooLarge)
        throw WebException("The answer of " + m_url + " passed the " + std::to_string(m_maxBody) + " bytes it may have",
                           WebExceptionStatus::MessageLengthLimitExceeded, AnswerStatus());
    const std::string detail = m_errorBuffer[0] != '\0' ? m_errorBuffer.data() : curl_easy_strerror(code);
    if (code == CURLE_OPERATION_TIMEDOUT && m_lowSpeed && detail.find("too slow") != std::string::npos)
        throw WebException("The transfer of " + m_url + " stayed below " + m_lowSpeedText + " (" + detail + ")",
                           WebExceptionStatus::Timeout, AnswerStatus());
    if (code == CURLE_PARTIAL_FILE)
        throw WebException("The transfer of " + m_url + " ended before the whole body arrived (" + detail + ")",
                           WebExceptionStatus::ConnectionClosed, AnswerStatus());
    throw WebException(detail + " (" + m_url + ")", CurlErrors::ToStatus(code), AnswerStatus());
}

void HttpResponse::EndOfBody(bool inTime) const {
    if (!inTime)
        throw WebException("The operation has timed out: the body of " + m_url + " stalled",
                           WebExceptionStatus::Timeout, AnswerStatus());
    // The transfer ended: cleanly, or with its failure raised (a body cut short included).
    ThrowIfFailed();
}

std::size_t HttpResponse::Read(uint8_t* buffer, std::size_t count) {
    if (count == 0 || m_easy == nullptr) return 0;
    if (m_pending.size() == m_pendingAt) {
        // Nothing waits: the transfer writes the next bytes straight into the caller's block.
        const auto deadline = std::chrono::steady_clock::now() + m_readTimeout;
        m_direct = buffer;
        m_directRoom = count;
        m_directFilled = 0;
        const bool inTime =
            PumpUntil([this] { return m_directFilled > 0 || m_pending.size() > m_pendingAt; }, deadline);
        const std::size_t filled = m_directFilled;
        m_direct = nullptr;
        m_directRoom = m_directFilled = 0;
        if (filled > 0) return filled;
        if (m_pending.size() == m_pendingAt) {
            EndOfBody(inTime);
            return 0;
        }
    }
    const std::size_t n = std::min(m_pending.size() - m_pendingAt, count);
    std::memcpy(buffer, m_pending.data() + m_pendingAt, n);
    m_pendingAt += n;
    if (m_pendingAt == m_pending.size()) {
        m_pending.clear();
        m_pendingAt = 0;
    }
    return n;
}

std::size_t HttpResponse::ReadInPlace(const uint8_t** data, std::size_t count) {
    *data = nullptr;
    if (count == 0 || m_easy == nullptr) return 0;
    if (m_pending.size() == m_pendingAt) {
        // Nothing waits: the transfer appends to the waiting bytes (emptied first by the body callback,
        // which is how the bytes handed out last time stop being valid).
        const auto deadline = std::chrono::steady_clock::now() + m_readTimeout;
        const bool inTime = PumpUntil([this] { return m_pending.size() > m_pendingAt; }, deadline);
        if (m_pending.size() == m_pendingAt) {
            EndOfBody(inTime);
            return 0;
        }
    }
    const std::size_t n = std::min(m_pending.size() - m_pendingAt, count);
    *data = m_pending.data() + m_pendingAt;
    m_pendingAt += n;
    return n;
}

std::string HttpResponse::ReadToEnd() {
    std::string text;
    uint8_t block[16384];
    while (const std::size_t n = Read(block, sizeof block)) text.append(reinterpret_cast<char*>(block), n);
    return text;
}

void HttpResponse::Close() {
    if (m_multi != nullptr) {
        curl_multi_remove_handle(static_cast<CURLM*>(m_multi), static_cast<CURL*>(m_easy));
        if (m_easy != nullptr) curl_easy_cleanup(static_cast<CURL*>(m_easy));
        m_easy = nullptr;
        // Only a transfer that ran to its clean end leaves its connection ready for the next request;
        // one closed early or failed drops the handle and the connections with it.
        if (m_done && m_result == CURLE_OK)
            ConnectionPool::Give(m_multi);
        else
            ConnectionPool::Drop(m_multi);
        m_multi = nullptr;
    }
    if (m_easy != nullptr) {
        curl_easy_cleanup(static_cast<CURL*>(m_easy));
        m_easy = nullptr;
    }
    if (m_headerList != nullptr) {
        curl_slist_free_all(static_cast<curl_slist*>(m_headerList));
        m_headerList = nullptr;
    }
    m_pending.clear();
    m_pending.shrink_to_fit();
    m_pendingAt = 0;
}

}  // namespace Downloader
