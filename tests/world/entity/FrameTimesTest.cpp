// The frame's times are read from the world services once per frame step and shared by the entities:
// an entity must still see what a direct read would give, when the times move on between steps, when
// the bootstrap stores new ones during the step (and says so) and when other services are installed
// during the step. The distance report records the frame time the entity saw (m_LastUpdateTime).

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "EntityFixture.h"
#include "engine/MonoBehaviour.h"

namespace {

using VornicEngine::Vector3;

// Runs `change` in its Update: a behaviour updated between two entities, as the bootstrap is.
class MidFrame final : public VornicEngine::MonoBehaviour {
public:
    std::function<void()> change;

protected:
    void Update() override {
        if (change) change();
    }
};

using FrameTimesTest = EntityFixture;

TEST_F(FrameTimesTest, EntitiesSeeTheTimesAsADirectReadWould) {
    TestWorld other;
    other.now = 500.0f;
    struct Case {
        const char* name;
        std::function<void(TestWorld& world)> change;  // during the step, between the two entities
        float secondSees;                              // the first sees the step's own time
    };
    const std::vector<Case> cases = {
        {"nothing changes", [](TestWorld&) {}, -1},
        {"the bootstrap stores a new time and says so",
         [](TestWorld& world) {
             world.now = 250.0f;
             ECWorldServices::TimesChanged();
         },
         250.0f},
        {"other services are installed", [&other](TestWorld&) { ECWorldServices::Install(&other); }, 500.0f},
    };
    float stepTime = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ECWorldServices::Install(&m_world);
        // Each case starts well past the last report, so both entities report in its step.
        stepTime += 1000.0f;
        m_world.now = stepTime;
        ECObjectComponent* first = Entity({0, 0, 0});
        auto go = System::MakeRef<VornicEngine::GameObject>("bootstrap");
        m_objects.push_back(go);
        go->AddComponent<MidFrame>()->change = [&] { c.change(m_world); };
        ECObjectComponent* second = Entity({1, 0, 0});
        Step();
        const float seen = stepTime + m_world.dt;
        EXPECT_FLOAT_EQ(first->m_LastUpdateTime, seen);
        EXPECT_FLOAT_EQ(second->m_LastUpdateTime, c.secondSees < 0 ? seen : c.secondSees);
        // A later step reads afresh, with no word from anyone.
        go->GetComponent<MidFrame>()->change = nullptr;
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
