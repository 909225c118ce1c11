#pragma once
// QEVNBugSubmit: sends a problem report (a description and one file, "bugs.pck") to a report
// server as one multipart form POST, with the game name, a time stamp and a hash that lets the
// server recognise reports of this application. Synchronous: submit returns once the answer has
// been read. The report key that goes into the hash is a setting (never logged).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class QEVNBugSubmit {
public:
    static QEVNBugSubmit& Instance();

    // The 27-character report key of the deployment. Its default comes from the environment
    // variable GAME_CLIENT_BUG_REPORT_KEY when set, else the built-in default.
    static std::string ReportKey();
    // Throws System::ArgumentException unless `key` is 27 printable ASCII characters.
    static void SetReportKey(const std::string& key);

    // Builds and posts the report. False, with nothing sent, when the file cannot be read; network
    // and HTTP errors are raised (System::IO::IOException) and not retried.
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
        // not http or https, System::IO::IOException for network errors and error statuses.
        static Response PostForm(const std::string& postUrl, const std::string& userAgent,
                                 const std::string& contentType, const std::vector<uint8_t>& formData);
        // "----------" and 32 lower-case hexadecimal digits of a new random identifier.
        static std::string NewBoundary();
    };

private:
    QEVNBugSubmit() = default;
};
