/*
 * Gives colliders their common casting, overlap, material and registration behaviour. Sweep and
 * Overlaps ask the shape through overridable hooks: first for an endless plane, then whether a
 * point is below the surface, and last for convex pieces near the query. Cast wraps a sphere for
 * Sweep, and a subclass may replace it with an exact test. Activation registers the collider with
 * Physics, and deactivation, destruction or the destructor takes it out again.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsGeometry.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Transform.h"

namespace VornicEngine {

// Covers a collider that goes away while still registered, so Physics keeps no pointer to it.
Collider::~Collider() {
    if (m_registered) Physics::Unregister(this);
}

Bounds Collider::bounds() const {
    const Transform* t = transform();
    return Bounds(t != nullptr ? t->position() : Vector3::zero(), Vector3::zero());
}

namespace G = PhysicsGeometry;

// The defaults describe a collider with no surface: no pieces, no plane, nothing below. A shape
// that uses Sweep and Overlaps overrides the ones that fit it.
void Collider::Pieces(const Vector3&, const Vector3&, std::vector<G::Convex>&) const {}
bool Collider::PiecesAlong(const std::vector<G::Convex>&, const Vector3&, double, std::vector<G::Convex>&) const {
    return false;
}
bool Collider::EndlessPlane(Vector3&, Vector3&) const { return false; }
bool Collider::Below(const Vector3&) const { return false; }

// A collider already marked dirty is not reported again, so several changes in a row cost one
// mark.
void Collider::ShapeChanged() {
    if (m_registered && !m_dirty) Physics::MarkDirty(this);
}

namespace {

// The world box that the shape passes through on its way (everything when the way has no end).
void SweptBox(const std::vector<G::Convex>& shape, const G::Vec& dir, double length, Vector3& lo, Vector3& hi) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Handled apart because an infinite length times a zero component of the direction is NaN.
    if (!std::isfinite(length)) {
        lo = {-kInf, -kInf, -kInf};
        hi = {kInf, kInf, kInf};
        return;
    }
    // Inverted limits, so the first corner replaces both. An empty shape would leave them
    // inverted; the callers rule that out with AllFinite.
    G::Vec l{1e300, 1e300, 1e300}, h{-1e300, -1e300, -1e300};
    for (const G::Convex& s : shape) {
        G::Vec a, b;
        s.Box(a, b);
        const G::Vec move = dir * length;
        // The box at the start and at the end are enough, since the shape moves in a straight
        // line; min and max take care of negative directions.
        for (const G::Vec& q : {a, b, a + move, b + move}) {
            l = {std::min(l.x, q.x), std::min(l.y, q.y), std::min(l.z, q.z)};
            h = {std::max(h.x, q.x), std::max(h.y, q.y), std::max(h.z, q.z)};
        }
    }
    // A little room: the pieces are made in single precision.
    const double pad = 1e-5 * (1 + std::max({std::fabs(l.x), std::fabs(l.y), std::fabs(l.z), std::fabs(h.x),
                                             std::fabs(h.y), std::fabs(h.z)}));
    // The room grows with the coordinates: a largest value of 99 gives 0.001.
    lo = (l - G::Vec(pad, pad, pad)).ToVector3();
    hi = (h + G::Vec(pad, pad, pad)).ToVector3();
}

bool AllFinite(const std::vector<G::Convex>& shape) {
    for (const G::Convex& s : shape)
        if (!s.Finite()) return false;
    // An empty shape counts as unusable too.
    return !shape.empty();
}

}  // namespace

// Finds the first contact of the moving shape. It returns false both for a miss and for a start
// inside, which only startsInside tells apart, and hit is written only on success.
bool Collider::Sweep(const std::vector<G::Convex>& shape, const Vector3& direction, float maxDistance, RaycastHit& hit,
                     bool& startsInside) const {
    startsInside = false;
    const G::Vec dir(direction);
    // NaN needs its own test because it is not less than 0; an infinite maxDistance is allowed.
    if (transform() == nullptr || !AllFinite(shape) || !G::Finite(dir) || std::isnan(maxDistance) || maxDistance < 0)
        return false;
    bool found = false;
    G::Contact best;
    int32_t triangle = -1;
    Vector3 planePoint, planeNormal;
    if (EndlessPlane(planePoint, planeNormal)) {
        for (const G::Convex& s : shape) {
            G::Contact c;
            const G::SweepResult r = G::SweepHalfSpace(s, dir, maxDistance, G::Vec(planePoint), G::Vec(planeNormal), c);
            if (r == G::SweepResult::StartsInside) {
                startsInside = true;
                return false;
            }
            // The strict comparison keeps the earlier piece when two touch at the same distance.
            if (r == G::SweepResult::Hit && (!found || c.t < best.t)) best = c, found = true;
        }
    } else {
        // Every piece is checked by its first point before any sweeping, so a start below the
        // surface is found even where no surface piece is near.
        for (const G::Convex& s : shape) {
            if (Below(s.p[0].ToVector3())) {
                startsInside = true;
                return false;
            }
        }
        std::vector<G::Convex> mine;
        // A shape that can list its pieces along the path does so; otherwise those within the box
        // of the whole path are taken.
        if (!PiecesAlong(shape, direction, maxDistance, mine)) {
            Vector3 lo, hi;
            SweptBox(shape, dir, maxDistance, lo, hi);
            Pieces(lo, hi, mine);
        }
        const bool solid = Solid();
        for (const G::Convex& m : mine) {
            for (const G::Convex& s : shape) {
                G::Contact c;
                // Once something is hit at 3 of 10 units, later pairs are searched only up to 3.
                const G::SweepResult r = G::Sweep(s, dir, found ? best.t : maxDistance, m, c);
                // A start inside a solid collider ends the sweep, even after another pair has hit.
                // When the collider is not solid, that pair is passed over and others may still
                // hit.
                if (r == G::SweepResult::StartsInside && solid) {
                    startsInside = true;
                    return false;
                }
                if (r == G::SweepResult::Hit && (!found || c.t < best.t)) {
                    best = c;
                    found = true;
                    triangle = m.triangle;
                }
            }
        }
    }
    if (!found) return false;
    hit = RaycastHit{};
    hit.distance = static_cast<float>(best.t);
    hit.point = best.point.ToVector3();
    hit.normal = best.normal.ToVector3();
    hit.m_collider = Ref<Collider>(const_cast<Collider*>(this));
    hit.triangleIndex = triangle;
    return true;
}

// Tests in the same order as Sweep but stops at the first contact, and does not ask whether the
// collider is solid.
bool Collider::Overlaps(const std::vector<G::Convex>& shape) const {
    if (transform() == nullptr || !AllFinite(shape)) return false;
    Vector3 planePoint, planeNormal;
    if (EndlessPlane(planePoint, planeNormal)) {
        for (const G::Convex& s : shape)
            if (G::OverlapHalfSpace(s, G::Vec(planePoint), G::Vec(planeNormal))) return true;
        return false;
    }
    for (const G::Convex& s : shape)
        if (Below(s.p[0].ToVector3())) return true;
    Vector3 lo, hi;
    // With length 0 this is the padded box of the shape where it stands.
    SweptBox(shape, G::Vec(), 0, lo, hi);
    std::vector<G::Convex> mine;
    Pieces(lo, hi, mine);
    for (const G::Convex& m : mine)
        for (const G::Convex& s : shape)
            if (G::Overlap(s, m)) return true;
    return false;
}

bool Collider::Cast(const Vector3& origin, const Vector3& direction, float radius, float maxDistance,
                    RaycastHit& hit) const {
    bool startsInside = false;
    // A negative radius counts as 0. The startsInside answer is dropped, so a cast starting inside
    // is simply a miss here.
    return Sweep({G::Convex::Sphere(G::Vec(origin), std::max(radius, 0.0f))}, direction, maxDistance, hit,
                 startsInside);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // The transform is checked before Cast because overrides such as BoxCollider's use it straight
    // away.
    return transform() != nullptr && Cast(ray.origin(), ray.direction(), 0.0f, maxDistance, hit);
}

// Searches the own object first and then its parents, so the nearest living body wins.
Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = transform(); t != nullptr; t = t->parent()) {
        if (auto* body = t->gameObject()->GetComponent<Rigidbody>(); IsAlive(body)) return body;
    }
    return nullptr;
}

PhysicMaterial* Collider::material() {
    PhysicMaterial* shared = sharedMaterial();
    // Null stays null, and a collider that already has its own copy gets it back, so repeated
    // calls do not copy again.
    if (shared == nullptr || shared == m_ownMaterial.get().Get()) return shared;
    m_ownMaterial = MakeRef<PhysicMaterial>(*shared);
    m_ownMaterial.get()->Setname(shared->name() + " (Instance)");
    // The copy takes the place of the shared material on this collider; others using the original
    // are unaffected.
    m_sharedMaterial = m_ownMaterial.get();
    return m_sharedMaterial.Get();
}

void Collider::Setmaterial(Ref<PhysicMaterial> material) {
    // Stored as the own material as well, so material() hands it back without copying. The copy
    // must precede the move, which empties the argument.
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
    // t is the distance only when the direction has unit length. The index -1 below means no
    // triangle was hit.
    hit.distance = t;
    hit.point = surfacePoint;
    hit.normal = normal;
    hit.m_collider = Ref<Collider>(const_cast<Collider*>(this));
    hit.triangleIndex = -1;
    return true;
}

// The flag makes repeated activation harmless and keeps Register and Unregister paired.
void Collider::InternalActivate() {
    if (!m_registered) {
        m_registered = true;
        Physics::Register(this);
        // Moves of the object or a parent take the broad phase's box again.
        if (Transform* t = transform()) t->WatchChanges();
    }
}

void Collider::InternalDeactivate() {
    if (m_registered) Physics::Unregister(this);
    m_registered = false;
}

void Collider::InternalDestroy() { InternalDeactivate(); }

}  // namespace VornicEngine
