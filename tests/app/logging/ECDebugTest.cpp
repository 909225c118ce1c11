#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "FakeBootstrap.h"
#include "LuaTexts.h"
#include "app/logging/ECDebug.h"
#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/wLua.h"
#include "engine/GameObject.h"
#include "engine/Input.h"

using LuaInterface::LuaDLL;
using LuaInterface::LuaState;
using LuaInterface::wLua;
using VornicEngine::Debug;
using VornicEngine::KeyCode;
using VornicEngine::LogType;

namespace {

class ECDebugTest : public EngineFixture {
protected:
    void SetUp() override { ECDebug::ClearSavedLog(); }
    void TearDown() override {
        if (auto* debug = ECDebug::Instance()) VornicEngine::Object::DestroyImmediate(debug->gameObject());
        wLua::L = nullptr;
        m_state.reset();
        ECDebug::ClearSavedLog();
    }
    void StartVm() {
        m_state = std::make_unique<LuaState>();
        wLua::L = m_state.get();
    }
    void Run(const std::string& chunk) { ASSERT_TRUE(m_state->DoString(chunk, "=test", true)) << chunk; }
    // The script's record of the calls it got, "kind:text" each.
    std::vector<std::string> Received() { return GlobalTexts(m_state->L(), "received"); }
    static constexpr const char* kRecorder =
        "received = {} function OnVornicLog(kind, text) received[#received + 1] = kind .. ':' .. text end";

    FakeBootstrap m_bootstrap;
    std::unique_ptr<LuaState> m_state;
};

TEST_F(ECDebugTest, EarlyMessagesReachTheScriptsFirstOnceTheyCanTakeThem) {
    ECDebug::init();
    Debug::Log("before the vm");
    StartVm();
    Debug::Log("before the function");  // the VM exists but has no OnVornicLog yet
    ASSERT_EQ(ECDebug::SavedLog().size(), 2u);
    Run(kRecorder);
    Debug::LogWarning("now");
    EXPECT_EQ(Received(), (std::vector<std::string>{"3:before the vm", "3:before the function", "2:now"}));
    EXPECT_TRUE(ECDebug::SavedLog().empty());
}

TEST_F(ECDebugTest, ErrorsAndExceptionsBringTheirStackTraceAsASecondCall) {
    StartVm();
    Run(kRecorder);
    ECDebug::init();
    Debug::LogMessage(LogType::Exception, "System.Exception: boom", "at frame");
    Debug::LogMessage(LogType::Error, "failed", "at place");
    Debug::LogMessage(LogType::Warning, "warned", "ignored trace");
    EXPECT_EQ(Received(), (std::vector<std::string>{"4:System.Exception: boom", "4:at frame", "0:failed", "0:at place",
                                                    "2:warned"}));
}

TEST_F(ECDebugTest, LevelFilterComesFirst) {
    m_bootstrap.level = ECLogLevel::Warning;
    StartVm();
    Run(kRecorder);
    ECDebug::init();
    Debug::Log("dropped");
    Debug::Log("[info] also dropped: the bypass belongs to the log file only");
    Debug::LogWarning("kept");
    EXPECT_EQ(Received(), (std::vector<std::string>{"2:kept"}));
}

TEST_F(ECDebugTest, FailingHandlerIsNotFedItsOwnError) {
    StartVm();
    Run("calls = 0 function OnVornicLog(kind, text) calls = calls + 1 error('handler broke') end");
    ECDebug::init();
    Debug::Log("one");
    Debug::Log("two");
    LuaDLL::lua_getglobal(m_state->L(), "calls");
    EXPECT_EQ(LuaDLL::lua_tointeger(m_state->L(), -1), 2) << "each message is delivered once, errors are not";
    LuaDLL::lua_pop(m_state->L(), 1);
    EXPECT_TRUE(ECDebug::SavedLog().empty()) << "a failing call still counts as delivered";
}

TEST_F(ECDebugTest, DisabledChannelHooksTheApplicationChain) {
    m_bootstrap.channel = "622";
    StartVm();
    Run(kRecorder);
    ECDebug::init();
    Debug::Log("through the chain");
    EXPECT_EQ(Received(), std::vector<std::string>{"3:through the chain"});
}

struct KeyCase {
    KeyCode modifier;
    KeyCode key;
    const char* expected;
};

TEST_F(ECDebugTest, KeyCombinationsCallTheToggles) {
    StartVm();
    Run("toggled = '' function ToggleDebugConsole() toggled = toggled .. 'console;' end "
        "function ToggleUI() toggled = toggled .. 'ui;' end");
    ECDebug::init();
    const KeyCase cases[] = {{KeyCode::LeftShift, KeyCode::BackQuote, "console;"},
                             {KeyCode::LeftControl, KeyCode::U, "ui;"},
                             {KeyCode::RightShift, KeyCode::BackQuote, ""},
                             {KeyCode::LeftShift, KeyCode::U, ""}};
    for (const KeyCase& c : cases) {
        Run("toggled = ''");
        VornicEngine::Input::InjectKey(c.modifier, true);
        Frames(1);
        VornicEngine::Input::InjectKey(c.key, true);
        Frames(1);
        Frames(1);  // still held: no second toggle
        VornicEngine::Input::InjectKey(c.key, false);
        VornicEngine::Input::InjectKey(c.modifier, false);
        Frames(1);
        LuaDLL::lua_getglobal(m_state->L(), "toggled");
        EXPECT_EQ(LuaDLL::lua_tostring(m_state->L(), -1).value_or("?"), c.expected);
        LuaDLL::lua_pop(m_state->L(), 1);
    }
}

}  // namespace
