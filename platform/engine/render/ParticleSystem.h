#pragma once
// VornicEngine::ParticleSystem: an emitter as data. It keeps the main settings the client reads and
// scales (start size, speed, rotation, gravity modifier, start-lifetime multiplier), whether it
// plays, and how many particles are alive, as a plain number: Emit adds particles, Clear removes
// them, Stop ends emission and leaves the live ones to finish. Nothing is simulated beyond that.
// Play, Stop and Clear reach the particle systems of the whole subtree when `withChildren` is set,
// inactive objects included, as the engine does.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "system/Ref.h"

namespace VornicEngine {

class ParticleSystem : public Component {
    SYSTEM_TYPE(ParticleSystem, Component, "VornicEngine.ParticleSystem")
    COMPONENT_COPY(ParticleSystem)
public:
    float startSize() const { return m_startSize; }
    void SetstartSize(float v) { m_startSize = v; }
    float startSpeed() const { return m_startSpeed; }
    void SetstartSpeed(float v) { m_startSpeed = v; }
    // Degrees.
    float startRotation() const { return m_startRotation; }
    void SetstartRotation(float v) { m_startRotation = v; }
    float gravityModifier() const { return m_gravityModifier; }
    void SetgravityModifier(float v) { m_gravityModifier = v; }
    float startLifetimeMultiplier() const { return m_startLifetimeMultiplier; }
    void SetstartLifetimeMultiplier(float v) { m_startLifetimeMultiplier = v; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Adds `count` live particles (a negative count adds none).
    void Emit(int32_t count);

    bool isPlaying() const { return m_playing; }
    bool isStopped() const { return !m_playing && m_particleCount == 0; }
    int32_t particleCount() const { return m_particleCount; }

private:
    // Calls `action` on this system and, with `withChildren`, on every system of the subtree.
    template <typename Action>
    void ForEach(bool withChildren, Action&& action);

    float m_startSize = 1.0f;
    float m_startSpeed = 5.0f;
    float m_startRotation = 0.0f;
    float m_gravityModifier = 0.0f;
    float m_startLifetimeMultiplier = 5.0f;
    // What the original is emitting; a copy starts stopped and empty.
    NotCopied<bool> m_playing{false};
    NotCopied<int32_t> m_particleCount{0};
};

}  // namespace VornicEngine
