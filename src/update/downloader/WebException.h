#pragma once
// The network failure of a download and the malformed-address failure. A network failure carries the
// HTTP client's failure status and the status code of the answer when one came (its headers ended).

#include <cstdint>
#include <string>

#include "native/api/DownloadFailure.h"
#include "system/Exception.h"

namespace Downloader {

// Failure statuses of the HTTP client (numbered as the class library numbers them), declared with the
// native patcher, which words the status a download's network failure passes to it.
using WebExceptionStatus = Velmora::Patcher::NetworkFailureStatus;

class WebException : public System::InvalidOperationException {
public:
    WebException(std::string message, WebExceptionStatus status, int64_t responseStatus = 0)
        : System::InvalidOperationException(std::move(message)), m_status(status), m_responseStatus(responseStatus) {}
    const char* KindName() const noexcept override { return "System.Net.WebException"; }

    WebExceptionStatus Status() const noexcept { return m_status; }
    // The HTTP status of the answer when one came (an error status, a redirect not followed, or the status
    // of a body that failed part-way), else 0.
    int64_t ResponseStatusCode() const noexcept { return m_responseStatus; }

private:
    WebExceptionStatus m_status;
    int64_t m_responseStatus;
};

class UriFormatException : public System::FormatException {
public:
    using FormatException::FormatException;
    const char* KindName() const noexcept override { return "System.UriFormatException"; }
};

// An invalid-argument failure that keeps the text of its cause ("attached") for the full description.
class DownloadArgumentException : public System::ArgumentException {
public:
    DownloadArgumentException(std::string message, std::string cause)
        : System::ArgumentException(std::move(message)), m_cause(std::move(cause)) {}
    const std::string& Cause() const noexcept { return m_cause; }

private:
    std::string m_cause;
};

}  // namespace Downloader
