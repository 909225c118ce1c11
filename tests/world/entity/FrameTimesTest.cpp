// The frame's times are read from the world services once per frame step and shared by the entities:
// an entity must still see what a direct read would give, when the times move on between steps, when
// the bootstrap stores new ones before the entities step (and says so), and when a script called from
// an entity's step stores new ones or installs other services. The distance report records the frame time the entity saw (m_LastUpdateTime).

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "EntityFixture.h"
#include "engine/core/MonoBehaviour.h"

namespace {

using VornicEngine::Vector3;

// Runs `change` in its Update: a behaviour updated before the entities' pass, as the bootstrap is.
class Bootstrap final : public VornicEngine::MonoBehaviour {
public:
    std::function<void()> change;

protected:
    void Update() override {
        if (change) change();
    }
};

// change(): a script calls the change of the current case.
std::function<void()> g_scriptChange;
int ChangeFromScript(lua_State*) {
    if (g_scriptChange) g_scriptChange();
    return 0;
}

using FrameTimesTest = EntityFixture;

TEST_F(FrameTimesTest, EntitiesSeeTheTimesAsADirectReadWould) {
    LuaInterface::LuaDLL::lua_pushcfunction(L, &ChangeFromScript);
    LuaInterface::LuaDLL::lua_setglobal(L, "change");
    TestWorld other;
    other.now = 500.0f;
    const std::function<void()> storeNewTime = [this] {
        m_world.now = 250.0f;
        ECWorldServices::TimesChanged();
    };
    const std::function<void()> installOther = [&other] { ECWorldServices::Install(&other); };
    struct Case {
        const char* name;
        std::function<void()> bootstrap;  // in the bootstrap's Update, before the entities step
        std::function<void()> script;     // in a script of the second entity, after the first stepped
        float firstSees;                  // below 0: the step's own time
        float secondSees;
    };
    const std::vector<Case> cases = {
        {"nothing changes", {}, {}, -1, -1},
        {"the bootstrap stores a new time and says so", storeNewTime, {}, 250.0f, 250.0f},
        {"a script stores a new time and says so", {}, storeNewTime, -1, 250.0f},
        {"a script installs other services", {}, installOther, -1, 500.0f},
    };
    float stepTime = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ECWorldServices::Install(&m_world);
        // Each case starts well past the last report, so both entities report in its step.
        stepTime += 1000.0f;
        m_world.now = stepTime;
        auto go = System::MakeRef<VornicEngine::GameObject>("bootstrap");
        m_objects.push_back(go);
        go->AddComponent<Bootstrap>()->change = c.bootstrap;
        ECObjectComponent* first = Entity({0, 0, 0});
        // The second's region check (before its distance report) tells its script of the region
        // it stands in.
        ECObjectComponent* second = Entity({1, 0, 0}, false, "{ OnChangeRegion = function(self, id) change() end }");
        second->AddRegion(1, -10, -10, 10, 10);
        g_scriptChange = c.script;
        Step();
        const float seen = stepTime + m_world.dt;
        EXPECT_FLOAT_EQ(first->m_LastUpdateTime, c.firstSees < 0 ? seen : c.firstSees);
        EXPECT_FLOAT_EQ(second->m_LastUpdateTime, c.secondSees < 0 ? seen : c.secondSees);
        // A later step reads afresh, with no word from anyone.
        go->GetComponent<Bootstrap>()->change = nullptr;
        g_scriptChange = nullptr;
        ECWorldServices::Install(&m_world);
        m_world.now = stepTime + 50.0f;
        Step();
        m_world.now = stepTime + 100.0f;
        Step();
        EXPECT_FLOAT_EQ(first->m_LastUpdateTime, m_world.now);
        for (auto& o : m_objects) VornicEngine::Object::Destroy(o);
        Step();
        m_objects.clear();
    }
}

}  // namespace
