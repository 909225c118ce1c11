#pragma once
// VornicEngine::WWW: one web request, the engine's download facility as the scripts' libraries use
// it. Transfers run on a small shared pool of threads (kWorkers; requests beyond that wait their
// turn in a queue of at most kMaxWaiting, and one more is refused by the constructor); the main
// thread polls isDone() (a routine waits frame by frame) and then reads bytes(), text() and error().
//
// Addresses: the constructors take http and https only, over libcurl, for the first address and
// every redirect, with TLS peer and host checks on and no proxy, cookies or credentials from the
// environment; anything else is refused with System::ArgumentException. `LocalFile` reads a local
// file (the caller decides which paths it may read): opened without blocking, a regular file only.
// A request that takes longer than its time-out (DefaultTimeoutSeconds unless given, 30 s at start)
// ends with the error "timed out". An HTTP status of 400 or above is an error ("HTTP/1.1 404" style
// text), the body kept.
//
// Every answer is bounded (DefaultMaxBytes unless the request gives its own): an announced length
// past the bound fails before anything is allocated, and a body that grows past it is cut off with
// an error naming the bound. A request may also stream its body into a file as it comes
// (Options::saveTo): the file is written through System::IO::AtomicFile and put in place only when
// the request succeeds; a file that cannot be made or put in place is given up and saveError()
// says why, while the request itself goes on. A request that runs out of memory (its answer or its
// file larger than what is left) ends with the error "out of memory"; nothing leaves the transfer
// thread.
//
// Destroying a WWW whose transfer still runs cancels the transfer; one still waiting never starts.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "system/Object.h"
#include "system/Ref.h"

namespace VornicEngine {

// A multipart form: text fields and binary fields, in the order added.
class WWWForm : public System::Object {
    SYSTEM_TYPE(WWWForm, System::Object, "VornicEngine.WWWForm")
public:
    struct Field {
        std::string name;
        std::vector<uint8_t> data;
        bool binary = false;
        std::string fileName;
        std::string mimeType;
    };

    void AddField(const std::string& name, const std::string& value);
    // A binary field goes as a file part ("file.dat", "application/octet-stream" unless given).
    void AddBinaryData(const std::string& name, std::vector<uint8_t> data, const std::string& fileName = "file.dat",
                       const std::string& mimeType = "application/octet-stream");
    const std::vector<Field>& fields() const { return m_fields; }

private:
    std::vector<Field> m_fields;
};

class WWW : public System::Object {
    SYSTEM_TYPE(WWW, System::Object, "VornicEngine.WWW")
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    // Threads that run transfers, and requests that may wait for one.
    static constexpr int kWorkers = 8;
    static constexpr int kMaxWaiting = 512;

    // How a request ends up: the bound of its answer and, when not empty, the file its body goes to.
    struct Options {
        int64_t maxBytes = 0;  // 0: DefaultMaxBytes()
        std::string saveTo;    // written aside and put in place when the request succeeds
        double timeoutSeconds = 0;
    };

    // GET of the address.
    explicit WWW(const std::string& url, double timeoutSeconds = 0);
    // POST of the bytes as they are, with the request headers given.
    WWW(const std::string& url, std::vector<uint8_t> postData, Headers headers, double timeoutSeconds = 0);
    // POST of the form as multipart/form-data.
    WWW(const std::string& url, const Ref<WWWForm>& form, double timeoutSeconds = 0);
    // GET of the address with the options given.
    WWW(const std::string& url, const Options& options);
    // A local file's bytes (url() is "file://" and the path), within DefaultMaxBytes.
    static Ref<WWW> LocalFile(const std::string& path);
    ~WWW() override;
    WWW(const WWW&) = delete;
    WWW& operator=(const WWW&) = delete;

    const std::string& url() const { return m_url; }
    bool isDone() const;
    // Empty while running and after success; the failure's text otherwise.
    std::string error() const;
    // The response body (after isDone()).
    std::vector<uint8_t> bytes() const;
    // The response body moved out (after isDone(); empty before): for a caller that reads it once,
    // so a large download is not copied. bytes() and text() are empty afterwards.
    std::vector<uint8_t> TakeBytes();
    std::string text() const;
    int32_t responseCode() const;
    // Why the file of Options::saveTo was not put in place (after isDone(); empty when it was or none was asked).
    std::string saveError() const;

    // True for an http:// or https:// address that parses.
    static bool IsHttpUrl(const std::string& url);

    // URL escaping over UTF-8 (WWWEscape.cpp): a space becomes "+"; control bytes, bytes above 126
    // and the characters @&;:<>=?"'/\!#%+$,{}|^[]` become "%" and two lower-case hex digits;
    // every other byte stays.
    static std::string EscapeURL(std::string_view text);
    // The reverse: "+" becomes a space and "%" with two hex digits (either case) that byte; a "%"
    // without two hex digits after it (also at the end) is copied as it is. The bytes are read as
    // UTF-8, an ill-formed sequence becoming U+FFFD. A text without "%" or "+" comes back unchanged.
    static std::string UnEscapeURL(std::string_view text);

    // The time-out of requests made without one; values that are not positive and finite are ignored.
    static double DefaultTimeoutSeconds();
    static void SetDefaultTimeoutSeconds(double seconds);
    // The bound of answers whose request gives none (16 MiB at start); values below 1 are ignored.
    static int64_t DefaultMaxBytes();
    static void SetDefaultMaxBytes(int64_t bytes);

    struct State;

private:
    WWW() = default;
    void Start(std::vector<uint8_t> postData, Headers headers, Ref<WWWForm> form, bool post, const Options& options);

    std::string m_url;
    std::shared_ptr<State> m_state;
};

}  // namespace VornicEngine
