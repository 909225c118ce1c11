/*
 * Holds the box's hash, boxed equality, and its point, box and ray tests. The tests work on the
 * corners from min() and max(), one axis at a time, and count touching faces as contact.
 */
#include "engine/math/Bounds.h"

#include <bit>

namespace VornicEngine {

int32_t Bounds::GetHashCode() const {
    uint32_t hash = 17;
    for (float v : {center.x, center.y, center.z, extents.x, extents.y, extents.z}) {
        // Multiplying before each addition makes the order of components matter. The arithmetic is
        // unsigned because it is meant to wrap.
        hash = hash * 31u + std::bit_cast<uint32_t>(v);
    }
    return static_cast<int32_t>(hash);
}

bool Bounds::Equals(const System::Object* other) const {
    auto* boxed = System::As<System::Boxed<Bounds>>(other);
    return boxed != nullptr && boxed->Value == *this;
}

bool Bounds::Contains(const Vector3& p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test: the entry is the latest of the three near planes, the exit the earliest far plane.
    const Vector3 lo = min(), hi = max();
    float tNear = -Mathf::Infinity, tFar = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin()[axis], d = ray.direction()[axis];
        // A ray almost parallel to this pair of faces would divide by nearly zero. It can hit only
        // if its origin already lies between them.
        if (Mathf::Abs(d) < 1e-12f) {
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - o) / d, t1 = (hi[axis] - o) / d;
        // A negative direction meets the high face first: with faces 1 and 3, origin 5 and
        // direction -1, the pair 4, 2 becomes 2, 4.
        if (t0 > t1) std::swap(t0, t1);
        tNear = Mathf::Max(tNear, t0);
        tFar = Mathf::Min(tFar, t1);
        // Either the slabs share no stretch of the ray, or the box lies wholly behind the origin.
        if (tNear > tFar || tFar < 0.0f) return false;
    }
    distance = Mathf::Max(tNear, 0.0f);
    return true;
}

}  // namespace VornicEngine
