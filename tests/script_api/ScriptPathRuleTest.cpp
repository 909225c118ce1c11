// The one path rule and the one address rule of the script library and the bindings, over every
// function that takes a path or an address (the file bindings' other members share the path reading of
// those here; the cloud upload and the extra downloads, which need their objects, have their own tests): a path outside the data roots, a link leading out, a
// folder or pipe where a file is meant, ".." and a relative path climbing out are refused with a
// clear error, and nothing outside the roots is read or written; an address other than http or
// https is refused before any request is made.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "GameUtilServicesFixture.h"
#include "engine/core/Application.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/assets/WWW.h"
#include "net/ByteArray.h"
#include "support/LoopbackHttpServer.h"

namespace ScriptApiTest {
namespace {

namespace fs = std::filesystem;
using TestSupport::LoopbackHttpServer;
using VornicEngine::Texture2D;

// Every file under `root` and its content (links and pipes by their kind), to see that nothing changed.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::file_status status = entry.symlink_status();
        std::string what = fs::is_symlink(status)     ? "link"
                           : fs::is_fifo(status)      ? "pipe"
                           : fs::is_directory(status) ? "folder"
                                                      : TempDir::Read(entry.path());
        files[fs::relative(entry.path(), root).string()] = what;
    }
    return files;
}

class ScriptPathRule : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        VornicEngine::Screen::SetResolution(64, 32, false);
        Texture2D::SetFrameSource([] { return Texture2D::Frame{64, 32, std::vector<uint8_t>(64 * 32 * 4, 200)}; });
        outside.Write("keep.txt", "keep");
        WriteBytes(outside.Path() / "in.png",
                   MakeRef<Texture2D>("p", 4, 4, std::vector<uint8_t>(64, 9))->EncodeToPNG());
        WriteBytes(assets.Path() / "in.png", MakeRef<Texture2D>("p", 4, 4, std::vector<uint8_t>(64, 9))->EncodeToPNG());
        assets.Write("full/a.txt", "a");
        fs::create_symlink(outside.Path(), assets.Path() / "out");
        fs::create_symlink(outside.Path() / "keep.txt", assets.Path() / "lnk");
        ASSERT_EQ(::mkfifo((assets.Path() / "pipe").c_str(), 0600), 0);
        server.ServeFile("/file.bin", "data");
        Run("base = '" + server.Url("") + "' outside = '" + outside.Path().string() + "' outsideName = '" +
            outside.Path().filename().string() + "'");
        Run("got = {} function cb(ok, ...) got[#got + 1] = tostring(ok) end "
            "function err(f, ...) local ok, e = pcall(f, ...) return ok and 'no error' or tostring(e) end "
            "function pair(f, ...) local ok, a, b = pcall(f, ...) return tostring(a) .. ' ' .. tostring(b) end");
        // The persistent data path lies in the assets folder, so that what lands in it shows in its snapshot.
        fs::create_directories(assets.Path() / "data");
        VornicEngine::Application::SetpersistentDataPath((assets.Path() / "data").string());
        texture = MakeRef<Texture2D>("t", 4, 4, std::vector<uint8_t>(64, 7));
        LuaInterface::LuaStatic::AddGameObject2Lua(L, texture.Get());
        LuaInterface::LuaDLL::lua_setglobal(L, "tex");
        LuaInterface::LuaStatic::AddGameObject2Lua(L, MakeRef<ByteArray>(std::vector<uint8_t>{1, 2}).Get());
        LuaInterface::LuaDLL::lua_setglobal(L, "bytes");
    }
    void TearDown() override {
        VornicEngine::Application::SetpersistentDataPath("");
        Texture2D::SetFrameSource(nullptr);
        ServicesFixture::TearDown();
    }
    // Steps frames until the requests and routines started have ended.
    void Settle() {
        for (int i = 0; i < 40; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    LoopbackHttpServer server{200, 3};
    Ref<Texture2D> texture;
};

struct PathKind {
    const char* name;
    const char* path;     // a Lua expression
    bool folderLike;      // a folder, pipe or link inside the roots: only functions that take a file refuse it
    bool noFile = false;  // a folder or pipe inside the roots, no way out of them
};

const PathKind kKinds[] = {
    {"outside", "outside .. '/keep.txt'", false},
    {"outside, not there yet", "outside .. '/new.png'", false},
    {"through a link leading out", "assets .. '/out/keep.txt'", false},
    {"a link leading out as the last name", "assets .. '/lnk'", true},
    {"a folder", "assets .. '/full'", true, true},
    {"a pipe", "assets .. '/pipe'", true, true},
    {"dot-dot", "assets .. '/full/../../' .. outsideName .. '/keep.txt'", false},
    {"relative, climbing out", "'../' .. outsideName .. '/keep.txt'", false},
};

struct PathFunction {
    const char* name;
    const char* call;            // @ stands for the path
    bool takesFolders;           // a folder at the path is its job (the directory functions)
    bool answerStillOk = false;  // the download's bytes reach its callback even when its file is refused
    // The file bindings (File, FileStream, ...): the roots and their links are the rule; what a folder or a
    // pipe inside the roots does is the class library's own answer (an error; a pipe is never waited on).
    bool rootsOnly = false;
};

const PathFunction kFunctions[] = {
    {"IsFileExist", "return tostring(GameUtil.IsFileExist(@))", false},
    {"ReadFileAllContent", "return tostring(GameUtil.ReadFileAllContent(@))", false},
    {"DeleteFile", "GameUtil.DeleteFile(@)", false},
    {"CreateDirectoryForFile", "GameUtil.CreateDirectoryForFile(@ .. '/x/f')", true},
    {"DeleteDirectory", "GameUtil.DeleteDirectory(@, true)", true},
    {"SetFileLastAccessTime", "GameUtil.SetFileLastAccessTime(@, 100)", false},
    {"GetFileLastAccessTime", "return tostring(GameUtil.GetFileLastAccessTime(@))", false},
    {"downLoadUrl", "GameUtil.downLoadUrl(base .. '/file.bin', @, cb)", false, true},
    {"LoadTexture", "GameUtil.LoadTexture(@, cb)", false},
    {"ScreenShot", "GameUtil.ScreenShot(0, 0, 8, 8, 0, @, cb)", false},
    {"LuaCutImage source", "return tostring(GameUtil.LuaCutImage(0, 0, 0, @, assets .. '/cut.png'))", false},
    {"LuaCutImage destination", "return tostring(GameUtil.LuaCutImage(0, 0, 0, assets .. '/in.png', @))", false},
    {"SaveTex2D", "return err(GameUtil.SaveTex2D, tex, @)", false},
    {"gifConvertPng", "return tostring(GameUtil.gifConvertPng(@))", false},
    // The bindings' path-taking functions under the same rule (FeskTools with the persistent data path in place
    // of the assets path, the screenshot under the persistent data path's screenshot folder).
    {"SpeechChat.ReadFile", "return tostring(SpeechChat.ReadFile(@))", false},
    {"SpeechChat.ReadSoundData", "return tostring(SpeechChat.ReadSoundData(@, 0))", false},
    {"SpeechChat.WriteFile", "return tostring(SpeechChat.WriteFile(bytes, @))", false},
    {"SpeechChat.EmptyFolder", "return tostring(SpeechChat.EmptyFolder(@))", true},
    {"FeskTools.Save", "return tostring(FeskTools.Save(@, 'x'))", false},
    {"FeskTools.Load", "return tostring(FeskTools.Load(@))", false},
    {"File.ReadAllText", "return pair(File.ReadAllText, @)", false, false, true},
    {"File.WriteAllText", "return pair(File.WriteAllText, @, 'x')", false, false, true},
    {"File.Delete", "return pair(File.Delete, @)", false, false, true},
    {"File.Copy destination", "return pair(File.Copy, assets .. '/full/a.txt', @)", false, false, true},
    {"FileStream", "return pair(FileStream.FileStream, @, 3)", false, false, true},
    {"Directory.CreateDirectory", "return pair(Directory.CreateDirectory, @ .. '/x')", true},
    {"Application.CaptureScreenshot", "return pair(Application.CaptureScreenshot, @)", false},
};

// The call with every "@" replaced by `value`.
std::string Replace(std::string text, const std::string& value) {
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + value.size())) {
        text.replace(at, 1, value);
    }
    return text;
}

TEST_F(ScriptPathRule, EveryPathTakingFunctionRefusesWhatLiesOutsideOrIsNoFile) {
    for (const PathFunction& f : kFunctions) {
        for (const PathKind& kind : kKinds) {
            if ((f.takesFolders && kind.folderLike) || (f.rootsOnly && kind.noFile)) continue;
            SCOPED_TRACE(std::string(f.name) + ", " + kind.name);
            const auto outsideBefore = Snapshot(outside.Path());
            const auto assetsBefore = Snapshot(assets.Path());
            const size_t logBefore = EngineLog().size();
            const std::string call = Replace(f.call, "(" + std::string(kind.path) + ")");
            const std::string answer = call.rfind("return", 0) == 0 ? Eval(call.substr(7)) : (Run(call), "");
            Settle();
            const std::string said = EngineLog().substr(logBefore) + answer;
            EXPECT_TRUE(said.find("denied") != std::string::npos || said.find("refused") != std::string::npos ||
                        answer == "false" || answer == "nil" || answer == "0")
                << said;
            EXPECT_NE(answer, "true");
            if (!f.answerStillOk) {
                EXPECT_EQ(Eval("table.concat(got, ' ')").find("true"), std::string::npos) << "a callback was told ok";
            }
            EXPECT_EQ(Snapshot(outside.Path()), outsideBefore) << "nothing outside the roots is written";
            auto assetsAfter = Snapshot(assets.Path());
            assetsAfter.erase("cut.png");
            EXPECT_EQ(assetsAfter, assetsBefore) << "a folder, pipe or link inside is left as it is";
            Run("got = {}");
        }
    }
}

// Read functions: what lies outside never reaches the script, not even through a callback's bytes.
TEST_F(ScriptPathRule, NothingOutsideIsRead) {
    Run("seen = '' function keep(ok, url, data) if data then seen = seen .. tostring(data:get_string()) end end");
    Run("GameUtil.LoadTexture(assets .. '/out/keep.txt', keep) GameUtil.LoadTexture(assets .. '/lnk', keep)");
    Settle();
    EXPECT_EQ(Eval("seen"), "");
    EXPECT_EQ(Eval("tostring(GameUtil.ReadFileAllContent(assets .. '/lnk'))"), "nil");
}

// A relative LoadTexture path is taken under the assets path, whatever the working folder.
TEST_F(ScriptPathRule, ARelativeTexturePathIsUnderTheAssetsPath) {
    assets.Write("tex/a.png", "png!");
    Run("seen = nil GameUtil.LoadTexture('tex/a.png', function(ok, url, data) seen = tostring(ok) .. ' ' .. url .. "
        "' ' .. (data and data:get_string() or 'nil') end)");
    Settle();
    EXPECT_EQ(Eval("seen"), "true file://tex/a.png png!");
}

struct AddressCase {
    const char* name;
    const char* url;
};

const AddressCase kAddresses[] = {
    {"a local file", "'file://' .. outside .. '/keep.txt'"},
    {"a local file, upper case", "'FILE://' .. outside .. '/keep.txt'"},
    {"ftp", "'ftp://127.0.0.1/x'"},
    {"a script", "'javascript:alert(1)'"},
    {"no scheme", "'127.0.0.1/x'"},
    {"empty", "''"},
};

const char* const kUrlCalls[] = {
    "GameUtil.downLoadUrl(@, 'copied.txt', cb)",
    "GameUtil.upLoadFile(@, 'f', bytes, cb)",
    "GameUtil.httpPost(@, 'p', 'x', cb)",
    "GameUtil.httpPostForm(@, 'p', {a = '1'}, cb)",
    "Application.OpenURL(@)",
};

TEST_F(ScriptPathRule, EveryAddressTakingFunctionTakesOnlyHttpAndHttps) {
    for (const char* call : kUrlCalls) {
        for (const AddressCase& address : kAddresses) {
            SCOPED_TRACE(std::string(call) + ", " + address.name);
            const std::string text = Replace(call, address.url);
            const size_t logBefore = EngineLog().size();
            const std::string answer = Eval("err(function() return assert((" + text + ") ~= false) end)");
            Settle();
            const std::string said = EngineLog().substr(logBefore) + answer;
            EXPECT_NE(said.find("http"), std::string::npos) << said;
            EXPECT_EQ(Eval("#got"), "0") << "no request was made";
            EXPECT_FALSE(fs::exists(assets.Path() / "copied.txt"));
        }
    }
    EXPECT_TRUE(server.Requests().empty());
}

// An answer past its bound fails with words before it is held whole; within it, it is saved.
TEST_F(ScriptPathRule, AnAnswerPastItsBoundFailsClearly) {
    const int64_t bound = VornicEngine::WWW::DefaultMaxBytes();
    server.ServeFile("/big.bin", std::string(static_cast<size_t>(bound) + 1, 'b'));
    server.ServeFile("/fits.bin", std::string(1000, 'f'));
    Run("GameUtil.downLoadUrl(base .. '/big.bin', 'big.bin', cb) GameUtil.downLoadUrl(base .. '/fits.bin', 'fits.bin', "
        "cb)");
    // 16 MiB through a sanitized loopback server: a loaded machine takes seconds, so the wait is long.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (Eval("#got") != "2" && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The two answers end in either order: one failure and one success.
    EXPECT_EQ(Eval("(function() table.sort(got) return table.concat(got, ' ') end)()"), "false true");
    EXPECT_EQ(Logged("its limit of " + std::to_string(bound)), 1) << EngineLog();
    EXPECT_FALSE(fs::exists(assets.Path() / "big.bin"));
    EXPECT_EQ(FileText(assets.Path() / "fits.bin"), std::string(1000, 'f'));
}

}  // namespace
}  // namespace ScriptApiTest
