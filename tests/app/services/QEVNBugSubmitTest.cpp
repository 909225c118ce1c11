// The bug report: the multipart body byte for byte, the report fields and hash, and the upload
// against a loopback HTTP server (success, error status, a missing file sending nothing, a URL that
// is not http).
#include "app/services/QEVNBugSubmit.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <regex>

#include "LoopbackHttpServer.h"
#include "support/TempDir.h"
#include "engine/Clock.h"
#include "system/Exception.h"

namespace RestTest {
namespace {

using Form = QEVNBugSubmit::FormUpload;

std::string Text(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

std::string Md5Hex(const std::string& s) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(s.data(), s.size(), d, &n, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < n; ++i) {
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
    const std::vector<uint8_t> file = {'P', 'K', 0, '\r', '\n', 0xFF};
    const std::string fileText(file.begin(), file.end());
    std::vector<Case> cases;
    cases.push_back(
        {"text then file",
         {{"A", std::optional<std::string>("1")}, {"B", Form::FileParameter(file, "b.bin", "image/png")}},
         "--XX\r\nContent-Disposition: form-data; name=\"A\"\r\n\r\n1\r\n"
         "--XX\r\nContent-Disposition: form-data; name=\"B\"; filename=\"b.bin\"\r\nContent-Type: image/png\r\n\r\n" +
             fileText + "\r\n--XX--\r\n"});
    cases.push_back({"file without name or type",
                     {{"up", Form::FileParameter(file)}},
                     "--XX\r\nContent-Disposition: form-data; name=\"up\"; filename=\"up\"\r\n"
                     "Content-Type: application/octet-stream\r\n\r\n" +
                         fileText + "\r\n--XX--\r\n"});
    cases.push_back({"null and empty text values",
                     {{"n", std::optional<std::string>()}, {"e", std::optional<std::string>("")}},
                     "--XX\r\nContent-Disposition: form-data; name=\"n\"\r\n\r\n\r\n"
                     "--XX\r\nContent-Disposition: form-data; name=\"e\"\r\n\r\n\r\n--XX--\r\n"});
    cases.push_back({"no parameters", {}, "\r\n--XX--\r\n"});
    cases.push_back(
        {"UTF-8 text unescaped",
         {{"desc", std::optional<std::string>("a \"q\" \xE4\xB8\xAD")}},
         "--XX\r\nContent-Disposition: form-data; name=\"desc\"\r\n\r\na \"q\" \xE4\xB8\xAD\r\n--XX--\r\n"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(Form::GetMultipartFormData(c.params, "XX")), c.expected);
    }
}

TEST(BugReportForm, BoundaryIsTenHyphensAndANewIdentifier) {
    const std::string a = Form::NewBoundary();
    const std::string b = Form::NewBoundary();
    EXPECT_TRUE(std::regex_match(a, std::regex("-{10}[0-9a-f]{32}"))) << a;
    EXPECT_NE(a, b);
}

TEST(BugReportForm, ReportKeyIsASettingOfTwentySevenCharacters) {
    const std::string before = QEVNBugSubmit::ReportKey();
    EXPECT_EQ(before.size(), 27u);
    const char* bad[] = {"", "short", "twenty-eight characters long", "26 characters long ......",
                         "with a tab\tin it and more.."};
    for (const char* key : bad) {
        try {
            QEVNBugSubmit::SetReportKey(key);
            ADD_FAILURE() << "accepted \"" << key << "\"";
        } catch (const System::ArgumentException& e) {
            // The refusal never repeats the key.
            EXPECT_EQ(std::string(e.what()).find(key[0] ? key : "\x01"), std::string::npos);
        }
    }
    QEVNBugSubmit::SetReportKey("abcdefghijklmnopqrstuvwxyz!");
    EXPECT_EQ(QEVNBugSubmit::ReportHash("1700000000", "demo"), Md5Hex("1700000000-demo-abcdefghijklmnopqrstuvwxyz!"));
    QEVNBugSubmit::SetReportKey(before);
}

class BugReportUpload : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = MakeTempDir("gc_bugreport_");
        m_file = m_dir / "report.bin";
        WriteBytes(m_file, {'d', 'u', 'm', 'p', 0, 1, 2});
        m_clock.SetUtcNowMilliseconds(1700000000999);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path m_dir, m_file;
    VornicEngine::ManualClock m_clock;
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
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(head, m, std::regex("Content-Type: multipart/form-data; boundary=(-{10}[0-9a-f]{32})\r\n")));
    const std::string boundary = m[1];

    const std::string ts = "1700000000";  // fractions of the second cut off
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
    m_clock.SetUtcNowMilliseconds(1700000000001);
    ASSERT_TRUE(QEVNBugSubmit::Instance().submit("demo", server.Url(), m_file.string(), "two"));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    const std::regex hash("name=\"hash\"\r\n\r\n([0-9a-f]{32})\r\n");
    std::smatch a, b;
    ASSERT_TRUE(std::regex_search(requests[0].body, a, hash));
    ASSERT_TRUE(std::regex_search(requests[1].body, b, hash));
    EXPECT_EQ(a[1], b[1]);
}

TEST_F(BugReportUpload, FailuresSendNothingOrRaise) {
    LoopbackHttpServer server;
    EXPECT_FALSE(QEVNBugSubmit::Instance().submit("demo", server.Url(), (m_dir / "missing.bin").string(), "x"));
    EXPECT_FALSE(QEVNBugSubmit::Instance().submit("demo", server.Url(), m_dir.string(), "a directory"));
    EXPECT_EQ(server.Connections(), 0);

    try {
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
    EXPECT_EQ(failing.Connections(), 1);

    // Nobody listening: the connection error is raised.
    std::string deadUrl;
    {
        LoopbackHttpServer gone;
        deadUrl = gone.Url();
    }
    EXPECT_THROW(QEVNBugSubmit::Instance().submit("demo", deadUrl, m_file.string(), "x"), System::IO::IOException);
}

}  // namespace
}  // namespace RestTest
