/*
 * Moves the object by chasing random targets. OnStart records the resting local position and calls
 * RefreshTarget, which draws a target and the time to reach it; OnUpdate then moves the object
 * with SmoothDamp and calls RefreshTarget again when that time is up. The clock is m_tempTime, the
 * seconds left. Targets are offset from the recorded position and not from the object's current
 * one, so the shake does not drift.
 */
#include "content/drama/CGLuaEventShake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace CutsceneData;
using VornicEngine::Mathf;
using VornicEngine::Vector3;

SYSTEM_TYPE_CREATABLE(CGLuaEventShake);

namespace {

using ShakeKind = CGLuaEventShake;
constexpr Key<ShakeKind> kShakeKeys[] = {
    {"id", &String<&ShakeKind::m_id>},
    {"intensity", &Number<&ShakeKind::m_intensity>},
    {"frequency", &Number<&ShakeKind::m_frequency>},
    {"time", &Number<&ShakeKind::m_time>},
};

}  // namespace

void CGLuaEventShake::PushDataToLua(lua_State* L) { PushKeys(L, *this, kShakeKeys); }

void CGLuaEventShake::Shake(VornicEngine::GameObject* object, float intensity, float frequency, float time) {
    m_frequency = frequency;
    m_time = time;
    m_tempTime = time;
    m_shakeGo = Ref<VornicEngine::GameObject>(object);
    m_intensity = intensity;
}

// Keeps its speed between calls in velocity, so the caller must pass the same variable each frame.
// The decay factor stands in for exp(-x); with a deltaTime of 0 it is 1 and the position stays
// put.
Vector3 CGLuaEventShake::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                                    float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 change = current - target;
    const Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Never past the target.
    if (Vector3::Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = deltaTime > 0.0f ? (output - target) / deltaTime : Vector3::zero();
    }
    return output;
}

void CGLuaEventShake::RefreshTarget(float t) {
    t = Mathf::Clamp01(t);
    m_intensity = m_IntencityCurve ? m_IntencityCurve->Evaluate(t) : 0.0f;
    // An intensity that is no finite number (a curve key from a file) shakes nothing.
    if (!std::isfinite(m_intensity)) m_intensity = 0.0f;
    // The floor keeps the division by the frequency below away from zero.
    m_frequency = std::max(0.1f, m_FrequencyCurve ? m_FrequencyCurve->Evaluate(t) : 0.0f);
    m_lastTargetPosition = m_targetPosition;
    // A point inside the unit sphere, by rejection.
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    Vector3 inside;
    do {
        inside = {unit(m_random.get()), unit(m_random.get()), unit(m_random.get())};
    } while (inside.sqrMagnitude() > 1.0f);
    m_targetPosition = m_originPosition + inside * m_intensity;
    const float r = std::uniform_real_distribution<float>(0.0f, 1.0f)(m_random.get());
    // Farther targets take longer, and the random factor lies between 0.5 and 1.5: a distance of
    // 0.2 at frequency 2 with r at 0.5 gives 0.2 * 1.0 / 2 = 0.1 seconds.
    m_refreshInterval = Vector3::Distance(m_targetPosition, m_lastTargetPosition) * (r + 0.5f) / m_frequency;
}

void CGLuaEventShake::OnStart() {
    // Runs before the check below, so an object handed over through Shake during the base start is
    // seen.
    CGLuaEvent::OnStart();
    m_tempTime = m_time;
    if (VornicEngine::IsAlive(m_shakeGo)) {
        m_originPosition = m_shakeGo->transform()->localPosition();
        m_targetPosition = m_originPosition;
        m_smoothVelocity = Vector3::zero();
        RefreshTarget(0.0f);
        m_nextRefreshTime = m_refreshInterval.get();
    }
    if (m_time < 0.0f) VornicEngine::Debug::LogError("Shake time is not set");
}

void CGLuaEventShake::OnUpdate() {
    CGLuaEvent::OnUpdate();
    if (!VornicEngine::IsAlive(m_shakeGo)) {
        OnFinish();
        return;
    }
    const float dt = VornicEngine::Time::deltaTime();
    if (m_tempTime >= 0.0f) m_tempTime -= dt;
    VornicEngine::Transform* node = m_shakeGo->transform();
    if (m_tempTime >= 0.0f) {
        node->SetlocalPosition(
            SmoothDamp(node->localPosition(), m_targetPosition, m_smoothVelocity, m_refreshInterval, dt));
        const float elapsed = m_time - m_tempTime;
        if (m_nextRefreshTime < elapsed) {
            // With m_time at 2 and 1.5 seconds left, elapsed is 0.5 and the curves are read at
            // 0.25.
            RefreshTarget(elapsed / m_time);
            m_nextRefreshTime += m_refreshInterval;
        }
        return;
    }
    node->SetlocalPosition(m_originPosition);
    // Dropping the object makes a later update finish without moving it.
    m_shakeGo = nullptr;
    OnFinish();
}
