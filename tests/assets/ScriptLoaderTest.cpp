// require, loadfile and dofile over the pack files.
#include <gtest/gtest.h>

#include "support/PackFixture.h"
#include "assets/AFileScriptSource.h"
#include "bridge/LuaDLL.h"
#include "bridge/LuaLog.h"
#include "bridge/LuaState.h"
#include "bridge/ScriptLoader.h"

using LuaInterface::LuaDLL;
using LuaInterface::ScriptLoader;
using VelmoraPack::Method;

namespace {

// Sets up a real Lua state whose scripts come from a pack made for the test, and collects the
// plain log lines so that tests can count them.
class ScriptLoaderTest : public PackFixture {
protected:
    void SetUp() override {
        PackFixture::SetUp();
        // Each script serves one kind of check: c.lua returns its own chunk name, args.lua returns
        // several values, broken.lua does not compile, and fails.lua raises an error at level 0,
        // so Lua adds no position to the message.
        MakePack("assets/package/lua.png",
                 {{"a/b/c.lua", "return 'abc', debug.getinfo(1, 'S').source", Method::Compressed},
                  {"args.lua", "local a, b = ...; return a + b, a * b, 'third'", Method::Stored},
                  {"broken.lua", "return (", Method::Stored},
                  {"fails.lua", "error('chunk failed', 0)", Method::Stored}});
        ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(1, (Root() / "assets").string(), false));
        // The pack path is relative to the layer root set above. Mounting under "Lua" is what
        // makes a/b/c.lua readable as Lua/a/b/c.lua.
        ASSERT_TRUE(AFileWrapper::af_OpenFilePackage(1, "package/lua.png", "Lua"));
        // The sink captures this fixture, so the previous one is kept and must be put back before
        // the fixture goes away.
        m_previousSink = LuaInterface::LuaLog::SetSink([this](LuaInterface::LuaLogKind kind, const std::string& text) {
            if (kind == LuaInterface::LuaLogKind::Log) m_infoLines.push_back(text);
        });
        AFileScriptSource::Install();
        ScriptLoader::SetBaseDir("Lua");
        m_state = std::make_unique<LuaInterface::LuaState>();
        L = m_state->L();
    }
    void TearDown() override {
        // The state closes first, while the log sink and the pack files it may use are still in
        // place. L is invalid from here on.
        m_state.reset();
        ScriptLoader::SetBaseDir(std::nullopt);
        LuaInterface::LuaLog::SetSink(m_previousSink);
        PackFixture::TearDown();
    }

    // Runs `chunk` and returns its results as text (or "error: <message>").
    std::vector<std::string> Run(const std::string& chunk) {
        const int32_t top = LuaDLL::lua_gettop(L);
        std::vector<std::string> out;
        // A compile error and a runtime error both leave their message on top of the stack, so one
        // read at -1 serves both. LUA_MULTRET keeps all results of the chunk.
        if (LuaDLL::luaL_loadbuffer(L, chunk, "test") != 0 || LuaDLL::lua_pcall(L, 0, LuaDLL::LUA_MULTRET, 0) != 0) {
            out.push_back("error: " + LuaDLL::lua_tostring(L, -1).value_or("?"));
        } else {
            for (int32_t i = top + 1; i <= LuaDLL::lua_gettop(L); ++i) {
                // Numbers are converted to text, but a boolean has no string form here and would
                // come out as "?". Chunks that return one therefore wrap it in tostring.
                out.push_back(LuaDLL::lua_isnil(L, i) ? "nil" : LuaDLL::lua_tostring(L, i).value_or("?"));
            }
        }
        // Restores the height on success and on error, so one Run cannot leave values behind for
        // the next.
        LuaDLL::lua_settop(L, top);
        return out;
    }

    int InfoLines(const std::string& text) const {
        int n = 0;
        for (const auto& line : m_infoLines) n += line == text ? 1 : 0;
        return n;
    }

    std::unique_ptr<LuaInterface::LuaState> m_state;
    // Borrowed from m_state and valid only as long as that lives.
    lua_State* L = nullptr;
    std::vector<std::string> m_infoLines;
    LuaInterface::LuaLog::Sink m_previousSink;
};

TEST_F(ScriptLoaderTest, LoaderIsFirstInPackageLoaders) {
    // Lua 5.1 starts with four loaders, so a length of 5 means one was added and none replaced.
    EXPECT_EQ(Run("return tostring(package.loaders[1] ~= nil and #package.loaders == 5)"),
              std::vector<std::string>{"true"});
    EXPECT_EQ(LuaDLL::lua_gettop(L), 0);
}

TEST_F(ScriptLoaderTest, RequireFindsDottedModuleUnderTheBaseDirectory) {
    EXPECT_EQ(Run("local v = require 'a.b.c'; return v, package.loaded['a.b.c']"),
              (std::vector<std::string>{"abc", "abc"}));
    // The second result of c.lua is lost through require, which returns a single value. Calling
    // the loader directly gives the compiled chunk, and running that gives both. The chunk name
    // leaves out the base directory.
    EXPECT_EQ(Run("return select(2, package.loaders[1]('a.b.c')())"), std::vector<std::string>{"@a/b/c.lua"});
}

TEST_F(ScriptLoaderTest, MissingModuleIsReportedAndLoggedOnce) {
    const auto result = Run("return require 'no.such'");
    ASSERT_EQ(result.size(), 1u);
    // require gathers what its loaders report into its own error, so the text is searched for and
    // not compared whole.
    EXPECT_NE(result[0].find("loader failed to read file with path: Lua/no/such.lua"), std::string::npos) << result[0];
    EXPECT_EQ(InfoLines("LuaStatic loader failed to read file with path: Lua/no/such.lua"), 1);
}

TEST_F(ScriptLoaderTest, SyntaxErrorOfAModuleComesBackInRequiresMessage) {
    const auto result = Run("return require 'broken'");
    ASSERT_EQ(result.size(), 1u);
    EXPECT_NE(result[0].find("broken.lua:1:"), std::string::npos) << result[0];
}

struct FileCase {
    const char* name;
    const char* chunk;
    // The results in the textual form that Run gives them, including its "error: " prefix.
    std::vector<std::string> expected;
};

class ScriptFileFunctions : public ScriptLoaderTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ScriptFileFunctions, GiveTheirResults) { EXPECT_EQ(Run(GetParam().chunk), GetParam().expected); }

// For a missing file loadfile returns nil and a message, while dofile raises the same message as
// an error. dofile passes its further arguments to the script, so 1 and 2 give 3, 2 and "third".
// Unlike with require, the chunk name is the path as given.
const FileCase kFileCases[] = {
    {"loadfile_runs", "local f = loadfile('Lua/args.lua'); return f(2, 3)", {"5", "6", "third"}},
    {"loadfile_missing",
     "return loadfile('x.lua')",
     {"nil", "loadfileFromAssetsPath failed to read file with path: x.lua"}},
    {"loadfile_syntax",
     "local f, m = loadfile('Lua/broken.lua'); return f, tostring(m:find('broken.lua') ~= nil)",
     {"nil", "true"}},
    {"loadfile_chunk_name", "return debug.getinfo(loadfile('Lua/args.lua'), 'S').source", {"@Lua/args.lua"}},
    {"dofile_arguments", "return dofile('Lua/args.lua', 1, 2)", {"3", "2", "third"}},
    {"dofile_no_arguments", "return dofile()", {"error: 1 param expected, got 0"}},
    {"dofile_missing",
     "return dofile('x.lua')",
     {"error: loadfileFromAssetsPath failed to read file with path: x.lua"}},
    {"dofile_runtime_error", "return dofile('Lua/fails.lua')", {"error: chunk failed"}},
};

// The names become part of the test names, which is why they use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ScriptFileFunctions, ::testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptLoaderTest, EveryReadGivesItsBufferBack) {
    const BufferCounts before = Counts();
    // Three reads succeed (a.b.c, broken.lua, args.lua) and two find no file (none, x.lua), hence
    // 3 buffers and 2 null releases below. The buffer of broken.lua must come back although
    // compiling fails. The pcall keeps the failed require from ending the chunk early.
    Run("require 'a.b.c'; pcall(require, 'none'); loadfile('x.lua'); loadfile('Lua/broken.lua'); "
        "dofile('Lua/args.lua', 1, 1)");
    const BufferCounts after = Counts();
    EXPECT_EQ(after.handedOut - before.handedOut, 3);
    EXPECT_EQ(after.released - before.released, 3);
    EXPECT_EQ(after.nullReleases - before.nullReleases, 2);
}

}  // namespace

namespace {

struct JoinCase {
    const char* dir;
    const char* module;
    const char* expected;
};

// Needs neither pack nor Lua state, since both functions work on strings alone.
class ModulePath : public ::testing::TestWithParam<JoinCase> {};

TEST_P(ModulePath, JoinsBaseDirectoryAndModuleFile) {
    EXPECT_EQ(ScriptLoader::JoinPath(GetParam().dir, ScriptLoader::ModuleFileName(GetParam().module)),
              GetParam().expected);
}

// One slash joins the parts: it is added after "Lua", not doubled after "Lua/", and left out for
// an empty directory. Dots become slashes, and the case of the module name is kept.
INSTANTIATE_TEST_SUITE_P(Cases, ModulePath,
                         ::testing::Values(JoinCase{"Lua", "a.b.c", "Lua/a/b/c.lua"},
                                           JoinCase{"Lua/", "Types.Vector2", "Lua/Types/Vector2.lua"},
                                           JoinCase{"", "preload", "preload.lua"}));

}  // namespace
