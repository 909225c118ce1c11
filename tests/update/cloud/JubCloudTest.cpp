// The cloud storage client against the loopback server, whose cloud side checks every signature with
// OpenSSL's HMAC: the multipart body byte for byte, whole and sliced uploads (part list, failing
// slices, a file the service already holds), folder lists and attributes, moderation requests,
// local refusals, and the engine upload's callback.
#include "update/cloud/JubCloud.h"

#include <gtest/gtest.h>
#include <openssl/sha.h>

#include <mutex>

#include "DigestText.h"
#include "support/TempDir.h"
#include "app/tasks/RoutineStepper.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "support/LoopbackHttpServer.h"
#include "support/WaitFor.h"
#include "system/Exception.h"
#include "update/cloud/JubSha1Pure.h"
#include "update/cloud/Sign.h"

namespace {

using Harnfeld::JubApi::Api::JubCloud;
using Harnfeld::JubApi::Common::FormTable;
using Harnfeld::JubApi::Common::Request;
using Reply = TestSupport::LoopbackHttpServer::Reply;
using ServerRequest = TestSupport::LoopbackHttpServer::Request;

constexpr int32_t kAppId = 1250000;
// The client signs with this key and the loopback server checks with it, so a client built with
// another key gets a 403.
const char* kKey = "cloud-secret-key";

// The value of a multipart field, or "(none)".
std::string Field(const std::string& body, const std::string& name) {
    // A part's headers end with a blank line, so the search text includes it and the match stops
    // exactly where the value begins.
    const std::string key = "name=\"" + name + "\"\r\n\r\n";
    const std::size_t at = body.find(key);
    if (at == std::string::npos) return "(none)";
    const std::size_t begin = at + key.size();
    // The value runs up to the line break before the next boundary: from name="op", a blank line,
    // then upload and \r\n--B, it returns "upload". An empty value gives "", which differs from
    // the "(none)" of an absent field.
    return body.substr(begin, body.find("\r\n--", begin) - begin);
}

// Connects a client to a loopback server that plays the cloud service. A test sets answer to
// script the replies and then reads the recorded requests. Without a script, every correctly
// signed request succeeds.
class JubCloudTest : public ::testing::Test {
protected:
    JubCloudTest() {
        VornicEngine::Debug::SetEchoToStandardError(false);
        // The signature is checked before the script is asked, so a wrongly signed request gets a
        // 403 whatever answer would have said.
        server.Handle("/cloud/", [this](const ServerRequest& request) {
            if (!TestSupport::LoopbackHttpServer::CheckSignature(request.Header("Authorization"), kKey))
                return Reply{403, {}, "{\"code\":-97,\"message\":\"bad signature\"}"};
            // Only one handler call at a time runs the script.
            std::lock_guard<std::mutex> guard(lock);
            return answer ? answer(request) : Reply{200, {}, "{\"code\":0,\"message\":\"SUCCESS\"}"};
        });
        cloud.JUBAPI_CGI_URL = server.Url("/cloud/");
        // The moderation address lies outside /cloud/, so its requests skip the signature check
        // above and do not appear in CloudRequests.
        cloud.DETECTIONAPI_CGI_URL = server.Url("/detect");
    }
    ~JubCloudTest() override { VornicEngine::Debug::SetEchoToStandardError(true); }

    // Returns every cloud request since the fixture was built, in the order recorded. The list is
    // never emptied, so a test with several steps compares counts before and after.
    std::vector<ServerRequest> CloudRequests() {
        std::vector<ServerRequest> cloudOnly;
        for (const auto& request : server.Requests())
            if (request.path.rfind("/cloud/", 0) == 0) cloudOnly.push_back(request);
        return cloudOnly;
    }

    TempDir dir;
    TestSupport::LoopbackHttpServer server;
    std::mutex lock;
    std::function<Reply(const ServerRequest&)> answer;
    JubCloud cloud{kAppId, "AKIDtest", kKey, 5};
};

TEST(MultipartTest, BodyIsByteForByte) {
    TempDir dir;
    const auto file = dir.Write("dir/pic.png", "0123456789");
    FormTable form;
    form["op"] = "upload";
    // Fields are written in the order they were added, not sorted: the expected body has op before
    // insertOnly. The number 1 is written as the text "1".
    form["insertOnly"] = 1;
    EXPECT_EQ(Request::BuildMultipartBody(form, "B", std::nullopt, -1, 0),
              "\r\n--B\r\nContent-Disposition: form-data; name=\"op\"\r\n\r\nupload"
              "\r\n--B\r\nContent-Disposition: form-data; name=\"insertOnly\"\r\n\r\n1"
              "\r\n--B--\r\n");
    // Offset 3 and length 4 of "0123456789" give "3456". The file name in the header is only the
    // last part of the path, so the local folder is not sent.
    EXPECT_EQ(Request::BuildMultipartBody(form, "B", file.string(), 3, 4),
              "\r\n--B\r\nContent-Disposition: form-data; name=\"op\"\r\n\r\nupload"
              "\r\n--B\r\nContent-Disposition: form-data; name=\"insertOnly\"\r\n\r\n1"
              "\r\n--B\r\nContent-Disposition: form-data; name=\"fileContent\"; filename=\"pic.png\"\r\n"
              "Content-Type: application/octet-stream\r\n\r\n3456"
              "\r\n--B--\r\n");
    // An offset of -1 with a file means the whole file, so the length of 0 beside it does not make
    // the part empty.
    EXPECT_NE(Request::BuildMultipartBody(form, "B", file.string(), -1, 0).find("\r\n\r\n0123456789\r\n--B--"),
              std::string::npos);
    // A quote or a line break in a field name would end the quoted name or the header line and let
    // the rest of the name pass as further headers, so such names are refused.
    for (const char* bad : {"a\"b", "a\r\nX-Injected: 1", "a\nb"}) {
        FormTable injected;
        injected[bad] = "v";
        EXPECT_THROW(Request::BuildMultipartBody(injected, "B", std::nullopt, -1, 0), System::ArgumentException);
    }
}

// The boundary is 15 dashes and the local time in lower-case hexadecimal, counted in
// 100-nanosecond ticks from the year 1. The Unix epoch is 621355968000000000 ticks. A bias of -480
// minutes adds 8 hours, or 288000000000 ticks, and the sum in hexadecimal is 89f803905d8c000.
TEST(MultipartTest, BoundaryIsTheLocalTimeInTicks) {
    // At 1970-01-01 00:00 UTC; the bias is universal minus local time in minutes.
    const struct {
        int32_t bias;
        const char* boundary;
    } zones[] = {
        {-480, "---------------89f803905d8c000"},  // UTC+8: local 08:00
        {300, "---------------89f7fcc0edf7800"},   // UTC-5: local 19:00 the day before
        {-840, "---------------89f806b50733000"},  // UTC+14: local 14:00
    };
    for (const auto& zone : zones) {
        VornicEngine::ManualClock clock;
        clock.SetUtcNowMilliseconds(0);
        clock.SetTimeZoneBiasMinutes(zone.bias);
        // Puts the manual clock in place for this round. It is declared after the clock, so it is
        // destroyed first and never outlives the clock it refers to.
        VornicEngine::ClockService::Scope scope(clock);
        EXPECT_EQ(Request::NewBoundary(), zone.boundary) << zone.bias;
    }
}

TEST_F(JubCloudTest, WholeUploadIsSignedAndCarriesTheFileAndItsSha) {
    const std::string bytes = "small file content";
    const auto file = dir.Write("up.txt", bytes);
    // Only biz_attr is given. The insertOnly value of "1" checked below is the client's own
    // default.
    const std::string result =
        cloud.UploadFile("bkt", "dir/a b.txt", file.string(), JubCloud::ParameterDic{{{"biz_attr", "x"}}});
    EXPECT_EQ(result, "{\"code\":0,\"message\":\"SUCCESS\"}");
    const auto requests = CloudRequests();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].method, "POST");
    // The path is built from the app id, the bucket and the remote path. The space is escaped as
    // %20, while the slash stays as a separator.
    EXPECT_EQ(requests[0].path, "/cloud/1250000/bkt/dir/a%20b.txt");
    EXPECT_EQ(Field(requests[0].body, "op"), "upload");
    EXPECT_EQ(Field(requests[0].body, "sha"), DigestText::Sha1(bytes));
    EXPECT_EQ(Field(requests[0].body, "biz_attr"), "x");
    EXPECT_EQ(Field(requests[0].body, "insertOnly"), "1");
    EXPECT_EQ(requests[0].Header("User-Agent"), "jub-vexmoor-sdk-v4.2");
    // An Expect header would ask the server to agree before the body is sent, which costs an extra
    // exchange for each upload.
    EXPECT_TRUE(requests[0].Header("Expect").empty());
    std::string text;
    // The decoded signature text is handed back through the last argument. Its f field is empty,
    // so the signature is not bound to one file.
    ASSERT_TRUE(TestSupport::LoopbackHttpServer::CheckSignature(requests[0].Header("Authorization"), kKey, &text));
    EXPECT_NE(text.find("&f=&b=bkt"), std::string::npos) << "a multi-use signature: " << text;
}

TEST_F(JubCloudTest, SlicedUploadSendsEverySliceOnceThenFinishes) {
    // 8388609 is 8 times 1048576 plus 1: one byte over the largest size sent whole, and so eight
    // full slices and a ninth of a single byte.
    std::string bytes(8388609, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    const auto file = dir.Write("big.bin", bytes);
    answer = [](const ServerRequest& request) {
        const std::string op = Field(request.body, "op");
        // A null access_url tells the client that the service does not hold the file yet, so the
        // slices are needed.
        if (op == "upload_slice_init")
            return Reply{
                200, {}, "{\"code\":0,\"data\":{\"access_url\":null,\"session\":\"S1\",\"slice_size\":1048576}}"};
        const std::string offset = Field(request.body, "offset");
        // The second and third slices fail. Two failures are below the limit at which an upload
        // stops, so the remaining slices and the finish still go out, and the failed slices are
        // not sent again.
        if (op == "upload_slice_data" && (offset == "1048576" || offset == "2097152"))
            return Reply{200, {}, "{\"code\":-1,\"message\":\"slice failed\"}"};
        // The reply repeats the operation's name, which lets the check below prove that the caller
        // gets the answer to the finish and not that of an earlier step.
        return Reply{200, {}, "{\"code\":0,\"message\":\"" + op + "\"}"};
    };
    const std::string result = cloud.UploadFile("bkt", "big.bin", file.string(), JubCloud::ParameterDic{});
    EXPECT_EQ(result, "{\"code\":0,\"message\":\"upload_slice_finish\"}");
    const auto requests = CloudRequests();
    ASSERT_EQ(requests.size(), 11U) << "init, nine slices, finish";
    EXPECT_EQ(Field(requests[0].body, "filesize"), "8388609");
    EXPECT_EQ(Field(requests[0].body, "slice_size"), "1048576");
    // The part list travels as JSON text inside one form field of the init request, so it is
    // parsed again here.
    const auto parts = nlohmann::json::parse(Field(requests[0].body, "uploadparts"));
    ASSERT_EQ(parts.size(), 9U);
    EXPECT_EQ(parts[8]["datalen"], 1);
    EXPECT_EQ(parts[8]["datasha"], DigestText::Sha1(bytes)) << "the last part carries the final digest";
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(Field(requests[i].body, "session"), "S1");
        // Slices go out in file order. Request 1 starts at offset 0 and request 9 at 8 times
        // 1048576, which is 8388608, the position of the last byte.
        EXPECT_EQ(Field(requests[i].body, "offset"), std::to_string((i - 1) * 1048576));
    }
    EXPECT_LT(requests[9].body.size(), requests[8].body.size()) << "the last slice holds one byte";
    EXPECT_EQ(Field(requests[10].body, "op"), "upload_slice_finish");
    // The finish spells this field fileSize, while the init spells it filesize. Field compares
    // letter by letter, so the two are not interchangeable.
    EXPECT_EQ(Field(requests[10].body, "fileSize"), "8388609");
    EXPECT_EQ(Field(requests[10].body, "sha"), DigestText::Sha1(bytes));
}

TEST_F(JubCloudTest, SlicedUploadStopsAtTheFourthFailureOrWhenTheServiceHasTheFile) {
    const auto file = dir.Write("big.bin", std::string(8388609, 'z'));
    answer = [](const ServerRequest& request) {
        if (Field(request.body, "op") == "upload_slice_init")
            return Reply{
                200, {}, "{\"code\":0,\"data\":{\"access_url\":null,\"session\":\"S\",\"slice_size\":1048576}}"};
        return Reply{200, {}, "{\"code\":-5,\"message\":\"no\"}"};
    };
    // The caller receives the failing slice's own answer. No finish is sent after the fourth
    // failure, so the count stops at five.
    EXPECT_EQ(cloud.UploadFile("bkt", "big.bin", file.string(), JubCloud::ParameterDic{}),
              "{\"code\":-5,\"message\":\"no\"}");
    EXPECT_EQ(CloudRequests().size(), 5U) << "init and four slices";

    const std::size_t before = CloudRequests().size();
    answer = [](const ServerRequest&) {
        return Reply{
            200, {}, "{\"code\":0,\"data\":{\"access_url\":\"http://cdn/x\",\"session\":\"S\",\"slice_size\":1}}"};
    };
    const std::string result = cloud.UploadFile("bkt", "big.bin", file.string(), JubCloud::ParameterDic{});
    EXPECT_NE(result.find("access_url"), std::string::npos);
    EXPECT_EQ(CloudRequests().size(), before + 1) << "no data request when the service holds the file";
}

TEST_F(JubCloudTest, AServersSliceSizeOutsideTheTableIsRefusedBeforeAnySlice) {
    const auto file = dir.Write("big.bin", std::string(8388609, 'z'));
    // 65535 and 3145729 lie one outside the smallest and largest slice sizes. A size asked for by
    // a caller is moved into range by AdjustSliceSize, but one that comes from the server is
    // refused.
    for (const char* step : {"2147483647", "1", "65535", "3145729", "0", "-5"}) {
        const std::size_t before = CloudRequests().size();
        answer = [step](const ServerRequest&) {
            return Reply{200,
                         {},
                         std::string("{\"code\":0,\"data\":{\"access_url\":null,\"session\":\"S\",\"slice_size\":") +
                             step + "}}"};
        };
        EXPECT_THROW(cloud.UploadFile("bkt", "big.bin", file.string(), JubCloud::ParameterDic{}),
                     System::FormatException)
            << step;
        // The count proves that the exception came after the init and before any file data left
        // the machine.
        EXPECT_EQ(CloudRequests().size(), before + 1) << step << ": only the init was sent";
    }
}

TEST_F(JubCloudTest, AnAnswerPastTheCapIsNoAnswer) {
    const auto file = dir.Write("f", "x");
    answer = [](const ServerRequest&) {
        // The answer is 65555 bytes: 65536 of padding and 19 of JSON around it. The second one
        // below has 60019, so the cap lies between them. An answer that is too long is dropped
        // whole and not cut off, and the caller sees the same "" as after an HTTP error.
        return Reply{200, {}, "{\"code\":0,\"pad\":\"" + std::string(65536, 'p') + "\"}"};
    };
    EXPECT_EQ(cloud.UploadFile("bkt", "x", file.string(), std::nullopt), "");
    answer = [](const ServerRequest&) {
        return Reply{200, {}, "{\"code\":0,\"pad\":\"" + std::string(60000, 'p') + "\"}"};
    };
    EXPECT_NE(cloud.UploadFile("bkt", "x", file.string(), std::nullopt), "");
}

TEST_F(JubCloudTest, PartListUsesTheChainingStateBetweenSlices) {
    std::string bytes(200000, '\0');
    // A period of 251 does not fit evenly into SHA-1's 64-byte blocks, so neighbouring blocks
    // differ and a skipped or repeated block changes the digest.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i % 251);
    const auto file = dir.Write("f.bin", bytes);
    // With slices of 65546 bytes, 200000 bytes make three full parts and a fourth of 3362.
    const auto parts = nlohmann::json::parse(JubCloud::computeUploadParts(file.string(), 65536 + 10));
    ASSERT_EQ(parts.size(), 4U);
    Harnfeld::JubApi::Common::JubSha1Pure running;
    // Only whole 64-byte blocks enter the running state: 65546 is 1024 blocks and 10 bytes, and
    // those 10 wait in the buffer. No final padding is added, so this value is a state between
    // blocks and not the SHA-1 of the slice.
    running.HashCore(reinterpret_cast<const uint8_t*>(bytes.data()), 0, 65546);
    EXPECT_EQ(parts[0]["datasha"], running.GetDigest()) << "the 10 bytes past the last whole block are left out";
    EXPECT_EQ(parts[3]["datasha"], DigestText::Sha1(bytes));
    EXPECT_EQ(JubCloud::computeUploadParts(dir.Write("empty", "").string(), 65536), "[]");
    // 131072 is exactly two slices. There must be no empty third part, and the second must still
    // carry the finished digest although it ends on a slice boundary.
    const auto exact =
        nlohmann::json::parse(JubCloud::computeUploadParts(dir.Write("e", std::string(131072, 'e')).string(), 65536));
    ASSERT_EQ(exact.size(), 2U);
    EXPECT_EQ(exact[1]["datasha"], DigestText::Sha1(std::string(131072, 'e')));
}

TEST_F(JubCloudTest, SliceSizesAndTheWholeUploadLimit) {
    // Sizes below 65536 are raised to it, and 100000 is kept as given. Above 1048576 a size drops
    // to the next lower step: 1500000 becomes 1048576 and 3000000 becomes 2097152. Nothing goes
    // beyond 3145728.
    const std::pair<int32_t, int32_t> sizes[] = {{0, 65536},         {65535, 65536},     {100000, 100000},
                                                 {1048576, 1048576}, {1500000, 1048576}, {2097152, 2097152},
                                                 {3000000, 2097152}, {3145728, 3145728}, {99999999, 3145728}};
    for (const auto& [given, used] : sizes) EXPECT_EQ(JubCloud::AdjustSliceSize(given), used) << given;
    // 8388608 bytes is the last size sent in one request. The sliced upload test uses one byte
    // more.
    const auto exact = dir.Write("exact.bin", std::string(8388608, 'w'));
    cloud.UploadFile("bkt", "exact.bin", exact.string(), JubCloud::ParameterDic{});
    ASSERT_EQ(CloudRequests().size(), 1U);
    EXPECT_EQ(Field(CloudRequests()[0].body, "op"), "upload") << "exactly the limit goes up whole";
}

TEST_F(JubCloudTest, ListsAndAttributesUseGetWithEscapedQueries) {
    cloud.GetFolderList_WithSign("bkt", "a/b", JubCloud::GetSignatureOnce(kAppId, "AKIDtest", kKey, "/a/b/", "bkt"),
                                 JubCloud::ParameterDic{{{"prefix", "p q&"}, {"context", "c=1&x"}}});
    cloud.GetFileStat_WithSign("bkt", "a/f.png",
                               JubCloud::GetSignatureOnce(kAppId, "AKIDtest", kKey, "a/f.png", "bkt"));
    const auto requests = CloudRequests();
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[0].method, "GET");
    // The prefix becomes part of the path and the context part of the query, each escaped so that
    // its own & and = cannot split the query. The num of 1000 is the default when the parameters
    // do not name one.
    EXPECT_EQ(requests[0].path, "/cloud/1250000/bkt/a/b/p+q%26?op=list&num=1000&context=c%3d1%26x");
    EXPECT_EQ(requests[1].path, "/cloud/1250000/bkt/a/f.png?op=stat");

    const std::string illegal = "{\"code\":-3,\"message\":\"ERROR_CODE_PARAMETER_ERROE,remotePath illegal\"}";
    // An empty path segment and a question mark are both refused by the client itself, with an
    // error in the same JSON form as the service's. The signature "s" is never sent.
    EXPECT_EQ(cloud.GetFolderStat_WithSign("bkt", "/a//b/", "s"), illegal);
    EXPECT_EQ(cloud.GetFolderStat_WithSign("bkt", "/a/b?c/", "s"), illegal);
    const std::string badNum = "{\"code\":-3,\"message\":\"parameter num value invalidate\"}";
    // The accepted range ends at 1000, so 0 and 1001 fall just outside it, and a text that is no
    // number gets the same error.
    for (const char* num : {"0", "1001", "x"})
        EXPECT_EQ(cloud.GetFolderList_WithSign("bkt", "a", "s", JubCloud::ParameterDic{{{"num", num}}}), badNum) << num;
    // No parameters at all is an error, while a dictionary without num is accepted and takes the
    // default.
    EXPECT_EQ(cloud.GetFolderList_WithSign("bkt", "a", "s", std::nullopt), badNum);
    // Still the two requests from the start of the test: none of the refused calls reached the
    // server.
    EXPECT_EQ(CloudRequests().size(), 2U);
}

TEST_F(JubCloudTest, LocalRefusalsAndFailures) {
    EXPECT_EQ(cloud.UploadFile("bkt", "x", (dir.Path() / "missing").string(), std::nullopt),
              "{\"code\":-1,\"message\":\"local file not exist\"}");
    const auto file = dir.Write("f", "x");
    EXPECT_EQ(cloud.UploadFile("bkt", "x", file.string(), JubCloud::ParameterDic{{{"insertOnly", "yes"}}}),
              "{\"code\":-3,\"message\":\"parameter insertOnly value invalidate\"}");
    JubCloud wrongKey{kAppId, "AKIDtest", "not-the-key", 5};
    // A new client has its own addresses, so this one must be pointed at the loopback server
    // before it is used.
    wrongKey.JUBAPI_CGI_URL = cloud.JUBAPI_CGI_URL;
    EXPECT_EQ(wrongKey.UploadFile("bkt", "x", file.string(), std::nullopt), "") << "an HTTP error status gives \"\"";
    // The two functions report a refusal differently, "-1" here and an empty string from JubCloud,
    // so a caller has to test for the value of the one it called.
    EXPECT_EQ(Harnfeld::JubApi::Common::Sign::Signature(kAppId, "", "", 1, "bkt"), "-1");
    EXPECT_EQ(JubCloud::GetSignature(kAppId, "a", "b", 1, "bkt"), "");
}

TEST_F(JubCloudTest, ModerationPostsJsonInOrder) {
    cloud.Detection_WithDetectSign("bkt", "http://img/1.png", "SIGN");
    cloud.DetectionUrl_WithDetectSign("bkt", {"http://img/1.png", "http://img/2.png"}, "SIGN");
    // The full list is read here because CloudRequests would leave out the moderation address.
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2U);
    // The body is compared as text, so the order of the keys is part of the check. One image is
    // sent as url, several as a url_list array.
    EXPECT_EQ(requests[0].body, "{\"appid\":1250000,\"bucket\":\"bkt\",\"url\":\"http://img/1.png\"}");
    EXPECT_EQ(requests[1].body,
              "{\"appid\":1250000,\"bucket\":\"bkt\",\"url_list\":[\"http://img/1.png\",\"http://img/2.png\"]}");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(requests[0].Header("Authorization"), "SIGN");
}

TEST_F(JubCloudTest, EngineUploadReportsTheAnswerOrTheErrorToItsCallback) {
    std::vector<VornicEngine::Routine> started;
    // The starter only collects the routines, so nothing is sent until the test steps them itself.
    Request::SetRoutineStarter([&](VornicEngine::Routine routine) { started.push_back(std::move(routine)); });
    const auto file = dir.Write("f.txt", "abc");
    std::vector<std::string> results;
    const std::string sign = JubCloud::GetSignatureOnce(kAppId, "AKIDtest", kKey, "f.txt", "bkt");
    cloud.UploadFile_WithSign(
        "bkt", "f.txt", file.string(), sign, [&](const std::string& r) { results.push_back(r); }, std::nullopt);
    // The signature "forged" fails the server's check, so this upload ends with a 403 and the
    // callback is given the error text.
    cloud.UploadFile_WithSign(
        "bkt", "f.txt", file.string(), "forged", [&](const std::string& r) { results.push_back(r); }, std::nullopt);
    ASSERT_EQ(started.size(), 2U);
    for (auto& routine : started) {
        RoutineStepper stepper(std::move(routine));
        // The reply crosses a real loopback connection, so the routine is stepped until it is done
        // and not for a fixed number of times. Each upload finishes before the next starts, which
        // fixes the order of the results.
        ASSERT_TRUE(WaitFor([&] {
            stepper.Step();
            return stepper.done();
        }));
    }
    // The starter holds a reference to this test's local list, so it must be taken out before the
    // list goes away.
    Request::SetRoutineStarter(nullptr);
    ASSERT_EQ(results.size(), 2U);
    EXPECT_EQ(results[0], "{\"code\":0,\"message\":\"SUCCESS\"}");
    EXPECT_EQ(results[1].find("{"), std::string::npos) << "the error text, not JSON: " << results[1];
    EXPECT_EQ(CloudRequests()[0].Header("Keep-Alive"), "true");
}

}  // namespace
