// The speech component's binding from a real VM: the gain through the script global "RaiseAudio",
// the callback table and its self look-up, byte data in both forms, and files kept inside the data
// roots.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "IOBindingFixture.h"
#include "engine/core/GameObject.h"
#include "voice/SpeechChat.h"

namespace BindingTest {
namespace {

// Drives a speech component from Lua and compares the text of each answer with a table row. The
// fixture puts the component on a fresh game object, publishes it as the global chat and defines
// the script function that supplies the gain. Rows may run a setup chunk first and then evaluate
// one expression in the same VM. The last test destroys the object under the script's reference,
// which is why teardown has to cope with an object already gone.
class SpeechBindings : public IOBindingFixture, public ::testing::WithParamInterface<ScriptCase> {
protected:
    void SetUp() override {
        IOBindingFixture::SetUp();
        Run(kScriptResults);
        go = MakeRef<VornicEngine::GameObject>("speech");
        SetGlobal("chat", go->AddComponent<SpeechChat>());
        // The first result, 2, is the gain that the table expects once CallLuaForFactor has been
        // called.
        Run(R"(
            function RaiseAudio() return 2, 1, -1 end
        )");
    }
    void TearDown() override {
        // go is empty when a test has already destroyed the object. The object goes before the
        // base fixture is torn down.
        if (go) VornicEngine::Object::DestroyImmediate(go.Get());
        go = nullptr;
        IOBindingFixture::TearDown();
    }
    Ref<VornicEngine::GameObject> go;
};

TEST_P(SpeechBindings, Answer) {
    const ScriptCase& c = GetParam();
    // An empty setup is skipped; the pointer itself is dereferenced, so it must not be null.
    if (*c.setup != '\0') Run(c.setup);
    ExpectCase(Eval(c.expression), c);
}

// GainOnTheFirstSize passes size 2: 0.5 and -0.5 are doubled to 1 and -1, and the third sample
// stays 2. A negative or NaN size changes nothing, so two calls on {3} join to "33", whereas a
// size above the sample count is an error. An empty file reads as data of length 0, a missing one
// as nil.
INSTANTIATE_TEST_SUITE_P(
    Calls, SpeechBindings,
    ::testing::Values(
        ScriptCase{"GainOnTheFirstSize", "chat:CallLuaForFactor()",
                   "table.concat(chat:RaiseAudio({0.5, -0.5, 2}, 2), ',')", "1,-1,2"},
        ScriptCase{"SizeOverTheSamples", "", "res(SpeechChat_.RaiseAudio_, chat, {1}, 2)", "~ERR"},
        ScriptCase{"NegativeAndNaNSize", "",
                   "table.concat(chat:RaiseAudio({3}, -1), ',') .. table.concat(chat:RaiseAudio({3}, 0/0), ',')", "33"},
        ScriptCase{"CallbackNotATable", "", "res(SpeechChat_.SetLuaCallback_, chat, 'x')",
                   "~RAISED SetMsgTable #2 must be a table"},
        ScriptCase{"CallbackNumberSelf", "", "res(SpeechChat_.SetLuaCallback_, 5, {})", "~RAISED Lua traceback:"},
        ScriptCase{"CallbackOtherClassSelf", "", "res(SpeechChat_.SetLuaCallback_, BinaryWriter.Create(), {})",
                   "~RAISED"},
        ScriptCase{"CallbackTable", "", "res(SpeechChat_.SetLuaCallback_, chat, {})", ""},
        ScriptCase{"ReadMissing", "", "tostring(SpeechChat.ReadFile(root .. '/missing.bin'))", "nil"},
        ScriptCase{"WriteEmptyThenRead", "ok = SpeechChat.WriteFile('', root .. '/sub/empty.bin')",
                   "tostring(ok) .. SpeechChat.ReadFile(root .. '/sub/empty.bin'):get_length()", "true0"},
        ScriptCase{"WriteOutsideTheRoots", "", "res(SpeechChat_.WriteFile_, 'abc', '/tmp/../etc/x.bin')",
                   "~ERR Access to the path"},
        ScriptCase{"ReadOutsideTheRoots", "", "res(SpeechChat_.ReadFile_, '/etc/passwd')", "~ERR"},
        ScriptCase{"EmptyFolderOutsideTheRoots", "", "res(SpeechChat_.EmptyFolder_, '/')", "~ERR"},
        ScriptCase{"WriteWithoutData", "", "res(SpeechChat_.WriteFile_, nil, root .. '/x.bin')", "~ERR"},
        ScriptCase{"PlayWithoutData", "", "chat:PlayAudio(nil, 8000)", "-1"},
        ScriptCase{"PlayOtherClassData", "", "res(SpeechChat_.PlayAudio_, chat, chat, 8000)", "~ERR"},
        ScriptCase{"NotRecording", "", "chat:GetVolume(nil) .. tostring(chat:StopRecording(nil, 0))", "0nil"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpeechBindings, DestroyedComponentIsNullObj) {
    VornicEngine::Object::DestroyImmediate(go.Get());
    // Cleared so that TearDown does not destroy the same object a second time.
    go = nullptr;
    EXPECT_NE(Eval("err(SpeechChat_.StopAudio_, chat)").find("nullobj call"), std::string::npos);
}

}  // namespace
}  // namespace BindingTest
