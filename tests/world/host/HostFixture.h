#pragma once
// The host player in a small world: a script VM whose entity table notes every notification, the
// app's world services with a fixed frame time and the ground found by casts against the scene
// (a "Terrain" floor, raised blocks, "Building" walls), a walk map loaded into the native library,
// the joystick widget and the view camera, and the app's host move link with the encoded commands
// captured instead of sent.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "support/WalkMapFixture.h"
#include "app/LuaTexts.h"
#include "app/services/ECUtility.h"
#include "app/startup/ECHostMoveLink.h"
#include "app/startup/ECWorldServicesLink.h"
#include "app/timers/ECTimeManager.h"
#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "ui/UIJoystick.h"
#include "world/entity/ECBehaviorCache.h"
#include "world/entity/ECHostComponentInfo.h"
#include "world/entity/ECObjectComponent.h"
#include "world/host/ECHPBehavior.h"

namespace HostTest {

using VornicEngine::Vector3;

// The frame time and the highest fly height are the test's; the ground heights are the app's.
class HostWorld : public ECWorldServicesLink {
public:
    float DeltaTime() const override { return dt; }
    float CurTime() const override { return now; }
    float MaxFlyHei() const override { return maxFly; }

    float dt = 0.1f;
    float now = 0.0f;
    float maxFly = 800.0f;
};

// One command as the game server gets it, and the values read back from it.
struct SentCommand {
    std::vector<uint8_t> bytes;
    int type = 0;
    Vector3 pos;
    uint16_t flags = 0, move_dir = 0, use_time = 0, speed = 0;
    bool stop() const { return (flags & 0x40) != 0; }
};

inline std::string Hex(const std::vector<uint8_t>& bytes) {
    std::string out;
    char b[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(b, sizeof b, i ? " %02X" : "%02X", bytes[i]);
        out += b;
    }
    return out;
}

// The entity table's notifications, as "name arg arg".
inline const char* const kRecorder = R"(
log = {}
local function note(name)
  return function(self, ...)
    local parts = { name }
    for i = 1, select('#', ...) do parts[#parts + 1] = tostring(select(i, ...)) end
    log[#log + 1] = table.concat(parts, ' ')
  end
end
host = {}
for _, n in ipairs({ 'OnStartFreefall', 'OnStopFreefall', 'OnStopJump', 'SetAnimFlyUpDown' }) do
  host[n] = note(n)
end
)";

class HostFixture : public EngineFixture {
protected:
    static constexpr int32_t kTerrainLayer = 8;
    static constexpr int32_t kBuildingLayer = 9;

    void SetUp() override {
        m_state = std::make_unique<LuaInterface::LuaState>();
        LuaInterface::wLua::L = m_state.get();
        L = m_state->L();
        LuaInterface::LuaStatic::MakeObjectReferenceTable(L);
        ASSERT_TRUE(m_state->DoString(kRecorder, "recorder", true));
        ECWorldServices::Install(&m_world);
        ECHostMoveServices::Install(&m_link);
        ECBehaviorCache::Instance().Clear();
        ECHostComponentInfo::RestHostComponentInfo();
        ECTimeManager::MoveStampSn = 0;
        m_savedMask = ECUtility::SupportPlaneRaycastMask;
        ECUtility::SupportPlaneRaycastMask = 1 << kTerrainLayer;
        m_savedFlyOff = ECUtility::s_FlyGoundOff;
        Floor(0.0f);
        LoadMap(std::vector<std::string>(20, std::string(20, '.')));
    }
    void TearDown() override {
        VornicEngine::Player::Instance().Reset();
        ECBehaviorCache::Instance().Clear();
        RestTest::s_unloadWalkMap();
        ECUtility::SupportPlaneRaycastMask = m_savedMask;
        ECUtility::s_FlyGoundOff = m_savedFlyOff;
        ECHostMoveServices::Install(nullptr);
        ECWorldServices::Install(nullptr);
        LuaInterface::wLua::L = nullptr;
        m_state.reset();
        LuaInterface::LuaStatic::Clear();
    }

    // Rows are z from 0, columns x from 0, one unit per cell (see WalkMapFixture.h).
    void LoadMap(const std::vector<std::string>& rows) {
        RestTest::s_unloadWalkMap();
        const auto dir = MakeTempDir("gc_host_walkmap_");
        const auto file = dir / "fixture.walkmap";
        WriteBytes(file, RestTest::WalkMapBytes(rows));
        ASSERT_EQ(RestTest::s_loadWalkMap(file.c_str()), 1);
        std::filesystem::remove_all(dir);
    }

    VornicEngine::GameObject* Object(const std::string& name, const Vector3& pos) {
        auto go = System::MakeRef<VornicEngine::GameObject>(name);
        go->transform()->Setposition(pos);
        m_objects.push_back(go);
        return go.Get();
    }
    // A box collider on `layer` with its centre and size.
    VornicEngine::BoxCollider* Box(int32_t layer, const Vector3& center, const Vector3& size) {
        VornicEngine::GameObject* go = Object("box", center);
        go->Setlayer(layer);
        auto* box = go->AddComponent<VornicEngine::BoxCollider>();
        box->Setsize(size);
        return box;
    }
    // The floor's top at `top`, under the whole map.
    void Floor(float top) { Box(kTerrainLayer, {10, top - 0.5f, 10}, {200, 1, 200}); }
    // A block of ground whose top is at `top` over x0..x1, z0..z1.
    void Block(float x0, float x1, float z0, float z1, float top) {
        Box(kTerrainLayer, {(x0 + x1) / 2, top - 5.0f, (z0 + z1) / 2}, {x1 - x0, 10.0f, z1 - z0});
    }
    // A wall on the "Building" layer.
    void Wall(const Vector3& center, const Vector3& size) { Box(kBuildingLayer, center, size); }

    // The host entity at `pos`, facing `forward`.
    ECObjectComponent* Host(const Vector3& pos, const Vector3& forward = Vector3::forward()) {
        VornicEngine::GameObject* go = Object("host", pos);
        go->transform()->Setforward(forward);
        auto* c = go->AddComponent<ECObjectComponent>();
        LuaInterface::LuaDLL::lua_getglobal(L, "host");
        c->InitObjRef(LuaInterface::LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX), true);
        m_host = c;
        return c;
    }
    // Destroys the host (its moves are cleared) and forgets what was sent and noted.
    void DropHost() {
        if (m_host != nullptr) VornicEngine::Object::DestroyImmediate(m_host->gameObject());
        m_host = nullptr;
        m_sent.clear();
        Notes();
    }
    VornicEngine::Transform* HostTrans() const { return m_host->transform(); }
    Vector3 HostPos() const { return m_host->transform()->position(); }

    // The joystick widget on "panel_joystick" and the view camera "Main Camera" looking along +z.
    UIJoystick* Joystick() {
        VornicEngine::GameObject* go = Object("panel_joystick", {});
        return go->AddComponent<UIJoystick>();
    }
    VornicEngine::Camera* ViewCamera(const Vector3& forward = Vector3::forward()) {
        VornicEngine::GameObject* go = Object("Main Camera", {0, 10, -10});
        go->transform()->Setforward(forward);
        return go->AddComponent<VornicEngine::Camera>();
    }

    // One frame: the frame time moves on, then the engine steps (the entity ticks its behaviours).
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            m_world.now += m_world.dt;
            VornicEngine::Player::Instance().Step(m_world.dt);
        }
    }

    // The commands sent since the last call.
    std::vector<SentCommand> Sent() {
        std::vector<SentCommand> out = std::move(m_sent);
        m_sent.clear();
        return out;
    }
    // The notifications since the last call.
    std::vector<std::string> Notes() {
        std::vector<std::string> out = GlobalTexts(L, "log");
        EXPECT_TRUE(m_state->DoString("log = {}", "reset", true));
        return out;
    }
    template <typename T>
    T* Behavior(BehaviorType type) const {
        return dynamic_cast<T*>(m_host->GetBehavior(type));
    }

    HostWorld m_world;
    std::vector<SentCommand> m_sent;
    ECHostMoveLink m_link{[this](const VASK::Command& cmd) {
        SentCommand s;
        s.bytes = cmd.Encode();
        const auto& move = static_cast<const VASK::player_move&>(cmd);
        s.type = cmd.getCommandType();
        s.pos = {move.pos.x, move.pos.y, move.pos.z};
        s.flags = move.flags;
        s.move_dir = move.move_dir;
        s.use_time = move.use_time;
        s.speed = move.speed;
        m_sent.push_back(s);
        return true;
    }};
    std::unique_ptr<LuaInterface::LuaState> m_state;
    lua_State* L = nullptr;
    ECObjectComponent* m_host = nullptr;
    std::vector<System::Ref<VornicEngine::GameObject>> m_objects;
    int32_t m_savedMask = 0;
    float m_savedFlyOff = 0.0f;
};

}  // namespace HostTest
