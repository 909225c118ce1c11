// The voice wrapper's binding from a real VM against the scripted voice SDK: scrambled credentials,
// the persistent room and member handlers (references replaced and released), the one-shot message
// handlers (one event each, a replaced one released), delegates cleared with nil, and the codes
// before the engine exists.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "BindingFixture.h"
#include "support/ScriptCase.h"
#include "android/QuilletVoiceEngine.h"
#include "engine/core/Player.h"
#include "support/LogCapture.h"
#include "voice/Quillet.h"

namespace BindingTest {
namespace {

// The scripts' side of the credential scrambling: each byte exclusive-or the mask, plus the key.
std::string Scramble(const std::string& text, int32_t key) {
    // With key 0x17, 'a' (0x61) becomes 0x3B under the mask and 0x52 after the addition, so "app"
    // gives "524141".
    std::string out;
    for (unsigned char c : text) {
        // Two hexadecimal digits and the closing zero.
        char pair[3];
        // The sum is cut to one byte so that each character gives exactly two digits: 0xFF + 0x17
        // is 0x116 and prints as "16". Uncut, it would need three digits and lose the last one in
        // this buffer.
        std::snprintf(pair, sizeof pair, "%02x", ((c ^ 0x5A) + key) & 0xFF);
        out += pair;
    }
    return out;
}

// Quillet and the player are process-wide, so both are reset before and after each test. Handlers
// made with rec() write to the script table calls, and the tests read it back through taken().
class VoiceBindings : public BindingFixture {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        Run(kScriptResults);
        Quillet::ResetForTests();
        VornicEngine::Player::Instance().Reset();
        // note() counts with select('#', ...) so that nil arguments are recorded too, as "nil".
        // taken() joins the calls with ';' and empties the list, so each check sees only what came
        // after the one before.
        Run(R"(
            calls = {}
            function note(...) local t = {} for i = 1, select('#', ...) do t[i] = tostring((select(i, ...))) end
                calls[#calls + 1] = table.concat(t, ' ') end
            function taken() local s = table.concat(calls, ';') calls = {} return s end
            function rec(label) return function(...) note(label, ...) end end
        )");
    }
    void TearDown() override {
        Quillet::ResetForTests();
        VornicEngine::Player::Instance().Reset();
        BindingFixture::TearDown();
    }
    static QuilletVoiceEngine& Sdk() { return QuilletVoiceEngine::GetEngine(); }
    // One round steps the player by 0.02 and then polls from the script, so Updates(4) advances it
    // by 0.08 in all.
    void Updates(int n) {
        for (int i = 0; i < n; ++i) {
            VornicEngine::Player::Instance().Step(0.02f);
            Run("Quillet.Update()");
        }
    }
    // Looks at a registry slot without calling what it holds; the pop leaves the Lua stack as it
    // was.
    bool RegistryHoldsFunction(int32_t ref) {
        LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, ref);
        const bool held = LuaDLL::lua_isfunction(L, -1);
        LuaDLL::lua_pop(L, 1);
        return held;
    }
    // A failed ASSERT leaves only this helper, so the calling test still runs on.
    void Init() { ASSERT_EQ(Eval("Quillet.SetOpenId('app', 'key', 'user')"), "0"); }
};

// Before SetOpenId the plain calls answer with codes, while SetMode fails with the error pair.
// Once the engine exists, mode 5 is answered with the code -1 instead.
TEST_F(VoiceBindings, CodesBeforeTheEngine) {
    EXPECT_EQ(Eval("Quillet.GetState() .. ',' .. Quillet.OpenMic() .. ',' .. Quillet.JoinTeamRoom('a')"), "0,10,10");
    EXPECT_NE(Eval("res(Quillet_.SetMode_, 1)").find("ERR"), std::string::npos) << "no engine: the error pair";
    Init();
    EXPECT_EQ(Eval("Quillet.SetMode(5)"), "-1");
}

TEST_F(VoiceBindings, ScrambledCredentials) {
    struct Case {
        const char* label;
        std::string appId;
        std::string appKey;
        const char* expected;  // the SDK's call
    };
    // The odd case passes "5241417", whose unpaired 7 is ignored, so the id is still "app". In the
    // last case the id is empty, which leaves two spaces before "user". The SDK's recorded call
    // shows the id and the user but not the key.
    const Case cases[] = {
        {"both", Scramble("app", 0x17), Scramble("key", 0x2B), "SetAppInfo app user"},
        {"odd length drops the last digit", Scramble("app", 0x17) + "7", Scramble("key", 0x2B), "SetAppInfo app user"},
        {"not hexadecimal gives the empty text", "zz", Scramble("key", 0x2B), "SetAppInfo  user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The cases share one SetUp, so each needs its own reset before calls.front() can be read
        // as its first call.
        Quillet::ResetForTests();
        EngineLogCapture engineLog;
        EXPECT_EQ(Eval("Quillet.SetEncryptedOpenId('" + c.appId + "', '" + c.appKey + "', 'user')"), "0");
        ASSERT_FALSE(Sdk().calls.empty());
        EXPECT_EQ(Sdk().calls.front(), c.expected);
        // The search covers log lines of every type, so even a harmless message containing "app"
        // or "key" in lower case would fail here.
        for (const std::string& line : engineLog.Texts()) {
            EXPECT_EQ(line.find("app"), std::string::npos) << "nothing read or made is logged: " << line;
            EXPECT_EQ(line.find("key"), std::string::npos) << line;
        }
    }
    EXPECT_NE(ErrorOf("Quillet.SetEncryptedOpenId('aa', {}, 'u')").find("bad argument #2"), std::string::npos);
}

TEST_F(VoiceBindings, SecondJoinSetterReleasesTheFirstAndNilStopsTheDelegate) {
    Init();
    Run("Quillet.SetJoinRoomHandlerForLua(rec('first'))");
    // Saved now because the second setter overwrites the static with its own reference.
    const int32_t first = Quillet::m_JoinRoomHanderRef;
    Run("Quillet.SetJoinRoomHandlerForLua(rec('second'))");
    // The two checks together also require the second function to have a different slot from the
    // first.
    EXPECT_FALSE(RegistryHoldsFunction(first));
    EXPECT_TRUE(RegistryHoldsFunction(Quillet::m_JoinRoomHanderRef));
    Run("Quillet.JoinTeamRoom('a')");
    Updates(4);
    EXPECT_EQ(Eval("taken()"), "second 1 a 1");
    // Clearing the delegate stops the results; the reference stays until the next setter.
    Run("Quillet.SetJoinRoomHandler(nil) Quillet.QuitRoom()");
    const int32_t kept = Quillet::m_JoinRoomHanderRef;
    EXPECT_TRUE(RegistryHoldsFunction(kept));
    EXPECT_NE(Eval("res(Quillet_.SetJoinRoomHandler_, 5)").find("ERR"), std::string::npos);
    EXPECT_NE(ErrorOf("Quillet.SetQuitRoomHandlerForLua(5)").find("function expected"), std::string::npos);
}

// A persistent setter given no function is refused before anything changes: the handler set
// before still gets the events.
TEST_F(VoiceBindings, ARefusedPersistentHandlerKeepsTheWorkingOne) {
    Init();
    // One shared handler serves both setters, so "kept" in the output proves that the refused
    // values replaced neither.
    Run("function kept(...) note('kept', ...) end");
    for (const char* setter : {"SetJoinRoomHandlerForLua", "SetMemberVoiceHandlerForLua"}) {
        Run(std::string("Quillet.") + setter + "(kept)");
        for (const char* refused : {"5", "{}", "nil"}) {
            EXPECT_NE(ErrorOf(std::string("Quillet.") + setter + "(" + refused + ")").find("function expected"),
                      std::string::npos)
                << setter << " " << refused;
        }
    }
    Run("Quillet.JoinTeamRoom('a')");
    Updates(4);
    EXPECT_EQ(Eval("taken()"), "kept 1 a 1");
    // Called directly, so this event does not depend on the SDK or on updates.
    Quillet::QuilletMemberVoiceHandler({11, 1}, 1);
    // The first argument is a table, whose printed address varies, so only the start of the line
    // is matched.
    EXPECT_NE(Eval("taken()").find("kept table:"), std::string::npos);
}

TEST_F(VoiceBindings, MemberVoiceKeysAndRemoval) {
    Init();
    Run("Quillet.SetMemberVoiceHandlerForLua(function(t, n) note(#t, t[1], t[6], n) end)");
    // The table's length comes from the list and n from the separate count: six entries with t[1]
    // = 11 and t[6] = 1, then 3.
    Quillet::QuilletMemberVoiceHandler({11, 1, 12, 0, 13, 1}, 3);
    EXPECT_EQ(Eval("taken()"), "6 11 1 3");
    Quillet::QuilletMemberVoiceHandler({11, 1}, 5);
    EXPECT_EQ(Eval("taken()"), "2 11 nil 5") << "a short report gives what it holds";
    // The second removal finds no handler and must still pass without an error; -1 stands for no
    // reference.
    Run("Quillet.RemoveQuilletMemberVoiceHandler() Quillet.RemoveQuilletMemberVoiceHandler()");
    EXPECT_EQ(Quillet::m_MemberVoiceHandlerRef, -1);
    Quillet::QuilletMemberVoiceHandler({11, 1}, 1);
    EXPECT_EQ(Eval("taken()"), "");
}

TEST_F(VoiceBindings, OneShotHandlersFireOnceAndAReplacedOneIsReleased) {
    Init();
    EngineLogCapture engineLog;
    // Both calls must return 0, and the two codes joined read "00".
    ASSERT_EQ(Eval("Quillet.SetMode(1) .. Quillet.initMessageVoice(60000)"), "00");
    Run("Quillet.SetUploadMsgHandlerForLua(rec('unused')) Quillet.SetUploadMsgHandlerForLua(rec('up'))");
    ASSERT_TRUE(Sdk().OnUploadFile);
    Sdk().OnUploadFile(0, "p.amr", "id1");
    // The first event used up the handler, so id2 reaches no script and leaves one warning
    // instead.
    Sdk().OnUploadFile(0, "p.amr", "id2");
    EXPECT_EQ(Eval("taken()"), "up 0 p.amr id1");
    EXPECT_EQ(engineLog.CountContaining(VornicEngine::LogType::Warning, "upload handler was called already"), 1);
    // A handler that sets the next one from inside its own call.
    Run("Quillet.SetUploadMsgHandlerForLua(function(c, p, id) note('outer', id) "
        "Quillet.SetUploadMsgHandlerForLua(rec('inner')) end)");
    // id3 goes to the outer handler, which sets the inner one while it runs. Using up the outer
    // must not remove its successor, so id4 still arrives at inner.
    Sdk().OnUploadFile(0, "p.amr", "id3");
    Sdk().OnUploadFile(0, "p.amr", "id4");
    EXPECT_EQ(Eval("taken()"), "outer id3;inner 0 p.amr id4");
    // Covers the replaced 'unused' handler as well as those that fired: none may leave an
    // undisposed reference in the log.
    EXPECT_EQ(LogText().find("not disposed"), std::string::npos) << LogText();
}

}  // namespace
}  // namespace BindingTest
