// HTTP requests, downloads and uploads from a real VM against a loopback server: what each request
// sends, what its callback gets (once), the saved download, the refusals and the time-out.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "GameUtilServicesFixture.h"
#include "ReplacedVm.h"
#include "engine/assets/WWW.h"
#include "net/ByteArray.h"
#include "support/LoopbackHttpServer.h"

namespace ScriptApiTest {
namespace {

using TestSupport::LoopbackHttpServer;

// Each case starts requests from Lua, steps frames until the wanted number of lines stands in the
// Lua table `got`, and then compares those lines, the saved files, the log or what the server
// recorded. The requests go to `server`, whose address the scripts read from the global `base`.
class GameUtilHttp : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The length is given because the body holds a zero byte; built from the literal alone,
        // the string would stop at "da". `text` shows that byte as the character 0, so a whole
        // body reads "bytes:da0ta".
        server.ServeFile("/file.bin", std::string("da\0ta", 5));
        Run("base = '" + server.Url("") + "'");
        // Each callback appends its arguments to `got`, byte arrays as their text.
        Run(R"(
            got = {}
            function text(v)
                if type(v) == 'userdata' then return 'bytes:' .. string.gsub(v:get_string(), '%z', '0') end
                return tostring(v)
            end
            function cb(...)
                local t = {}
                for i = 1, select('#', ...) do t[i] = text((select(i, ...))) end
                got[#got + 1] = table.concat(t, ' ')
            end
            function err(f, ...) local ok, e = pcall(f, ...) return ok and 'no error' or e end
        )");
    }
    void TearDown() override {
        // The default time-out is static and outlives a case. ARequestTimesOut lowers it to 0.3
        // seconds, so it is put back here, where it also runs after a failed case.
        VornicEngine::WWW::SetDefaultTimeoutSeconds(30);
        ServicesFixture::TearDown();
    }
    // Steps frames until `n` callbacks have run (or ten seconds have passed).
    void AwaitCallbacks(int n) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The wait ends at exactly `n` lines. A callback that ran once too often within one frame
        // would take the count past `n`, and the loop would then run to its deadline and fail
        // below.
        while (Eval("#got") != std::to_string(n) && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            // The pause gives the server and the network time to move on between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failing ASSERT leaves this helper but not the case that called it, so the lines after
        // a call to AwaitCallbacks still run.
        ASSERT_EQ(Eval("#got"), std::to_string(n)) << EngineLog();
    }
    // The callbacks' lines in sorted order: requests finish in any order.
    std::string Got() {
        // The sort works on a copy made with unpack, so `got` itself keeps the order of arrival.
        return Eval("(function() local t = {unpack(got)} table.sort(t) return table.concat(t, ';') end)()");
    }

    // A path without a served file or a fault is answered with "kkk", which the upload and post
    // cases expect.
    LoopbackHttpServer server{200, 3};
};

// The four requests differ in their save name: empty, one holding a question mark, one in
// directories that do not exist yet, and an absolute path under the assets root. Only the last two
// leave a file.
TEST_F(GameUtilHttp, DownloadsSavedUnderTheAssetsPath) {
    EXPECT_EQ(Eval("GameUtil.downLoadUrl(base .. '/file.bin', '', cb)"), "true");
    EXPECT_EQ(Eval("GameUtil.downLoadUrl(base .. '/file.bin?x=1', 'q?.bin', cb)"), "true");
    EXPECT_EQ(Eval("GameUtil.downLoadUrl(base .. '/file.bin', 'new/dir/f.bin', cb)"), "true");
    EXPECT_EQ(Eval("GameUtil.downLoadUrl(base .. '/file.bin', assets .. '/abs.bin', cb)"), "true");
    AwaitCallbacks(4);
    // The empty save name is still an argument of the callback, so two spaces stand between the
    // address and the bytes.
    EXPECT_NE(Got().find("true " + server.Url("/file.bin") + "  bytes:da0ta"), std::string::npos) << Got();
    EXPECT_EQ(FileText(assets.Path() / "new/dir/f.bin"), std::string("da\0ta", 5));
    EXPECT_EQ(FileText(assets.Path() / "abs.bin"), std::string("da\0ta", 5));
    EXPECT_EQ(FileText(assets.Path() / "q?.bin"), "<missing>");
    // Counting the regular files in the whole tree also finds a partial or temporary file that a
    // download left under another name.
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets.Path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 2u);  // nothing left aside
}

// A body of many chunks (its room made once from the announced length) arrives whole, to the
// callback and on disk.
TEST_F(GameUtilHttp, ALargeDownloadArrivesWhole) {
    std::string large(3 << 20, '\0');
    // The value is i * 131 / 128 cut to a byte, so byte 100 is 13100 / 128 = 102. The pattern
    // repeats after 32768 bytes, and most shifted or lost stretches change the digest.
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>((i * 131) >> 7);
    server.ServeFile("/large.bin", large);
    // The callback records the length and a digest in place of three megabytes of text, which
    // keeps `got` small enough to compare and print.
    Run("GameUtil.downLoadUrl(base .. '/large.bin', 'large.bin', function(ok, url, name, bytes) "
        "got[#got + 1] = tostring(ok) .. ' ' .. bytes:get_length() .. ' ' .. GameUtil.md5(bytes:get_string()) end)");
    AwaitCallbacks(1);
    EXPECT_EQ(FileText(assets.Path() / "large.bin"), large);
    // The expected digest comes from the same GameUtil.md5, run on the original bytes handed to
    // the VM as a global.
    LuaInterface::LuaDLL::lua_pushstring(L, large);
    LuaInterface::LuaDLL::lua_setglobal(L, "large");
    EXPECT_EQ(Got(), "true " + std::to_string(large.size()) + " " + Eval("GameUtil.md5(large)"));
}

TEST_F(GameUtilHttp, AFailedDownload) {
    server.SetFault("/gone.bin", LoopbackHttpServer::Fault::NotFound);
    Run("GameUtil.downLoadUrl(base .. '/gone.bin?token=secret#f', 'gone.bin', cb)");
    AwaitCallbacks(1);
    // The script gets its address back in full, query and fragment included, with nil where the
    // bytes would be. The log line checked below holds the shortened address.
    EXPECT_EQ(Got(), "false " + server.Url("/gone.bin?token=secret#f") + " gone.bin nil");
    EXPECT_EQ(FileText(assets.Path() / "gone.bin"), "<missing>");
    EXPECT_EQ(Logged(server.Url("/gone.bin") + "  download error:True  "), 1) << EngineLog();
    EXPECT_EQ(Logged("secret"), 0);  // the logged address loses its query
}

TEST_F(GameUtilHttp, ADownloadOutsideTheAssetsPathIsNotSaved) {
    Run("outside = '" + outside.Path().string() + "'");
    // One target is an absolute path in another directory, the other climbs out of the assets root
    // with "..". Both must be refused at the save, after the download itself has succeeded.
    Run("GameUtil.downLoadUrl(base .. '/file.bin', outside .. '/x.bin', cb) "
        "GameUtil.downLoadUrl(base .. '/file.bin', '../x.bin', cb)");
    AwaitCallbacks(2);
    // The bytes still reach the callback.
    EXPECT_EQ(Eval("got[1]:sub(1, 4) .. got[1]:sub(-11) .. got[2]:sub(1, 4) .. got[2]:sub(-11)"),
              "truebytes:da0tatruebytes:da0ta");
    EXPECT_FALSE(std::filesystem::exists(outside.Path() / "x.bin"));
    EXPECT_EQ(Logged("download exception:"), 2) << EngineLog();
}

TEST_F(GameUtilHttp, UploadSendsFourFields) {
    Run("data = GameUtil.OctetsBase64Decode('AAEC')");
    // AddGameObject2Lua leaves the wrapped object on the Lua stack, and lua_setglobal pops it into
    // the name the script uses.
    LuaInterface::LuaStatic::AddGameObject2Lua(L, MakeRef<ByteArray>(std::vector<uint8_t>{0, 1, 2}).Get());
    LuaInterface::LuaDLL::lua_setglobal(L, "bytes");
    EXPECT_EQ(Eval("GameUtil.upLoadFile(base .. '/up', 'voice.opus', bytes, cb)"), "true");
    AwaitCallbacks(1);
    // "kkk" stands here without the "bytes:" prefix: the upload callback gets the answer as a
    // string, where the post callbacks get a byte array.
    EXPECT_EQ(Got(), "true " + server.Url("/up") + " voice.opus kkk");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& body = requests[0].body;
    size_t parts = 0;
    // Each search begins one past the last hit, so a part is counted once and the loop ends at
    // npos.
    for (size_t at = body.find("Content-Disposition"); at != std::string::npos;
         at = body.find("Content-Disposition", at + 1)) {
        ++parts;
    }
    EXPECT_EQ(parts, 4u) << body;
    for (const char* field :
         {"name=\"Name\"", "uploadfile", "name=\"audioType\"", "opus", "name=\"translate\"", "name=\"post\""}) {
        EXPECT_NE(body.find(field), std::string::npos) << field;
    }
    EXPECT_NE(body.find(std::string("\0\1\2", 3)), std::string::npos);
    // The name passed by the script goes back to the callback but is not sent in the body.
    EXPECT_EQ(body.find("voice.opus"), std::string::npos);
}

TEST_F(GameUtilHttp, PostsSendTheirBytesAndHeaders) {
    // The doubled backslash leaves the escape to Lua, which makes a body of three bytes with a
    // zero in the middle. The header key 7 and the value true are no strings, and are sent as the
    // text "7" and "true".
    Run("GameUtil.httpPost(base .. '/post', 'p1', 'a\\0b', cb, {['X-Game'] = 'v1', [7] = true})");
    Run("GameUtil.httpPostForm(base .. '/form', 'p2', {level = 5, name = 'x'}, cb)");
    AwaitCallbacks(2);
    EXPECT_EQ(Got(), "true " + server.Url("/form") + " p2 bytes:kkk;true " + server.Url("/post") + " p1 bytes:kkk");
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // The two posts may reach the server in either order; sorted by path, /form is at index 0 and
    // /post at index 1.
    std::sort(requests.begin(), requests.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    EXPECT_EQ(requests[1].body, std::string("a\0b", 3));
    EXPECT_EQ(requests[1].Header("X-Game"), "v1");
    EXPECT_EQ(requests[1].Header("7"), "true");
    // In a multipart body an empty line parts a field's headers from its value, so this finds the
    // number 5 sent as the text "5" and nothing longer.
    EXPECT_NE(requests[0].body.find("name=\"level\"\r\n\r\n5\r\n"), std::string::npos) << requests[0].body;
}

TEST_F(GameUtilHttp, LoadTextureReadsFilesInTheDataRoots) {
    assets.Write("tex/a.png", "png!");
    const auto previous = std::filesystem::current_path();
    // The script passes relative paths, which are looked up from the process's current directory.
    // The change affects the whole process, so it is undone below once both callbacks have run.
    std::filesystem::current_path(assets.Path());
    EXPECT_EQ(Eval("GameUtil.LoadTexture('tex/a.png', cb)"), "true");
    EXPECT_EQ(Eval("GameUtil.LoadTexture('tex/none.png', cb)"), "true");
    AwaitCallbacks(2);
    std::filesystem::current_path(previous);
    EXPECT_EQ(Got(), "false file://tex/none.png nil;true file://tex/a.png bytes:png!");
    EXPECT_EQ(Eval("GameUtil.LoadTexture('/etc/passwd', cb)"), "false");
    EXPECT_EQ(Logged("Failed to LoadTexture, Access to the path '/etc/passwd' is denied."), 1) << EngineLog();
}

TEST_F(GameUtilHttp, AnErroringCallbackDoesNotStopTheOthers) {
    // The line is recorded before the error is raised, so AwaitCallbacks can count the failing
    // callbacks too.
    Run("function bad() got[#got + 1] = 'bad' error('callback broke') end");
    Run("GameUtil.downLoadUrl(base .. '/file.bin', '', bad) GameUtil.downLoadUrl(base .. '/file.bin', '', cb) "
        "GameUtil.downLoadUrl(base .. '/file.bin', '', bad)");
    AwaitCallbacks(3);
    EXPECT_NE(LogText().find("callback broke"), std::string::npos) << LogText();
}

// A request's callback belongs to the VM that made it. When that VM is closed and another made in its
// place, at the very same address, the answer calls and releases nothing the new VM holds under the
// callback's reference number.
TEST_F(GameUtilHttp, AnAnswerForAReplacedVmReachesNothingOfTheNewOne) {
    // The number must be read just before the request, as it is the one the request's callback
    // will take in the registry.
    const int callbackRef = NextReference(L);
    Run("GameUtil.downLoadUrl(base .. '/file.bin', '', cb)");
    L = ReplaceVmInPlace(*state, callbackRef);
    // No callback can announce the answer here, so the case steps frames for a fixed two seconds
    // to let it arrive.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < until) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ExpectUntouched(*state, callbackRef);
}

TEST_F(GameUtilHttp, ARequestTimesOut) {
    LoopbackHttpServer silent(200, 0, false);
    // The shorter limit has to be in place before the post is made. The callback's last argument
    // is then the text "timed out" in place of bytes.
    VornicEngine::WWW::SetDefaultTimeoutSeconds(0.3);
    Run("GameUtil.httpPost('" + silent.Url("/slow") + "', 'p', 'x', cb)");
    AwaitCallbacks(1);
    EXPECT_EQ(Got(), "false " + silent.Url("/slow") + " p timed out");
}

TEST_F(GameUtilHttp, RequestsThatCannotBeMade) {
    EXPECT_EQ(Eval("GameUtil.downLoadUrl('ftp://127.0.0.1/x', '', cb)"), "false");
    EXPECT_EQ(Logged("Failed to downLoadUrl,WWW: \"ftp://127.0.0.1/x\" is no http or https address"), 1) << EngineLog();
    // Lua turns the escapes into a real line end, which would begin a second header, X-B, if the
    // value were sent as it stands.
    EXPECT_EQ(Eval("GameUtil.httpPost(base, 'p', 'x', cb, {['X-A'] = 'v\\r\\nX-B: w'})"), "false");
    EXPECT_EQ(Logged("Failed httpPost, a request header holds a line end"), 1) << EngineLog();
    // A few frames pass first, so that a callback queued for a refused request would show in the
    // count.
    Frames(3);
    EXPECT_EQ(Eval("#got"), "0");
}

// `name` becomes the end of the test's name, so it must be unique and made of letters, digits or
// underscores. `message` is compared whole, capitals included, so "HttpPost" and "httpPost" are
// different results.
struct HttpErrorCase {
    const char* name;
    const char* call;
    const char* message;
};

class HttpArguments : public GameUtilHttp, public ::testing::WithParamInterface<HttpErrorCase> {};

// Wrong argument types raise a Lua error, unlike the refused addresses and headers above, which
// return false. The address 'u' is no http address, yet the argument's error is the one that comes
// out.
TEST_P(HttpArguments, Refused) { EXPECT_EQ(ErrorOf(GetParam().call), GetParam().message); }

INSTANTIATE_TEST_SUITE_P(
    Cases, HttpArguments,
    ::testing::Values(
        HttpErrorCase{"DownloadUrl", "GameUtil.downLoadUrl(nil, '', cb)", "downLoadUrl: #1 param must be string"},
        HttpErrorCase{"DownloadName", "GameUtil.downLoadUrl('u', {}, cb)", "downLoadUrl: #2 param must be string"},
        HttpErrorCase{"DownloadCallback", "GameUtil.downLoadUrl('u', '', 1)", "downLoadUrl: #3 param must be function"},
        HttpErrorCase{"UploadData", "GameUtil.upLoadFile('u', 'f', 'text', cb)",
                      "upLoadFile: #3 param must be ByteArray"},
        HttpErrorCase{"UploadCallback", "GameUtil.upLoadFile('u', 'f', nil, cb)",
                      "upLoadFile: #3 param must be ByteArray"},
        HttpErrorCase{"PostUrl", "GameUtil.httpPost(nil, 'p', 'b', cb)", "HttpPost:#1 #2 must be a string"},
        HttpErrorCase{"PostBody", "GameUtil.httpPost('u', 'p', {}, cb)",
                      "HttpPost: #3 param must be ByteArray or String"},
        HttpErrorCase{"PostCallback", "GameUtil.httpPost('u', 'p', 'b')", "httpPost: #4 param must be function"},
        HttpErrorCase{"FormTable", "GameUtil.httpPostForm('u', 'p')", "HttpPostForm: #3 param must be table"},
        HttpErrorCase{"FormItem", "GameUtil.httpPostForm('u', 'p', {a = {}}, cb)",
                      "HttpPost: #3 param's item must be ByteArray or string"},
        HttpErrorCase{"FormCallback", "GameUtil.httpPostForm('u', 'p', {}, 'cb')",
                      "httpPost: #4 param must be function"},
        HttpErrorCase{"TexturePath", "GameUtil.LoadTexture(nil, cb)", "LoadTexture: #1 param must be string"},
        HttpErrorCase{"TextureCallback", "GameUtil.LoadTexture('p')",
                      "LoadTexture: param 2 must be function(callback)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ScriptApiTest
