#pragma once
// VornicEngine::WWW: one web request, the engine's download facility as the scripts' libraries use
// it. The transfer runs on a thread of its own from the constructor on; the main thread polls
// isDone() (a routine waits frame by frame) and then reads bytes(), text() and error().
//
// Addresses: http and https over libcurl, for the first address and every redirect, with TLS peer
// and host checks on and no proxy, cookies or credentials from the environment; "file://" followed
// by a path reads that local file (the caller decides which paths it may read). Anything else is
// refused by the constructor with System::ArgumentException. A request that takes longer than its
// time-out (DefaultTimeoutSeconds unless given, 30 s at start) ends with the error "timed out".
// An HTTP status of 400 or above is an error ("HTTP/1.1 404 Not Found" style text), the body kept.
//
// Destroying a WWW whose transfer still runs cancels the transfer; the thread ends on its own.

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

    // GET of the address.
    explicit WWW(const std::string& url, double timeoutSeconds = 0);
    // POST of the bytes as they are, with the request headers given.
    WWW(const std::string& url, std::vector<uint8_t> postData, Headers headers, double timeoutSeconds = 0);
    // POST of the form as multipart/form-data.
    WWW(const std::string& url, const Ref<WWWForm>& form, double timeoutSeconds = 0);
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

    struct State;

private:
    void Start(std::vector<uint8_t> postData, Headers headers, Ref<WWWForm> form, bool post, double timeoutSeconds);

    std::string m_url;
    std::shared_ptr<State> m_state;
};

}  // namespace VornicEngine
