#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Transform.h"

namespace VornicEngine {

Collider::~Collider() {
    if (m_registered) Physics::Unregister(this);
}

Bounds Collider::bounds() const {
    const Transform* t = transform();
    return Bounds(t != nullptr ? t->position() : Vector3::zero(), Vector3::zero());
}

bool Collider::Cast(const Vector3&, const Vector3&, float, float, RaycastHit&) const { return false; }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    return transform() != nullptr && Cast(ray.origin(), ray.direction(), 0.0f, maxDistance, hit);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = transform(); t != nullptr; t = t->parent()) {
        if (auto* body = t->gameObject()->GetComponent<Rigidbody>(); IsAlive(body)) return body;
    }
    return nullptr;
}

PhysicMaterial* Collider::material() {
    PhysicMaterial* shared = sharedMaterial();
    if (shared == nullptr || shared == m_ownMaterial.get().Get()) return shared;
    m_ownMaterial = MakeRef<PhysicMaterial>(*shared);
    m_ownMaterial.get()->Setname(shared->name() + " (Instance)");
    m_sharedMaterial = m_ownMaterial.get();
    return m_sharedMaterial.Get();
}

void Collider::Setmaterial(Ref<PhysicMaterial> material) {
    m_ownMaterial = material;
    m_sharedMaterial = std::move(material);
}

bool Collider::Participates() const {
    const GameObject* go = gameObject();
    return m_enabled && IsAlive(this) && go != nullptr && go->activeInHierarchy();
}

bool Collider::FillHit(const Vector3& origin, const Vector3& direction, float radius, float t,
                       const Vector3& surfacePoint, const Vector3& normal, RaycastHit& hit) const {
    (void)origin;
    (void)direction;
    (void)radius;
    hit.distance = t;
    hit.point = surfacePoint;
    hit.normal = normal;
    hit.m_collider = Ref<Collider>(const_cast<Collider*>(this));
    hit.triangleIndex = -1;
    return true;
}

void Collider::InternalActivate() {
    if (!m_registered) Physics::Register(this);
    m_registered = true;
}

void Collider::InternalDeactivate() {
    if (m_registered) Physics::Unregister(this);
    m_registered = false;
}

void Collider::InternalDestroy() { InternalDeactivate(); }

}  // namespace VornicEngine
