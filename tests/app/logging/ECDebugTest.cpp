/*
 * Checks how ECDebug passes engine log messages to the Lua function OnVornicLog and keeps them
 * while no script can take them. A test starts a VM, defines a recording function, logs through
 * Debug and compares the Lua table with the expected calls. The order of StartVm, Run and
 * ECDebug::init is part of what is tested, since messages logged before the function exists must
 * wait. The saved log, the debug instance and wLua::L are static, so the fixture resets them
 * around each test. The last test drives key combinations through whole frames.
 */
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
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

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
    // The debug object goes first, while the VM it may call still exists. The global pointer is
    // cleared before the state is freed, so it never points at a dead VM.
    void TearDown() override {
        if (auto* debug = ECDebug::Instance()) VornicEngine::Object::DestroyImmediate(debug->gameObject());
        wLua::L = nullptr;
        m_state.reset();
        ECDebug::ClearSavedLog();
    }
    // Publishes the VM through the global pointer; m_state keeps the ownership.
    void StartVm() {
        m_state = std::make_unique<LuaState>();
        wLua::L = m_state.get();
    }
    // A failed ASSERT in a helper leaves only the helper, so the test goes on after a chunk that
    // did not run.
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
    // Defining the function delivers nothing by itself here; the next logged message does, and the
    // two kept ones go ahead of it.
    Run(kRecorder);
    Debug::LogWarning("now");
    EXPECT_EQ(Received(), (std::vector<std::string>{"3:before the vm", "3:before the function", "2:now"}));
    EXPECT_TRUE(ECDebug::SavedLog().empty());
}

// Without a script handler the kept messages stay bounded: the newest are kept, the dropped ones
// are counted and warned about once, and the scripts get the count first when they take the rest.
TEST_F(ECDebugTest, SavedMessagesAreBoundedNewestKept) {
    ECDebug::init();
    const size_t total = ECDebug::kMaxSavedMessages + 10;
    for (size_t i = 0; i < total; ++i) Debug::Log("m" + std::to_string(i));
    const auto& saved = ECDebug::SavedLog();
    ASSERT_EQ(saved.size(), ECDebug::kMaxSavedMessages);
    size_t warnings = 0;
    for (const auto& message : saved) warnings += message.str.find("\"OnVornicLog\"") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1u);
    EXPECT_EQ(saved.back().str, "m" + std::to_string(total - 1));
    // The messages and the one warning, less what is kept.
    EXPECT_EQ(ECDebug::DroppedLogCount(), static_cast<int64_t>(total + 1 - ECDebug::kMaxSavedMessages));
    // Each of these pushes one older entry out, so the count grows from 11 to 31, which is the
    // total + 21 - kMaxSavedMessages expected below.
    for (size_t i = 0; i < 20; ++i) Debug::Log("more");
    EXPECT_EQ(ECDebug::SavedLog().size(), ECDebug::kMaxSavedMessages) << "still one warning only";

    StartVm();
    Run(kRecorder);
    Debug::Log("now");
    const std::vector<std::string> received = Received();
    // The kept messages plus two: the line with the dropped count at the front and "now" at the
    // end.
    ASSERT_EQ(received.size(), ECDebug::kMaxSavedMessages + 2);
    EXPECT_EQ(received.front(), "2:" + std::to_string(total + 21 - ECDebug::kMaxSavedMessages) +
                                    " older log messages were dropped while the scripts could not take them");
    EXPECT_EQ(received.back(), "3:now");
    EXPECT_EQ(ECDebug::DroppedLogCount(), 0);
}

TEST_F(ECDebugTest, SavedMessagesAreBoundedInBytes) {
    ECDebug::init();
    const std::string mebibyte(1u << 20, 'x');
    // The leading digit tells the messages apart, so the check on the last one proves that the
    // newest survived.
    for (int i = 0; i < 10; ++i) Debug::Log(std::to_string(i) + mebibyte);
    size_t bytes = 0;
    for (const auto& message : ECDebug::SavedLog()) bytes += message.str.size();
    EXPECT_LE(bytes, ECDebug::kMaxSavedBytes);
    EXPECT_EQ(ECDebug::SavedLog().back().str, "9" + mebibyte);
    EXPECT_GT(ECDebug::DroppedLogCount(), 0);
    // One message above the whole budget is kept cut to it.
    ECDebug::ClearSavedLog();
    Debug::Log(std::string(ECDebug::kMaxSavedBytes + 100, 'y'));
    ASSERT_EQ(ECDebug::SavedLog().size(), 1u);
    EXPECT_EQ(ECDebug::SavedLog().front().str.size(), ECDebug::kMaxSavedBytes);
    // The cut text ends in a note that counts towards the budget: the size is exactly the limit
    // and the note starts within the last 40 bytes.
    EXPECT_NE(ECDebug::SavedLog().front().str.find("... (", ECDebug::kMaxSavedBytes - 40), std::string::npos);
}

TEST_F(ECDebugTest, ErrorsAndExceptionsBringTheirStackTraceAsASecondCall) {
    StartVm();
    Run(kRecorder);
    ECDebug::init();
    Debug::LogMessage(LogType::Exception, "System.Exception: boom", "at frame");
    Debug::LogMessage(LogType::Error, "failed", "at place");
    Debug::LogMessage(LogType::Warning, "warned", "ignored trace");
    // The number is the message's kind: 4 for an exception, 0 for an error, 2 for a warning. The
    // warning's trace is not passed on.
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
    // The count goes up before the error is raised, so it holds each call made. If the handler's
    // own error came back as a message, the count would pass 2.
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

// One modifier and key pair with the text the toggles should leave; an empty text means that
// neither may run.
struct KeyCase {
    KeyCode modifier;
    KeyCode key;
    const char* expected;
};

// Only the left modifiers count, and each works with its own key alone: the right shift with the
// back quote and the left shift with U do nothing.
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
        // The modifier is already held for a frame when the key goes down, so the key press is the
        // only new event in the next frame.
        Frames(1);
        VornicEngine::Input::InjectKey(c.key, true);
        Frames(1);
        Frames(1);  // still held: no second toggle
        VornicEngine::Input::InjectKey(c.key, false);
        VornicEngine::Input::InjectKey(c.modifier, false);
        // Lets a frame see both keys released, so the next case starts with nothing held.
        Frames(1);
        LuaDLL::lua_getglobal(m_state->L(), "toggled");
        // The fallback keeps a missing value apart from the empty string that two of the cases
        // expect.
        EXPECT_EQ(LuaDLL::lua_tostring(m_state->L(), -1).value_or("?"), c.expected);
        LuaDLL::lua_pop(m_state->L(), 1);
    }
}

}  // namespace
