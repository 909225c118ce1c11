#pragma once
// CGLuaEventShake: shakes a scene object (which the scripts hand over through Shake) around the local
// position it had at the start. Targets are drawn at random inside a sphere whose radius follows the
// intensity curve; the object is smoothed towards each target in a time that follows the frequency
// curve (at least 0.1). When the time is up the object is put back exactly where it started.
#include <random>
#include <string>

#include "content/drama/CGLuaEvent.h"
#include "content/drama/CutsceneDataKeys.h"
#include "engine/math/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"

class CGLuaEventShake : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventShake, CGLuaEvent)
public:
    // Over the elapsed fraction of the shake, 0 to 1; empty at first.
    Ref<VornicEngine::AnimationCurve> m_IntencityCurve = MakeRef<VornicEngine::AnimationCurve>();
    Ref<VornicEngine::AnimationCurve> m_FrequencyCurve = MakeRef<VornicEngine::AnimationCurve>();
    float m_intensity = 0.0f;
    float m_frequency = 0.0f;
    float m_time = 0.0f;
    std::string m_id;

    VornicEngine::NotCopied<float> m_tempTime{0.0f};
    VornicEngine::NotCopied<float> m_nextRefreshTime{0.0f};
    VornicEngine::NotCopied<float> m_refreshInterval{0.0f};
    VornicEngine::Vector3 m_targetPosition;
    VornicEngine::Vector3 m_lastTargetPosition;
    VornicEngine::Vector3 m_originPosition;
    VornicEngine::Vector3 m_smoothVelocity;
    Ref<VornicEngine::GameObject> m_shakeGo;

    // Script-facing.
    void Shake(VornicEngine::GameObject* object, float intensity, float frequency, float time);

    void OnStart() override;
    void OnUpdate() override;

    // The engine's critically damped smoothing of `current` towards `target`.
    static VornicEngine::Vector3 SmoothDamp(const VornicEngine::Vector3& current, const VornicEngine::Vector3& target,
                                            VornicEngine::Vector3& velocity, float smoothTime, float deltaTime);

private:
    void RefreshTarget(float t);

    VornicEngine::NotCopied<std::mt19937> m_random;
};
