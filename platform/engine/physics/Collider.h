#pragma once
// VornicEngine::Collider: the base of the collider shapes. A collider that is enabled on an active
// object takes part in the physics casts and trigger contacts (Physics); the shape kinds say where
// they are in the world through bounds() and Cast(). Nothing is simulated: no forces, no contacts
// between solid colliders.

#include "engine/math/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/math/Ray.h"
#include "system/Ref.h"

namespace VornicEngine {

struct RaycastHit;
class Rigidbody;

class Collider : public Component {
    SYSTEM_TYPE(Collider, Component, "VornicEngine.Collider")
    COMPONENT_COPY(Collider)
public:
    ~Collider() override;

    bool enabled() const { return m_enabled; }
    void Setenabled(bool enabled) { m_enabled = enabled; }
    // A trigger takes part in casts (when Physics::queriesHitTriggers) and reports contacts
    // ("OnTriggerEnter", "OnTriggerExit") instead of blocking.
    bool isTrigger() const { return m_isTrigger; }
    void SetisTrigger(bool isTrigger) { m_isTrigger = isTrigger; }
    // Kept as data (no contacts are computed).
    float contactOffset() const { return m_contactOffset; }
    void SetcontactOffset(float offset) { m_contactOffset = offset; }

    // The surface: the shared material (null when unset or destroyed), and the collider's own copy
    // of it, made on first use and put in its place (null without one); setting the own one makes it
    // the shared one too.
    PhysicMaterial* sharedMaterial() const { return IsAlive(m_sharedMaterial) ? m_sharedMaterial.Get() : nullptr; }
    void SetsharedMaterial(Ref<PhysicMaterial> material) { m_sharedMaterial = std::move(material); }
    PhysicMaterial* material();
    void Setmaterial(Ref<PhysicMaterial> material);

    // The body on this object or the nearest parent that has one (null without one).
    Rigidbody* attachedRigidbody() const;

    // The world-space box around the shape; a collider without a shape has an empty box at its
    // object's position.
    virtual Bounds bounds() const;
    // The point of the world box closest to `point`.
    Vector3 ClosestPointOnBounds(const Vector3& point) const { return bounds().ClosestPoint(point); }
    // Moves a sphere of `radius` (0: a ray) from `origin` along the unit `direction`; true with
    // `hit` filled at the first contact within maxDistance. A cast that starts inside or touching
    // the shape does not hit it.
    virtual bool Cast(const Vector3& origin, const Vector3& direction, float radius, float maxDistance,
                      RaycastHit& hit) const;
    // The ray against this collider alone, whatever its layer.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    // Enabled, on an active object, not destroyed.
    bool Participates() const;

protected:
    // Fills `hit` for a contact at distance t of a sphere cast, from the point of the shape closest
    // to the sphere's centre there (for a ray, that point is the contact itself).
    bool FillHit(const Vector3& origin, const Vector3& direction, float radius, float t, const Vector3& surfacePoint,
                 const Vector3& normal, RaycastHit& hit) const;

    void InternalActivate() override;
    void InternalDeactivate() override;
    void InternalDestroy() override;

private:
    bool m_enabled = true;
    bool m_isTrigger = false;
    float m_contactOffset = 0.01f;
    Ref<PhysicMaterial> m_sharedMaterial;
    NotCopied<Ref<PhysicMaterial>> m_ownMaterial;
    // Whether the physics list holds this collider: a copy starts unregistered.
    NotCopied<bool> m_registered{false};
};

}  // namespace VornicEngine
