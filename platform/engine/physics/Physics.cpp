/*
 * Answers casts, sweeps and overlaps against the registered colliders, and turns the meetings of
 * triggers into enter and exit messages. Register and MarkDirty only queue a collider; its box is
 * taken when Candidates calls Refresh, so several moves between two queries cost one update.
 * Candidates gives a coarse list from the tree, which SweepShape and OverlapShape filter with
 * Accepts before asking the colliders themselves for the exact answer. SyncTriggers draws on the
 * same coarse list and remembers its pairs from one call to the next. The collider list, the tree
 * and the pairs are process-wide and nothing here locks them, so calls must not overlap across
 * threads.
 */
#include "engine/physics/Physics.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsGeometry.h"

namespace VornicEngine {

namespace {

// A meeting remembered between frames. The two sides keep the order Ordered gave them, so
// comparing a with first and b with second is enough to find the pair again.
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
    // Collide lets triggers in whatever the global switch says, Ignore keeps them out whatever it
    // says, and UseGlobal alone follows it.
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers != QueryTriggerInteraction::Ignore && Physics::queriesHitTriggers());
    if (c->isTrigger() && !hitTriggers) return false;
    // Layer 5 tests bit 5, the value 32. The & 31 keeps the shift within the width of the integer,
    // so a layer of 33 would be read as layer 1.
    return (layerMask & (1 << (c->gameObject()->layer() & 31))) != 0;
}

namespace {

// The pair in a fixed order, so that (a, b) and (b, a) are one pair.
std::pair<Collider*, Collider*> Ordered(Collider* a, Collider* b) {
    return a->GetInstanceID() < b->GetInstanceID() ? std::pair{a, b} : std::pair{b, a};
}

// The receiver is checked at the moment of sending, because an earlier message of the same step
// may have destroyed or deactivated its object.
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

namespace {

namespace G = PhysicsGeometry;

// The broad phase: a tree of the world boxes of the colliders that have a finite one, the
// colliders whose box is to be taken again, the endless planes (no box holds them) and the
// colliders whose shape may change unseen (their data is shared and changed elsewhere).
struct BroadPhase {
    // A leaf's data points to its collider and the collider's m_leaf points back to the leaf; the
    // two must change together.
    btDbvt tree;
    // Holds a collider once at most, which m_dirty ensures.
    std::vector<Collider*> dirty;
    std::vector<Collider*> planes;
    // Filled at registration with the colliders that are not Solid; Refresh takes their boxes
    // again on every query, marked or not.
    std::vector<Collider*> unseen;
    // Only counts up, so a collider that is registered again goes behind the others wherever order
    // decides.
    uint64_t nextOrder = 1;
    // Working space for the tree's ray walk, kept here so that a cast need not allocate it anew.
    btAlignedObjectArray<const btDbvtNode*> stack;
};

BroadPhase& Broad() {
    static auto* broad = new BroadPhase;  // leaked with the collider list
    return *broad;
}

// Does nothing when the collider is not in the list, so Unregister can call it without asking
// first.
void Erase(std::vector<Collider*>& list, Collider* c) {
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

bool FiniteBox(const Vector3& lo, const Vector3& hi) {
    return std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(lo.z) && std::isfinite(hi.x) &&
           std::isfinite(hi.y) && std::isfinite(hi.z);
}

// A box a little larger than lo..hi, so that single-precision boxes never cut a contact off.
btDbvtVolume Padded(const Vector3& lo, const Vector3& hi) {
    // Rounding error grows with the coordinate, so the margin does too: about 0.0001 near the
    // origin, about 0.1 where the largest coordinate is 1000.
    const float size = std::max(
        {std::fabs(lo.x), std::fabs(lo.y), std::fabs(lo.z), std::fabs(hi.x), std::fabs(hi.y), std::fabs(hi.z)});
    const float pad = 1e-4f * (1.0f + size);
    return btDbvtVolume::FromMM(btVector3(lo.x - pad, lo.y - pad, lo.z - pad),
                                btVector3(hi.x + pad, hi.y + pad, hi.z + pad));
}

// Bullet calls Process for the leaves its walk reaches. `out` must be set before the walk;
// colliders are appended behind what it already holds.
struct Collect : btDbvt::ICollide {
    std::vector<Collider*>* out = nullptr;
    void Process(const btDbvtNode* leaf) override { out->push_back(static_cast<Collider*>(leaf->data)); }
};

}  // namespace

void Physics::Register(Collider* collider) {
    Colliders().push_back(collider);
    BroadPhase& broad = Broad();
    collider->m_order = broad.nextOrder++;
    if (!collider->Solid()) broad.unseen.push_back(collider);
    // The flag must be down before MarkDirty, which returns at once when it is up; the collider
    // would then not be queued and would get no box.
    collider->m_dirty = false;
    MarkDirty(collider);
}

// Drops the raw pointer from each container that may hold it; one left behind would be followed by
// a later Refresh or query.
void Physics::Unregister(Collider* collider) {
    auto& list = Colliders();
    list.erase(std::remove(list.begin(), list.end(), collider), list.end());
    BroadPhase& broad = Broad();
    // Endless planes and colliders without a finite box have no leaf to remove.
    if (collider->m_leaf.get() != nullptr) broad.tree.remove(static_cast<btDbvtNode*>(collider->m_leaf.get()));
    collider->m_leaf = nullptr;
    if (collider->m_dirty) Erase(broad.dirty, collider);
    collider->m_dirty = false;
    Erase(broad.planes, collider);
    Erase(broad.unseen, collider);
}

void Physics::MarkDirty(Collider* collider) {
    if (collider->m_dirty) return;
    collider->m_dirty = true;
    Broad().dirty.push_back(collider);
}

// Takes the marked boxes in one go. For each collider the outcome is a place among the planes, a
// leaf in the tree, or neither.
void Physics::Refresh() {
    BroadPhase& broad = Broad();
    const auto update = [&](Collider* c) {
        // Lowered before the shape is read, so that a mark made from here on queues the collider
        // again.
        c->m_dirty = false;
        auto* leaf = static_cast<btDbvtNode*>(c->m_leaf.get());
        Vector3 point, normal;
        if (c->EndlessPlane(point, normal)) {
            if (leaf != nullptr) broad.tree.remove(leaf);
            c->m_leaf = nullptr;
            // The update may run many times for one plane, and a second entry would make queries
            // test it twice.
            if (std::find(broad.planes.begin(), broad.planes.end(), c) == broad.planes.end()) broad.planes.push_back(c);
            return;
        }
        const Bounds b = c->bounds();
        const Vector3 lo = b.min(), hi = b.max();
        if (!FiniteBox(lo, hi)) {  // takes part in nothing until it is finite again
            // Removing the leaf frees it, so m_leaf is cleared with it; a later finite box then
            // takes the insert branch below.
            if (leaf != nullptr) broad.tree.remove(leaf);
            c->m_leaf = nullptr;
            return;
        }
        if (leaf != nullptr) {
            // A named variable because the tree's update takes the box by non-const reference. The
            // leaf itself stays the same node, so m_leaf remains valid.
            btDbvtVolume box = Padded(lo, hi);
            broad.tree.update(leaf, box);
        } else {
            c->m_leaf = broad.tree.insert(Padded(lo, hi), c);
        }
    };
    std::vector<Collider*> dirty;
    // Swapped out so that a mark made during the updates goes to the fresh list and cannot disturb
    // this loop; it waits for the next Refresh.
    dirty.swap(broad.dirty);
    for (Collider* c : dirty) update(c);
    for (Collider* c : broad.unseen) update(c);
}

void Physics::Candidates(const Vector3& lo, const Vector3& hi, const Vector3& dir, double length,
                         std::vector<Collider*>& out) {
    Refresh();
    BroadPhase& broad = Broad();
    // Replaces whatever the caller's list held, which lets SyncTriggers reuse one list. The planes
    // are handed over even when the tree is empty or the box is not finite.
    out = broad.planes;
    if (broad.tree.m_root == nullptr || !FiniteBox(lo, hi)) return;
    Collect collect;
    collect.out = &out;
    // Written so that a NaN length also ends here, as a test of the box where it stands.
    if (!(length > 0)) {
        broad.tree.collideTV(broad.tree.m_root, Padded(lo, hi), collect);
        return;
    }
    // The box's way, cut where it leaves the tree's box.
    const btDbvtVolume& all = broad.tree.m_root->volume;
    // The moving box is tested as a ray from its centre against boxes widened by its half size. On
    // one axis, a box 0..2 has centre 1 and half size 1; a leaf 10..12 becomes 9..13 and is
    // reached after 8, just when the box's front has gone from 2 to 10.
    const Vector3 mid = (lo + hi) * 0.5f;
    const btVector3 from(mid.x, mid.y, mid.z);
    // No leaf can be met beyond this distance: the way to the tree's centre, its half diagonal,
    // the moving box's diagonal and a margin of 1. With 10, 5 and 2 that makes 18. An infinite
    // length must be cut, since infinity times a zero direction component is NaN.
    const double reach = (all.Center() - from).length() + all.Extents().length() + (hi - lo).magnitude() + 1.0;
    const float way = static_cast<float>(std::min(length, reach));
    btVector3 inverse;
    unsigned int signs[3];
    for (int i = 0; i < 3; ++i) {
        // An axis without movement gets a huge number in place of a division by zero. The sign
        // tells the walk which side of a box is entered first on that axis.
        inverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[i];
        signs[i] = inverse[i] < 0.0f;
    }
    const btVector3 d(dir.x, dir.y, dir.z);
    const Vector3 pad = (hi - lo) * 0.5f;
    // The same margin rule as Padded, here added to the moving box's half size.
    const float grow = 1e-4f * (1.0f + std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(lo.z), std::fabs(hi.x),
                                                 std::fabs(hi.y), std::fabs(hi.z)}));
    const btVector3 half(pad.x + grow, pad.y + grow, pad.z + grow);
    broad.tree.rayTestInternal(broad.tree.m_root, from, from + d * way, inverse, signs, way, -half, half, broad.stack,
                               collect);
}

std::vector<RaycastHit> Physics::SweepShape(const std::vector<G::Convex>& shape, const Vector3& direction,
                                            float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers,
                                            bool all, bool reportStartsInside,
                                            const std::vector<const Collider*>& skip) {
    std::vector<RaycastHit> hits;
    const G::Vec d(direction);
    const double length = G::Length(d);
    // The negated comparison refuses a NaN length as well as a zero one. An infinite maxDistance
    // is allowed; Candidates shortens it for the tree.
    if (shape.empty() || !G::Finite(d) || !(length > 0) || std::isnan(maxDistance) || maxDistance < 0) return hits;
    // Starts inside out, so that the first piece's box replaces it whole.
    G::Vec l{1e300, 1e300, 1e300}, h{-1e300, -1e300, -1e300};
    for (const G::Convex& s : shape) {
        // One piece that is not finite voids the whole query, not just that piece.
        if (!s.Finite()) return hits;
        G::Vec a, b;
        s.Box(a, b);
        l = {std::min(l.x, a.x), std::min(l.y, a.y), std::min(l.z, a.z)};
        h = {std::max(h.x, b.x), std::max(h.y, b.y), std::max(h.z, b.z)};
    }
    const G::Vec unit = d * (1 / length);
    const Vector3 dir = unit.ToVector3();
    std::vector<Collider*> candidates;
    Candidates(l.ToVector3(), h.ToVector3(), dir, maxDistance, candidates);
    // For a single hit this shrinks to the nearest contact so far: after a hit at 5, the remaining
    // colliders are searched only up to 5. Several hits may still gather, hence the sort and the
    // cut to one at the end.
    float limit = maxDistance;
    for (Collider* c : candidates) {
        if (!Accepts(c, layerMask, triggers) || std::find(skip.begin(), skip.end(), c) != skip.end()) continue;
        RaycastHit hit;
        // Only Sweep can set this, so a ray that starts inside a collider reports nothing for it,
        // even with reportStartsInside.
        bool startsInside = false;
        // A ray goes through the collider's own cast (a mesh's fills in its texture coordinate).
        const bool ray = shape.size() == 1 && shape[0].kind == G::Convex::Kind::Point && shape[0].radius == 0;
        const float reach = all ? maxDistance : limit;
        if (ray ? c->Cast(shape[0].p[0].ToVector3(), dir, 0.0f, reach, hit)
                : c->Sweep(shape, dir, reach, hit, startsInside)) {
            if (!all) limit = hit.distance;
            hits.push_back(hit);
        } else if (startsInside && reportStartsInside) {
            // Reset first, so that nothing the failed sweep wrote is reported; the default values
            // stand for the rest of the contact.
            hit = RaycastHit{};
            hit.normal = -dir;
            hit.m_collider = Ref<Collider>(c);
            hit.triangleIndex = -1;
            hits.push_back(hit);
        }
    }
    // Nearest first; equal distances in the order the colliders were enabled.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return x.m_collider->m_order.get() < y.m_collider->m_order.get();
    });
    if (!all && hits.size() > 1) hits.resize(1);
    return hits;
}

std::vector<Ref<Collider>> Physics::OverlapShape(const std::vector<G::Convex>& shape, int32_t layerMask,
                                                 QueryTriggerInteraction triggers) {
    std::vector<Ref<Collider>> found;
    if (shape.empty()) return found;
    G::Vec l{1e300, 1e300, 1e300}, h{-1e300, -1e300, -1e300};
    for (const G::Convex& s : shape) {
        if (!s.Finite()) return found;
        G::Vec a, b;
        s.Box(a, b);
        l = {std::min(l.x, a.x), std::min(l.y, a.y), std::min(l.z, a.z)};
        h = {std::max(h.x, b.x), std::max(h.y, b.y), std::max(h.z, b.z)};
    }
    std::vector<Collider*> candidates;
    // A zero length selects the standing-box test, so the direction is not used.
    Candidates(l.ToVector3(), h.ToVector3(), Vector3::zero(), 0, candidates);
    // The tree yields leaves in an order of its own, behind the planes. Sorting before the exact
    // tests puts the result in the order of enabling.
    std::sort(candidates.begin(), candidates.end(),
              [](const Collider* x, const Collider* y) { return x->m_order.get() < y->m_order.get(); });
    for (Collider* c : candidates)
        if (Accepts(c, layerMask, triggers) && c->Overlaps(shape)) found.emplace_back(c);
    return found;
}

bool Physics::Cast(const Vector3& origin, const Vector3& direction, float radius, float maxDistance, int32_t layerMask,
                   RaycastHit& hit, QueryTriggerInteraction triggers) {
    // A negative radius counts as 0, which makes the cast a ray.
    const std::vector<RaycastHit> hits = SweepShape({G::Convex::Sphere(G::Vec(origin), std::max(radius, 0.0f))},
                                                    direction, maxDistance, layerMask, triggers, false, false);
    if (hits.empty()) return false;
    // Written only on success; after a miss the caller's hit is unchanged.
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::CastAll(const Vector3& origin, const Vector3& direction, float radius,
                                         float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers,
                                         bool reportStartsInside) {
    return SweepShape({G::Convex::Sphere(G::Vec(origin), std::max(radius, 0.0f))}, direction, maxDistance, layerMask,
                      triggers, true, reportStartsInside);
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
    return Cast(origin, direction, radius, maxDistance, layerMask, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int32_t layerMask) {
    return CastAll(origin, direction, 0.0f, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int32_t layerMask) {
    // Unlike RaycastAll, this asks for the colliders the sphere starts in, so the list may open
    // with hits at distance 0.
    return CastAll(origin, direction, radius, maxDistance, layerMask, QueryTriggerInteraction::UseGlobal, true);
}

namespace {

// The pieces of `c` that may meet the box lo..hi (its whole shape when lo..hi holds it).
std::vector<G::Convex> PiecesIn(const Collider* c, const Bounds& box) {
    std::vector<G::Convex> out;
    c->Pieces(box.min(), box.max(), out);
    return out;
}

// Whether two colliders' true shapes meet or touch: the pieces of one (a solid one where there is
// one: a mesh or a height field has only surfaces to give) against the other. Two endless planes
// always meet.
bool Meet(const Collider* a, const Collider* b) {
    // EndlessPlane needs somewhere to write; only its answer matters here.
    Vector3 point, normal;
    const bool aPlane = a->EndlessPlane(point, normal), bPlane = b->EndlessPlane(point, normal);
    if (aPlane && bPlane) return true;
    // A plane is always the side that is asked, and the other collider gives the pieces, since a
    // plane has no finite box to gather pieces from.
    if (aPlane) return a->Overlaps(PiecesIn(b, b->bounds()));
    if (bPlane || a->Solid()) return b->Overlaps(PiecesIn(a, a->bounds()));
    if (b->Solid()) return a->Overlaps(PiecesIn(b, b->bounds()));
    // Neither is solid, so only the pieces of `a` around b's box are tested; for a large mesh
    // against a small one this spares most of the surface.
    return b->Overlaps(PiecesIn(a, b->bounds()));
}

}  // namespace

// Works in three steps: gather this frame's pairs, sort them against the remembered ones into
// entered, left and kept, then send the messages. Nothing is sent until the comparison is
// complete.
void Physics::SyncTriggers() {
    // This frame's overlapping pairs, from a copy of the list (a message may add or remove
    // colliders); each trigger meets the colliders the broad phase finds around its world box.
    const std::vector<Collider*> colliders = Colliders();
    std::vector<std::pair<Collider*, Collider*>> now;
    std::vector<Collider*> near;
    for (Collider* t : colliders) {
        if (!t->isTrigger() || !t->Participates()) continue;
        Vector3 point, normal;
        if (t->EndlessPlane(point, normal)) {
            // A plane has no box to search with, so the whole list is tried. It is already in the
            // order of enabling, as registration appends.
            near = colliders;
        } else {
            const Bounds tb = t->bounds();
            Candidates(tb.min(), tb.max(), Vector3::zero(), 0, near);
            std::sort(near.begin(), near.end(),
                      [](const Collider* x, const Collider* y) { return x->m_order.get() < y->m_order.get(); });
        }
        for (Collider* o : near) {
            // The search finds the trigger itself too, and colliders on one object do not trigger
            // each other.
            if (o == t || !o->Participates() || o->gameObject() == t->gameObject()) continue;
            // With triggers 3 and 7, the turn of 7 skips 3 and the turn of 3 records the pair, so
            // it is not entered twice.
            if (o->isTrigger() && o->GetInstanceID() < t->GetInstanceID()) continue;  // met from the other side
            if (IgnoresContact(t, o)) continue;
            if (Meet(t, o)) now.push_back(Ordered(t, o));
        }
    }
    auto& pairs = Pairs();
    std::vector<TriggerPair> entered;
    std::vector<TriggerPair> left;
    std::vector<TriggerPair> kept;
    for (TriggerPair& p : pairs) {
        // Comparable with the entries of `now` because both went through Ordered.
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
    // Stored before the first message, so that handlers run with the new pairs already in place.
    // The loops below read local lists, which handlers cannot change.
    pairs = kept;
    for (const TriggerPair& p : entered) pairs.push_back(p);
    // Exits go out before enters, so an object that passes from one trigger to another in a single
    // frame hears of the leaving first.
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
