// Speech messages against the stand-in microphone and the real voice codec, with a real VM for the
// script table and "RaiseAudio": cancel and empty stops, the level meter's first samples, the gain,
// the file helpers inside the data roots, a failed start, and a recording played back.
#include <gtest/gtest.h>

#include "bridge/BridgeFixture.h"
#include "bridge/ScriptFileRoots.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/audio/Microphone.h"
#include "engine/core/Player.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "voice/SpeechChat.h"

namespace UiTest {
namespace {

// Each test runs one SpeechChat component against a script VM, a temporary data root and a clock
// moved by hand, so the length of a recording is exact and no test waits for real time.
class SpeechChatTest : public BridgeTest::BridgeFixture {
protected:
    void SetUp() override {
        VornicEngine::Debug::SetEchoToStandardError(false);
        VornicEngine::Player::Instance().Reset();
        BridgeFixture::SetUp();
        object = MakeRef<VornicEngine::GameObject>("speech");
        speech = object->AddComponent<SpeechChat>();
        // Both callbacks append to got, so one string comparison checks which of them ran, in what
        // order and with what arguments. select('#', ...) counts the arguments, so "cancel 0"
        // means the cancel callback was called with none.
        Run("got = '' calls = { onSpeechStop = function(data, n) got = got .. 'stop ' .. tostring(data ~= nil) .. ' ' "
            ".. n .. ';' end, onSpeechCancel = function(...) got = got .. 'cancel ' .. select('#', ...) .. ';' end }");
        LuaInterface::LuaDLL::lua_getglobal(L, "calls");
        // luaL_ref pops the table that lua_getglobal pushed and returns its registry key, which
        // leaves the Lua stack balanced.
        speech->SetLuaCallback(LuaInterface::LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX));
        LuaInterface::ScriptFileRoots::SetAssetsPath(data.Path().string());
        VornicEngine::Microphone::SetAvailable(true);
        VornicEngine::Microphone::SetInput({});
        // The capture starts last, so the log counts in the tests leave out whatever the setup
        // logged.
        engineLog.emplace();
    }
    // The object is destroyed before BridgeFixture::TearDown because its component was given a
    // registry reference that belongs to the fixture's VM.
    void TearDown() override {
        engineLog.reset();
        VornicEngine::Microphone::End("");
        LuaInterface::ScriptFileRoots::SetAssetsPath("");
        VornicEngine::Object::DestroyImmediate(object.Get());
        object = nullptr;
        VornicEngine::Player::Instance().Reset();
        BridgeFixture::TearDown();
    }
    void Record(double seconds) { clock.AdvanceSeconds(seconds); }

    VornicEngine::ManualClock clock;
    // Members are destroyed in reverse order, so the scope ends before the clock it was given;
    // keep it declared after clock.
    VornicEngine::ClockService::Scope scope{clock};
    TempDir data{"gc_speech_"};
    Ref<VornicEngine::GameObject> object;
    // Points at the component that lives on object, so it must not be used once TearDown has
    // destroyed that object.
    SpeechChat* speech = nullptr;
    std::optional<EngineLogCapture> engineLog;
};

// The second argument decides how a recording ends: -1 cancels it, while 0 is a normal stop, which
// with no samples reports nil data and length 0 to the script. Both return no bytes.
TEST_F(SpeechChatTest, CancelAndEmptyStops) {
    ASSERT_TRUE(speech->StartRecording("", false, 5, 8000));
    Record(0.5);
    EXPECT_FALSE(speech->StopRecording("", -1));
    EXPECT_EQ(Eval("got"), "cancel 0;");
    ASSERT_TRUE(speech->StartRecording("", false, 5, 8000));
    EXPECT_FALSE(speech->StopRecording("", 0));  // before any sample was written
    EXPECT_EQ(Eval("got"), "cancel 0;stop false 0;");
    EXPECT_FALSE(speech->StopRecording("", 0));
    // A count of exactly 1 shows that only the stop without a running recording logs this, not the
    // two before it.
    EXPECT_EQ(engineLog->CountContaining("rec:not recording now"), 1);
}

TEST_F(SpeechChatTest, LevelMeter) {
    VornicEngine::Microphone::SetInput({0.25f});
    ASSERT_TRUE(speech->StartRecording("", true, 5, 8000));
    Record(128.0 / 8000);  // 128 samples: fewer than the 129 the meter looks back
    EXPECT_EQ(speech->GetVolume(""), 0.0f);
    // 128 + 10 = 138 samples, now enough for the look back. The level is the peak times 99: 0.25 *
    // 99 = 24.75.
    Record(10.0 / 8000);
    EXPECT_FLOAT_EQ(speech->GetVolume(""), 24.75f);
    speech->StopRecording("", -1);
    VornicEngine::Microphone::SetInput({-0.5f});
    ASSERT_TRUE(speech->StartRecording("", true, 5, 8000));
    // 0.1 s is 800 samples at 8000 Hz, so the 0 below cannot come from a recording that is still
    // too short.
    Record(0.1);
    EXPECT_EQ(speech->GetVolume(""), 0.0f);  // the signed peak: all below zero gives 0
}

// The script returns the factor, the upper limit and the lower limit. With 2, 0.5 and -0.5, the
// sample 0.1 becomes 0.2, 0.4 becomes 0.8 and is cut to 0.5, and -0.3 becomes -0.6 and is cut to
// -0.5.
TEST_F(SpeechChatTest, GainFromTheScript) {
    Run("function RaiseAudio() return 2, 0.5, -0.5 end");
    std::vector<float> samples{0.1f, 0.4f, -0.3f, 0.7f};
    speech->RaiseAudio(samples, 3);
    EXPECT_FLOAT_EQ(samples[0], 0.2f);
    EXPECT_FLOAT_EQ(samples[1], 0.5f);
    EXPECT_FLOAT_EQ(samples[2], -0.5f);
    EXPECT_FLOAT_EQ(samples[3], 0.7f);  // beyond the size: untouched
    // A script error leaves the samples as they were: 0.1 stays 0.1 and is not doubled, even
    // though the factor 2 from the earlier call is still stored.
    Run("function RaiseAudio() error('no gain') end");
    std::vector<float> kept{0.1f};
    speech->RaiseAudio(kept, 1);
    EXPECT_FLOAT_EQ(kept[0], 0.1f);
    EXPECT_FLOAT_EQ(speech->ScaleFactor(), 2.0f);  // unchanged by the failed call
}

TEST_F(SpeechChatTest, AFailedStartClearsTheFlag) {
    VornicEngine::Microphone::SetAvailable(false);
    EXPECT_FALSE(speech->StartRecording("", false, 5, 8000));
    EXPECT_FALSE(speech->IsRecording());
    EXPECT_EQ(engineLog->CountContaining("rec: start error"), 1);
    // The second start shows that a failed one leaves nothing behind that would block the next.
    VornicEngine::Microphone::SetAvailable(true);
    EXPECT_TRUE(speech->StartRecording("", false, 5, 8000));
    EXPECT_TRUE(speech->IsRecording());
}

TEST_F(SpeechChatTest, RecordedCompressedAndPlayedBack) {
    Run("function RaiseAudio() return 1.25, 1, -1 end");
    ASSERT_TRUE(speech->StartRecording("", false, 5, 8000));
    Record(0.5);
    const std::optional<std::vector<uint8_t>> bytes = speech->StopRecording("", 0.5f);
    ASSERT_TRUE(bytes);
    // The length given to the script must equal the size of the returned bytes.
    EXPECT_EQ(Eval("got"), "stop true " + std::to_string(bytes->size()) + ";");
    // Half a second was recorded, but the codec's output is only held to a lower bound, not to an
    // exact value. A null pointer gives -1 instead.
    EXPECT_GT(speech->PlayAudio(&*bytes, 8000), 0.3f);
    EXPECT_EQ(speech->PlayAudio(nullptr, 8000), -1.0f);
}

TEST_F(SpeechChatTest, FileHelpers) {
    data.Write("voice/a.amr", "a");
    data.Write("voice/b.amr", "b");
    data.Write("voice/keep/c.amr", "c");
    // Only the files directly in the folder are deleted; the subfolder keep and its content stay.
    // A folder that does not exist gives false.
    EXPECT_TRUE(SpeechChat::EmptyFolder((data.Path() / "voice").string()));
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "voice/a.amr"));
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "voice/keep/c.amr"));
    EXPECT_FALSE(SpeechChat::EmptyFolder((data.Path() / "none").string()));

    // A file of exactly 44 bytes is refused, since sound data has to follow the 44-byte head. The
    // second file has 1600 bytes more and is accepted although every byte is 1, so the head's
    // content is not checked.
    WriteBytes(data.Path() / "head.wav", std::vector<uint8_t>(44, 0));
    EXPECT_FALSE(SpeechChat::ReadSoundData((data.Path() / "head.wav").string(), 1));
    EXPECT_EQ(engineLog->CountContaining("size of file is not enough :" + (data.Path() / "head.wav").string()), 1);
    WriteBytes(data.Path() / "tone.wav", std::vector<uint8_t>(44 + 1600, 1));
    EXPECT_TRUE(SpeechChat::ReadSoundData((data.Path() / "tone.wav").string(), 1));

    // Neither new nor new/dir exists yet, so WriteFile has to create the missing parent folders.
    EXPECT_TRUE(SpeechChat::WriteFile({1, 2, 3}, (data.Path() / "new/dir/x.bin").string()));
    EXPECT_EQ(SpeechChat::ReadFile((data.Path() / "new/dir/x.bin").string()), (std::vector<uint8_t>{1, 2, 3}));
    // Reading and writing are both refused for paths outside the root that SetUp registered.
    EXPECT_FALSE(SpeechChat::WriteFile({1}, "/tmp/outside-the-roots.bin"));
    EXPECT_FALSE(SpeechChat::ReadFile("/etc/passwd"));
}

// Adding a second component logs the count but does not replace the first as Instance().
TEST_F(SpeechChatTest, OneInstanceAtATime) {
    auto other = MakeRef<VornicEngine::GameObject>("other");
    other->AddComponent<SpeechChat>();
    EXPECT_EQ(SpeechChat::Instance(), speech);
    EXPECT_EQ(engineLog->CountContaining("found 2 SpeechChat instances"), 1);
    // TearDown destroys only object, so this one has to be removed here.
    VornicEngine::Object::DestroyImmediate(other.Get());
}

}  // namespace
}  // namespace UiTest
