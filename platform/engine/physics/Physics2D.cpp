#include "engine/physics/Physics2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/core/GameObject.h"

namespace VornicEngine {

// Never destroyed: a collider released during the process's exit (by the scene, made before this
// list, or by another static) still takes itself out.
std::vector<Collider2D*>& Physics2D::Colliders() {
    static auto& colliders = *new std::vector<Collider2D*>();
    return colliders;
}

namespace {
bool Accepts(const Collider2D* c, int32_t layerMask) {
    if (!c->Participates()) return false;
    if (c->isTrigger() && !Physics2D::queriesHitTriggers()) return false;
    return (layerMask & (1 << (c->gameObject()->layer() & 31))) != 0;
}
}  // namespace

Collider2D* Physics2D::OverlapPoint(const Vector2& point, int32_t layerMask) {
    for (Collider2D* c : Colliders()) {
        if (Accepts(c, layerMask) && c->OverlapPoint(point)) return c;
    }
    return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const Vector2& point, int32_t layerMask) {
    std::vector<Collider2D*> found;
    for (Collider2D* c : Colliders()) {
        if (Accepts(c, layerMask) && c->OverlapPoint(point)) found.push_back(c);
    }
    return found;
}

}  // namespace VornicEngine
