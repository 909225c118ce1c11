// The bug report: the multipart body byte for byte, the report fields and hash, and the upload
// against a loopback HTTP server (success, error status, a missing file or a missing report key
// sending nothing, a URL that is not http, an over-long answer, a server that never answers).
#include "app/services/QEVNBugSubmit.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <chrono>

#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"
#include "engine/core/Clock.h"
#include "system/Exception.h"

namespace RestTest {
namespace {

using TestSupport::LoopbackHttpServer;

using Form = QEVNBugSubmit::FormUpload;

// Built from an iterator range, so zero bytes and 0xFF survive and a comparison covers the full
// length instead of stopping at the first zero.
std::string Text(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

// True for an empty string as well, since there is no character to object to; the callers check
// the length separately.
bool IsLowerHex(const std::string& s) { return s.find_first_not_of("0123456789abcdef") == std::string::npos; }

// The text after `prefix` up to `terminator`, or empty when `prefix` does not occur.
std::string Between(const std::string& text, const std::string& prefix, const std::string& terminator) {
    const size_t at = text.find(prefix);
    if (at == std::string::npos) return {};
    const size_t from = at + prefix.size();
    const size_t end = text.find(terminator, from);
    // A missing terminator also gives empty, so a cut-off header or field shows up as a wrong size
    // in the caller rather than as the rest of the text.
    return end == std::string::npos ? std::string() : text.substr(from, end - from);
}

// The 26 letters and an exclamation mark make exactly 27 characters; SetReportKey refuses shorter
// and longer keys.
constexpr const char* kTestKey = "abcdefghijklmnopqrstuvwxyz!";

// Works out the digest directly with OpenSSL, so the expected hashes do not come from the class
// under test. MD5 gives n = 16 bytes, hence 32 digits.
std::string Md5Hex(const std::string& s) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(s.data(), s.size(), d, &n, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < n; ++i) {
        // High half first: 0xA3 gives index 10, then 3, so "a3". The bytes are unsigned, which
        // keeps the shifted index within 0 to 15.
        out += hex[d[i] >> 4];
        out += hex[d[i] & 15];
    }
    return out;
}

TEST(BugReportForm, BodyByteForByte) {
    struct Case {
        const char* name;
        Form::Parameters params;
        std::string expected;
    };
    // A zero byte, a line break and 0xFF inside the file catch a body built through C strings,
    // with line-end translation or with a text conversion.
    const std::vector<uint8_t> file = {'P', 'K', 0, '\r', '\n', 0xFF};
    const std::string fileText(file.begin(), file.end());
    std::vector<Case> cases;
    cases.push_back(
        {"text then file",
         {{"A", std::optional<std::string>("1")}, {"B", Form::FileParameter(file, "b.bin", "image/png")}},
         "--XX\r\nContent-Disposition: form-data; name=\"A\"\r\n\r\n1\r\n"
         "--XX\r\nContent-Disposition: form-data; name=\"B\"; filename=\"b.bin\"\r\nContent-Type: image/png\r\n\r\n" +
             fileText + "\r\n--XX--\r\n"});
    // Without a file name the parameter's own name, "up", is used, and without a type
    // application/octet-stream.
    cases.push_back({"file without name or type",
                     {{"up", Form::FileParameter(file)}},
                     "--XX\r\nContent-Disposition: form-data; name=\"up\"; filename=\"up\"\r\n"
                     "Content-Type: application/octet-stream\r\n\r\n" +
                         fileText + "\r\n--XX--\r\n"});
    // A null value is written just like an empty one: the blank line that ends the part's headers,
    // no bytes, then the line break before the next boundary.
    cases.push_back({"null and empty text values",
                     {{"n", std::optional<std::string>()}, {"e", std::optional<std::string>("")}},
                     "--XX\r\nContent-Disposition: form-data; name=\"n\"\r\n\r\n\r\n"
                     "--XX\r\nContent-Disposition: form-data; name=\"e\"\r\n\r\n\r\n--XX--\r\n"});
    // The line break before the closing boundary is written even when no part precedes it, so the
    // body begins with an empty line.
    cases.push_back({"no parameters", {}, "\r\n--XX--\r\n"});
    // Quotes and the three bytes of one UTF-8 character in a value pass through unchanged, with no
    // escaping and no charset header.
    cases.push_back(
        {"UTF-8 text unescaped",
         {{"desc", std::optional<std::string>("a \"q\" \xE4\xB8\xAD")}},
         "--XX\r\nContent-Disposition: form-data; name=\"desc\"\r\n\r\na \"q\" \xE4\xB8\xAD\r\n--XX--\r\n"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The boundary is a parameter, so a fixed "XX" lets the expected bodies be written out in
        // full.
        EXPECT_EQ(Text(Form::GetMultipartFormData(c.params, "XX")), c.expected);
    }
}

TEST(BugReportForm, BoundaryIsTenHyphensAndANewIdentifier) {
    const std::string a = Form::NewBoundary();
    const std::string b = Form::NewBoundary();
    // 10 hyphens and 32 hexadecimal digits make 42; the identifier is written without separators.
    EXPECT_EQ(a.size(), 42u) << a;
    EXPECT_EQ(a.substr(0, 10), "----------") << a;
    EXPECT_TRUE(IsLowerHex(a.substr(10))) << a;
    EXPECT_NE(a, b);
}

TEST(BugReportForm, ReportKeyIsASettingOfTwentySevenCharactersWithNoBuiltInValue) {
    // Both sources of a key, the one set in the process and the environment variable, have to be
    // gone before an empty result means that nothing is built in.
    QEVNBugSubmit::ClearReportKey();
    ::unsetenv("GAME_CLIENT_BUG_REPORT_KEY");
    EXPECT_EQ(QEVNBugSubmit::ReportKey(), "");
    ::setenv("GAME_CLIENT_BUG_REPORT_KEY", "from the environment 27 ch.", 1);
    // The changed variable is seen without another ClearReportKey, so its value is not kept from
    // an earlier call.
    EXPECT_EQ(QEVNBugSubmit::ReportKey(), "from the environment 27 ch.");
    ::setenv("GAME_CLIENT_BUG_REPORT_KEY", "too short", 1);
    // A malformed value in the environment counts as no key, whereas SetReportKey raises for one.
    EXPECT_EQ(QEVNBugSubmit::ReportKey(), "");
    ::unsetenv("GAME_CLIENT_BUG_REPORT_KEY");
    // The last entry has the right length of 27, so it is the tab that gets it refused.
    const char* bad[] = {"", "short", "twenty-eight characters long", "26 characters long ......",
                         "with a tab\tin it and more.."};
    // Searching for an empty string succeeds at position 0 of any text, so for the empty key the
    // message is searched for "\x01" instead.
    for (const char* key : bad) {
        try {
            QEVNBugSubmit::SetReportKey(key);
            ADD_FAILURE() << "accepted \"" << key << "\"";
        } catch (const System::ArgumentException& e) {
            // The refusal never repeats the key.
            EXPECT_EQ(std::string(e.what()).find(key[0] ? key : "\x01"), std::string::npos);
        }
    }
    // None of the refused keys was stored.
    EXPECT_EQ(QEVNBugSubmit::ReportKey(), "");
    QEVNBugSubmit::SetReportKey(kTestKey);
    // Pins down the hashed text: time stamp, game and key in this order, joined by hyphens.
    EXPECT_EQ(QEVNBugSubmit::ReportHash("1700000000", "demo"), Md5Hex("1700000000-demo-abcdefghijklmnopqrstuvwxyz!"));
    // The key is shared by the whole process and would otherwise reach the tests that run later.
    QEVNBugSubmit::ClearReportKey();
}

// Gives each test its own folder with a seven-byte report file, a clock that stands still and a
// valid key, and puts the process-wide key and timeouts back afterwards.
class BugReportUpload : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = MakeTempDir("gc_bugreport_");
        m_file = m_dir / "report.bin";
        WriteBytes(m_file, {'d', 'u', 'm', 'p', 0, 1, 2});
        // 999 ms into the second: a stamp that rounded would read 1700000001, while cutting off
        // gives 1700000000.
        m_clock.SetUtcNowMilliseconds(1700000000999);
        QEVNBugSubmit::SetReportKey(kTestKey);
    }
    void TearDown() override {
        QEVNBugSubmit::ClearReportKey();
        // The timeouts are static and one test shortens them to 300 ms, which would otherwise stay
        // in force for later uploads.
        QEVNBugSubmit::SetTimeouts(QEVNBugSubmit::DefaultConnectTimeoutMs, QEVNBugSubmit::DefaultTotalTimeoutMs);
        std::filesystem::remove_all(m_dir);
    }

    std::filesystem::path m_dir, m_file;
    VornicEngine::ManualClock m_clock;
    // Must stay below m_clock: members are built in the order of declaration and destroyed in
    // reverse, so the clock exists for as long as the scope refers to it.
    VornicEngine::ClockService::Scope m_scope{m_clock};
};

TEST_F(BugReportUpload, PostsTheReportFieldsInOrder) {
    LoopbackHttpServer server;
    ASSERT_TRUE(QEVNBugSubmit::Instance().submit("demo", server.Url(), m_file.string(), "it broke"));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& head = requests[0].head;
    EXPECT_EQ(head.rfind("POST /report HTTP/1.1\r\n", 0), 0u) << head;
    EXPECT_NE(head.find("User-Agent: QEVNBugsubmitCs\r\n"), std::string::npos) << head;
    EXPECT_NE(head.find("Content-Length: " + std::to_string(requests[0].body.size())), std::string::npos) << head;
    // The boundary is new for each request, so it is taken from the header and then used to build
    // the expected body.
    const std::string boundary = Between(head, "Content-Type: multipart/form-data; boundary=", "\r\n");
    ASSERT_EQ(boundary.size(), 42u) << head;
    ASSERT_EQ(boundary.substr(0, 10), "----------") << head;
    ASSERT_TRUE(IsLowerHex(boundary.substr(10))) << head;

    const std::string ts = "1700000000";  // fractions of the second cut off
    // The order counts, because the body is compared as a whole. The file part is called
    // "bugs.pck" although the file on disk is report.bin.
    Form::Parameters expected = {
        {"game", std::optional<std::string>("demo")},
        {"ts", std::optional<std::string>(ts)},
        {"hash", std::optional<std::string>(Md5Hex(ts + "-demo-" + QEVNBugSubmit::ReportKey()))},
        {"desc", std::optional<std::string>("it broke")},
        {"file", Form::FileParameter({'d', 'u', 'm', 'p', 0, 1, 2}, "bugs.pck", "application/octet-stream")},
    };
    EXPECT_EQ(requests[0].body, Text(Form::GetMultipartFormData(expected, boundary)));
    // The key goes only into the hash.
    EXPECT_EQ(requests[0].body.find(QEVNBugSubmit::ReportKey()), std::string::npos);
}

TEST_F(BugReportUpload, ReportsWithinOneSecondShareStampAndHash) {
    LoopbackHttpServer server;
    ASSERT_TRUE(QEVNBugSubmit::Instance().submit("demo", server.Url(), m_file.string(), "one"));
    // From .999 to .001 of the same second: both times divide down to 1700000000.
    m_clock.SetUtcNowMilliseconds(1700000000001);
    ASSERT_TRUE(QEVNBugSubmit::Instance().submit("demo", server.Url(), m_file.string(), "two"));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    const std::string a = Between(requests[0].body, "name=\"hash\"\r\n\r\n", "\r\n");
    const std::string b = Between(requests[1].body, "name=\"hash\"\r\n\r\n", "\r\n");
    ASSERT_EQ(a.size(), 32u);
    EXPECT_TRUE(IsLowerHex(a)) << a;
    // The descriptions "one" and "two" differ, so equal hashes also show that the description is
    // not hashed.
    EXPECT_EQ(a, b);
}

TEST_F(BugReportUpload, FailuresSendNothingOrRaise) {
    LoopbackHttpServer server;
    // A file that cannot be read, here a missing one and then a directory, is answered with false
    // and not with an exception, and before any connection is opened.
    EXPECT_FALSE(QEVNBugSubmit::Instance().submit("demo", server.Url(), (m_dir / "missing.bin").string(), "x"));
    EXPECT_FALSE(QEVNBugSubmit::Instance().submit("demo", server.Url(), m_dir.string(), "a directory"));
    EXPECT_EQ(server.Connections(), 0);

    try {
        // The report file exists and the key is set, so only the address can cause the refusal.
        QEVNBugSubmit::Instance().submit("demo", "ftp://127.0.0.1/report", m_file.string(), "x");
        ADD_FAILURE() << "an ftp address was accepted";
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "request is not a http request");
    }
    EXPECT_THROW(QEVNBugSubmit::Instance().submit("demo", "file:///etc/passwd", m_file.string(), "x"),
                 System::InvalidOperationException);

    LoopbackHttpServer failing(500);
    EXPECT_THROW(QEVNBugSubmit::Instance().submit("demo", failing.Url(), m_file.string(), "x"),
                 System::IO::IOException);
    // One connection: an error status is raised at once and the upload is not tried again.
    EXPECT_EQ(failing.Connections(), 1);

    // Nobody listening: the connection error is raised.
    std::string deadUrl;
    {
        // The server ends with this block while its address lives on in deadUrl, which gives a
        // port that was just released.
        LoopbackHttpServer gone;
        deadUrl = gone.Url();
    }
    EXPECT_THROW(QEVNBugSubmit::Instance().submit("demo", deadUrl, m_file.string(), "x"), System::IO::IOException);
}

TEST_F(BugReportUpload, WithoutAReportKeyNothingIsSent) {
    LoopbackHttpServer server;
    // SetUp has set a key, and the environment could supply another, so both are removed.
    QEVNBugSubmit::ClearReportKey();
    ::unsetenv("GAME_CLIENT_BUG_REPORT_KEY");
    try {
        QEVNBugSubmit::Instance().submit("demo", server.Url(), m_file.string(), "x");
        ADD_FAILURE() << "a report without a key was sent";
    } catch (const System::InvalidOperationException& e) {
        // Unlike a missing file, a missing key raises, so the caller can tell a wrong setup from a
        // report that is not there.
        EXPECT_NE(std::string(e.what()).find("no bug report key is set"), std::string::npos) << e.what();
    }
    EXPECT_EQ(server.Connections(), 0);
}

TEST_F(BugReportUpload, AnAnswerLongerThanTheCapFailsTheUpload) {
    // The cap is inclusive: an answer of exactly MaxResponseBytes still counts as success.
    LoopbackHttpServer atCap(200, QEVNBugSubmit::MaxResponseBytes);
    EXPECT_TRUE(QEVNBugSubmit::Instance().submit("demo", atCap.Url(), m_file.string(), "x"));

    // With the cap of 65536 bytes named in the message, this answer is 262144 bytes long.
    LoopbackHttpServer overCap(200, 4 * QEVNBugSubmit::MaxResponseBytes);
    try {
        QEVNBugSubmit::Instance().submit("demo", overCap.Url(), m_file.string(), "x");
        ADD_FAILURE() << "an over-long answer was read";
    } catch (const System::IO::IOException& e) {
        EXPECT_NE(std::string(e.what()).find("longer than 65536 bytes"), std::string::npos) << e.what();
    }
}

TEST_F(BugReportUpload, AServerThatNeverAnswersTimesOut) {
    // A connect timeout of zero is refused.
    EXPECT_THROW(QEVNBugSubmit::SetTimeouts(0, 100), System::ArgumentException);
    LoopbackHttpServer silent(200, 2, /*answer=*/false);
    // The total of 300 ms is shorter than the 1000 ms allowed for connecting, so the total limit
    // is the one that ends this call.
    QEVNBugSubmit::SetTimeouts(1000, 300);
    // Real time is measured here, because the fixture's manual clock does not move by itself.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(QEVNBugSubmit::Instance().submit("demo", silent.Url(), m_file.string(), "x"), System::IO::IOException);
    // Far below the 10 s the test server would hold the connection for.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
    // The connection was made, so the wait for the answer is what ran out, and no second attempt
    // followed.
    EXPECT_EQ(silent.Connections(), 1);
}

}  // namespace
}  // namespace RestTest
