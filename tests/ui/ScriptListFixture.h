#pragma once
// A scene fixture with a real script VM set as the process's VM, for the widgets that call
// scripts: functions made from script text and held by registry references, the script table
// "log" that they append to, and a count of the registry's live references (a test compares it
// before and after a case to find a reference a holder forgot to release).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"
#include "engine/core/Player.h"
#include "support/SceneFixture.h"

class ScriptListFixture : public RestTest::SceneFixture {
protected:
    using LuaDLL = LuaInterface::LuaDLL;

    void SetUp() override {
        m_state = std::make_unique<LuaInterface::LuaState>();
        LuaInterface::wLua::L = m_state.get();
        L = m_state->MainState();
        LuaInterface::LuaStatic::MakeObjectReferenceTable(L);  // objects cross to the scripts
        ASSERT_TRUE(m_state->DoString("log = {}", "=test", true));
    }
    void TearDown() override {
        // The scene goes first: its components release their references into the live VM.
        VornicEngine::Player::Instance().Reset();
        LuaInterface::wLua::L = nullptr;
        m_state.reset();
        LuaInterface::LuaStatic::Clear();
    }

    // A registry reference to `function(...) <body> end`.
    int Function(const std::string& params, const std::string& body) {
        EXPECT_TRUE(m_state->DoString("__made = function(" + params + ") " + body + " end", "=test", true));
        LuaDLL::lua_getglobal(L, "__made");
        const int ref = LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX);
        EXPECT_TRUE(m_state->DoString("__made = nil", "=test", true));
        return ref;
    }

    // Registry entries under positive integer keys that hold a value other than a number: the
    // live references (a released slot holds the number of the next free one).
    int LiveRefs() {
        int live = 0;
        LuaDLL::lua_pushnil(L);
        while (LuaDLL::lua_next(L, LuaInterface::LUA_REGISTRYINDEX)) {
            using LuaInterface::LuaTypes;
            if (LuaDLL::lua_type(L, -2) == LuaTypes::LUA_TNUMBER && LuaDLL::lua_tonumber(L, -2) > 0 &&
                LuaDLL::lua_type(L, -1) != LuaTypes::LUA_TNUMBER) {
                ++live;
            }
            LuaDLL::lua_pop(L, 1);
        }
        return live;
    }

    // The script table "log" as texts.
    std::vector<std::string> Log() {
        std::vector<std::string> out;
        LuaDLL::lua_getglobal(L, "log");
        const int n = static_cast<int>(LuaDLL::lua_objlen(L, -1));
        for (int i = 1; i <= n; ++i) {
            LuaDLL::lua_rawgeti(L, -1, i);
            out.push_back(LuaDLL::lua_tostring(L, -1).value_or("?"));
            LuaDLL::lua_pop(L, 1);
        }
        LuaDLL::lua_pop(L, 1);
        return out;
    }
    void ClearLog() { ASSERT_TRUE(m_state->DoString("log = {}", "=test", true)); }

    std::unique_ptr<LuaInterface::LuaState> m_state;
    lua_State* L = nullptr;
};
