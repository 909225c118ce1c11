#pragma once
// QEVNBugSubmit: sends a problem report (a description and one file, "bugs.pck") to a report
// server as one multipart form POST, with the game name, a time stamp and a hash that lets the
// server recognise reports of this application. Synchronous: submit returns once the answer has
// been read, or fails when the connection or the whole exchange takes longer than its time-out or
// the answer is longer than MaxResponseBytes. The report key that goes into the hash is a setting
// (never logged) with no built-in value: without one, a report is refused.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class QEVNBugSubmit {
public:
    static QEVNBugSubmit& Instance();

    // The longest answer read from the report server; a longer one fails the upload.
    static constexpr size_t MaxResponseBytes = 64 * 1024;
    // Default time-outs of an upload: the connection, and the whole exchange.
    static constexpr long DefaultConnectTimeoutMs = 10'000;
    static constexpr long DefaultTotalTimeoutMs = 120'000;

    // The 27-character report key of the deployment: the one set with SetReportKey, else the
    // environment variable GAME_CLIENT_BUG_REPORT_KEY when it holds a valid key, else empty (no key).
    static std::string ReportKey();
    // Throws System::ArgumentException unless `key` is 27 printable ASCII characters.
    static void SetReportKey(const std::string& key);
    // Forgets a key set with SetReportKey (the environment variable applies again).
    static void ClearReportKey();
    // The upload time-outs in milliseconds; each must be positive (System::ArgumentException).
    static void SetTimeouts(long connectMs, long totalMs);

    // Builds and posts the report. Throws System::InvalidOperationException, with nothing sent, when
    // no report key is set. False, with nothing sent, when the file cannot be read; network errors,
    // time-outs, an over-long answer and HTTP errors are raised (System::IO::IOException) and not
    // retried.
    bool submit(const std::string& gameName, const std::string& url, const std::string& filePath,
                const std::string& desc);

    // The "hash" field: MD5 of "<ts>-<game>-<key>" as 32 lower-case hexadecimal digits.
    static std::string ReportHash(const std::string& ts, const std::string& gameName);

    class FormUpload {
    public:
        class FileParameter {
        public:
            explicit FileParameter(std::vector<uint8_t> file) : File(std::move(file)) {}
            FileParameter(std::vector<uint8_t> file, std::optional<std::string> filename)
                : File(std::move(file)), FileName(std::move(filename)) {}
            FileParameter(std::vector<uint8_t> file, std::optional<std::string> filename,
                          std::optional<std::string> contenttype)
                : File(std::move(file)), FileName(std::move(filename)), ContentType(std::move(contenttype)) {}

            std::vector<uint8_t> File;
            std::optional<std::string> FileName;     // null: the part name is announced
            std::optional<std::string> ContentType;  // null: "application/octet-stream"
        };

        // A parameter's value: text (null writes nothing) or a file part.
        using Value = std::variant<std::optional<std::string>, FileParameter>;
        using Parameters = std::vector<std::pair<std::string, Value>>;

        struct Response {
            long StatusCode = 0;
            std::string Body;
        };

        static Response MultipartFormDataPost(const std::string& postUrl, const std::string& userAgent,
                                              const Parameters& postParameters);
        static std::vector<uint8_t> GetMultipartFormData(const Parameters& postParameters, const std::string& boundary);
        // Throws System::InvalidOperationException "request is not a http request" for a URL that is
        // not http or https, System::IO::IOException for network errors, time-outs, an answer longer
        // than MaxResponseBytes and error statuses.
        static Response PostForm(const std::string& postUrl, const std::string& userAgent,
                                 const std::string& contentType, const std::vector<uint8_t>& formData);
        // "----------" and 32 lower-case hexadecimal digits of a new random identifier.
        static std::string NewBoundary();
    };

private:
    QEVNBugSubmit() = default;
};
