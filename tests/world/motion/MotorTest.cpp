// Motors: arrival within the tolerance, running out of time, the defaults, the one callback with
// its reference released, the "Stop" message to the children, and a destroyed target.

#include <gtest/gtest.h>

#include "entity/EntityFixture.h"
#include "support/LogCapture.h"
#include "world/motion/LinearMotor.h"

namespace {

using VornicEngine::Vector3;

class MotorTest : public EntityFixture {
public:
    LinearMotor* Make(const Vector3& at) {
        auto go = System::MakeRef<VornicEngine::GameObject>("flyer");
        go->transform()->Setposition(at);
        m_objects.push_back(go);
        return go->AddComponent<LinearMotor>();
    }
};

TEST_F(MotorTest, ArrivalTimeoutAndOneCallback) {
    Run("calls = {} function done(go, timedOut) calls[#calls + 1] = tostring(go ~= nil) .. ':' .. tostring(timedOut) "
        "end");
    struct Case {
        const char* name;
        Vector3 dest;
        float speed;
        float duration;
        int frames;
        const char* expect;
    };
    const Case cases[] = {
        {"arrives within the tolerance: false", {1, 0, 0}, 10, 4, 5, "true:false"},
        {"runs out of time first: true", {100, 0, 0}, 1, 0.35f, 5, "true:true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run("calls = {}");
        LinearMotor* m = Make({0, 0, 0});
        const int ref = TableRef("done");
        m->Fly({0, 0, 0}, c.dest, c.speed, c.duration, 0.2f, ref);
        Step(c.frames);
        Run(std::string("assert(#calls == 1 and calls[1] == '") + c.expect + "', table.concat(calls, ','))");
        EXPECT_TRUE(m->arrived);
        EXPECT_EQ(m->callbackRef, -2);
        // The reference was released: the registry slot no longer holds the function.
        LuaInterface::LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, ref);
        EXPECT_NE(LuaInterface::LuaDLL::lua_type(L, -1), LuaInterface::LuaTypes::LUA_TFUNCTION);
        LuaInterface::LuaDLL::lua_pop(L, 1);
    }
}

TEST_F(MotorTest, DefaultsTargetsAndStopMessages) {
    // No Fly: the defaults fly towards (0, 0, 0) at 3 units per second.
    LinearMotor* m = Make({0, 0, 10});
    EXPECT_EQ(m->speed, 3.0f);
    EXPECT_EQ(m->duration, 4.0f);
    EXPECT_EQ(m->tolerance, 0.2f);
    Step(10);
    EXPECT_NEAR(m->transform()->position().z, 7.0f, 1e-3f);

    // A moving target is followed; the children hear "Stop" when the flight ends.
    int stops = 0;
    auto child = System::MakeRef<VornicEngine::GameObject>("child");
    child->transform()->SetParent(m->transform());
    struct Stopper : VornicEngine::MonoBehaviour {
        explicit Stopper(int* n) : count(n) {
            RegisterMessage("Stop", [this] { ++*count; });
        }
        int* count;
    };
    child->AddComponent<Stopper>(&stops);
    auto target = System::MakeRef<VornicEngine::GameObject>("target");
    target->transform()->Setposition({5, 0, 7});
    m->Fly({}, target->transform(), 100, 4, 0.2f, -2);
    Step();
    EXPECT_TRUE(m->arrived);
    EXPECT_EQ(stops, 1);

    // A destroyed target leaves the last known position; a missing one is an error.
    EngineLogCapture log;
    m->Fly({}, target->transform(), 1, 4, 0.2f, -2);
    VornicEngine::Object::DestroyImmediate(target.Get());
    EXPECT_TRUE(m->GetDestPos() == Vector3(5, 0, 7));
    m->Fly({}, nullptr, 1, 4, 0.2f, -2);
    EXPECT_TRUE(log.Has("Fly dest must be non-null or EC.Vector3"));
}

}  // namespace
