// The physics queries against an independent reference: seeded scenes of one to six colliders of
// every kind (turned, scaled, on random layers, some triggers) and every query kind, each answer
// compared with what this file computes by itself — distances between the shapes in their own
// frames (clamping into a box, closed-form segment distances, separating axes between boxes and
// triangles) and, for casts, the first zero of that distance along the way, found by a
// golden-section search for its least value and bisection before it. Then the cases named one by
// one: a turned box's corner, non-finite colliders and queries, primitive bounds, terrain heights.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/render/PrimitiveType.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/core/Transform.h"
#include "system/Exception.h"

namespace {

using namespace VornicEngine;

// ---- The reference's own geometry, in double precision. ----

struct V {
    // Zero defaults let a Shape be built by setting only the points its kind uses; the rest stay
    // at the origin and are not read for that kind.
    double x = 0, y = 0, z = 0;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V operator*(V a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double len(V a) { return std::sqrt(dot(a, a)); }
V of(const Vector3& v) { return {v.x, v.y, v.z}; }

// A query or collider shape: a core (point, segment, oriented box, triangle, half-space) grown by r.
struct Shape {
    // Point is the default, so a Shape with only a and r set is a sphere, and with r left at 0 a
    // bare point; Describe's spheres, the ray queries and the hit point check rely on this.
    enum Kind { Point, Segment, Box, Triangle, HalfSpace } kind = Point;
    V a, b, c;         // point / segment ends / triangle corners; box centre in a; half-space point in a
    V axis[3];         // box: unit axes
    double half[3]{};  // box: half sizes
    // Must be of unit length: Gap takes a radius straight off a projection on it.
    V n;               // half-space normal
    // A sphere is a Point with r, a capsule a Segment with r. Boxes, triangles and half-spaces
    // keep 0 here, and Gap does not read a half-space's r.
    double r = 0;
    // Shifts a, b and c whatever the kind, which does no harm to unused points; axes, half sizes,
    // normal and r do not depend on where the shape stands.
    Shape moved(V d) const {
        Shape s = *this;
        s.a = s.a + d, s.b = s.b + d, s.c = s.c + d;
        return s;
    }
};

// The least of a convex f on [lo, hi], by golden section.
double Minimize(const std::function<double(double)>& f, double lo, double hi, double& at, int iterations = 120) {
    // About 0.618, the number with g * g = 1 - g. On [0, 1] the probes are 0.382 and 0.618; if the
    // bracket shrinks to [0, 0.618], its upper probe falls at 0.618 * 0.618 = 0.382, the old x1,
    // so each step needs just one new evaluation.
    const double g = (std::sqrt(5.0) - 1) / 2;
    double a = lo, b = hi, x1 = b - g * (b - a), x2 = a + g * (b - a), f1 = f(x1), f2 = f(x2);
    for (int i = 0; i < iterations; ++i) {
        // For a convex f the least value cannot lie beyond the higher probe, so that end is cut
        // off. On a tie it lies between the probes, and either cut keeps it.
        if (f1 < f2) {
            // The order matters: b takes x2 before x2 takes x1, and f2 takes f1 before f1 is
            // computed afresh at the new x1.
            b = x2, x2 = x1, f2 = f1, x1 = b - g * (b - a), f1 = f(x1);
        } else {
            a = x1, x1 = x2, f1 = f2, x2 = a + g * (b - a), f2 = f(x2);
        }
    }
    at = (a + b) / 2;
    double best = f(at);
    // The loop probes only inside the interval. An f still falling at hi, such as a cast that ends
    // just as it touches, has its least value at the end itself, so both ends are tried.
    for (double e : {lo, hi}) {
        const double v = f(e);
        if (v < best) best = v, at = e;
    }
    return best;
}

// Measures p along the box's own axes and adds up only what sticks out past each half size, so a
// point inside gives 0, not a negative depth. With half sizes of 1 and p at (3, 0.5, 1) in the
// box's frame, the excesses are 2, 0 and 0 and the distance is 2.
double PointBox(V p, const Shape& box) {
    const V d = p - box.a;
    double s = 0;
    for (int i = 0; i < 3; ++i) {
        const double u = dot(d, box.axis[i]);
        const double over = std::max(std::fabs(u) - box.half[i], 0.0);
        s += over * over;
    }
    return std::sqrt(s);
}

double PointSegment(V p, V a, V b) {
    const V ab = b - a;
    const double l = dot(ab, ab);
    // A segment of no length has l = 0; t then stays 0 and the result is the distance to a, with
    // no division by zero.
    const double t = l > 0 ? std::clamp(dot(p - a, ab) / l, 0.0, 1.0) : 0.0;
    return len(p - (a + ab * t));
}

// Closed form: the least distance between segments p1-q1 and p2-q2.
double SegmentSegment(V p1, V q1, V p2, V q2) {
    const V d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const double a = dot(d1, d1), e = dot(d2, d2), f = dot(d2, r);
    double s = 0, t = 0;
    // Both segments are points, and r already runs from one to the other.
    if (a <= 1e-300 && e <= 1e-300) return len(r);
    // Only the first is a point, so s stays 0 and t is that point's clamped projection on the
    // second segment.
    if (a <= 1e-300) {
        t = std::clamp(f / e, 0.0, 1.0);
    } else {
        const double c = dot(d1, r);
        if (e <= 1e-300) {
            s = std::clamp(-c / a, 0.0, 1.0);
        } else {
            const double b = dot(d1, d2), denom = a * e - b * b;
            // Parallel segments make denom 0, and no single s is nearest. Taking 0 works because t
            // is then computed for it, and s is computed again below if that t falls off the
            // second segment.
            s = denom > 1e-300 ? std::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
            t = (b * s + f) / e;
            // Once t is clamped to an end, s no longer belongs to it and must be found again for
            // that end. For (0,0,0)-(1,0,0) against (2,1,0)-(2,3,0), s clamps to 1 and t comes out
            // at -0.5; t becomes 0, s stays 1, and the distance is that from (1,0,0) to (2,1,0),
            // the root of 2.
            if (t < 0) {
                t = 0, s = std::clamp(-c / a, 0.0, 1.0);
            } else if (t > 1) {
                t = 1, s = std::clamp((b - c) / a, 0.0, 1.0);
            }
        }
    }
    return len((p1 + d1 * s) - (p2 + d2 * t));
}

double PointTriangle(V p, const Shape& t) {
    const V n = cross(t.b - t.a, t.c - t.a);
    const double nn = dot(n, n);
    // A triangle with no area has no plane to project on; it falls through to its edges.
    if (nn > 0) {
        // n is not of unit length, so h is the height divided by that length, and q is the foot of
        // p on the plane. For corners (0,0,0), (2,0,0), (0,2,0) and p = (0.5, 0.5, 3), n =
        // (0,0,4), nn = 16 and h = 12 / 16 = 0.75; the return below gives 0.75 * 4 = 3.
        const double h = dot(p - t.a, n) / nn;
        const V q = p - n * h;
        // The foot is inside when it lies on the inner side of all three edges, seen along n. A
        // foot exactly on an edge counts as inside, where both ways give the same distance.
        const bool in = dot(cross(t.b - t.a, q - t.a), n) >= 0 && dot(cross(t.c - t.b, q - t.b), n) >= 0 &&
                        dot(cross(t.a - t.c, q - t.c), n) >= 0;
        if (in) return std::fabs(h) * std::sqrt(nn);
    }
    // With the foot outside, the nearest point of the triangle lies on its border.
    return std::min({PointSegment(p, t.a, t.b), PointSegment(p, t.b, t.c), PointSegment(p, t.c, t.a)});
}

// The projection radius of a shape's core on axis u (unit), and its centre's projection.
void Project(const Shape& s, V u, double& lo, double& hi) {
    // Gives the interval from lo to hi that the core covers on u. The extremes of a projection
    // fall on corners, so the corners are enough. The radius is left out, and Gap takes it off
    // afterwards.
    std::vector<V> pts;
    if (s.kind == Shape::Box) {
        for (int k = 0; k < 8; ++k) {
            V p = s.a;
            // The three bits of k choose the side on each axis: k = 5, binary 101, is the corner
            // on the plus side of axes 0 and 2 and the minus side of axis 1.
            for (int i = 0; i < 3; ++i) p = p + s.axis[i] * (((k >> i) & 1) ? s.half[i] : -s.half[i]);
            pts.push_back(p);
        }
    } else if (s.kind == Shape::Triangle) {
        pts = {s.a, s.b, s.c};
    } else if (s.kind == Shape::Segment) {
        pts = {s.a, s.b};
    } else {
        pts = {s.a};
    }
    lo = hi = dot(pts[0], u);
    for (const V& p : pts) lo = std::min(lo, dot(p, u)), hi = std::max(hi, dot(p, u));
}

// Separating axes between a box and a box or a triangle: the largest gap along any of them
// (negative when they overlap). Its zero is where they first touch.
double SatGap(const Shape& x, const Shape& y) {
    std::vector<V> ex, ey;
    const auto edges = [](const Shape& s, std::vector<V>& out) {
        if (s.kind == Shape::Box) {
            // Twelve edges run in only three directions, and a direction is all a cross product
            // needs.
            out = {s.axis[0], s.axis[1], s.axis[2]};
        } else {
            out = {s.b - s.a, s.c - s.b, s.a - s.c};
        }
    };
    edges(x, ex);
    edges(y, ey);
    std::vector<V> axes;
    const auto faces = [](const Shape& s, std::vector<V>& out) {
        if (s.kind == Shape::Box) {
            out.insert(out.end(), {s.axis[0], s.axis[1], s.axis[2]});
        } else {
            out.push_back(cross(s.b - s.a, s.c - s.a));
        }
    };
    faces(x, axes);
    faces(y, axes);
    // Face normals alone miss two shapes that pass edge against edge. With these products there
    // are 15 axes for two boxes and 13 for a box and a triangle.
    for (const V& a : ex)
        for (const V& b : ey) axes.push_back(cross(a, b));
    double gap = -std::numeric_limits<double>::infinity();
    for (V u : axes) {
        const double l = len(u);
        // Parallel edges give a product of almost no length, which cannot be made a unit axis; the
        // other axes cover that case.
        if (l < 1e-9) continue;
        u = u * (1 / l);
        double xl, xh, yl, yh;
        Project(x, u, xl, xh);
        Project(y, u, yl, yh);
        // One of the two differences is positive when the intervals are apart, whichever shape
        // comes first. The largest over the axes can be less than the true distance: boxes in line
        // with the axes, 1 apart in x and 1 in y, give 1 and not the root of 2. Only the sign and
        // the zero may be relied on.
        gap = std::max(gap, std::max(yl - xh, xl - yh));
    }
    return gap;
}

// The gap between two shapes (radii included): positive apart, zero or less touching.
double Gap(const Shape& q, const Shape& s) {
    // The half-space is solid on the side away from n, so the gap is the height of the query's
    // lowest point over the plane less its radius, and it goes on falling with depth.
    if (s.kind == Shape::HalfSpace) {
        double lo, hi;
        Project(q, s.n, lo, hi);
        return lo - dot(s.a, s.n) - q.r;
    }
    const double r = q.r + s.r;
    const auto along = [&](const std::function<double(V)>& pointDistance) {
        if (q.kind == Shape::Point) return pointDistance(q.a) - r;
        double at;
        // The distance to a convex shape is itself convex along the segment, which is what
        // Minimize needs. Eighty steps shrink [0, 1] to about 2e-17, as fine as a double can tell.
        return Minimize([&](double t) { return pointDistance(q.a + (q.b - q.a) * t); }, 0, 1, at, 80) - r;
    };
    if (q.kind == Shape::Box) {
        if (s.kind == Shape::Box || s.kind == Shape::Triangle) return SatGap(q, s) - r;
        Shape seg;  // a sphere or capsule collider against the box query, the other way round
        // A sphere becomes a segment with both ends at its centre, so one search serves both
        // kinds. Both radii are already in r, which is taken off once, on return.
        seg.kind = s.kind, seg.a = s.a, seg.b = s.kind == Shape::Point ? s.a : s.b, seg.r = r;
        double at;
        return Minimize([&](double t) { return PointBox(seg.a + (seg.b - seg.a) * t, q); }, 0, 1, at, 80) - r;
    }
    switch (s.kind) {
        case Shape::Point:
        case Shape::Segment: {
            // A point is passed as a segment with equal ends, so the closed form answers all four
            // pairings of spheres and capsules.
            const V sb = s.kind == Shape::Point ? s.a : s.b;
            const V qb = q.kind == Shape::Point ? q.a : q.b;
            return SegmentSegment(q.a, qb, s.a, sb) - r;
        }
        case Shape::Box:
            return along([&](V p) { return PointBox(p, s); });
        case Shape::Triangle:
            return along([&](V p) { return PointTriangle(p, s); });
        default:
            return 0;
    }
}

// Stands in for an endless cast, since the search needs a finite interval. At the largest zoom,
// 1e3, origins and collider positions have coordinates up to about 1e4.
constexpr double kFar = 1e5;

// The first contact of q moving along the unit d for up to maxT: -1 for none, -2 when they start
// touching.
double FirstContact(const Shape& q, V d, double maxT, const Shape& s) {
    // Sliding a convex shape in a straight line makes the gap a convex function of t: it falls to
    // one least value and then rises. Both the search and the bisection below depend on that.
    const auto f = [&](double t) { return Gap(q.moved(d * t), s); };
    // The small slack takes a start that touches to within rounding as touching.
    if (f(0) <= 1e-9) return -2;
    const double end = std::min(maxT, kFar);
    // This comes after the start check, so a cast of length 0 that begins in contact still gives
    // -2, and any other gives -1.
    if (!(end > 0)) return -1;
    double at;
    if (Minimize(f, 0, end, at, 160) > 1e-9) return -1;
    // The shapes are apart at 0 and touch at the least value, and the gap only falls in between,
    // so there is one crossing to close in on. If the least value is a hair above 0 but within the
    // slack, lo climbs to hi and the answer is the point of nearest approach.
    double lo = 0, hi = at;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        (f(mid) > 0 ? lo : hi) = mid;
    }
    return hi;
}

// ---- The scene: colliders with their reference shapes. ----

struct Body {
    // Not owned: the Scene's objects list holds the object this belongs to.
    Collider* collider = nullptr;
    std::vector<Shape> shapes;  // a mesh or terrain: its triangles
    bool surface = false;       // mesh or terrain: triangles met one by one
    // Set for terrains only, so callers test it before calling. The function keeps a plain pointer
    // to the terrain data and must not be used after that data is gone.
    std::function<bool(V)> below;
};

V Rotate(const Quaternion& q, V v) {
    // The engine's floats leave the quaternion a little off unit length; dividing by n in doubles
    // keeps that error out of the reference.
    const double n = std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w);
    const V u{q.x / n, q.y / n, q.z / n};
    const double w = q.w / n;
    // The two-cross-product form of turning by a quaternion. A quarter turn about y has u = (0,
    // 0.707, 0) and w = 0.707; for v = (1,0,0), t = (0, 0, -1.414), t * w = (0,0,-1) and cross(u,
    // t) = (-1,0,0), which add up with v to (0,0,-1).
    const V t = cross(u, v) * 2;
    return v + t * w + cross(u, t);
}

// One case's colliders beside their reference shapes. The text lists each collider as kind@layer,
// with a T for a trigger, and goes into the failure messages.
struct Scene {
    std::vector<Ref<GameObject>> objects;
    std::vector<Body> bodies;
    std::string text;

    GameObject* Add(const std::string& name, V pos, const Quaternion& rot, V scale, int layer) {
        auto go = MakeRef<GameObject>(name);
        go->transform()->Setposition({float(pos.x), float(pos.y), float(pos.z)});
        go->transform()->Setrotation(rot);
        go->transform()->SetlocalScale({float(scale.x), float(scale.y), float(scale.z)});
        go->Setlayer(layer);
        // The Ref kept here is what lets callers, and the bodies, hold plain pointers for as long
        // as the Scene lives.
        objects.push_back(go);
        return go.Get();
    }
};

// The reference shapes of a collider from its transform's parts (root objects: translate, turn, scale).
Body Describe(Collider* c) {
    Body b;
    b.collider = c;
    const Transform* t = c->transform();
    // Read back from the transform rather than taken from the drawn doubles, so that the reference
    // works from the values the engine holds.
    const V p = of(t->position());
    const Quaternion q = t->rotation();
    const V s = of(t->localScale());
    const V e[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Sizes use the scale without its sign, while world() keeps the sign, because a mirrored
    // object moves its centre across but has no negative extent.
    const double sc[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    const auto world = [&](V local) { return p + Rotate(q, {local.x * s.x, local.y * s.y, local.z * s.z}); };
    if (auto* box = dynamic_cast<BoxCollider*>(c)) {
        Shape sh;
        sh.kind = Shape::Box;
        sh.a = world(of(box->center()));
        const V size = of(box->size());
        const double sz[3] = {size.x, size.y, size.z};
        // Size is the full width: a size of 2 under a scale of 1.5 gives a half size of 1.5.
        for (int i = 0; i < 3; ++i) sh.axis[i] = Rotate(q, e[i]), sh.half[i] = sz[i] * sc[i] / 2;
        b.shapes = {sh};
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
        Shape sh;
        sh.a = world(of(sphere->center()));
        // An uneven scale does not make an ellipsoid: the sphere stays round and takes the largest
        // of the three scales.
        sh.r = sphere->radius() * std::max({sc[0], sc[1], sc[2]});
        b.shapes = {sh};
    } else if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) {
        // The direction is an axis number, and u and v are the other two: for 1 (y) they are 2 and
        // 0. The radius scales with those two, the height with d.
        const int d = cap->direction(), u = (d + 1) % 3, v = (d + 2) % 3;
        Shape sh;
        sh.kind = Shape::Segment;
        sh.r = cap->radius() * std::max(sc[u], sc[v]);
        // The height includes both round ends, so the core reaches half the height less the
        // radius: height 4 and radius 0.5 give 1.5 each way. With height 1 and radius 1 the max
        // makes it 0, and the capsule is a sphere.
        const double half = std::max(cap->height() * sc[d] / 2, sh.r) - sh.r;
        const V centre = world(of(cap->center()));
        sh.a = centre - Rotate(q, e[d]) * half;
        sh.b = centre + Rotate(q, e[d]) * half;
        b.shapes = {sh};
    } else if (dynamic_cast<PlaneCollider*>(c) != nullptr) {
        Shape sh;
        sh.kind = Shape::HalfSpace;
        // Any point of the plane will do, so the object's position serves; scale plays no part,
        // and the normal is the object's own up.
        sh.a = p;
        sh.n = Rotate(q, e[1]);
        b.shapes = {sh};
    } else if (auto* mesh = dynamic_cast<MeshCollider*>(c)) {
        b.surface = true;
        const auto& vs = mesh->sharedMesh()->vertices();
        const auto& tr = mesh->sharedMesh()->triangles();
        for (size_t i = 0; i + 2 < tr.size(); i += 3) {
            Shape sh;
            sh.kind = Shape::Triangle;
            sh.a = world(of(vs[size_t(tr[i])]));
            sh.b = world(of(vs[size_t(tr[i + 1])]));
            sh.c = world(of(vs[size_t(tr[i + 2])]));
            b.shapes.push_back(sh);
        }
    } else if (auto* terrain = dynamic_cast<TerrainCollider*>(c)) {
        b.surface = true;
        const TerrainData* data = terrain->terrainData();
        // Samples stand at the cell corners, so there is one cell fewer than samples on each side:
        // a resolution of 3 gives 2 by 2 cells and 8 triangles.
        const int n = data->heightmapResolution() - 1;
        const double cx = data->size().x / n, cz = data->size().z / n;
        // Adds only the position, so the terrain's object must have no turn and unit scale, as
        // Populate gives it. GetHeight's result is taken as a height in world units, with i along
        // x and j along z.
        const auto at = [=](int i, int j) { return p + V{cx * i, double(data->GetHeight(i, j)), cz * j}; };
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                Shape t1, t2;
                t1.kind = t2.kind = Shape::Triangle;
                t1.a = t2.a = at(i, j);
                // Each cell is cut along the diagonal from (i, j) to (i + 1, j + 1). Four heights
                // seldom lie in one plane, so cutting along the other diagonal would describe a
                // different surface.
                t1.b = at(i + 1, j), t1.c = t2.b = at(i + 1, j + 1), t2.c = at(i, j + 1);
                b.shapes.push_back(t1);
                b.shapes.push_back(t2);
            }
        }
        // Under the surface: under the triangle above (x, z), by a vertical ray up.
        b.below = [shapes = b.shapes, p, data](V x) {
            // Beyond the terrain's edges there is no ground to be under.
            if (x.x < p.x || x.z < p.z || x.x > p.x + data->size().x || x.z > p.z + data->size().z) return false;
            for (const Shape& t : shapes) {
                const V n = cross(t.b - t.a, t.c - t.a);
                const V q{x.x, 0, x.z};
                // The height of the triangle's plane at (x, z), from its plane equation. The sign
                // of n cancels out, and n.y is not 0 because a cell has width in both x and z.
                const double h = t.a.y - (n.x * (q.x - t.a.x) + n.z * (q.z - t.a.z)) / n.y;
                const V onPlane{x.x, h, x.z};
                // The slack lets a point over an edge shared by two triangles be found by one of
                // them; the first that holds it settles the answer.
                if (PointTriangle(onPlane, t) < 1e-9) return x.y < h;
            }
            return false;
        };
    }
    return b;
}

// The reference contact of a query with one collider: -1 none, -2 starts inside (passed by or
// reported at 0), else the distance.
double Contact(const std::vector<Shape>& query, V d, double maxT, const Body& body) {
    // Triangles are thin, so they alone cannot show that a query starts inside the ground. Only
    // the shape's point a is tested: the centre of a sphere or box, the first end of a capsule.
    if (body.below) {
        for (const Shape& q : query)
            if (body.below(q.a)) return -2;
    }
    double best = -1;
    for (const Shape& s : body.shapes) {
        for (const Shape& q : query) {
            const double t = FirstContact(q, d, maxT, s);
            // Touching a solid at the start means starting inside it, which ends the matter. On a
            // surface, only that triangle is passed by, and the others may still be hit further
            // on.
            if (t == -2 && !body.surface) return -2;
            if (t >= 0 && t <= maxT && (best < 0 || t < best)) best = t;
        }
    }
    return best;
}

bool Touches(const std::vector<Shape>& query, const Body& body) {
    if (body.below) {
        for (const Shape& q : query)
            if (body.below(q.a)) return true;
    }
    // Uses the same slack as FirstContact, so an overlap and a cast agree on what touching means.
    for (const Shape& s : body.shapes)
        for (const Shape& q : query)
            if (Gap(q, s) <= 1e-9) return true;
    return false;
}

// Relative for distances over 1 and absolute below: 0.1 is allowed at 1000, and 1e-4 at 0.5 as
// well as at 1.
bool Near(double a, double b) { return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(b)); }

Quaternion RandomTurn(std::mt19937& rng) {
    std::uniform_real_distribution<float> angle(-180, 180);
    return Quaternion::Euler(angle(rng), angle(rng), angle(rng));
}

// One random scene of one to six colliders around the origin.
void Populate(Scene& scene, std::mt19937& rng, int caseIndex) {
    // The whole scene follows from the order of the draws on rng, so adding, removing or moving
    // one changes all that comes after it in the case.
    std::uniform_real_distribution<double> pos(-4, 4), size(0.3, 2.5), unit(0, 1);
    std::uniform_int_distribution<int> count(1, 6), kind(0, 5), layer(0, 3);
    const int n = count(rng);
    // Every eighth scene is tiny or huge as a whole.
    const double zoom = caseIndex % 8 == 3 ? 1e-3 : caseIndex % 8 == 5 ? 1e3 : 1.0;
    for (int i = 0; i < n; ++i) {
        const int k = kind(rng);
        const V p = V{pos(rng), pos(rng), pos(rng)} * zoom;
        const int l = layer(rng);
        std::ostringstream what;
        Collider* c = nullptr;
        if (k == 0 || k == 1) {
            GameObject* go = scene.Add("box", p, RandomTurn(rng), V{size(rng), size(rng), size(rng)} * zoom, l);
            auto* box = go->AddComponent<BoxCollider>();
            // Not multiplied by zoom, because the transform's scale already carries it; the same
            // goes for radii, heights and centres below.
            box->Setsize({float(size(rng)), float(size(rng)), float(size(rng))});
            // A centre off the origin is scaled and turned with the object, so these boxes also
            // check where the collider's own offset ends up.
            if (k == 1) box->Setcenter({0.2f, -0.1f, 0.3f});
            c = box;
            what << "box";
        } else if (k == 2) {
            const double s = size(rng) * zoom;
            // The y scale is half the others, so a sphere sized by anything but the largest scale
            // can be told apart.
            GameObject* go = scene.Add("sphere", p, RandomTurn(rng), {s, s * 0.5, s}, l);
            auto* sphere = go->AddComponent<SphereCollider>();
            sphere->Setradius(float(size(rng) * 0.5));
            c = sphere;
            what << "sphere";
        } else if (k == 3) {
            GameObject* go = scene.Add("capsule", p, RandomTurn(rng), V{1, size(rng), 1} * zoom, l);
            auto* cap = go->AddComponent<CapsuleCollider>();
            cap->Setradius(float(size(rng) * 0.4));
            cap->Setheight(float(size(rng) * 2));
            // Gives 0, 1 or 2 in equal shares; the remainder keeps it in range even should the
            // draw round up to 1.
            cap->Setdirection(int(unit(rng) * 3) % 3);
            c = cap;
            what << "capsule";
        } else if (k == 4) {
            GameObject* go = scene.Add("mesh", p, RandomTurn(rng), V{1, 1, 1} * zoom, l);
            auto mesh = MakeRef<Mesh>("tris");
            std::vector<Vector3> vs;
            for (int v = 0; v < 4; ++v) vs.push_back({float(pos(rng) / 2), float(pos(rng) / 2), float(pos(rng) / 2)});
            mesh->Setvertices(vs);
            // Two triangles that share the edge 0-2 and are in general folded along it, with no
            // inside.
            mesh->Settriangles({0, 1, 2, 0, 2, 3});
            auto* mc = go->AddComponent<MeshCollider>();
            mc->SetsharedMesh(mesh);
            c = mc;
            what << "mesh";
        } else if (caseIndex % 3 == 0) {
            GameObject* go = scene.Add("plane", p + V{0, -5 * zoom, 0}, RandomTurn(rng), {1, 1, 1}, l);
            // Mostly facing up, so that some casts come from above it.
            go->transform()->Setrotation(Quaternion::Euler(float(pos(rng) * 5), 0, float(pos(rng) * 5)));
            // The tilt set just above, at most 20 degrees about x and about z, replaces the turn
            // given to Add; that turn's draws have still moved rng on.
            c = go->AddComponent<PlaneCollider>();
            what << "plane";
        } else {
            GameObject* go =
                scene.Add("terrain", p + V{-2 * zoom, -3 * zoom, -2 * zoom}, Quaternion::identity(), {1, 1, 1}, l);
            auto data = MakeRef<TerrainData>();
            // A resolution of 3 needs 3 * 3 = 9 heights. They are given as fractions of the size's
            // y, so the ground here rises at most 2 * zoom above its object.
            data->SetheightmapResolution(3);
            data->Setsize({float(4 * zoom), float(2 * zoom), float(4 * zoom)});
            std::vector<float> heights;
            for (int h = 0; h < 9; ++h) heights.push_back(float(unit(rng)));
            data->SetHeights(heights);
            auto* tc = go->AddComponent<TerrainCollider>();
            tc->SetterrainData(data);
            c = tc;
            what << "terrain";
        }
        if (unit(rng) < 0.2) c->SetisTrigger(true);
        what << "@" << l << (c->isTrigger() ? "T" : "") << " ";
        scene.text += what.str();
        // Must come last: Describe copies the shape and placement once, and a later change to the
        // collider would not reach the reference.
        scene.bodies.push_back(Describe(c));
    }
}

// The test chooses its kind as the case number modulo Count, so Count must stay last. With 20
// kinds, the 420 cases give each kind 21 turns.
enum class Query {
    Raycast,
    RaycastAll,
    RaycastNonAlloc,
    Linecast,
    SphereCast,
    SphereCastAll,
    CapsuleCast,
    CapsuleCastAll,
    BoxCast,
    BoxCastAll,
    BoxCastNonAlloc,
    CheckSphere,
    OverlapSphere,
    CheckCapsule,
    OverlapCapsule,
    CheckBox,
    OverlapBox,
    OverlapBoxNonAlloc,
    SweepTest,
    SweepTestAll,
    Count
};

class PhysicsExactTest : public EngineFixture {};

TEST_F(PhysicsExactTest, EveryQueryKindAgreesWithTheReferenceOverRandomScenes) {
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> pos(-8, 8), unit(0, 1), radius(0.05, 1.2);
    int hitsSeen = 0, missesSeen = 0;
    constexpr int kCases = 420;
    for (int ci = 0; ci < kCases; ++ci) {
        // Clears away the last case's objects, whose colliders would otherwise answer this case's
        // queries too.
        Player::Instance().Reset();
        Scene scene;
        // Each case has a generator of its own, seeded by one draw, so how much one case draws
        // does not change the cases after it.
        std::mt19937 local(rng());
        Populate(scene, local, ci);
        const auto kind = static_cast<Query>(ci % static_cast<int>(Query::Count));
        // Must follow the same rule as the zoom in Populate, or the query would be of another
        // scale than its scene.
        const double zoom = ci % 8 == 3 ? 1e-3 : ci % 8 == 5 ? 1e3 : 1.0;
        // Aim at a collider (through a jittered point) from outside, most of the time.
        const Body& target = scene.bodies[size_t(local() % scene.bodies.size())];
        const V aim =
            of(target.collider->bounds().center) + V{unit(local) - 0.5, unit(local) - 0.5, unit(local) - 0.5} * zoom;
        const V origin = V{pos(local), pos(local) + 2, pos(local)} * zoom;
        V dir = aim - origin;
        dir = dir * (1 / len(dir));
        const double r = radius(local) * zoom;
        const V hx{radius(local) * zoom, radius(local) * zoom, radius(local) * zoom};
        const Quaternion turn = RandomTurn(local);
        // Every fifth case takes a random set of the layers 0 to 3 that Populate uses, which may
        // be empty; the others use -1, all bits set, for every layer.
        const int mask = (ci % 5 == 0) ? int(local() % 16) : -1;
        const auto triggers = static_cast<QueryTriggerInteraction>(local() % 3);
        // The reference lets each mode but Ignore meet triggers.
        const bool hitTriggers = triggers != QueryTriggerInteraction::Ignore;
        // Lengths: endless, short, and now and then none at all.
        const double maxT = ci % 11 == 4 ? 0.0 : ci % 4 == 1 ? len(aim - origin) * unit(local) : Mathf::Infinity;
        const Vector3 o = {float(origin.x), float(origin.y), float(origin.z)};
        const Vector3 d = {float(dir.x), float(dir.y), float(dir.z)};
        const V od = of(d) * (1 / len(of(d)));  // the direction as the engine reads it
        // The engine gets floats, so the reference starts from the same rounded origin; at a zoom
        // of 1e3 the difference from the drawn doubles would show in the distances.
        const V oo = of(o);

        // The query's shapes for the reference.
        std::vector<Shape> query(1);
        Shape& qs = query[0];
        qs.a = oo;
        // Serves both as the capsule's second end and as the end of a linecast, about 0.88 * zoom
        // from o.
        const Vector3 p2 = o + Vector3(0.3f, 0.8f, -0.2f) * float(zoom);
        // cast and overlap decide which checks run below, all keeps more than the nearest hit, and
        // reportsInside lists a collider touched at the start with distance 0.
        bool ray = false, cast = false, all = false, reportsInside = false, overlap = false;
        switch (kind) {
            case Query::Raycast:
            case Query::RaycastAll:
            case Query::RaycastNonAlloc:
            case Query::Linecast:
                ray = cast = true;
                all = kind == Query::RaycastAll || kind == Query::RaycastNonAlloc;
                break;
            case Query::SphereCast:
            case Query::SphereCastAll:
            case Query::CheckSphere:
            case Query::OverlapSphere:
                qs.r = r;
                break;
            case Query::CapsuleCast:
            case Query::CapsuleCastAll:
            case Query::CheckCapsule:
            case Query::OverlapCapsule:
                qs.kind = Shape::Segment, qs.b = of(p2), qs.r = r;
                break;
            default: {
                qs.kind = Shape::Box;
                const V e[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
                // Passed through float as the engine receives them, then widened again.
                const double h[3] = {float(hx.x), float(hx.y), float(hx.z)};
                for (int i = 0; i < 3; ++i) qs.axis[i] = Rotate(turn, e[i]), qs.half[i] = h[i];
                break;
            }
        }
        switch (kind) {
            case Query::SphereCast:
            case Query::CapsuleCast:
            case Query::BoxCast:
                cast = true;
                break;
            case Query::SphereCastAll:
            case Query::CapsuleCastAll:
            case Query::BoxCastAll:
            case Query::BoxCastNonAlloc:
                // Only the shape casts that return several hits report what they start in; rays of
                // either form and sweeps pass it by.
                cast = all = reportsInside = true;
                break;
            case Query::CheckSphere:
            case Query::OverlapSphere:
            case Query::CheckCapsule:
            case Query::OverlapCapsule:
            case Query::CheckBox:
            case Query::OverlapBox:
            case Query::OverlapBoxNonAlloc:
                overlap = true;
                break;
            default:
                break;
        }
        (void)ray;

        // The moving body of the sweep tests: a box of its own.
        Rigidbody* body = nullptr;
        if (kind == Query::SweepTest || kind == Query::SweepTestAll) {
            // Goes into the scene's objects but not its bodies, so the reference does not test the
            // moving box against itself.
            GameObject* go = scene.Add("body", origin, turn, {1, 1, 1}, 0);
            auto* box = go->AddComponent<BoxCollider>();
            box->Setsize({float(hx.x * 2), float(hx.y * 2), float(hx.z * 2)});
            body = go->AddComponent<Rigidbody>();
            qs.kind = Shape::Box;
            qs.a = of(go->transform()->position());
            const V e[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
            // Doubled, rounded and halved in the same steps as the size given to the collider, so
            // the reference's box is the very same.
            const double h[3] = {float(hx.x * 2) / 2, float(hx.y * 2) / 2, float(hx.z * 2) / 2};
            for (int i = 0; i < 3; ++i) qs.axis[i] = Rotate(go->transform()->rotation(), e[i]), qs.half[i] = h[i];
            cast = true;
            all = kind == Query::SweepTestAll;
        }
        // The sweep calls take no layer mask, so the reference must accept every layer for them.
        const int effectiveMask = body != nullptr ? -1 : mask;

        // The reference answer: per collider, accepted by layer and trigger mode.
        struct Expect {
            Collider* c;
            double t;
        };
        std::vector<Expect> expected;
        for (const Body& b : scene.bodies) {
            // Bit n of the mask stands for layer n: a mask of 5, binary 101, lets in layers 0 and
            // 2.
            if ((effectiveMask & (1 << b.collider->gameObject()->layer())) == 0) continue;
            if (b.collider->isTrigger() && !hitTriggers && body == nullptr) continue;
            if (b.collider->isTrigger() && body != nullptr && !hitTriggers) continue;
            if (overlap) {
                if (Touches(query, b)) expected.push_back({b.collider, 0});
                continue;
            }
            const double t = Contact(query, od, kind == Query::Linecast ? len(of(p2) - oo) : maxT, b);
            // A start inside without reportsInside adds nothing, so that collider does not appear
            // even if the cast would leave it and go on.
            if (t >= 0)
                expected.push_back({b.collider, t});
            else if (t == -2 && reportsInside)
                expected.push_back({b.collider, 0});
        }
        if (kind == Query::Linecast) expected.clear();  // recomputed below along the segment
        // Nearest first, because the cuts to one or two entries below must keep the nearest.
        std::sort(expected.begin(), expected.end(), [](const Expect& a, const Expect& b) { return a.t < b.t; });

        // The engine's answer.
        std::vector<RaycastHit> got;
        std::vector<Collider*> overlapping;
        bool any = false;
        RaycastHit hit;
        const Vector3 half = {float(hx.x), float(hx.y), float(hx.z)};
        const float md = float(maxT);
        // Room for two only, so scenes with more hits show what the NonAlloc forms do with a full
        // buffer.
        std::vector<RaycastHit> two(2);
        std::vector<Ref<Collider>> slots(2);
        switch (kind) {
            case Query::Raycast:
                if (Physics::Raycast(o, d, hit, md, mask, triggers)) got = {hit};
                break;
            case Query::RaycastAll:
                got = Physics::RaycastAll(o, d, md, mask, triggers);
                break;
            case Query::RaycastNonAlloc:
                got.assign(two.begin(), two.begin() + Physics::RaycastNonAlloc(o, d, two, md, mask, triggers));
                break;
            case Query::Linecast: {
                // This query runs from o towards p2 and stops there, so neither the drawn
                // direction nor maxT has a part in it.
                const V span = of(p2) - oo;
                const V ud = span * (1 / len(span));
                for (const Body& b : scene.bodies) {
                    if ((mask & (1 << b.collider->gameObject()->layer())) == 0) continue;
                    if (b.collider->isTrigger() && !hitTriggers) continue;
                    const double t = Contact(query, ud, len(span), b);
                    if (t >= 0) expected.push_back({b.collider, t});
                }
                std::sort(expected.begin(), expected.end(), [](const Expect& a, const Expect& b) { return a.t < b.t; });
                if (Physics::Linecast(o, p2, hit, mask, triggers)) got = {hit};
                break;
            }
            case Query::SphereCast:
                if (Physics::SphereCast(o, float(r), d, hit, md, mask, triggers)) got = {hit};
                break;
            case Query::SphereCastAll:
                got = Physics::SphereCastAll(o, float(r), d, md, mask, triggers);
                break;
            case Query::CapsuleCast:
                if (Physics::CapsuleCast(o, p2, float(r), d, hit, md, mask, triggers)) got = {hit};
                break;
            case Query::CapsuleCastAll:
                got = Physics::CapsuleCastAll(o, p2, float(r), d, md, mask, triggers);
                break;
            case Query::BoxCast:
                if (Physics::BoxCast(o, half, d, hit, turn, md, mask, triggers)) got = {hit};
                break;
            case Query::BoxCastAll:
                got = Physics::BoxCastAll(o, half, d, turn, md, mask, triggers);
                break;
            case Query::BoxCastNonAlloc:
                got.assign(two.begin(),
                           two.begin() + Physics::BoxCastNonAlloc(o, half, d, two, turn, md, mask, triggers));
                break;
            case Query::CheckSphere:
                any = Physics::CheckSphere(o, float(r), mask, triggers);
                break;
            case Query::CheckCapsule:
                any = Physics::CheckCapsule(o, p2, float(r), mask, triggers);
                break;
            case Query::CheckBox:
                any = Physics::CheckBox(o, half, turn, mask, triggers);
                break;
            case Query::OverlapSphere:
                for (auto& c : Physics::OverlapSphere(o, float(r), mask, triggers)) overlapping.push_back(c.Get());
                break;
            case Query::OverlapCapsule:
                for (auto& c : Physics::OverlapCapsule(o, p2, float(r), mask, triggers)) overlapping.push_back(c.Get());
                break;
            case Query::OverlapBox:
                for (auto& c : Physics::OverlapBox(o, half, turn, mask, triggers)) overlapping.push_back(c.Get());
                break;
            case Query::OverlapBoxNonAlloc: {
                const int n = Physics::OverlapBoxNonAlloc(o, half, slots, turn, mask, triggers);
                for (int i = 0; i < n; ++i) overlapping.push_back(slots[size_t(i)].Get());
                break;
            }
            case Query::SweepTest:
                if (body->SweepTest(d, hit, md, triggers)) got = {hit};
                break;
            case Query::SweepTestAll:
                got = body->SweepTestAll(d, md, triggers);
                break;
            default:
                break;
        }

        const std::string what = "case " + std::to_string(ci) + " query " + std::to_string(int(kind)) + " scene " +
                                 scene.text + " maxT " + std::to_string(maxT);
        if (kind == Query::CheckSphere || kind == Query::CheckCapsule || kind == Query::CheckBox) {
            EXPECT_EQ(any, !expected.empty()) << what;
            (any ? hitsSeen : missesSeen)++;
            continue;
        }
        if (overlap) {
            std::vector<Collider*> want;
            for (const Expect& e : expected) want.push_back(e.c);
            // The buffer holds two, so the wanted list is cut to its first two entries.
            if (kind == Query::OverlapBoxNonAlloc && want.size() > 2) want.resize(2);
            // Compared as sets: the order in which overlaps are listed is left open.
            EXPECT_EQ(std::set<Collider*>(overlapping.begin(), overlapping.end()),
                      std::set<Collider*>(want.begin(), want.end()))
                << what;
            (overlapping.empty() ? missesSeen : hitsSeen)++;
            continue;
        }
        // Catches a query kind added to the enum but given no flag above.
        ASSERT_TRUE(cast) << what;
        if (!all && expected.size() > 1) expected.resize(1);
        if ((kind == Query::RaycastNonAlloc || kind == Query::BoxCastNonAlloc) && expected.size() > 2)
            expected.resize(2);
        EXPECT_EQ(got.size(), expected.size()) << what;
        // The expectation above does not stop the test, and the loop below would read past the
        // shorter list.
        if (got.size() != expected.size()) continue;
        (got.empty() ? missesSeen : hitsSeen)++;
        for (size_t i = 0; i < got.size(); ++i) {
            // Both lists are walked in step and got is not sorted, so the engine must return its
            // hits nearest first.
            EXPECT_TRUE(Near(got[i].distance, expected[i].t))
                << what << " hit " << i << " distance " << got[i].distance << " want " << expected[i].t;
            // Two contacts at one distance may come in either order.
            if (i + 1 < expected.size() && Near(expected[i].t, expected[i + 1].t)) continue;
            if (i > 0 && Near(expected[i].t, expected[i - 1].t)) continue;
            EXPECT_EQ(got[i].collider(), expected[i].c) << what << " hit " << i;
            // A hit at 0 is a start inside and has no contact point; its point is a fixed value
            // that need not lie on the collider.
            if (got[i].distance == 0) continue;
            // The point lies on the collider's surface, and touches the query as it stands there.
            const Body* b = nullptr;
            for (const Body& x : scene.bodies)
                if (x.collider == got[i].collider()) b = &x;
            ASSERT_NE(b, nullptr);
            // A Shape left at its defaults is a point of no radius, so Gap gives its plain
            // distance from the surface. A mesh or terrain has many triangles, and the nearest one
            // counts.
            Shape at;
            at.a = of(got[i].point);
            double onSurface = 1e300;
            for (const Shape& s : b->shapes) {
                if (s.kind == Shape::HalfSpace)
                    onSurface = std::min(onSurface, std::fabs(dot(at.a - s.a, s.n)));
                else
                    onSurface = std::min(onSurface, std::fabs(Gap(at, s)));
            }
            // Moves the query to where it stood at the moment of contact, along the linecast's own
            // direction or the cast's.
            const V travelled =
                (kind == Query::Linecast ? (of(p2) - oo) * (1 / len(of(p2) - oo)) : od) * got[i].distance;
            const double toQuery = std::fabs(Gap(at, query[0].moved(travelled)));
            // Comes to 2e-3 for ordinary and tiny scenes and 2 for the huge ones, whose
            // coordinates run into the thousands.
            const double tol = 2e-3 * std::max(1.0, zoom);
            EXPECT_LT(onSurface, tol) << what << " hit " << i << " point off the collider";
            EXPECT_LT(toQuery, tol) << what << " hit " << i << " point off the query " << toQuery << " on " << onSurface
                                    << " " << got[i].collider()->gameObject()->name() << " p " << got[i].point.x << ","
                                    << got[i].point.y << "," << got[i].point.z << " o " << o.x << "," << o.y << ","
                                    << o.z << " d " << d.x << "," << d.y << "," << d.z << " t " << got[i].distance;
            EXPECT_NEAR(len(of(got[i].normal)), 1.0, 1e-4) << what;
        }
    }
    // The table is worth its cases only if it meets both answers often.
    EXPECT_GT(hitsSeen, kCases / 5);
    // With 420 cases this asks for more than 42 misses, and the line above for more than 84 hits.
    EXPECT_GT(missesSeen, kCases / 10);
}

}  // namespace

namespace {

using namespace VornicEngine;

class PhysicsNamedCasesTest : public EngineFixture {};

TEST_F(PhysicsNamedCasesTest, TheTurnedBoxNonFiniteInputPrimitiveBoundsAndTerrainHeights) {
    // A unit box turned 45 degrees about y: (0.6, 0, 0.6) lies outside it, inside its world box.
    auto turned = MakeRef<GameObject>("turned");
    turned->transform()->Setrotation(Quaternion::Euler(0, 45, 0));
    turned->AddComponent<BoxCollider>();
    // Turned by 45 degrees, the box has faces 0.5 from the centre along the diagonals and corners
    // 0.707 out along x and z. (0.6, 0.6) is 0.849 out along a diagonal, well outside, though
    // within the world box; (0.3, 0.3) is 0.424 out, inside.
    EXPECT_FALSE(Physics::CheckSphere({0.6f, 0, 0.6f}, 0.01f));
    EXPECT_TRUE(Physics::OverlapBox({0.6f, 0, 0.6f}, {0.01f, 0.01f, 0.01f}).empty());
    EXPECT_TRUE(Physics::CheckSphere({0.3f, 0, 0.3f}, 0.01f));

    // A collider set to a non-finite size or centre is refused, and keeps its shape.
    auto* box = turned->GetComponent<BoxCollider>();
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // One bad component is enough, whether NaN or an infinity of either sign.
    for (const Vector3& bad : {Vector3(nan, 1, 1), Vector3(1, inf, 1), Vector3(1, 1, -inf)}) {
        EXPECT_THROW(box->Setsize(bad), System::ArgumentException);
        EXPECT_THROW(box->Setcenter(bad), System::ArgumentException);
    }
    EXPECT_EQ(box->size(), Vector3::one());
    // The Ref made here goes at the end of the statement; the scene holds the object on, so the
    // pointer stays good until it is destroyed below.
    auto* sphere = MakeRef<GameObject>("s")->AddComponent<SphereCollider>();
    EXPECT_THROW(sphere->Setradius(nan), System::ArgumentException);
    // It stands at the origin and would otherwise be a second hit in the counts of one that
    // follow.
    Object::DestroyImmediate(sphere->gameObject());

    // A non-finite placement takes the collider out of every query.
    auto far = MakeRef<GameObject>("nan placed");
    far->AddComponent<BoxCollider>();
    far->transform()->Setposition({nan, 0, 0});
    RaycastHit hit;
    // The query reaches 100 each way, so the turned box is the one answer and the collider placed
    // at NaN is left out.
    EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, {100, 100, 100}).size(), 1u);
    EXPECT_EQ(Physics::BoxCastAll({0, 10, 0}, {5, 1, 5}, Vector3::down()).size(), 1u);

    // Queries with a non-finite input meet nothing and raise nothing.
    struct Bad {
        const char* name;
        std::function<bool()> query;
    };
    // Most of these aim at the box at the origin: with finite values the ray from (0, 5, 0)
    // straight down would meet its top at 4.5. A false therefore comes from the bad value, not
    // from an empty scene.
    const Bad bad[] = {
        {"capsule overlap, NaN radius",
         [&] {
             return !Physics::OverlapCapsule({0, 0, 0}, {0, 1, 0}, nan).empty();
         }},
        {"capsule cast, NaN radius",
         [&] {
             return Physics::CapsuleCast({0, 5, 0}, {0, 6, 0}, nan, Vector3::down(), hit);
         }},
        {"capsule cast all, infinite radius",
         [&] {
             return !Physics::CapsuleCastAll({0, 5, 0}, {0, 6, 0}, inf, Vector3::down()).empty();
         }},
        {"ray, NaN origin",
         [&] {
             return Physics::Raycast({nan, 5, 0}, Vector3::down(), hit);
         }},
        {"ray, NaN direction",
         [&] {
             return Physics::Raycast({0, 5, 0}, {0, nan, 0}, hit);
         }},
        {"ray, NaN distance",
         [&] {
             return Physics::Raycast({0, 5, 0}, Vector3::down(), hit, nan);
         }},
        {"box cast, NaN rotation",
         [&] {
             return Physics::BoxCast({0, 5, 0}, {1, 1, 1}, Vector3::down(), hit, Quaternion(nan, 0, 0, 1));
         }},
        {"box check, infinite extents",
         [&] {
             return Physics::CheckBox({0, 0, 0}, {inf, 1, 1});
         }},
        {"sphere check, NaN centre",
         [&] {
             return Physics::CheckSphere({0, nan, 0}, 1);
         }},
        {"zero-length cast",
         [&] {
             return Physics::SphereCast({0, 5, 0}, 0.5f, Vector3::down(), hit, 0);
         }},
        {"zero direction",
         [&] {
             return Physics::Raycast({0, 5, 0}, Vector3::zero(), hit);
         }},
    };
    for (const Bad& b : bad) EXPECT_FALSE(b.query()) << b.name;

    // A cast starting inside: the single form passes by, the "all" form reports it at 0.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.1f, Vector3::down(), hit, 10));
    const auto inside = Physics::SphereCastAll({0, 0, 0}, 0.1f, Vector3::down(), 10);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0].distance, 0.0f);
    // These are the fixed values of a start inside, which is why the random test skips its surface
    // checks for hits at distance 0.
    EXPECT_EQ(inside[0].point, Vector3::zero());
    EXPECT_EQ(inside[0].normal, Vector3::up());

    // Primitive meshes carry the box of their vertices.
    struct Primitive {
        PrimitiveType type;
        Vector3 size;
    };
    for (const Primitive& p :
         {Primitive{PrimitiveType::Cube, {1, 1, 1}}, Primitive{PrimitiveType::Sphere, {1, 1, 1}},
          Primitive{PrimitiveType::Capsule, {1, 2, 1}}, Primitive{PrimitiveType::Plane, {10, 0, 10}},
          Primitive{PrimitiveType::Quad, {1, 1, 0}}}) {
        Ref<GameObject> go = GameObject::CreatePrimitive(p.type);
        const Bounds b = go->GetComponent<MeshFilter>()->sharedMesh()->bounds();
        // The small tolerance allows for vertices computed in floats; Plane and Quad must come out
        // flat on their thin axis.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(b.size()[i], p.size[i], 1e-3f) << int(p.type) << " axis " << i;
    }

    // A terrain made from data with heights answers against them.
    auto data = MakeRef<TerrainData>();
    data->SetheightmapResolution(2);
    data->Setsize({10, 4, 10});
    // Two samples a side make one cell. The list runs along x first, and 0.5 of the size's 4 is a
    // height of 2.
    data->SetHeights({0.0f, 0.5f, 0.0f, 0.5f});  // rising along x from 0 to 2
    Ref<GameObject> ground = Terrain::CreateTerrainGameObject(data.Get());
    // Moved far from the box and the primitives still standing around the origin, so the rays
    // below can meet only the ground.
    ground->transform()->Setposition({100, 0, 100});
    ASSERT_TRUE(Physics::Raycast({105, 10, 105}, Vector3::down(), hit));
    // The ray comes down 5 along a side of 10, half way up the rise to 2, so it meets the ground
    // at 1, after falling 9 from its start at 10.
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    // The ground rises 2 over 10, so its normal runs along (-2, 10, 0), whose length is the root
    // of 104; x is about -0.196.
    EXPECT_NEAR(hit.normal.x, -2 / std::sqrt(104.0f), 1e-4f);
    EXPECT_FALSE(Physics::Raycast({105, 0.5f, 105}, Vector3::down(), hit)) << "from under the surface";
    // The ground is at height 1 here, and the sphere reaches only from 0.4 to 0.6, so it touches
    // no triangle: the answer comes from being under the surface, the rule Body's below function
    // follows in the reference.
    EXPECT_TRUE(Physics::CheckSphere({105, 0.5f, 105}, 0.1f)) << "under the surface counts as inside";
}

}  // namespace
