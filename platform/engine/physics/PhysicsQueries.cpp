// Physics: the queries beyond the ray and the sphere (lines, capsules, boxes, overlaps, the forms
// that fill a caller's list) and the ignored collider and layer pairs.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "system/Exception.h"

namespace VornicEngine {
namespace {

std::vector<std::pair<Ref<Collider>, Ref<Collider>>>& IgnoredPairs() {
    static auto* pairs = new std::vector<std::pair<Ref<Collider>, Ref<Collider>>>;
    return *pairs;
}

// Bit j of row i: layers i and j ignore each other (kept symmetric).
uint32_t (&IgnoredLayers())[32] {
    static uint32_t rows[32] = {};
    return rows;
}

int32_t CheckedLayer(int32_t layer) {
    if (layer < 0 || layer > 31) {
        throw System::ArgumentOutOfRangeException("layer " + std::to_string(layer) + " is outside 0..31");
    }
    return layer;
}

// Fills `results` from the front with as many of `found` as fit.
template <typename T>
int32_t FillFront(const std::vector<T>& found, std::vector<T>& results) {
    const size_t n = std::min(found.size(), results.size());
    std::copy_n(found.begin(), n, results.begin());
    return static_cast<int32_t>(n);
}

// The centres of the spheres that stand for a capsule: both ends and points between them at most
// half the radius apart (at most 64 in all).
std::vector<Vector3> CapsuleCentres(const Vector3& p1, const Vector3& p2, float radius) {
    const float length = (p2 - p1).magnitude();
    const float spacing = std::max(radius * 0.5f, 1e-3f);
    const float wanted = std::isfinite(length) ? std::ceil(length / spacing) : 63.0f;
    const int steps = static_cast<int>(std::clamp(wanted, 1.0f, 63.0f));
    std::vector<Vector3> centres;
    centres.reserve(static_cast<size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) centres.push_back(p1 + (p2 - p1) * (static_cast<float>(i) / steps));
    return centres;
}

// Half the size of the axis-aligned box around a box of `halfExtents` turned by `orientation`.
Vector3 TurnedHalfSize(const Vector3& halfExtents, const Quaternion& orientation) {
    const bool zero = orientation.x == 0 && orientation.y == 0 && orientation.z == 0 && orientation.w == 0;
    const Quaternion q = zero ? Quaternion::identity() : orientation.normalized();
    const Vector3 e{std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    Vector3 half;
    for (const Vector3& axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
        const Vector3 a = q * axis;
        const float extent = axis.x != 0 ? e.x : axis.y != 0 ? e.y : e.z;
        half += Vector3(std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)) * extent;
    }
    return half;
}

bool SortedByDistance(const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; }

}  // namespace

bool Physics::IgnoresContact(const Collider* a, const Collider* b) {
    const int32_t la = a->gameObject()->layer() & 31, lb = b->gameObject()->layer() & 31;
    if ((IgnoredLayers()[la] & (1u << lb)) != 0) return true;
    return GetIgnoreCollision(a, b);
}

template <typename Touches>
std::vector<Ref<Collider>> Physics::Overlap(int32_t layerMask, QueryTriggerInteraction triggers, Touches&& touches) {
    std::vector<Ref<Collider>> found;
    for (Collider* c : Colliders()) {
        if (Accepts(c, layerMask, triggers) && touches(c->bounds())) found.emplace_back(c);
    }
    return found;
}

std::vector<RaycastHit> Physics::SweepSpheres(const std::vector<Vector3>& centres, float radius,
                                              const Vector3& direction, float maxDistance, int32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    const Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return hits;
    const float r = std::max(radius, 0.0f);
    for (const Collider* c : Colliders()) {
        if (!Accepts(c, layerMask, triggers)) continue;
        bool found = false;
        RaycastHit best, candidate;
        for (const Vector3& centre : centres) {
            if (c->Cast(centre, dir, r, found ? best.distance : maxDistance, candidate) &&
                (!found || candidate.distance < best.distance)) {
                best = candidate;
                found = true;
            }
        }
        if (found) hits.push_back(best);
    }
    std::stable_sort(hits.begin(), hits.end(), &SortedByDistance);
    return hits;
}

std::vector<RaycastHit> Physics::SweepBox(const Vector3& center, const Vector3& halfSize, const Vector3& direction,
                                          float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers,
                                          const std::vector<const Collider*>& skip) {
    std::vector<RaycastHit> hits;
    const Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return hits;
    for (Collider* c : Colliders()) {
        if (!Accepts(c, layerMask, triggers) || std::find(skip.begin(), skip.end(), c) != skip.end()) continue;
        const Bounds target = c->bounds();
        // The box's centre against the collider's box grown by the box's half size.
        Bounds grown(target.center, (target.extents + halfSize) * 2.0f);
        if (grown.Contains(center)) continue;  // starts inside or touching: no hit
        float t = 0.0f;
        if (!grown.IntersectRay(Ray(center, dir), t) || t > maxDistance) continue;
        const Vector3 at = center + dir * t;
        Vector3 normal;
        int axis = 0;
        float best = -1.0f;
        for (int i = 0; i < 3; ++i) {
            const float e = grown.extents[i];
            const float k = e > 0.0f ? std::fabs(at[i] - grown.center[i]) / e : 0.0f;
            if (k > best) best = k, axis = i;
        }
        normal[axis] = at[axis] >= grown.center[axis] ? 1.0f : -1.0f;
        RaycastHit hit;
        hit.distance = t;
        hit.normal = normal;
        hit.point = target.ClosestPoint(at);
        hit.m_collider = Ref<Collider>(c);
        hit.triangleIndex = -1;
        hits.push_back(hit);
    }
    std::stable_sort(hits.begin(), hits.end(), &SortedByDistance);
    return hits;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int32_t layerMask, QueryTriggerInteraction triggers) {
    return Cast(origin, direction, 0.0f, maxDistance, layerMask, hit, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int32_t layerMask, QueryTriggerInteraction triggers) {
    return CastAll(origin, direction, 0.0f, maxDistance, layerMask, triggers);
}

int32_t Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& results,
                                 float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
    return FillFront(CastAll(origin, direction, 0.0f, maxDistance, layerMask, triggers), results);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int32_t layerMask,
                       QueryTriggerInteraction triggers) {
    const Vector3 span = end - start;
    return Cast(start, span, 0.0f, span.magnitude(), layerMask, hit, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
    return Cast(origin, direction, std::max(radius, 0.0f), maxDistance, layerMask, hit, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
    return CastAll(origin, direction, std::max(radius, 0.0f), maxDistance, layerMask, triggers);
}

int32_t Physics::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                    std::vector<RaycastHit>& results, float maxDistance, int32_t layerMask,
                                    QueryTriggerInteraction triggers) {
    return FillFront(SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers), results);
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
    const std::vector<RaycastHit> hits =
        CapsuleCastAll(point1, point2, radius, direction, maxDistance, layerMask, triggers);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                                const Vector3& direction, float maxDistance, int32_t layerMask,
                                                QueryTriggerInteraction triggers) {
    return SweepSpheres(CapsuleCentres(point1, point2, radius), radius, direction, maxDistance, layerMask, triggers);
}

int32_t Physics::CapsuleCastNonAlloc(const Vector3& point1, const Vector3& point2, float radius,
                                     const Vector3& direction, std::vector<RaycastHit>& results, float maxDistance,
                                     int32_t layerMask, QueryTriggerInteraction triggers) {
    return FillFront(CapsuleCastAll(point1, point2, radius, direction, maxDistance, layerMask, triggers), results);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
    const std::vector<RaycastHit> hits =
        BoxCastAll(center, halfExtents, direction, orientation, maxDistance, layerMask, triggers);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                                            const Quaternion& orientation, float maxDistance, int32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    return SweepBox(center, TurnedHalfSize(halfExtents, orientation), direction, maxDistance, layerMask, triggers);
}

int32_t Physics::BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                                 std::vector<RaycastHit>& results, const Quaternion& orientation, float maxDistance,
                                 int32_t layerMask, QueryTriggerInteraction triggers) {
    return FillFront(BoxCastAll(center, halfExtents, direction, orientation, maxDistance, layerMask, triggers),
                     results);
}

std::vector<Ref<Collider>> Physics::OverlapSphere(const Vector3& center, float radius, int32_t layerMask,
                                                  QueryTriggerInteraction triggers) {
    const float r = std::max(radius, 0.0f);
    return Overlap(layerMask, triggers, [&](const Bounds& b) { return b.SqrDistance(center) <= r * r; });
}

int32_t Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Ref<Collider>>& results,
                                       int32_t layerMask, QueryTriggerInteraction triggers) {
    return FillFront(OverlapSphere(center, radius, layerMask, triggers), results);
}

bool Physics::CheckSphere(const Vector3& center, float radius, int32_t layerMask, QueryTriggerInteraction triggers) {
    return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

std::vector<Ref<Collider>> Physics::OverlapCapsule(const Vector3& point1, const Vector3& point2, float radius,
                                                   int32_t layerMask, QueryTriggerInteraction triggers) {
    const float r = std::max(radius, 0.0f);
    const std::vector<Vector3> centres = CapsuleCentres(point1, point2, r);
    return Overlap(layerMask, triggers, [&](const Bounds& b) {
        return std::any_of(centres.begin(), centres.end(), [&](const Vector3& c) { return b.SqrDistance(c) <= r * r; });
    });
}

int32_t Physics::OverlapCapsuleNonAlloc(const Vector3& point1, const Vector3& point2, float radius,
                                        std::vector<Ref<Collider>>& results, int32_t layerMask,
                                        QueryTriggerInteraction triggers) {
    return FillFront(OverlapCapsule(point1, point2, radius, layerMask, triggers), results);
}

bool Physics::CheckCapsule(const Vector3& point1, const Vector3& point2, float radius, int32_t layerMask,
                           QueryTriggerInteraction triggers) {
    return !OverlapCapsule(point1, point2, radius, layerMask, triggers).empty();
}

std::vector<Ref<Collider>> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                               const Quaternion& orientation, int32_t layerMask,
                                               QueryTriggerInteraction triggers) {
    const Bounds box(center, TurnedHalfSize(halfExtents, orientation) * 2.0f);
    return Overlap(layerMask, triggers, [&](const Bounds& b) { return box.Intersects(b); });
}

int32_t Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                    std::vector<Ref<Collider>>& results, const Quaternion& orientation,
                                    int32_t layerMask, QueryTriggerInteraction triggers) {
    return FillFront(OverlapBox(center, halfExtents, orientation, layerMask, triggers), results);
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                       int32_t layerMask, QueryTriggerInteraction triggers) {
    return !OverlapBox(center, halfExtents, orientation, layerMask, triggers).empty();
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (a == nullptr || b == nullptr) throw System::ArgumentNullException("IgnoreCollision needs two colliders");
    auto& pairs = IgnoredPairs();
    std::erase_if(pairs, [&](const auto& p) {
        return !IsAlive(p.first) || !IsAlive(p.second) || (p.first.Get() == a && p.second.Get() == b) ||
               (p.first.Get() == b && p.second.Get() == a);
    });
    if (ignore) pairs.emplace_back(Ref<Collider>(a), Ref<Collider>(b));
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    for (const auto& p : IgnoredPairs()) {
        if ((p.first.Get() == a && p.second.Get() == b) || (p.first.Get() == b && p.second.Get() == a)) return true;
    }
    return false;
}

void Physics::IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore) {
    const int32_t a = CheckedLayer(layer1), b = CheckedLayer(layer2);
    auto& rows = IgnoredLayers();
    if (ignore) {
        rows[a] |= 1u << b;
        rows[b] |= 1u << a;
    } else {
        rows[a] &= ~(1u << b);
        rows[b] &= ~(1u << a);
    }
}

bool Physics::GetIgnoreLayerCollision(int32_t layer1, int32_t layer2) {
    return (IgnoredLayers()[CheckedLayer(layer1)] & (1u << CheckedLayer(layer2))) != 0;
}

}  // namespace VornicEngine
