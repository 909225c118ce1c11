#pragma once
// A world with a script VM, the app's world services (timers and regions) with a fixed frame time
// and a flat ground at a chosen height, and an empty behaviour cache.

#include <memory>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "app/startup/ECWorldServicesLink.h"
#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "world/entity/ECBehaviorCache.h"
#include "world/entity/ECObjectComponent.h"

class TestWorld : public ECWorldServicesLink {
public:
    float DeltaTime() const override { return dt; }
    float CurTime() const override { return now; }
    float MaxFlyHei() const override { return maxFly; }
    float GetSupportPlaneHeight(const VornicEngine::Vector3&, float) const override { return ground; }
    float GetDestPosHeightFromCurPos(const VornicEngine::Vector3&, const VornicEngine::Vector3&, float, float, float,
                                     float, float) const override {
        return ground;
    }

    float dt = 0.1f;
    float now = 0.0f;
    float maxFly = 800.0f;
    float ground = 0.0f;
};

class EntityFixture : public EngineFixture {
protected:
    void SetUp() override {
        m_state = std::make_unique<LuaInterface::LuaState>();
        LuaInterface::wLua::L = m_state.get();
        L = m_state->L();
        LuaInterface::LuaStatic::MakeObjectReferenceTable(L);  // objects cross to the scripts
        ECWorldServices::Install(&m_world);
        ECBehaviorCache::Instance().Clear();
        ECObjectComponent::HostPos = {};
        ECObjectComponent::m_isQuiting = false;
    }
    void TearDown() override {
        VornicEngine::Player::Instance().Reset();  // the entities go while the VM still exists
        ECBehaviorCache::Instance().Clear();
        ECWorldServices::Install(nullptr);
        LuaInterface::wLua::L = nullptr;
        m_state.reset();
        LuaInterface::LuaStatic::Clear();
    }

    // Runs a chunk; fails the test on an error.
    void Run(const std::string& chunk) { ASSERT_TRUE(m_state->DoString(chunk, "test", true)) << chunk; }
    // A registry reference to the value of a Lua expression.
    int TableRef(const std::string& expr) {
        Run("__value = " + expr);
        LuaInterface::LuaDLL::lua_getglobal(L, "__value");
        const int ref = LuaInterface::LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX);
        Run("__value = nil");
        return ref;
    }
    // An entity at `pos` whose table is the Lua expression `table`.
    ECObjectComponent* Entity(const VornicEngine::Vector3& pos, bool host = false, const std::string& table = "{}") {
        auto go = System::MakeRef<VornicEngine::GameObject>("entity");
        go->transform()->Setposition(pos);
        m_objects.push_back(go);
        auto* c = go->AddComponent<ECObjectComponent>();
        c->InitObjRef(TableRef(table), host);
        return c;
    }
    // One frame: the bootstrap's frame time moves on, then the engine steps.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            m_world.now += m_world.dt;
            VornicEngine::Player::Instance().Step(m_world.dt);
        }
    }

    TestWorld m_world;
    std::unique_ptr<LuaInterface::LuaState> m_state;
    lua_State* L = nullptr;
    std::vector<System::Ref<VornicEngine::GameObject>> m_objects;
};
