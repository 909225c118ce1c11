/*
 * Maps libcurl result codes to the HTTP client's statuses and runs libcurl's global set-up once.
 * The two functions share no state: the mapping is a plain switch, while the set-up is guarded by
 * a once flag and belongs before the first use of libcurl.
 */
#include "update/downloader/CurlErrors.h"

#include <mutex>

namespace Downloader::CurlErrors {

WebExceptionStatus ToStatus(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return WebExceptionStatus::Success;
        case CURLE_COULDNT_RESOLVE_HOST:
            return WebExceptionStatus::NameResolutionFailure;
        case CURLE_COULDNT_RESOLVE_PROXY:
            return WebExceptionStatus::ProxyNameResolutionFailure;
        case CURLE_COULDNT_CONNECT:
            return WebExceptionStatus::ConnectFailure;
        case CURLE_OPERATION_TIMEDOUT:
            return WebExceptionStatus::Timeout;
        case CURLE_SSL_CONNECT_ERROR:
            return WebExceptionStatus::SecureChannelFailure;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
            return WebExceptionStatus::TrustFailure;
        case CURLE_SEND_ERROR:
            return WebExceptionStatus::SendFailure;
        case CURLE_RECV_ERROR:
            return WebExceptionStatus::ReceiveFailure;
        case CURLE_GOT_NOTHING:
        // An empty reply and a body shorter than announced both mean that the connection ended too
        // early.
        case CURLE_PARTIAL_FILE:
            return WebExceptionStatus::ConnectionClosed;
        case CURLE_ABORTED_BY_CALLBACK:
            return WebExceptionStatus::RequestCanceled;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_TOO_MANY_REDIRECTS:
        case CURLE_WEIRD_SERVER_REPLY:
            return WebExceptionStatus::ProtocolError;
        // Codes without a case, such as CURLE_WRITE_ERROR, end here, so a caller cannot tell them
        // apart by status.
        default:
            return WebExceptionStatus::UnknownError;
    }
}

void EnsureGlobalInit() {
    static std::once_flag once;
    // Threads arriving during the first call wait until it has finished.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace Downloader::CurlErrors
