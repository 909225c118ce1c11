/*
 * Switches emission on and off and keeps the particle count; Play, Stop and Clear share one walk
 * over the systems they reach, while Emit touches this system alone.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"

// A bundle template may name this component by type alone.
SYSTEM_TYPE_CREATABLE(VornicEngine::ParticleSystem);

namespace VornicEngine {

template <typename Action>
void ParticleSystem::ForEach(bool withChildren, Action&& action) {
    // Without an object there is no subtree to search, so the action still reaches this system.
    if (!withChildren || gameObject() == nullptr) {
        action(*this);
        return;
    }
    for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) action(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.m_playing = true; });
}

void ParticleSystem::Stop(bool withChildren) {
    // Live particles stay counted, so isStopped remains false until Clear.
    ForEach(withChildren, [](ParticleSystem& s) { s.m_playing = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.m_particleCount = 0; });
}

void ParticleSystem::Emit(int32_t count) {
    if (count > 0) m_particleCount += count;
}

}  // namespace VornicEngine
