// The cloud storage client's binding from a real VM: the constructor and its defaults, null
// credentials, the signatures, the upload's callback (once for a whole upload, once with the error
// JSON for a missing file, the bare "#6" error), local paths kept inside the data roots, and no secret
// in any log line.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "IOBindingFixture.h"
#include "app/tasks/RoutineStepper.h"
#include "engine/Player.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/WaitFor.h"
#include "update/cloud/Request.h"

namespace BindingTest {
namespace {

class CloudBinding : public IOBindingFixture {
protected:
    void SetUp() override {
        VornicEngine::Player::Instance().Reset();  // before the data roots: a reset forgets the paths
        IOBindingFixture::SetUp();
        Run(kScriptResults);
        server.Handle("/cloud/", [](const TestSupport::LoopbackHttpServer::Request&) {
            return TestSupport::LoopbackHttpServer::Reply{200, {}, "{\"code\":0,\"message\":\"SUCCESS\"}"};
        });
        Run("cloud = JubCloud.JubCloud(1250000, 'AKIDtest', 'secretKeyX', 30) cloud:set_JUBAPI_CGI_URL('" +
            server.Url("/cloud/") + "')");
        Run(R"(
            got = {}
            function cb(ret) got[#got + 1] = ret end
        )");
    }
    void TearDown() override {
        VornicEngine::Player::Instance().Reset();
        IOBindingFixture::TearDown();
    }
    TestSupport::LoopbackHttpServer server;
};

TEST_F(CloudBinding, ConstructorDefaultsAndSignatures) {
    EXPECT_EQ(Eval("cloud:get_timeOut() .. ',' .. cloud:get_SLICE_UPLOAD_FILE_SIZE() .. ',' .. "
                   "cloud:get_SIGN_EXPIRED_TIME() .. ',' .. cloud:get_HTTP_TIMEOUT_TIME() .. ',' .. "
                   "cloud:get_PICAPI_CGI_URL() .. cloud:get_DETECTIONAPI_CGI_URL()"),
              "30000,8388608,180,60,");
    EXPECT_EQ(
        Eval("JubCloud.GetSignature(1, 'a', 'b', 99.9, 'x') .. JubCloud.GetDetectionSignature(1, 'a', 'b', 1, 'x')"),
        "");
    EXPECT_NE(Eval("JubCloud.GetSignatureOnce(1, 'a', 'b', '/p.png', 'bucket')"), "");
    EXPECT_NE(Eval("res(JubCloud_.get_timeOut_, nil)").find("nullobj call"), std::string::npos);
}

TEST_F(CloudBinding, NullSecretKeyFailsWithoutShowingTheOther) {
    dir.Write("pic.png", "0123456789");
    Run("bare = JubCloud.JubCloud(1, 'AKIDtest', nil, 5) bare:set_JUBAPI_CGI_URL('" + server.Url("/cloud/") + "')");
    EXPECT_NE(Eval("res(JubCloud_.get_secretKey_, bare)").find("ERR"), std::string::npos);
    const std::string failed = Eval("res(JubCloud_.UploadFile_, bare, 'b', '/p.png', root .. '/pic.png', {})");
    EXPECT_EQ(failed.rfind("ERR", 0), 0u) << failed;
    EXPECT_EQ(failed.find("AKIDtest"), std::string::npos);
}

TEST_F(CloudBinding, UploadCallbacksAndTheirErrors) {
    EngineLogCapture engineLog;
    // The callback is argument 6, and its refusal stands alone.
    EXPECT_EQ(ErrorOf("JubCloud_.UploadFile_WithSign_(cloud, 'b', '/p', root .. '/x', 'sig', 5)"),
              "UploadFile_WithSign: #6 param must be function");
    EXPECT_NE(ErrorOf("JubCloud_.UploadFile_WithSign_(nil, 'b', '/p', root .. '/x', 'sig', cb)").find("nullobj call"),
              std::string::npos);
    // A missing local file calls back once, with the error JSON.
    EXPECT_EQ(Eval("res(JubCloud_.UploadFile_WithSign_, cloud, 'b', '/p', root .. '/missing.png', 'sig', cb, {})"),
              "true");
    EXPECT_EQ(Eval("#got .. ' ' .. got[1]"), "1 {\"code\":-1,\"message\":\"local file not exist\"}");
    // A local path outside the data roots is refused before anything is read.
    EXPECT_EQ(Eval("res(JubCloud_.UploadFile_WithSign_, cloud, 'b', '/p', '/etc/passwd', 'sig', cb)").rfind("ERR", 0),
              0u);
    EXPECT_EQ(Eval("res(JubCloud_.UploadFile_, cloud, 'b', '/p', '/etc/passwd', {})").rfind("ERR", 0), 0u);
    // A whole upload answers later, once; a parameter table with a key that is no text is the error pair.
    dir.Write("pic.png", "0123456789");
    std::vector<VornicEngine::Routine> started;
    Harnfeld::JubApi::Common::Request::SetRoutineStarter(
        [&](VornicEngine::Routine routine) { started.push_back(std::move(routine)); });
    Run("got = {} ok = cloud:UploadFile_WithSign('b', '/p.png', root .. '/pic.png', 'sig', cb, {insertOnly = '0'})");
    EXPECT_EQ(Eval("tostring(ok) .. #got"), "true0");
    ASSERT_EQ(started.size(), 1u);
    RoutineStepper stepper(std::move(started[0]));
    EXPECT_TRUE(WaitFor([&] {
        stepper.Step();
        return stepper.done();
    }));
    Harnfeld::JubApi::Common::Request::SetRoutineStarter(nullptr);
    EXPECT_EQ(Eval("#got .. ' ' .. got[1]"), "1 {\"code\":0,\"message\":\"SUCCESS\"}");
    EXPECT_EQ(
        Eval("res(JubCloud_.UploadFile_WithSign_, cloud, 'b', '/p.png', root .. '/pic.png', 'sig', cb, {[{}] = 1})")
            .rfind("ERR", 0),
        0u);
    for (const std::string& line : engineLog.Texts()) EXPECT_EQ(line.find("secretKeyX"), std::string::npos) << line;
}

}  // namespace
}  // namespace BindingTest
