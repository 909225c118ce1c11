// The host's moves when the entity table's notifications, called from inside a move's tick, change
// what is ticking: clearing the entity's behaviours, removing the move or destroying the entity.
// Nothing is used after it is freed (run under the address sanitizer), the move does no more work
// once it is removed, its finish callback runs at most once and at most one stop report is sent.
#include <functional>

#include "HostFixture.h"
#include "world/host/ECHPAutoMoveBehavior.h"
#include "world/host/ECHPMoveBehavior.h"

namespace HostTest {
namespace {

// What the script does when a notification named `trigger` arrives; set by the running test.
std::function<void(const std::string&)> g_onNotify;

int NotifyHook(lua_State* L) {
    const std::string name = LuaInterface::LuaDLL::lua_tostring(L, 1).value_or("");
    if (g_onNotify) g_onNotify(name);
    return 0;
}

// Every notification also calls the C++ hook with its name.
const char* const kHooked = R"(
for _, n in ipairs({ 'OnStartFreefall', 'OnStopFreefall', 'OnStopJump', 'SetAnimFlyUpDown' }) do
  local noted = host[n]
  host[n] = function(self, ...) noted(self, ...); hook(n) end
end
)";

enum class Action { Clear, Remove, Destroy };

class ReentrantMoveTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        LuaInterface::LuaDLL::lua_pushcfunction(L, &NotifyHook);
        LuaInterface::LuaDLL::lua_setglobal(L, "hook");
        ASSERT_TRUE(m_state->DoString(kHooked, "hooked", true));
    }
    void TearDown() override {
        g_onNotify = nullptr;
        HostFixture::TearDown();
    }
    static int Stops(const std::vector<SentCommand>& sent) {
        return static_cast<int>(std::count_if(sent.begin(), sent.end(), [](const SentCommand& s) { return s.stop(); }));
    }
};

struct MoveCase {
    const char* name;
    Vector3 start;
    // Installs the move on the host with the finish callback.
    std::function<void(ECObjectComponent*, OnBehaviorFinsh)> install;
    BehaviorType type;
    // The notification from inside the tick that the script answers.
    const char* trigger;
};

TEST_F(ReentrantMoveTest, ANotificationInsideTheTickThatClearsRemovesOrDestroys) {
    const MoveCase moves[] = {
        // Told every tick while it climbs.
        {"flying climb",
         {5, 3, 5},
         [](ECObjectComponent* c, OnBehaviorFinsh f) {
             c->AddHPMoveBehavior(false, BehaviorSubType::Flying, 0, FlyUpDown::Up, {5, 6, 12}, 2.0f, false,
                                  std::move(f), 0, 0, 0, 0, false);
         },
         BehaviorType::HPMove,
         "SetAnimFlyUpDown"},
        // Told in the tick that lands and finishes the move.
        {"fall that lands",
         {5, 0.8f, 5},
         [](ECObjectComponent* c, OnBehaviorFinsh f) {
             c->AddHPMoveBehavior(false, BehaviorSubType::FreeFall, 0, FlyUpDown::None, {5, 0, 5}, 2.0f, false,
                                  std::move(f), 0, 0, 0, 0, true);
         },
         BehaviorType::HPMove,
         "OnStopFreefall"},
        {"jump that lands",
         {5, 0.5f, 5},
         [](ECObjectComponent* c, OnBehaviorFinsh f) {
             c->AddHPMoveBehavior(false, BehaviorSubType::SpecJump, 0, FlyUpDown::None, {5, 0, 5.1f}, 1.0f, false,
                                  std::move(f), 0, -10, -10, 0, false);
         },
         BehaviorType::HPMove,
         "OnStopJump"},
        {"automatic flight",
         {5, 3, 5},
         [](ECObjectComponent* c, OnBehaviorFinsh f) {
             c->AddHPAutoMoveBehavior(false, BehaviorSubType::Flying, 0, FlyUpDown::None, {5, 3, 12}, 2.0f,
                                      std::move(f), 0, 0, 0, 0);
         },
         BehaviorType::HPAutoMove,
         "SetAnimFlyUpDown"},
    };
    const Action actions[] = {Action::Clear, Action::Remove, Action::Destroy};
    for (const MoveCase& m : moves) {
        for (const Action action : actions) {
            SCOPED_TRACE(std::string(m.name) + " / action " + std::to_string(static_cast<int>(action)));
            Host(m.start);
            int finishes = 0;
            m.install(m_host, [&](BehaviorFinishState) { ++finishes; });
            Sent();
            Notes();
            ECObjectComponent* host = m_host;
            int fired = 0;
            g_onNotify = [&](const std::string& name) {
                if (name != m.trigger || fired++ > 0) return;
                switch (action) {
                    case Action::Clear:
                        host->ClearAllBehavior();
                        break;
                    case Action::Remove:
                        host->RemoveBehavior(m.type);
                        break;
                    case Action::Destroy:
                        VornicEngine::Object::DestroyImmediate(host->gameObject());
                        m_host = nullptr;
                        break;
                }
            };
            Step(30);
            g_onNotify = nullptr;
            EXPECT_EQ(fired, 1) << "the notification came from inside the tick";
            EXPECT_EQ(finishes, 1) << "the callback of the removed move runs once";
            EXPECT_EQ(Stops(Sent()), 1) << "one stop report, from the removal";
            if (m_host != nullptr) {
                EXPECT_EQ(m_host->GetBehavior(m.type), nullptr);
                DropHost();
            }
            m_sent.clear();
            Notes();
        }
    }
}

}  // namespace
}  // namespace HostTest
