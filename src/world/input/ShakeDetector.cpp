/*
 * Update feeds each accelerometer reading of the frame to OnOneAccelerationEvent, which compares
 * it with a short queue of earlier ones and calls RaiseShakeEvent on a large enough difference.
 * The queue and the remaining quiet time belong to each detector, while the thresholds are static.
 * Exceptions are logged rather than passed on to the engine.
 */
#include "world/input/ShakeDetector.h"

#include <exception>
#include <string>

#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/wLua.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

SYSTEM_TYPE_CREATABLE(ShakeDetector);

using LuaInterface::LuaDLL;
using VornicEngine::AccelerationEvent;
using VornicEngine::Debug;

void ShakeDetector::Init() {
    auto go = MakeRef<VornicEngine::GameObject>("ShakeDetector");
    go->AddComponent<ShakeDetector>();
}

void ShakeDetector::SetParam(float shakeAccelerationThreshold, float shakeTimeThreshold, float shakeInterval) {
    m_shakeAccelerationThreshold = shakeAccelerationThreshold;
    m_shakeTimeThreshold = shakeTimeThreshold;
    m_shakeInterval = shakeInterval;
}

void ShakeDetector::Update() {
    try {
        const int32_t count = VornicEngine::Input::accelerationEventCount();
        for (int32_t i = 0; i < count; ++i) OnOneAccelerationEvent(VornicEngine::Input::GetAccelerationEvent(i));
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("ShakeDetector: Update Exception! ") + e.what());
    }
}

void ShakeDetector::OnOneAccelerationEvent(const AccelerationEvent& e) {
    try {
        float window = e.deltaTime;
        for (const auto& q : m_eventQueue) window += q.deltaTime;
        // With a threshold of 0.1 s and readings of 0.04 s, two queued plus the new one cover 0.12
        // s, so the oldest goes and 0.08 s remains. One is always kept, so slow sampling still has
        // something to compare with.
        while ((window > m_shakeTimeThreshold || m_eventQueue.size() > kMaxQueued) && m_eventQueue.size() > 1) {
            window -= m_eventQueue.front().deltaTime;
            m_eventQueue.pop_front();
        }

        const float threshold2 = m_shakeAccelerationThreshold * m_shakeAccelerationThreshold;
        for (size_t i = 0; i < m_eventQueue.size(); ++i) {
            if ((e.acceleration - m_eventQueue[i].acceleration).sqrMagnitude() >= threshold2) {
                // Drops the matched reading and all older ones, so they can't trigger again. The
                // break below is needed because the erase shifts the indices.
                m_eventQueue.erase(m_eventQueue.begin(), m_eventQueue.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                m_leftShakeInterval = m_shakeInterval;
                RaiseShakeEvent();
                break;
            }
        }

        m_eventQueue.push_back(e);
        // Emptying the queue is what enforces the quiet time, as new readings find nothing to
        // compare with. At 0.18 s and 0.04 s per reading, five are consumed.
        while (m_leftShakeInterval > 0.0f && !m_eventQueue.empty()) {
            m_leftShakeInterval -= m_eventQueue.front().deltaTime;
            m_eventQueue.pop_front();
        }
    } catch (const std::exception& ex) {
        Debug::LogWarning(std::string("ShakeDetector: OnOneAccelerationEvent Exception! ") + ex.what());
    }
}

void ShakeDetector::RaiseShakeEvent() {
    LuaInterface::LuaState* state = LuaInterface::wLua::L;
    if (state == nullptr) return;
    lua_State* L = state->L();
    if (L == nullptr) return;
    const int top = LuaDLL::lua_gettop(L);
    LuaDLL::lua_getglobal(L, "OnShake");
    if (!LuaDLL::lua_isnil(L, -1) && !state->PCall(0, 0)) {
        Debug::LogError("failed to call OnShake: " + LuaDLL::lua_tostring(L, -1).value_or(""));
    }
    // Restores the stack height, removing a nil or an error message.
    LuaDLL::lua_settop(L, top);
}
