#pragma once
// VornicEngine::Collider: the base of the collider shapes. A collider that is enabled on an active
// object takes part in the physics casts and trigger contacts (Physics); the shape kinds say where
// they are in the world through bounds() and Cast(). Nothing is simulated: no forces, no contacts
// between solid colliders.

#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/math/Ray.h"
#include "system/Ref.h"

namespace VornicEngine {

namespace PhysicsGeometry {
struct Convex;
}

struct RaycastHit;
class Rigidbody;

class Collider : public Component {
    SYSTEM_TYPE(Collider, Component, "VornicEngine.Collider")
    COMPONENT_BASE_COPY(Collider)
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
    // Moves the convex pieces `shape` (world space) along the unit `direction`: true with `hit` at
    // the first contact within maxDistance; `startsInside` when they already meet or touch this
    // collider (then nothing is hit).
    bool Sweep(const std::vector<PhysicsGeometry::Convex>& shape, const Vector3& direction, float maxDistance,
               RaycastHit& hit, bool& startsInside) const;
    // Whether the convex pieces `shape` (world space) meet or touch this collider.
    bool Overlaps(const std::vector<PhysicsGeometry::Convex>& shape) const;

    // The shape as convex pieces in world space, those that may meet the world box lo..hi; none
    // without a shape, or when its size, centre or placement is not finite.
    virtual void Pieces(const Vector3& lo, const Vector3& hi, std::vector<PhysicsGeometry::Convex>& out) const;
    // The pieces that the convex pieces `shape` (world space) may meet moving along the unit
    // `direction` for `length` (which may be endless); false to let the caller take the pieces in
    // the box swept along the whole way (a shape of many pieces, a height field, gives only those
    // along the path instead).
    virtual bool PiecesAlong(const std::vector<PhysicsGeometry::Convex>& shape, const Vector3& direction, double length,
                             std::vector<PhysicsGeometry::Convex>& out) const;
    // An endless plane (a point on it and its unit normal; what lies under it counts as inside) in
    // place of pieces.
    virtual bool EndlessPlane(Vector3& point, Vector3& normal) const;
    // Whether the pieces bound a solid (a shape touching any of them is inside the collider) or
    // only a surface (a mesh: only the pieces touched are passed by).
    virtual bool Solid() const { return true; }
    // A point that counts as inside though it touches no piece (under a height field's surface).
    virtual bool Below(const Vector3& point) const;
    // The ray against this collider alone, whatever its layer.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    // Enabled, on an active object, not destroyed.
    bool Participates() const;

protected:
    // The shape's size or centre changed: the broad phase takes its box again.
    void ShapeChanged();
    void OnTransformChanged() override { ShapeChanged(); }

    // Fills `hit` for a contact at distance t of a sphere cast, from the point of the shape closest
    // to the sphere's centre there (for a ray, that point is the contact itself).
    bool FillHit(const Vector3& origin, const Vector3& direction, float radius, float t, const Vector3& surfacePoint,
                 const Vector3& normal, RaycastHit& hit) const;

    void InternalActivate() override;
    void InternalDeactivate() override;
    void InternalDestroy() override;

private:
    friend class Physics;
    bool m_enabled = true;
    bool m_isTrigger = false;
    float m_contactOffset = 0.01f;
    Ref<PhysicMaterial> m_sharedMaterial;
    NotCopied<Ref<PhysicMaterial>> m_ownMaterial;
    // Whether the physics list holds this collider: a copy starts unregistered.
    NotCopied<bool> m_registered{false};
    // The broad phase's record of this collider (null while it has none), whether its box is to be
    // taken again, and the order of registration (overlaps list colliders in it).
    NotCopied<void*> m_leaf{nullptr};
    NotCopied<bool> m_dirty{false};
    NotCopied<uint64_t> m_order{0};
};

}  // namespace VornicEngine
