/*
 * Solves for the first contact between a half-line and simple solids by finding the smaller root
 * or the latest slab entry. The tests build on each other: the capsule combines two spheres with a
 * cylinder side, and the rounded box combines grown boxes with capsules along its edges, keeping
 * the smallest parameter found. No state is kept between calls.
 */
#include "engine/physics/PhysicsShapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VornicEngine::PhysicsShapes {

// Substituting o + d * t into the sphere equation gives a quadratic whose smaller root is the
// entry. From the origin with d = (2,0,0), c = (10,0,0), r = 1: a = 4, b = -20, cc = 99, disc = 4,
// so t = 4.5, the point x = 9.
bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t) {
    const Vector3 m = o - c;
    const float cc = Vector3::Dot(m, m) - r * r;
    if (cc <= 0.0f) return false;  // starts inside
    const float a = Vector3::Dot(d, d);
    const float b = Vector3::Dot(m, d);
    if (a <= 0.0f || b >= 0.0f) return false;  // no motion, or moving away
    const float disc = b * b - a * cc;
    if (disc < 0.0f) return false;
    t = (-b - std::sqrt(disc)) / a;
    return t >= 0.0f;
}

bool RayBox(const Vector3& o, const Vector3& d, const Vector3& lo, const Vector3& hi, float& t) {
    // Starting at 0 rejects a box behind the origin: its exit parameter is negative, so tmin
    // exceeds tmax.
    float tmin = 0.0f;
    float tmax = std::numeric_limits<float>::infinity();
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        if (o[i] < lo[i] || o[i] > hi[i]) inside = false;
        // A ray parallel to this slab never crosses its planes, so it must already lie between
        // them; this also avoids dividing by zero.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i];
        float t2 = (hi[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (inside) return false;
    t = tmin;
    return true;
}

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 ab = b - a;
    const float len2 = Vector3::Dot(ab, ab);
    if (len2 <= 0.0f) return a;
    const float s = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * s;
}

bool RayCapsule(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b, float r, float& t) {
    // The end spheres alone can't detect an origin inside the middle of the capsule, which would
    // otherwise report a cap reached from within.
    if ((ClosestOnSegment(a, b, o) - o).sqrMagnitude() <= r * r) return false;  // starts inside
    bool found = false;
    float best = std::numeric_limits<float>::infinity();
    float ts = 0.0f;
    if (RaySphere(o, d, a, r, ts) && ts < best) best = ts, found = true;
    if (RaySphere(o, d, b, r, ts) && ts < best) best = ts, found = true;
    // The side: the infinite cylinder, kept where the contact projects inside the segment.
    const Vector3 ab = b - a;
    const float len2 = Vector3::Dot(ab, ab);
    if (len2 > 0.0f) {
        const Vector3 ao = o - a;
        // Dropping the parts along the axis leaves a 2D circle test with the same t. A ray
        // parallel to the axis gives qa = 0 and can only meet the caps.
        const Vector3 dPerp = d - ab * (Vector3::Dot(d, ab) / len2);
        const Vector3 mPerp = ao - ab * (Vector3::Dot(ao, ab) / len2);
        const float qa = Vector3::Dot(dPerp, dPerp);
        const float qb = Vector3::Dot(mPerp, dPerp);
        const float qc = Vector3::Dot(mPerp, mPerp) - r * r;
        const float disc = qb * qb - qa * qc;
        if (qa > 0.0f && disc >= 0.0f) {
            const float tc = (-qb - std::sqrt(disc)) / qa;
            const float s = Vector3::Dot(ao + d * tc, ab) / len2;
            if (tc >= 0.0f && s >= 0.0f && s <= 1.0f && tc < best) best = tc, found = true;
        }
    }
    if (found) t = best;
    return found;
}

bool RayRoundedBox(const Vector3& o, const Vector3& d, const Vector3& lo, const Vector3& hi, float r, float& t) {
    if (r <= 0.0f) return RayBox(o, d, lo, hi, t);
    // Clamping the origin to the box gives its nearest box point.
    const Vector3 closest = Vector3::Max(lo, Vector3::Min(hi, o));
    if ((closest - o).sqrMagnitude() <= r * r) return false;  // starts touching
    bool found = false;
    float best = std::numeric_limits<float>::infinity();
    float tt = 0.0f;
    // The faces: the box grown along one axis at a time.
    for (int i = 0; i < 3; ++i) {
        Vector3 l = lo, h = hi;
        l[i] -= r;
        h[i] += r;
        if (RayBox(o, d, l, h, tt) && tt < best) best = tt, found = true;
    }
    // The edges (their end spheres are the corners).
    for (int axis = 0; axis < 3; ++axis) {
        // The two bits of k pick the low or high side on the other two axes: for axis 0, k = 2 is
        // the edge at low y and high z.
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int k = 0; k < 4; ++k) {
            Vector3 a, b;
            a[u] = b[u] = (k & 1) ? hi[u] : lo[u];
            a[v] = b[v] = (k & 2) ? hi[v] : lo[v];
            a[axis] = lo[axis];
            b[axis] = hi[axis];
            if (RayCapsule(o, d, a, b, r, tt) && tt < best) best = tt, found = true;
        }
    }
    if (found) t = best;
    return found;
}

}  // namespace VornicEngine::PhysicsShapes
