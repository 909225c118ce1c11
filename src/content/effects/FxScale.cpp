#include "content/effects/FxScale.h"

#include "engine/core/GameObject.h"

// A bundle template may name this component by type alone.
SYSTEM_TYPE_CREATABLE(FxScale);

namespace {

// Whether `go` and every object between it and `top` are active: what being active in the
// hierarchy means below an active `top`. Asked directly because, while `top` wakes, the engine may
// not have refreshed the flags of the objects below it yet.
bool ActiveBelow(const VornicEngine::GameObject& go, const VornicEngine::Transform* top) {
    for (const VornicEngine::Transform* t = go.transform(); t != nullptr && t != top; t = t->parent()) {
        if (!t->gameObject()->activeSelf()) return false;
    }
    return true;
}

}  // namespace

void FxScale::Awake() {
    const float scale = transform()->lossyScale().x;
    particleSystems.clear();
    for (VornicEngine::ParticleSystem* ps : gameObject()->GetComponentsInChildren<VornicEngine::ParticleSystem>(true)) {
        if (!ActiveBelow(*ps->gameObject(), transform())) continue;
        ps->SetstartLifetimeMultiplier(ps->startLifetimeMultiplier() * scale);
        ps->SetstartSize(ps->startSize() * scale);
        ps->SetgravityModifier(ps->gravityModifier() * scale);
        particleSystems.emplace_back(ps);
    }
}
