#pragma once
// A real script VM with the demo helper scripts loaded and the bridge's log captured.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bridge/LuaDLL.h"
#include "bridge/LuaLog.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/LuaStringToTypeMapper.h"
#include "bridge/wLua.h"
#include "support/ScriptEval.h"

namespace BridgeTest {

using namespace LuaInterface;

struct LogLine {
    LuaLogKind kind;
    std::string text;
};

class BridgeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousSink = LuaLog::SetSink([this](LuaLogKind kind, const std::string& text) {
            log.push_back({kind, text});
        });
        // A test before this one in the same process may have left its VM's class tables behind.
        LuaStatic::Clear();
        LuaStringToTypeMapper::Instance().Clear();
        state = std::make_unique<LuaState>();
        wLua::L = state.get();
        L = state->L();
        LuaStatic::MakeObjectReferenceTable(L);
        const std::string dir = GC_SOURCE_DIR "/demo/scripts";
        ASSERT_TRUE(state->DoString("package.path = '" + dir + "/?.lua;' .. package.path", true));
        ASSERT_TRUE(state->DoFile(dir + "/CSBridge.lua"));
        ASSERT_TRUE(state->Preload());
        log.clear();
    }

    void TearDown() override {
        wLua::L = nullptr;
        state.reset();
        LuaStatic::Clear();
        LuaStringToTypeMapper::Instance().Clear();
        LuaLog::SetSink(std::move(m_previousSink));
        LuaLog::SetLevelRule({});
    }

    // Runs a chunk that must succeed.
    void Run(const std::string& chunk) {
        ASSERT_TRUE(state->DoString(chunk, "=test", true)) << chunk << "\n" << LogText();
    }

    // Evaluates a Lua expression and returns it through tostring.
    std::string Eval(const std::string& expression) { return EvalScript(*state, expression); }

    // Runs a chunk under pcall in the script and returns the error message ("" on success).
    std::string ErrorOf(const std::string& chunk) {
        Run("__ok, __err = pcall(function() " + chunk + " end)");
        return Eval("__ok") == "true" ? std::string() : Eval("__err");
    }

    std::string LogText() const {
        std::string all;
        for (const auto& line : log) all += "[" + std::to_string(static_cast<int>(line.kind)) + "] " + line.text + "\n";
        return all;
    }

    std::unique_ptr<LuaState> state;
    lua_State* L = nullptr;
    std::vector<LogLine> log;

private:
    LuaLog::Sink m_previousSink;
};

}  // namespace BridgeTest
