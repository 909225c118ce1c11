#pragma once
// How a download requested by the native patcher failed, as the application reports it (OnRetError's
// code; OnNetError's status, with the answer's HTTP status): one numbering for the application that
// raises them and the patcher that puts them into words, so that the two cannot drift apart.

#include <cstdint>

namespace Velmora::Patcher {

// OnRetError: a local or unexpected failure.
enum class DownloadErrorCode : int32_t {
    // The file could not be created or written, or the request was refused as invalid.
    CreateFile = 4,
    Unknown = 7,
};

// OnNetError: the failure statuses of the application's HTTP client.
enum class NetworkFailureStatus : int32_t {
    Success = 0,
    NameResolutionFailure = 1,
    ConnectFailure = 2,
    ReceiveFailure = 3,
    SendFailure = 4,
    RequestCanceled = 6,
    // An HTTP error status, a redirect that was not followed, or an answer that breaks the protocol.
    ProtocolError = 7,
    // The answer ended before its whole body arrived.
    ConnectionClosed = 8,
    TrustFailure = 9,
    SecureChannelFailure = 10,
    // No answer in time, or a body that stalled or stayed below the low-speed limit.
    Timeout = 14,
    ProxyNameResolutionFailure = 15,
    UnknownError = 16,
    // The answer passed the size it may have.
    MessageLengthLimitExceeded = 17,
};

}  // namespace Velmora::Patcher
