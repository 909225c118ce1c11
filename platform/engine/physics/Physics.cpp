#include "engine/physics/Physics.h"

#include <algorithm>
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/core/GameObject.h"

namespace VornicEngine {

namespace {

struct TriggerPair {
    Ref<Collider> a;
    Ref<Collider> b;
};

std::vector<TriggerPair>& Pairs() {
    static std::vector<TriggerPair> pairs;
    return pairs;
}

}  // namespace

bool Physics::Accepts(const Collider* c, int32_t layerMask, QueryTriggerInteraction triggers) {
    if (!c->Participates()) return false;
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers != QueryTriggerInteraction::Ignore && Physics::queriesHitTriggers());
    if (c->isTrigger() && !hitTriggers) return false;
    return (layerMask & (1 << (c->gameObject()->layer() & 31))) != 0;
}

namespace {

// The pair in a fixed order, so that (a, b) and (b, a) are one pair.
std::pair<Collider*, Collider*> Ordered(Collider* a, Collider* b) {
    return a->GetInstanceID() < b->GetInstanceID() ? std::pair{a, b} : std::pair{b, a};
}

void Tell(Collider* to, Collider* other, const char* method) {
    if (GameObject* go = to->gameObject(); go != nullptr && IsAlive(go) && go->activeInHierarchy())
        go->SendMessage(method, other, SendMessageOptions::DontRequireReceiver);
}

}  // namespace

// Leaked so it outlives colliders that a static (a script VM's object map) still holds at exit.
std::vector<Collider*>& Physics::Colliders() {
    static auto* colliders = new std::vector<Collider*>;
    return *colliders;
}

void Physics::Register(Collider* collider) { Colliders().push_back(collider); }

void Physics::Unregister(Collider* collider) {
    auto& list = Colliders();
    list.erase(std::remove(list.begin(), list.end(), collider), list.end());
}

bool Physics::Cast(const Vector3& origin, const Vector3& direction, float radius, float maxDistance, int32_t layerMask,
                   RaycastHit& hit, QueryTriggerInteraction triggers) {
    const Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0.0f || maxDistance < 0.0f) return false;
    bool found = false;
    RaycastHit candidate;
    for (const Collider* c : Colliders()) {
        if (!Accepts(c, layerMask, triggers)) continue;
        if (c->Cast(origin, dir, radius, found ? hit.distance : maxDistance, candidate) &&
            (!found || candidate.distance < hit.distance)) {
            hit = candidate;
            found = true;
        }
    }
    return found;
}

std::vector<RaycastHit> Physics::CastAll(const Vector3& origin, const Vector3& direction, float radius,
                                         float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    const Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0.0f || maxDistance < 0.0f) return hits;
    RaycastHit candidate;
    for (const Collider* c : Colliders())
        if (Accepts(c, layerMask, triggers) && c->Cast(origin, dir, radius, maxDistance, candidate))
            hits.push_back(candidate);
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return hits;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int32_t layerMask) {
    return Cast(origin, direction, 0.0f, maxDistance, layerMask, hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask) {
    RaycastHit hit;
    return Cast(origin, direction, 0.0f, maxDistance, layerMask, hit);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int32_t layerMask) {
    return Cast(origin, direction, std::max(radius, 0.0f), maxDistance, layerMask, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int32_t layerMask) {
    return CastAll(origin, direction, 0.0f, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int32_t layerMask) {
    return CastAll(origin, direction, std::max(radius, 0.0f), maxDistance, layerMask);
}

void Physics::SyncTriggers() {
    // This frame's overlapping pairs, from a copy of the list (a message may add or remove colliders).
    const std::vector<Collider*> colliders = Colliders();
    std::vector<std::pair<Collider*, Collider*>> now;
    for (Collider* t : colliders) {
        if (!t->isTrigger() || !t->Participates()) continue;
        const Bounds tb = t->bounds();
        for (Collider* o : colliders) {
            if (o == t || !o->Participates() || o->gameObject() == t->gameObject()) continue;
            if (o->isTrigger() && o->GetInstanceID() < t->GetInstanceID()) continue;  // met from the other side
            if (IgnoresContact(t, o)) continue;
            if (tb.Intersects(o->bounds())) now.push_back(Ordered(t, o));
        }
    }
    auto& pairs = Pairs();
    std::vector<TriggerPair> entered;
    std::vector<TriggerPair> left;
    std::vector<TriggerPair> kept;
    for (TriggerPair& p : pairs) {
        const auto key = std::pair{p.a.Get(), p.b.Get()};
        if (std::find(now.begin(), now.end(), key) != now.end()) {
            kept.push_back(std::move(p));
        } else if (p.a->Participates() && p.b->Participates()) {
            left.push_back(std::move(p));
        }
    }
    for (const auto& key : now) {
        const bool known = std::any_of(kept.begin(), kept.end(), [&](const TriggerPair& p) {
            return p.a.Get() == key.first && p.b.Get() == key.second;
        });
        if (!known) entered.push_back({Ref<Collider>(key.first), Ref<Collider>(key.second)});
    }
    pairs = kept;
    for (const TriggerPair& p : entered) pairs.push_back(p);
    for (const TriggerPair& p : left) {
        Tell(p.a.Get(), p.b.Get(), "OnTriggerExit");
        Tell(p.b.Get(), p.a.Get(), "OnTriggerExit");
    }
    for (const TriggerPair& p : entered) {
        Tell(p.a.Get(), p.b.Get(), "OnTriggerEnter");
        Tell(p.b.Get(), p.a.Get(), "OnTriggerEnter");
    }
}

}  // namespace VornicEngine
