#pragma once
// The chat tests' fixture: a real script VM with the "ECChatUtility" library registered, helpers
// to run script lines and read their values, a host function NewOctets(text) that hands the
// scripts an Octets buffer, and the engine log captured.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"
#include "engine/core/Debug.h"
#include "net/Octets.h"
#include "support/LogCapture.h"
#include "system/Text/Utf.h"
#include "ui/chat/ECChatUtility.h"
#include "ui/chat/LuaChatItemUtility.h"

namespace ChatTests {

using LuaInterface::LuaDLL;

class ChatFixture : public ::testing::Test {
protected:
    ChatFixture() {
        VornicEngine::Debug::SetEchoToStandardError(false);
        m_state = std::make_unique<LuaInterface::LuaState>();
        LuaInterface::wLua::L = m_state.get();
        L = m_state->MainState();
        LuaInterface::LuaStatic::MakeObjectReferenceTable(L);  // objects cross to the scripts
        ECChatUtility::m_luaTableRef = ECChatUtility::m_luaInstanceRef = -2;
        LuaChatItemUtility::Register(L);
        LuaDLL::lua_pushcfunction(L, [](lua_State* s) -> int {
            const std::string text = LuaDLL::lua_tostring(s, 1).value_or("");
            LuaInterface::LuaStatic::AddGameObject2Lua(s, MakeRef<VASK::Common::Octets>(std::string_view(text)));
            return 1;
        });
        LuaDLL::lua_setglobal(L, "NewOctets");
    }
    ~ChatFixture() override {
        ECChatUtility::SetMsgTable(-2, -2);
        LuaInterface::wLua::L = nullptr;
        m_state.reset();
    }

    void Run(const std::string& chunk) { ASSERT_TRUE(m_state->DoString(chunk, "=test", true)) << chunk; }
    // The text form of a script expression ("nil" for nil).
    std::string Eval(const std::string& expression) {
        EXPECT_TRUE(m_state->DoString("__value = tostring(" + expression + ")", "=test", true)) << expression;
        LuaDLL::lua_getglobal(L, "__value");
        std::string value = LuaDLL::lua_tostring(L, -1).value_or("?");
        LuaDLL::lua_pop(L, 1);
        return value;
    }
    // Installs a message table whose callbacks are given as Lua source ("ChatItemFormatter = ...").
    void Table(const std::string& fields) {
        Run("calls = {} msg = {" + fields + "} inst = {} ECChatUtility.SetMsgTable(msg, inst)");
    }

    std::unique_ptr<LuaInterface::LuaState> m_state;
    lua_State* L = nullptr;
    EngineLogCapture log;
};

inline std::u16string U(std::string_view utf8) { return System::Text::Utf::ToUtf16(utf8); }
inline std::string S(std::u16string_view utf16) { return System::Text::Utf::ToUtf8(utf16); }

}  // namespace ChatTests
