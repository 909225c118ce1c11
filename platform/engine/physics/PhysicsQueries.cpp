// Physics: the queries beyond the ray and the sphere (lines, capsules, boxes, overlaps, the forms
// that fill a caller's list) as query shapes for the sweeps and overlaps, and the ignored collider
// and layer pairs.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsGeometry.h"
#include "system/Exception.h"

namespace VornicEngine {
namespace {

// The list is allocated once and never destroyed, so it can still be used while other statics are
// torn down at exit. A pair is stored in whichever order it was given, so every search has to try
// both.
std::vector<std::pair<Ref<Collider>, Ref<Collider>>>& IgnoredPairs() {
    static auto* pairs = new std::vector<std::pair<Ref<Collider>, Ref<Collider>>>;
    return *pairs;
}

// Bit j of row i: layers i and j ignore each other (kept symmetric).
uint32_t (&IgnoredLayers())[32] {
    // All bits start at zero, so no layers ignore each other until IgnoreLayerCollision sets a
    // bit.
    static uint32_t rows[32] = {};
    return rows;
}

// The result is used as a row index and as a shift count, and both are only defined for 0 to 31 in
// a table of 32 rows of 32 bits. Layer 32 throws here instead of reading past the table.
int32_t CheckedLayer(int32_t layer) {
    if (layer < 0 || layer > 31) {
        throw System::ArgumentOutOfRangeException("layer " + std::to_string(layer) + " is outside 0..31");
    }
    return layer;
}

// Fills `results` from the front with as many of `found` as fit.
template <typename T>
int32_t FillFront(const std::vector<T>& found, std::vector<T>& results) {
    // The size of `results` on entry is its capacity: it is neither grown nor shrunk. With five
    // found and room for three, the first three are copied and 3 is returned. With two found, the
    // third entry keeps its old value, so callers must read only up to the returned count.
    const size_t n = std::min(found.size(), results.size());
    std::copy_n(found.begin(), n, results.begin());
    return static_cast<int32_t>(n);
}

namespace G = PhysicsGeometry;

// A negative radius becomes 0, which leaves a bare point. A NaN compares false and passes through,
// and Convex::Finite reports it.
G::Convex SphereShape(const Vector3& centre, float radius) {
    return G::Convex::Sphere(G::Vec(centre), radius < 0.0f ? 0.0 : static_cast<double>(radius));
}

// Treats the radius as SphereShape does. Two equal ends are allowed and act as a sphere, since a
// segment of no length has one support point.
G::Convex CapsuleShape(const Vector3& p1, const Vector3& p2, float radius) {
    return G::Convex::Capsule(G::Vec(p1), G::Vec(p2), radius < 0.0f ? 0.0 : static_cast<double>(radius));
}

// A box of `halfExtents` (each as its absolute value) turned by `orientation` (a zero rotation is
// taken as none, any other is normalised).
G::Convex BoxShape(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation) {
    // The length would be 0 here, and dividing by it would fill the axes with NaN.
    const bool zero = orientation.x == 0 && orientation.y == 0 && orientation.z == 0 && orientation.w == 0;
    // Each component is widened before it is squared, so large or tiny float values neither
    // overflow nor vanish in the sum.
    const double len = std::sqrt(
        static_cast<double>(orientation.x) * orientation.x + static_cast<double>(orientation.y) * orientation.y +
        static_cast<double>(orientation.z) * orientation.z + static_cast<double>(orientation.w) * orientation.w);
    // Starts as no rotation, which is what a zero quaternion keeps.
    double x = 0, y = 0, z = 0, w = 1;
    if (!zero) {
        x = orientation.x / len, y = orientation.y / len, z = orientation.z / len, w = orientation.w / len;
    }
    // The rotation matrix's columns: the turned axes.
    const G::Vec ax(1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y));
    // A quarter turn about z has z = w = 0.7071, which gives ax = (0, 1, 0) and ay = (-1, 0, 0).
    // The formulas need a unit quaternion; any other length would skew and scale the axes.
    const G::Vec ay(2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x));
    const G::Vec az(2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y));
    // Scaling the unit axes by the extents gives the half axes that Convex::Box expects. An extent
    // of 0 makes the box flat, which Support still handles.
    return G::Convex::Box(G::Vec(center), ax * std::fabs(halfExtents.x), ay * std::fabs(halfExtents.y),
                          az * std::fabs(halfExtents.z));
}

}  // namespace

// Neither collider may be null, as both are asked for their object. The layer bit is tested first
// because it is a single lookup, while the pair list has to be scanned. One row is enough since
// the table is symmetric: for layers 8 and 9 it tests bit 9 of row 8.
bool Physics::IgnoresContact(const Collider* a, const Collider* b) {
    // The mask keeps the index and the shift within 0 to 31 without throwing, unlike CheckedLayer.
    const int32_t la = a->gameObject()->layer() & 31, lb = b->gameObject()->layer() & 31;
    if ((IgnoredLayers()[la] & (1u << lb)) != 0) return true;
    return GetIgnoreCollision(a, b);
}

std::vector<RaycastHit> Physics::SweepBox(const Vector3& center, const Vector3& halfSize, const Vector3& direction,
                                          float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers,
                                          const std::vector<const Collider*>& skip) {
    return SweepShape({BoxShape(center, halfSize, Quaternion::identity())}, direction, maxDistance, layerMask, triggers,
                      true, false, skip);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int32_t layerMask, QueryTriggerInteraction triggers) {
    // A ray is a cast of radius 0, so it goes through the same call as SphereCast.
    return Cast(origin, direction, 0.0f, maxDistance, layerMask, hit, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int32_t layerMask, QueryTriggerInteraction triggers) {
    return CastAll(origin, direction, 0.0f, maxDistance, layerMask, triggers);
}

int32_t Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& results,
                                 float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
    // The complete list is built before the copy, so the size of `results` limits what the caller
    // receives and not the work done. Which hits survive a short list depends on the order CastAll
    // returns them in.
    return FillFront(CastAll(origin, direction, 0.0f, maxDistance, layerMask, triggers), results);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int32_t layerMask,
                       QueryTriggerInteraction triggers) {
    // The span gives the direction and, through its length, the reach, so the two always agree. It
    // is passed on without being normalised. Equal ends give a zero direction and a reach of 0.
    const Vector3 span = end - start;
    return Cast(start, span, 0.0f, span.magnitude(), layerMask, hit, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
    return Cast(origin, direction, radius, maxDistance, layerMask, hit, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
    // The last argument is one that RaycastAll leaves at its default, so check it before merging
    // the two.
    return CastAll(origin, direction, radius, maxDistance, layerMask, triggers, true);
}

int32_t Physics::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                    std::vector<RaycastHit>& results, float maxDistance, int32_t layerMask,
                                    QueryTriggerInteraction triggers) {
    return FillFront(SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers), results);
}

// Sweeps the capsule and takes the first entry of the list, so it depends on SweepShape putting
// the wanted hit in front. On a miss `hit` is left as it was, and callers must look at the return
// value first.
bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
    const std::vector<RaycastHit> hits =
        SweepShape({CapsuleShape(point1, point2, radius)}, direction, maxDistance, layerMask, triggers, false, false);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                                const Vector3& direction, float maxDistance, int32_t layerMask,
                                                QueryTriggerInteraction triggers) {
    // Passes true for both flags where CapsuleCast passes false, so CapsuleCast is not simply the
    // front of this list.
    return SweepShape({CapsuleShape(point1, point2, radius)}, direction, maxDistance, layerMask, triggers, true, true);
}

int32_t Physics::CapsuleCastNonAlloc(const Vector3& point1, const Vector3& point2, float radius,
                                     const Vector3& direction, std::vector<RaycastHit>& results, float maxDistance,
                                     int32_t layerMask, QueryTriggerInteraction triggers) {
    return FillFront(CapsuleCastAll(point1, point2, radius, direction, maxDistance, layerMask, triggers), results);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
    // The orientation may have any length, since BoxShape normalises it, and negative half extents
    // act as positive ones. As in CapsuleCast, `hit` is written only when something was found.
    const std::vector<RaycastHit> hits = SweepShape({BoxShape(center, halfExtents, orientation)}, direction,
                                                    maxDistance, layerMask, triggers, false, false);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                                            const Quaternion& orientation, float maxDistance, int32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    return SweepShape({BoxShape(center, halfExtents, orientation)}, direction, maxDistance, layerMask, triggers, true,
                      true);
}

int32_t Physics::BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                                 std::vector<RaycastHit>& results, const Quaternion& orientation, float maxDistance,
                                 int32_t layerMask, QueryTriggerInteraction triggers) {
    // `results` comes before the orientation in this signature, but BoxCastAll takes the
    // orientation straight after the direction.
    return FillFront(BoxCastAll(center, halfExtents, direction, orientation, maxDistance, layerMask, triggers),
                     results);
}

std::vector<Ref<Collider>> Physics::OverlapSphere(const Vector3& center, float radius, int32_t layerMask,
                                                  QueryTriggerInteraction triggers) {
    // The sphere goes in as a list of one piece, as with the capsule and the box below.
    return OverlapShape({SphereShape(center, radius)}, layerMask, triggers);
}

int32_t Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Ref<Collider>>& results,
                                       int32_t layerMask, QueryTriggerInteraction triggers) {
    return FillFront(OverlapSphere(center, radius, layerMask, triggers), results);
}

bool Physics::CheckSphere(const Vector3& center, float radius, int32_t layerMask, QueryTriggerInteraction triggers) {
    // Collects the full list of overlaps just to ask whether it is empty, so it costs as much as
    // OverlapSphere. CheckCapsule and CheckBox work the same way.
    return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

std::vector<Ref<Collider>> Physics::OverlapCapsule(const Vector3& point1, const Vector3& point2, float radius,
                                                   int32_t layerMask, QueryTriggerInteraction triggers) {
    return OverlapShape({CapsuleShape(point1, point2, radius)}, layerMask, triggers);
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
    return OverlapShape({BoxShape(center, halfExtents, orientation)}, layerMask, triggers);
}

int32_t Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                    std::vector<Ref<Collider>>& results, const Quaternion& orientation,
                                    int32_t layerMask, QueryTriggerInteraction triggers) {
    // As with the casts, the count returned is how many were copied. A count equal to the size of
    // `results` can mean that more were found.
    return FillFront(OverlapBox(center, halfExtents, orientation, layerMask, triggers), results);
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                       int32_t layerMask, QueryTriggerInteraction triggers) {
    return !OverlapBox(center, halfExtents, orientation, layerMask, triggers).empty();
}

// Removes any entry for the pair before adding one, so a pair is stored at most once. Ignoring (a,
// b) and then (b, a) leaves one entry, and a call with `ignore` false leaves none. Turning off a
// pair that was never ignored does no harm.
void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (a == nullptr || b == nullptr) throw System::ArgumentNullException("IgnoreCollision needs two colliders");
    auto& pairs = IgnoredPairs();
    // The same pass drops pairs in which either collider is no longer alive, so the list is
    // trimmed on each call. Both ends are checked for life before their pointers are compared.
    std::erase_if(pairs, [&](const auto& p) {
        return !IsAlive(p.first) || !IsAlive(p.second) || (p.first.Get() == a && p.second.Get() == b) ||
               (p.first.Get() == b && p.second.Get() == a);
    });
    if (ignore) pairs.emplace_back(Ref<Collider>(a), Ref<Collider>(b));
}

// Scans the list in both orders, at a cost that grows with the number of ignored pairs. Layers
// play no part here; IgnoresContact combines the two rules.
bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    for (const auto& p : IgnoredPairs()) {
        if ((p.first.Get() == a && p.second.Get() == b) || (p.first.Get() == b && p.second.Get() == a)) return true;
    }
    return false;
}

void Physics::IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore) {
    // Both layers are checked before either row is written, so a bad second layer throws with the
    // table unchanged.
    const int32_t a = CheckedLayer(layer1), b = CheckedLayer(layer2);
    auto& rows = IgnoredLayers();
    if (ignore) {
        // Both rows change together, which lets readers look at just one. Layers 3 and 5 set bit 5
        // in row 3 and bit 3 in row 5; equal layers set one bit on the diagonal, so that layer
        // ignores itself.
        rows[a] |= 1u << b;
        rows[b] |= 1u << a;
    } else {
        // The inverted mask clears this one bit and leaves the row's other layers alone.
        rows[a] &= ~(1u << b);
        rows[b] &= ~(1u << a);
    }
}

bool Physics::GetIgnoreLayerCollision(int32_t layer1, int32_t layer2) {
    // Throws for a layer outside the range, as the setter does, and gives the same answer with the
    // layers swapped.
    return (IgnoredLayers()[CheckedLayer(layer1)] & (1u << CheckedLayer(layer2))) != 0;
}

}  // namespace VornicEngine
