// The cloud storage client's binding from a real VM: the constructor and its defaults, null
// credentials, the signatures, the upload's callback (once for a whole upload and once for a sliced
// one, once with the error JSON for a missing file, the bare "#6" error), the parameter table as the
// upload's options, local paths kept inside the data roots, and no secret in any log line.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "IOBindingFixture.h"
#include "app/tasks/RoutineStepper.h"
#include "engine/core/Player.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/WaitFor.h"
#include "update/cloud/Request.h"

namespace BindingTest {
namespace {

// The value of a multipart form field, or "(none)".
std::string FormField(const std::string& body, const std::string& name) {
    const std::string key = "name=\"" + name + "\"\r\n\r\n";
    const std::size_t at = body.find(key);
    if (at == std::string::npos) return "(none)";
    const std::size_t begin = at + key.size();
    return body.substr(begin, body.find("\r\n--", begin) - begin);
}

class CloudBinding : public IOBindingFixture {
protected:
    void SetUp() override {
        VornicEngine::Player::Instance().Reset();  // before the data roots: a reset forgets the paths
        IOBindingFixture::SetUp();
        Run(kScriptResults);
        // A sliced upload's first step gets a session, its other steps succeed naming the step, and any
        // other request succeeds.
        server.Handle("/cloud/", [](const TestSupport::LoopbackHttpServer::Request& request) {
            if (FormField(request.body, "op") == "upload_slice_init") {
                return TestSupport::LoopbackHttpServer::Reply{
                    200, {}, "{\"code\":0,\"data\":{\"access_url\":null,\"session\":\"S\",\"slice_size\":65536}}"};
            }
            const std::string op = FormField(request.body, "op");
            const std::string message = op.rfind("upload_slice_", 0) == 0 ? op : std::string("SUCCESS");
            return TestSupport::LoopbackHttpServer::Reply{200, {}, "{\"code\":0,\"message\":\"" + message + "\"}"};
        });
        Run("cloud = JubCloud.JubCloud(1250000, 'AKIDtest', 'secretKeyX', 30) cloud:set_JUBAPI_CGI_URL('" +
            server.Url("/cloud/") + "')");
        Run(R"(
            got = {}
            function cb(ret) got[#got + 1] = ret end
        )");
    }
    void TearDown() override {
        Harnfeld::JubApi::Common::Request::SetRoutineStarter(nullptr);
        VornicEngine::Player::Instance().Reset();
        IOBindingFixture::TearDown();
    }
    // A whole upload runs as a routine; captured, the test decides when its request ends.
    void CaptureUploadRoutines() {
        Harnfeld::JubApi::Common::Request::SetRoutineStarter(
            [this](VornicEngine::Routine routine) { started.push_back(std::move(routine)); });
    }
    // Runs the one captured upload to its end, and lets later routines start as usual.
    bool FinishCapturedUpload() {
        if (started.size() != 1) return false;
        RoutineStepper stepper(std::move(started[0]));
        started.clear();
        const bool done = WaitFor([&] {
            stepper.Step();
            return stepper.done();
        });
        Harnfeld::JubApi::Common::Request::SetRoutineStarter(nullptr);
        return done;
    }
    std::vector<VornicEngine::Routine> started;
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
    // The seconds times 1000 in 64 bits: the largest and smallest counts do not overflow.
    EXPECT_EQ(Eval("string.format('%.0f', JubCloud.JubCloud(1, 'a', 'b', 2147483647):get_timeOut())"), "2147483647000");
    EXPECT_EQ(Eval("string.format('%.0f', JubCloud.JubCloud(1, 'a', 'b', -2147483648):get_timeOut())"),
              "-2147483648000");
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
    CaptureUploadRoutines();
    Run("got = {} ok = cloud:UploadFile_WithSign('b', '/p.png', root .. '/pic.png', 'sig', cb, {insertOnly = '0'})");
    EXPECT_EQ(Eval("tostring(ok) .. #got"), "true0");
    ASSERT_TRUE(FinishCapturedUpload());
    EXPECT_EQ(Eval("#got .. ' ' .. got[1]"), "1 {\"code\":0,\"message\":\"SUCCESS\"}");
    EXPECT_EQ(
        Eval("res(JubCloud_.UploadFile_WithSign_, cloud, 'b', '/p.png', root .. '/pic.png', 'sig', cb, {[{}] = 1})")
            .rfind("ERR", 0),
        0u);
    for (const std::string& line : engineLog.Texts()) EXPECT_EQ(line.find("secretKeyX"), std::string::npos) << line;
}

// One script function serves a whole upload (called later, once, when its request ends) and a
// sliced one (called once before the script's call returns), each holder with its own reference.
TEST_F(CloudBinding, OneCallbackForWholeAndSlicedUploads) {
    dir.Write("pic.png", "0123456789");
    CaptureUploadRoutines();
    Run("got = {} whole = cloud:UploadFile_WithSign('b', '/p.png', root .. '/pic.png', 'sig', cb)");
    EXPECT_EQ(Eval("tostring(whole) .. #got"), "true0");
    // Longer than the whole-upload limit: the slices go up inside the call.
    Run("cloud:set_SLICE_UPLOAD_FILE_SIZE(4) sliced = cloud:UploadFile_WithSign('b', '/p.png', root .. '/pic.png', "
        "'sig', cb) afterSliced = #got");
    EXPECT_EQ(Eval("tostring(sliced) .. afterSliced .. ' ' .. got[1]"),
              "true1 {\"code\":0,\"message\":\"upload_slice_finish\"}");
    ASSERT_TRUE(FinishCapturedUpload());
    EXPECT_EQ(Eval("#got .. ' ' .. got[2]"), "2 {\"code\":0,\"message\":\"SUCCESS\"}");
    // The whole upload's request may reach the server at any point among the slices'.
    std::vector<std::string> steps;
    for (const auto& request : server.Requests()) {
        const std::string op = FormField(request.body, "op");
        steps.push_back(op == "upload_slice_data" ? op + " " + FormField(request.body, "session") : op);
    }
    std::sort(steps.begin(), steps.end());
    EXPECT_EQ(steps,
              (std::vector<std::string>{"upload", "upload_slice_data S", "upload_slice_finish", "upload_slice_init"}));
}

// An upload that ends after its VM was closed and another one started calls nothing: its reference
// belonged to the closed VM, and the same number in the new VM's registry is another holder's (here a
// function that counts its calls), neither called nor released.
TEST_F(CloudBinding, AnUploadEndingAfterItsVmClosedCallsNothingInTheNextVm) {
    dir.Write("pic.png", "0123456789");
    CaptureUploadRoutines();
    // The reference the callback gets: the one just given back.
    LuaDLL::lua_pushboolean(L, true);
    const int32_t ref = LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX);
    LuaDLL::luaL_unref(L, LuaInterface::LUA_REGISTRYINDEX, ref);
    Run("ok = cloud:UploadFile_WithSign('b', '/p.png', root .. '/pic.png', 'sig', cb)");
    ASSERT_EQ(started.size(), 1U);

    state.reset();
    LuaStatic::Clear();
    LuaStringToTypeMapper::Instance().Clear();
    state = std::make_unique<LuaState>();
    wLua::L = state.get();
    L = state->L();
    LuaStatic::MakeObjectReferenceTable(L);
    Run("calls = 0 function other() calls = calls + 1 end");
    for (int32_t held = 0; held < ref;) {
        LuaDLL::lua_getglobal(L, "other");
        held = LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX);
        ASSERT_GT(held, 0);
    }
    ASSERT_TRUE(FinishCapturedUpload());
    EXPECT_EQ(Eval("calls"), "0");
    LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, ref);
    EXPECT_TRUE(LuaDLL::lua_isfunction(L, -1)) << "the other holder's reference stays";
    LuaDLL::lua_pop(L, 1);
}

// The parameter table reaches the client as its options: an empty table is the same as none (the
// defaults), one entry is that option, a bad value refuses the upload through the callback.
TEST_F(CloudBinding, ParameterTableOfASlicedUpload) {
    dir.Write("pic.png", "0123456789");
    Run("cloud:set_SLICE_UPLOAD_FILE_SIZE(4)");
    const struct {
        const char* parameters;  // the seventh argument as script text
        const char* insertOnly;  // the field the first request carries
    } cases[] = {{"nil", "1"}, {"{}", "1"}, {"{insertOnly = '0'}", "0"}, {"{insertOnly = 0}", "0"}, {"5", "1"}};
    for (const auto& c : cases) {
        const size_t before = server.Requests().size();
        Run(std::string("got = {} ok = cloud:UploadFile_WithSign('b', '/p.png', root .. '/pic.png', 'sig', cb, ") +
            c.parameters + ")");
        EXPECT_EQ(Eval("tostring(ok) .. #got"), "true1") << c.parameters;
        const auto requests = server.Requests();
        ASSERT_GT(requests.size(), before) << c.parameters;
        EXPECT_EQ(FormField(requests[before].body, "op"), "upload_slice_init") << c.parameters;
        EXPECT_EQ(FormField(requests[before].body, "insertOnly"), c.insertOnly) << c.parameters;
    }
    const size_t before = server.Requests().size();
    Run("got = {} ok = cloud:UploadFile_WithSign('b', '/p.png', root .. '/pic.png', 'sig', cb, {insertOnly = 'x'})");
    EXPECT_EQ(Eval("tostring(ok) .. #got .. ' ' .. got[1]"),
              "true1 {\"code\":-3,\"message\":\"parameter insertOnly value invalidate\"}");
    EXPECT_EQ(server.Requests().size(), before) << "a refused upload sends nothing";
}

}  // namespace
}  // namespace BindingTest
