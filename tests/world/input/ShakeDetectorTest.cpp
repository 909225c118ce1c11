// The shake detector over injected accelerometer readings, with "OnShake" counting its calls in a
// real script VM.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/wLua.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "world/input/ShakeDetector.h"

using LuaInterface::LuaDLL;
using VornicEngine::AccelerationEvent;
using VornicEngine::Vector3;

namespace {

// Readings reach the detector in two ways: Feed hands them over directly, without running a frame,
// and the injection test sends them through the engine's input. Either way a shake is seen only
// through the script's global counter.
class ShakeDetectorTest : public EngineFixture {
protected:
    void SetUp() override {
        m_state = std::make_unique<LuaInterface::LuaState>();
        LuaInterface::wLua::L = m_state.get();
        // In order: the change that counts as a shake, the seconds it may take, and the seconds
        // after a shake in which readings are swallowed. The values are static, so they are set
        // again for each test; the queue test changes them.
        ShakeDetector::SetParam(1.0f, 0.1f, 0.18f);
        ASSERT_TRUE(m_state->DoString("shakes = 0 function OnShake() shakes = shakes + 1 end", true));
        m_go = MakeRef<VornicEngine::GameObject>("detector");
        m_detector = m_go->AddComponent<ShakeDetector>();
    }
    void TearDown() override {
        VornicEngine::Player::Instance().Reset();
        // The global is cleared before the VM it points to is freed.
        LuaInterface::wLua::L = nullptr;
        m_state.reset();
    }
    int Shakes() {
        lua_State* L = m_state->L();
        LuaDLL::lua_getglobal(L, "shakes");
        const int n = static_cast<int>(LuaDLL::lua_tonumber(L, -1));
        LuaDLL::lua_pop(L, 1);
        return n;
    }
    // Feeds readings of (x acceleration, seconds covered) and returns the shakes after each.
    std::vector<int> Feed(const std::vector<std::pair<float, float>>& readings) {
        // Only x varies, so the change between two readings is simply the difference of their x
        // values.
        std::vector<int> after;
        for (const auto& [x, dt] : readings) {
            m_detector->OnOneAccelerationEvent(AccelerationEvent{Vector3(x, 0, 0), dt});
            after.push_back(Shakes());
        }
        return after;
    }

    std::unique_ptr<LuaInterface::LuaState> m_state;
    Ref<VornicEngine::GameObject> m_go;
    // Owned by the game object in m_go; whoever replaces m_go must fetch this pointer again.
    ShakeDetector* m_detector = nullptr;
};

TEST_F(ShakeDetectorTest, ReadingsAgainstTheThresholds) {
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> readings;
        std::vector<int> shakesAfterEach;
    };
    // In the slow case neighbours differ by only 0.5, and the full change of 1 spans two steps of
    // 0.06 s, 0.12 in all and over the 0.1 limit. In the last case the three readings after the
    // shake end at 0.05, 0.10 and 0.15 s and are swallowed; the one at 0.20 s is the first new
    // one, and the next, differing by 2, shakes again.
    const std::vector<Case> cases = {
        {"a single reading never shakes", {{5.0f, 0.05f}}, {0}},
        {"a change of exactly 1 within 0.05 s shakes", {{0.0f, 0.05f}, {1.0f, 0.05f}}, {0, 1}},
        {"a change of 0.999 does not", {{0.0f, 0.05f}, {0.999f, 0.05f}}, {0, 0}},
        {"a change built up over more than the time threshold does not",
         {{0.0f, 0.06f}, {0.5f, 0.06f}, {1.0f, 0.06f}},
         {0, 0, 0}},
        {"readings within 0.18 s after a shake are swallowed, then two new ones are needed",
         {{0.0f, 0.05f}, {2.0f, 0.05f}, {0.0f, 0.05f}, {2.0f, 0.05f}, {0.0f, 0.05f}, {0.0f, 0.05f}, {2.0f, 0.05f}},
         {0, 1, 1, 1, 1, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new detector starts with an empty queue and no recent shake, so the cases do not
        // affect each other.
        m_go = MakeRef<VornicEngine::GameObject>("detector");
        m_detector = m_go->AddComponent<ShakeDetector>();
        ASSERT_TRUE(m_state->DoString("shakes = 0", true));
        EXPECT_EQ(Feed(c.readings), c.shakesAfterEach);
    }
}

TEST_F(ShakeDetectorTest, TheQueueKeepsAtMostThirtyReadings) {
    // Identical readings never reach a change of 100, and 50 of them cover only 0.05 s of the 1000
    // allowed, so neither a shake nor age empties the queue and only the size limit is at work.
    ShakeDetector::SetParam(100.0f, 1000.0f, 0.18f);
    for (int i = 0; i < 50; ++i) m_detector->OnOneAccelerationEvent(AccelerationEvent{Vector3::zero(), 0.001f});
    EXPECT_EQ(m_detector->queuedEvents(), 31u);  // 30 kept, then the new one appended
}

TEST_F(ShakeDetectorTest, TheFrameFeedsInjectedReadingsInOrder) {
    VornicEngine::Input::InjectAcceleration(Vector3(0, 0, 0), 0.05f);
    // A change of 1.5 on the y axis, where Feed uses x.
    VornicEngine::Input::InjectAcceleration(Vector3(0, 1.5f, 0), 0.05f);
    Frames(1);
    EXPECT_EQ(Shakes(), 1);
    Frames(1);  // the readings belong to one frame only
    EXPECT_EQ(Shakes(), 1);
}

TEST_F(ShakeDetectorTest, ScriptSideOfTheCall) {
    EngineLogCapture log;
    // Taken before the scripts run, so the final check covers both calls, including the one that
    // raises an error: nothing may be left on the Lua stack.
    const int top = LuaDLL::lua_gettop(m_state->L());
    ASSERT_TRUE(m_state->DoString("OnShake = nil", true));
    ShakeDetector::RaiseShakeEvent();
    EXPECT_TRUE(log.Texts().empty()) << "a missing OnShake is no error";
    ASSERT_TRUE(m_state->DoString("OnShake = function() error('boom') end", true));
    ShakeDetector::RaiseShakeEvent();
    EXPECT_EQ(log.CountContaining("failed to call OnShake: "), 1);
    EXPECT_EQ(LuaDLL::lua_gettop(m_state->L()), top);
}

TEST_F(ShakeDetectorTest, InitMakesItsOwnObject) {
    ShakeDetector::Init();
    // The fixture's own object is named "detector", so this search can find only the one Init
    // made.
    auto* go = VornicEngine::GameObject::Find("ShakeDetector");
    ASSERT_NE(go, nullptr);
    EXPECT_NE(go->GetComponent<ShakeDetector>(), nullptr);
}

}  // namespace
