#pragma once
// Harnfeld::JubApi::Common::Request: the cloud storage client's sender. Synchronous requests block
// until the answer or the time-out; the engine upload posts on a thread of its own and a routine,
// resumed once per frame on the main thread, hands its answer (or the error text) to the callback.
//
// Form tables are ordered JSON objects: each value is written as its text (strings as they are,
// numbers in decimal, anything else as compact JSON). Names with a double quote, CR or LF are refused
// in multipart headers; query keys and values are both escaped. The Authorization header is never logged.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Routine.h"
#include "update/cloud/JubParameters.h"
#include "update/downloader/HttpRequest.h"

namespace Harnfeld::JubApi::Common {

using PostHandler = std::function<void(const std::string& ret)>;
using FormTable = nlohmann::ordered_json;
using HeaderTable = std::vector<std::pair<std::string, std::string>>;

class Request {
public:
    // The state of one engine upload, shared by its thread and its routine.
    struct WebPost {
        std::atomic<bool> isDone{false};
        std::string text;
        std::string error;  // empty when the request succeeded
    };

    // The answer text, or "" on failure (logged as "jub SendRequest catch 1/2/3" and the message).
    std::string SendRequest(const std::string& url, const FormTable& data, HttpMethod requestMethod,
                            const HeaderTable& header, int32_t timeOut, const std::optional<std::string>& localPath,
                            int64_t offset, int32_t sliceSize);
    void SendPostRequestAsync_WithCB(const std::string& url, const FormTable& data, HeaderTable header, int32_t timeOut,
                                     const std::optional<std::string>& localPath, PostHandler callback, int64_t offset,
                                     int32_t sliceSize);
    static VornicEngine::Routine uploadCoroutine(std::shared_ptr<WebPost> www, std::string url, std::string filename,
                                                 PostHandler callback);

    // "---------------" and the current local time in ticks, lower-case hexadecimal.
    static std::string NewBoundary();
    // The multipart body, byte for byte. Throws System::ArgumentException for a name that would break
    // its header, System::IO::IOException when the file cannot be read.
    static std::string BuildMultipartBody(const FormTable& data, const std::string& boundary,
                                          const std::optional<std::string>& localPath, int64_t offset,
                                          int32_t sliceSize);
    // A form value as text.
    static std::string ValueText(const nlohmann::ordered_json& value);

    // Starts the upload routines on the main thread (default: the main-thread task queue).
    static void SetRoutineStarter(std::function<void(VornicEngine::Routine)> starter);

    // The last web request this sender created.
    std::optional<Downloader::HttpRequest> request;

private:
    Downloader::HttpRequest Build(const std::string& url, const FormTable& data, HttpMethod requestMethod,
                                  const HeaderTable& header, int32_t timeOut,
                                  const std::optional<std::string>& localPath, int64_t offset, int32_t sliceSize);
};

}  // namespace Harnfeld::JubApi::Common
