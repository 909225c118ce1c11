// The frame loop, the late frame, resume detection, pause, quit and release-all.
#include <gtest/gtest.h>

#include <cmath>

#include "BootFixture.h"
#include "app/startup/EntryPointCache.h"
#include "engine/core/GameObject.h"
#include "world/entity/ECObjectComponent.h"
#include "support/MemoryFull.h"

GC_MEMORY_FULL_OPERATORS

namespace boot_test {
namespace {

using Frame = BootFixture;

// Deltas handed to the scripts: "TickGame" gets the scaled delta divided by the scale in effect
// before this frame's game-instance tick; "LateTickGame" gets the scaled delta.
struct DeltaCase {
    const char* name;
    float scale;  // < 0: a transition held at -scale; else the engine scale set directly
    float stepDelta;
    double tick;
    double late;
};

class TickDeltas : public BootFixture, public ::testing::WithParamInterface<DeltaCase> {};

TEST_P(TickDeltas, ReachTheScripts) {
    const DeltaCase& c = GetParam();
    StartGame();
    ASSERT_TRUE(m_entry->IsInited());
    if (c.scale < 0) {
        ECGameInst::ChangeTimeScale(-c.scale, 0.0f, 100.0f, 0.0f);
    } else {
        VornicEngine::Time::SettimeScale(c.scale);
    }
    const int before = static_cast<int>(EvalNumber("#Rec.ticks"));
    Step(c.stepDelta);
    ASSERT_EQ(EvalNumber("#Rec.ticks"), before + 1);
    EXPECT_NEAR(EvalNumber("Rec.ticks[#Rec.ticks]"), c.tick, 1e-6);
    EXPECT_NEAR(EvalNumber("Rec.lates[#Rec.lates]"), c.late, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Scales, TickDeltas,
                         ::testing::Values(DeltaCase{"Normal", 1.0f, 0.02f, 0.02, 0.02},
                                           DeltaCase{"HeldAtHalf", -0.5f, 0.04f, 0.04, 0.02},
                                           DeltaCase{"Zero", 0.0f, 0.02f, 0.0, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Frame, TickGameGetsTheUnscaledDeltaWhileTheScaleRamps) {
    StartGame();
    ASSERT_TRUE(m_entry->IsInited());
    ECGameInst::ChangeTimeScale(0.2f, 1.0f, 0.5f, 1.0f);
    for (int frame = 0; frame < 150; ++frame) {
        const float scaleAtStart = VornicEngine::Time::timeScale();
        Step(0.02f);
        const double scaled = EvalNumber("Rec.lates[#Rec.lates]");
        EXPECT_NEAR(scaled, 0.02 * scaleAtStart, 1e-6) << frame;
        EXPECT_NEAR(EvalNumber("Rec.ticks[#Rec.ticks]"), 0.02, 1e-5) << frame;
    }
    EXPECT_EQ(ECGameInst::CurrentTimeScaleStage(), ECGameInst::TimeScaleStage::None);
}

// Memory runs out while "TickGame" runs (it calls fillMemory() and fails); a behaviour that updates
// after the bootstrap frees it again.
int FillMemory(lua_State*) {
    MemoryFull::Failing() = true;
    return 0;
}
class FreesMemory : public VornicEngine::MonoBehaviour {
protected:
    void Update() override { MemoryFull::Failing() = false; }
};

// With memory full, a script error in the frame is reported with the prepared out-of-memory line and
// the frame goes on: nothing is thrown out of it (the client used to end with std::bad_alloc).
TEST_F(Frame, AScriptErrorWithMemoryFullDoesNotEndTheFrame) {
    StartGame();
    ASSERT_TRUE(m_entry->IsInited());
    LuaInterface::LuaDLL::lua_register(LuaInterface::wLua::L->L(), "fillMemory", &FillMemory);
    ASSERT_EQ(Eval("(function() TickGame = function() fillMemory() printed = {pcall(print, 'x')} error('boom') end "
                   "return 1 end)()"),
              "1");
    const Ref<VornicEngine::GameObject> freeing = MakeRef<VornicEngine::GameObject>("frees memory");
    freeing->AddComponent<FreesMemory>();
    VornicEngine::Debug::SetEchoToStandardError(true);
    testing::internal::CaptureStderr();
    bool threw = false;
    try {
        Step();
    } catch (...) {
        threw = true;
    }
    MemoryFull::Failing() = false;
    const std::string stderrText = testing::internal::GetCapturedStderr();
    VornicEngine::Debug::SetEchoToStandardError(false);
    EXPECT_FALSE(threw);
    EXPECT_NE(stderrText.find(VornicEngine::Debug::kOutOfMemoryText), std::string::npos) << stderrText;
    // The print whose line the log could not take failed with the memory error.
    EXPECT_EQ(Eval("tostring(printed[1]) .. ' ' .. tostring(printed[2])"), "false not enough memory");
    // Memory is back: the next frame's error is logged in full.
    ASSERT_EQ(Eval("(function() TickGame = function() error('boom again') end return 1 end)()"), "1");
    Step();
    EXPECT_GE(m_log->CountContaining("boom again"), 1);
}

// Every host allocation of a client frame fails in turn, one a frame: the frame's passes, the game
// instance's tick, the scripts' "TickGame" and the log it prints to. No frame throws out
// (the client used to end in terminate), and once memory is back the scripts tick every frame.
TEST_F(Frame, EveryHostAllocationOfAFrameMayFailAndTheGameGoesOn) {
    StartGame();
    ASSERT_TRUE(m_entry->IsInited());
    ASSERT_EQ(Eval("(function() ticks = 0 TickGame = function() ticks = ticks + 1 local t = {} "
                   "for i = 1, 8 do t[i] = tostring(i) .. 'x' end print('tick ' .. #t) end return 1 end)()"),
              "1");
    Step();
    ASSERT_EQ(Eval("ticks"), "1") << m_log->Texts().back();
    const uint64_t before = MemoryFull::Allocations();
    Step();
    const int64_t perFrame = static_cast<int64_t>(MemoryFull::Allocations() - before);
    ASSERT_GT(perFrame, 0);
    for (int64_t k = 0; k <= perFrame + 4; ++k) {
        bool threw = false;
        MemoryFull::FailAfter(k);
        try {
            Step();
        } catch (...) {
            threw = true;
        }
        MemoryFull::FailAfter(-1);
        EXPECT_FALSE(threw) << "allocation " << k;
    }
    const double ticks = EvalNumber("ticks");
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(EvalNumber("ticks"), ticks + 3);
}

TEST_F(Frame, NoScriptIsTickedBeforeTheGameStarted) {
    Wake();
    Step();
    EXPECT_FALSE(m_entry->IsInited());
    EXPECT_EQ(Eval("Rec"), "nil");
}

// Resume detection on the 64-bit tick clock: a gap of more than 4 seconds is a resume.
struct GapCase {
    const char* name;
    double gapSeconds;
    const char* logged;  // null: no resume
};

class Resume : public BootFixture, public ::testing::WithParamInterface<GapCase> {};

TEST_P(Resume, CountsOnlyGapsAboveTheThreshold) {
    const GapCase& c = GetParam();
    StartGame();
    ASSERT_TRUE(m_entry->IsInited());
    EXPECT_FALSE(EntryPointCache::IsJustResumed()) << "the last resume starts 10 seconds in the past";
    m_clock.AdvanceSeconds(c.gapSeconds);
    Step();
    int resumes = 0;
    for (const auto& line : m_log->Texts()) resumes += line.rfind("EntryPoint just resumed after ", 0) == 0 ? 1 : 0;
    if (c.logged == nullptr) {
        EXPECT_EQ(resumes, 0);
        EXPECT_FALSE(EntryPointCache::IsJustResumed());
        return;
    }
    EXPECT_EQ(resumes, 1);
    EXPECT_TRUE(Logged(c.logged));
    // True for the next 4 seconds of frames, then false.
    for (int i = 0; i < 3; ++i) {
        m_clock.AdvanceSeconds(1.0);
        Step();
        EXPECT_TRUE(EntryPointCache::IsJustResumed()) << i;
    }
    m_clock.AdvanceSeconds(1.5);
    Step();
    EXPECT_FALSE(EntryPointCache::IsJustResumed());
}

INSTANTIATE_TEST_SUITE_P(Gaps, Resume,
                         ::testing::Values(GapCase{"ExactlyFour", 4.0, nullptr},
                                           GapCase{"JustOver", 4.001, "EntryPoint just resumed after 4 s"},
                                           GapCase{"TenSeconds", 10.0, "EntryPoint just resumed after 10 s"},
                                           GapCase{"PastTheThirtyTwoBitWrap", 2147484.0,
                                                   "EntryPoint just resumed after 2147484 s"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Frame, AFrameLongAgoCountsAsJustResumedBeforeItsUpdate) {
    StartGame();
    ASSERT_TRUE(m_entry->IsInited());
    m_clock.AdvanceSeconds(4.5);
    EXPECT_TRUE(EntryPointCache::IsJustResumed());
}

TEST_F(Frame, APauseBeforeTheStartSendsTelemetryAndCallsNoScript) {
    Wake();
    VornicEngine::Player::Instance().SendApplicationPause(true);
    ASSERT_TRUE(WaitForTelemetry("20500"));
    EXPECT_EQ(Telemetry().back(), (std::pair<std::string, std::string>{"20500", "pause"}));
    EXPECT_EQ(Eval("Rec"), "nil");
}

TEST_F(Frame, PauseAndResumeReachTheScriptsAndTelemetry) {
    StartGame();
    ASSERT_TRUE(m_entry->IsInited());
    VornicEngine::Player::Instance().SendApplicationPause(true);
    VornicEngine::Player::Instance().SendApplicationPause(false);
    EXPECT_EQ(Eval("table.concat(Rec.pauses, ',')"), "true,false");
    ASSERT_TRUE(WaitFor([&] {
        const auto events = Telemetry();
        return events.size() >= 2 && events[events.size() - 1].second == "resume";
    }));
    const auto events = Telemetry();
    EXPECT_EQ(events[events.size() - 2], (std::pair<std::string, std::string>{"20500", "pause"}));
    EXPECT_EQ(events[events.size() - 1], (std::pair<std::string, std::string>{"20500", "resume"}));
}

TEST_F(Frame, QuitSendsTheLastEvent) {
    StartGame();
    VornicEngine::Player::Instance().SendApplicationQuit();
    ASSERT_TRUE(WaitForTelemetry("20501"));
    EXPECT_EQ(Telemetry().back().first, "20501");
}

TEST_F(Frame, ReleaseAllTakesEffectOnTheNextFrameAndEndsTheFrameLoop) {
    StartGame();
    ASSERT_TRUE(m_entry->IsInited());
    Step();
    const int ticks = static_cast<int>(EvalNumber("#Rec.ticks"));
    const int lates = static_cast<int>(EvalNumber("#Rec.lates"));
    const Ref<VornicEngine::GameObject> go(m_entry->gameObject());
    EntryPoint::SetReleaseAllFlag();
    EXPECT_EQ(EvalNumber("#Rec.ticks"), ticks) << "nothing happens until the next frame's update";
    Step();
    EXPECT_EQ(EvalNumber("#Rec.ticks"), ticks) << "the releasing frame ticks no script";
    ASSERT_TRUE(WaitForTelemetry("20501"));
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_FALSE(VornicEngine::IsAlive(go));
    EXPECT_EQ(EvalNumber("#Rec.ticks"), ticks);
    // The releasing frame's late frame still runs: the object goes at the end of that frame.
    EXPECT_EQ(EvalNumber("#Rec.lates"), lates + 1);
}

// Entities the scripts still hold when the bootstrap releases everything: the frame time they run on
// went with the bootstrap, so from the next frame on none of them moves, reports or runs a timer,
// and no frame logs a failure for them (each used to log one every frame).
TEST_F(Frame, EntitiesLeftAfterReleaseAllAreNoLongerUpdated) {
    StartGame();
    ASSERT_TRUE(m_entry->IsInited());
    lua_State* L = LuaInterface::wLua::L->L();
    ASSERT_EQ(Eval("(function() Ents = {{}, {}} timerRuns = 0 return 1 end)()"), "1");
    const Ref<VornicEngine::GameObject> followed = MakeRef<VornicEngine::GameObject>("followed");
    std::vector<Ref<VornicEngine::GameObject>> objects;
    std::vector<ECObjectComponent*> entities;
    for (int i = 1; i <= 2; ++i) {
        objects.push_back(MakeRef<VornicEngine::GameObject>("entity"));
        auto* e = objects.back()->AddComponent<ECObjectComponent>();
        LuaInterface::LuaDLL::lua_getglobal(L, "Ents");
        LuaInterface::LuaDLL::lua_rawgeti(L, -1, i);
        const int ref = LuaInterface::LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX);
        LuaInterface::LuaDLL::lua_pop(L, 1);
        e->InitObjRef(ref, false);
        e->AddMoveBehavior(BehaviorSubType::None, {1000.0f, 0.0f, 0.0f}, 1.0f, nullptr);
        entities.push_back(e);
    }
    // The first takes the pass's own step; the second follows another object, so its component steps.
    entities[1]->ChangeTransObject(followed.Get());
    for (int i = 0; i < 30; ++i) Step();
    ASSERT_GT(objects[0]->transform()->position().x, 0.0f) << "the move ticks before the release";
    ASSERT_EQ(Eval("type(Ents[1].m_DistToHost) .. type(Ents[2].m_DistToHost)"), "numbernumber");

    EntryPoint::SetReleaseAllFlag();
    Step();
    ASSERT_TRUE(WaitForTelemetry("20501"));
    ASSERT_EQ(Eval("(function() Ents[1].m_DistToHost = nil Ents[2].m_DistToHost = nil return 1 end)()"), "1");
    const float x0 = objects[0]->transform()->position().x;
    const float x1 = followed->transform()->position().x;
    const size_t lines = m_log->Texts().size();
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_EQ(objects[0]->transform()->position().x, x0);
    EXPECT_EQ(followed->transform()->position().x, x1);
    EXPECT_EQ(Eval("type(Ents[1].m_DistToHost) .. type(Ents[2].m_DistToHost)"), "nilnil");
    const std::vector<std::string> texts = m_log->Texts();
    for (size_t i = lines; i < texts.size(); ++i) ADD_FAILURE() << "logged after the release: " << texts[i];
    // Destroying them afterwards is quiet too.
    objects.clear();
    EXPECT_EQ(m_log->Texts().size(), texts.size());
}

// The VM is closed under a running client: each frame, its pause and its release-all report that
// no VM is running, or go on without the scripts, and nothing calls through the closed state.
TEST_F(Frame, AClosedVmIsReportedByTheFrameInsteadOfBeingCalled) {
    StartGame();
    ASSERT_TRUE(m_entry->IsInited());
    Step();
    LuaInterface::wLua::L->Close();
    ASSERT_EQ(LuaInterface::wLua::L, nullptr);
    Step();
    EXPECT_GE(m_log->CountContaining("no script VM is running"), 1) << "the update's call to TickGame";
    const int afterFrame = m_log->CountContaining("no script VM is running");
    VornicEngine::Player::Instance().SendApplicationPause(true);
    EXPECT_GT(m_log->CountContaining("no script VM is running"), afterFrame) << "the pause's call";
    const Ref<VornicEngine::GameObject> go(m_entry->gameObject());
    EntryPoint::SetReleaseAllFlag();
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_FALSE(VornicEngine::IsAlive(go)) << "release-all goes on without the scripts";
}

}  // namespace
}  // namespace boot_test
