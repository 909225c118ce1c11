#pragma once
// Drama trees on the stand-in engine with a real script VM whose drama functions note each call
// ("Drama_Init", "Drama_Finish", "DramaEvent_Start", "DramaEvent_Update", "DramaEvent_Release") in
// the global list `calls`, and a probe event that notes its own steps in a C++ log.
#include <memory>
#include <string>
#include <vector>

#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"
#include "content/drama/CGLuaDrama.h"
#include "content/drama/WEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "support/SceneFixture.h"

namespace drama_test {

using LuaInterface::LuaDLL;
using LuaInterface::LuaState;
using LuaInterface::wLua;
using VornicEngine::GameObject;
using Status = RQK::WEvent::STATUS;

// Notes "<name> <step> <frame>" for its start, its updates (first only) and its release; it
// finishes itself after `finishAfter` updates (never when negative).
class ProbeEvent : public RQK::WEvent {
    SYSTEM_TYPE(ProbeEvent, RQK::WEvent, "drama_test.ProbeEvent")
    COMPONENT_COPY(ProbeEvent)
public:
    static inline std::vector<std::string>* log = nullptr;
    static inline int frame = 0;
    int finishAfter = -1;
    int updates = 0;

    std::string GetEventType() const override { return "Probe"; }
    void OnStart() override {
        WEvent::OnStart();
        Note("start");
    }
    void OnUpdate() override {
        if (++updates == finishAfter) OnFinish();
    }
    void ReleaseResource() override {
        WEvent::ReleaseResource();
        Note("release");
    }

private:
    void Note(const std::string& step) {
        if (log != nullptr) log->push_back(gameObject()->name() + " " + step + " " + std::to_string(frame));
    }
};

class DramaFixture : public RestTest::SceneFixture {
protected:
    static constexpr float kDt = 0.02f;

    DramaFixture() {
        m_state = std::make_unique<LuaState>();
        wLua::L = m_state.get();
        L = m_state->L();
        LuaInterface::LuaStatic::MakeObjectReferenceTable(L);  // objects cross to the scripts
        Run("calls = {}\n"
            "function _Vector3Ctor_(x, y, z) return { x = x, y = y, z = z } end\n"
            "local function note(text) calls[#calls + 1] = text end\n"
            "function Drama_Init(drama, identity) note('Drama_Init ' .. type(drama) .. ' ' .. identity) end\n"
            "function Drama_Finish(identity, drama) note('Drama_Finish ' .. identity .. ' ' .. type(drama)) end\n"
            "local function event(name)\n"
            "  return function(data, kind, identity, ev)\n"
            "    note(name .. ' ' .. kind .. ' ' .. identity .. ' ' .. type(data) .. ' ' .. type(ev))\n"
            "  end\n"
            "end\n"
            "DramaEvent_Start = event('DramaEvent_Start')\n"
            "DramaEvent_Update = event('DramaEvent_Update')\n"
            "DramaEvent_Release = event('DramaEvent_Release')\n");
        ProbeEvent::log = &m_log;
        ProbeEvent::frame = 0;
    }
    ~DramaFixture() override {
        ProbeEvent::log = nullptr;
        // Events let their tables go while the VM is still there.
        VornicEngine::Player::Instance().Reset();
        wLua::L = nullptr;
    }

    void Run(const std::string& chunk) { ASSERT_TRUE(m_state->DoString(chunk, "fixture", true)) << chunk; }

    // The script calls noted since the last take, one per line.
    std::vector<std::string> TakeCalls() {
        std::vector<std::string> out;
        LuaDLL::lua_getglobal(L, "calls");
        const int32_t n = static_cast<int32_t>(LuaDLL::lua_objlen(L, -1));
        for (int32_t i = 1; i <= n; ++i) {
            LuaDLL::lua_rawgeti(L, -1, i);
            out.push_back(LuaDLL::lua_tostring(L, -1).value_or("?"));
            LuaDLL::lua_pop(L, 1);
        }
        LuaDLL::lua_pop(L, 1);
        Run("calls = {}");
        return out;
    }

    // Steps frames, numbering them for the probes from 1.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++ProbeEvent::frame;
            Frames(1, kDt);
        }
    }

    // An event component of kind T on a new object under `parent`.
    template <typename T>
    static T* Event(const std::string& name, GameObject* parent, float delay = 0.0f) {
        Ref<GameObject> go = Node(name, parent);
        T* event = go->AddComponent<T>();
        event->mDelayTime = delay;
        return event;
    }

    std::unique_ptr<LuaState> m_state;
    lua_State* L = nullptr;
    std::vector<std::string> m_log;
};

}  // namespace drama_test
