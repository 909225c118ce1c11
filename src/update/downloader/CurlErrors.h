#pragma once
// libcurl's failures as the HTTP client's failure statuses, and libcurl's one-time global set-up.

#include <curl/curl.h>

#include "update/downloader/WebException.h"

namespace Downloader::CurlErrors {

WebExceptionStatus ToStatus(CURLcode code);

// Runs curl_global_init once for the process (thread-safe).
void EnsureGlobalInit();

}  // namespace Downloader::CurlErrors
