/*
 * Measures how far apart two convex pieces are and steps a moving piece up to its first contact.
 * Support points of both pieces feed a simplex of up to four vertices, which Distance shrinks
 * towards the origin until it gains nothing more. Distance leaves the radii out, so Overlap and
 * Sweep subtract them afterwards. Tolerances follow the size and place of the pieces, and planes
 * are solved directly without the iteration. Nothing is kept between calls.
 */
#include "engine/physics/PhysicsGeometry.h"

#include <algorithm>
#include <cmath>

namespace VornicEngine::PhysicsGeometry {

double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(const Vec& a, const Vec& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Length(const Vec& a) { return std::sqrt(Dot(a, a)); }
bool Finite(const Vec& a) { return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z); }

Convex Convex::Sphere(const Vec& centre, double radius) {
    Convex c;
    c.kind = Kind::Point;
    c.p[0] = centre;
    c.radius = radius;
    return c;
}

Convex Convex::Capsule(const Vec& a, const Vec& b, double radius) {
    Convex c;
    c.kind = Kind::Segment;
    c.p[0] = a;
    c.p[1] = b;
    c.radius = radius;
    return c;
}

// The half axes need not be perpendicular or of equal length, since Support and the bounds treat
// each one on its own. The radius stays 0.
Convex Convex::Box(const Vec& centre, const Vec& halfX, const Vec& halfY, const Vec& halfZ) {
    Convex c;
    c.kind = Kind::Box;
    c.p[0] = centre;
    c.p[1] = halfX;
    c.p[2] = halfY;
    c.p[3] = halfZ;
    return c;
}

Convex Convex::Triangle(const Vec& a, const Vec& b, const Vec& c, int32_t index) {
    Convex t;
    t.kind = Kind::Triangle;
    t.p[0] = a;
    t.p[1] = b;
    t.p[2] = c;
    t.triangle = index;
    return t;
}

// Ties go to the earlier point, so a zero d still gives a point of the hull. Distance relies on
// this when its first direction is zero.
Vec Convex::Support(const Vec& d) const {
    switch (kind) {
        case Kind::Point:
            return p[0];
        case Kind::Segment:
            return Dot(d, p[0]) >= Dot(d, p[1]) ? p[0] : p[1];
        case Kind::Triangle: {
            const double a = Dot(d, p[0]), b = Dot(d, p[1]), c = Dot(d, p[2]);
            return a >= b && a >= c ? p[0] : b >= c ? p[1] : p[2];
        }
        case Kind::Box: {
            Vec s = p[0];
            // Each half axis adds its own share to the dot product with d, so choosing the signs
            // one by one reaches the farthest corner without trying all eight.
            for (int i = 1; i <= 3; ++i) s += Dot(d, p[i]) >= 0 ? p[i] : -p[i];
            return s;
        }
    }
    return p[0];
}

void Convex::Box(Vec& lo, Vec& hi) const {
    lo = hi = p[0];
    const auto grow = [&](const Vec& q) {
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z)};
    };
    switch (kind) {
        case Kind::Point:
            break;
        case Kind::Segment:
            grow(p[1]);
            break;
        case Kind::Triangle:
            grow(p[1]);
            grow(p[2]);
            break;
        case Kind::Box: {
            Vec e;
            // The half axes reach farthest along x when all their x parts add up, whatever their
            // signs. Half axes (1, 1, 0) and (-1, 1, 0) with a zero third give e = (2, 2, 0).
            for (int i = 1; i <= 3; ++i) e += Vec(std::fabs(p[i].x), std::fabs(p[i].y), std::fabs(p[i].z));
            lo = p[0] - e;
            hi = p[0] + e;
            break;
        }
    }
    lo = lo - Vec(radius, radius, radius);
    hi = hi + Vec(radius, radius, radius);
}

bool Convex::Finite() const {
    // Counts the entries of p that this kind uses; a box uses all four, its centre and three half
    // axes.
    const int n = kind == Kind::Point ? 1 : kind == Kind::Segment ? 2 : kind == Kind::Triangle ? 3 : 4;
    for (int i = 0; i < n; ++i)
        if (!PhysicsGeometry::Finite(p[i])) return false;
    return std::isfinite(radius) && radius >= 0;
}

// Coordinates count as well as extents because rounding error grows with distance from the origin:
// a sphere of radius 1 at x = 1000 gives 1001. The floor of 1e-3 keeps the tolerances above zero
// for a tiny piece at the origin.
double Convex::Scale() const {
    Vec lo, hi;
    Box(lo, hi);
    return std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(lo.z), std::fabs(hi.x), std::fabs(hi.y),
                     std::fabs(hi.z), hi.x - lo.x, hi.y - lo.y, hi.z - lo.z, 1e-3});
}

namespace {

// A vertex of the simplex of the Minkowski difference, with the two support points it came from.
struct Vertex {
    // w is a minus b. Keeping a and b lets the weights that place the closest point on the simplex
    // also place it on each hull.
    Vec w, a, b;
};

// The lambda weights belong to the vertices of the same index and are valid only after Keep, or
// where Distance sets the first one by hand.
struct Simplex {
    Vertex v[4];
    double lambda[4] = {};
    int n = 0;

    // Keeps the vertices whose weight is above zero, in order.
    void Keep(const double* weights) {
        // k never passes i, so compacting in place overwrites no vertex that is still to be read.
        int k = 0;
        for (int i = 0; i < n; ++i) {
            if (weights[i] > 0) {
                v[k] = v[i];
                lambda[k] = weights[i];
                ++k;
            }
        }
        n = k;
    }
};

// The point of segment a-b closest to the origin, as weights of a and b.
void ClosestOnSegment(const Vec& a, const Vec& b, double* w) {
    const Vec ab = b - a;
    const double len = Dot(ab, ab);
    // Clamping keeps the point between the ends, and a segment of no length gives a. With a at -1
    // and b at 3 on one axis, t = 4 / 16 = 0.25, so the weights 0.75 and 0.25 land on the origin.
    const double t = len > 0 ? std::clamp(-Dot(a, ab) / len, 0.0, 1.0) : 0.0;
    w[0] = 1 - t;
    w[1] = t;
}

// The point of triangle a-b-c closest to the origin, as weights of a, b and c.
void ClosestOnTriangle(const Vec& a, const Vec& b, const Vec& c, double* w) {
    // Tests the corners and edges in turn, each by the signs of dot products towards the origin,
    // and returns at the first region that matches. What is left projects inside the face. Weights
    // not set stay 0, which lets Keep drop those vertices.
    const Vec ab = b - a, ac = c - a;
    const double d1 = Dot(ab, -a), d2 = Dot(ac, -a);
    w[0] = w[1] = w[2] = 0;
    if (d1 <= 0 && d2 <= 0) {
        w[0] = 1;
        return;
    }
    const double d3 = Dot(ab, -b), d4 = Dot(ac, -b);
    if (d3 >= 0 && d4 <= d3) {
        w[1] = 1;
        return;
    }
    // vc, vb and va are the unscaled weights of c, b and a. One at or below zero puts the origin
    // beyond the opposite edge, and the other two conditions keep the projection between that
    // edge's ends.
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        const double t = d1 / (d1 - d3);
        w[0] = 1 - t;
        w[1] = t;
        return;
    }
    const double d5 = Dot(ab, -c), d6 = Dot(ac, -c);
    if (d6 >= 0 && d5 <= d6) {
        w[2] = 1;
        return;
    }
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        const double t = d2 / (d2 - d6);
        w[0] = 1 - t;
        w[2] = t;
        return;
    }
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        const double t = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        w[1] = 1 - t;
        w[2] = t;
        return;
    }
    const double sum = va + vb + vc;
    if (!(sum > 0)) {  // a triangle of no area: its longest edge
        double e[2];
        ClosestOnSegment(a, b, e);
        const Vec pab = a * e[0] + b * e[1];
        double f[2];
        ClosestOnSegment(a, c, f);
        const Vec pac = a * f[0] + c * f[1];
        double g[2];
        ClosestOnSegment(b, c, g);
        const Vec pbc = b * g[0] + c * g[1];
        const double dab = Dot(pab, pab), dac = Dot(pac, pac), dbc = Dot(pbc, pbc);
        if (dab <= dac && dab <= dbc) {
            w[0] = e[0], w[1] = e[1];
        } else if (dac <= dbc) {
            w[0] = f[0], w[2] = f[1];
        } else {
            w[1] = g[0], w[2] = g[1];
        }
        return;
    }
    // Dividing by the sum turns the areas into weights, and taking w[0] as the remainder keeps
    // their total at one.
    w[1] = vb / sum;
    w[2] = vc / sum;
    w[0] = 1 - w[1] - w[2];
}

Vec Combine(const Simplex& s, const double* w) {
    Vec p;
    for (int i = 0; i < s.n; ++i) p += s.v[i].w * w[i];
    return p;
}

// Reduces the simplex to the smallest one holding its point closest to the origin; false when the
// origin lies inside the tetrahedron.
bool Reduce(Simplex& s) {
    double w[4] = {};
    switch (s.n) {
        case 1:
            w[0] = 1;
            break;
        case 2:
            ClosestOnSegment(s.v[0].w, s.v[1].w, w);
            break;
        case 3:
            ClosestOnTriangle(s.v[0].w, s.v[1].w, s.v[2].w, w);
            break;
        case 4: {
            // The first three entries of a row are a face and the last is the vertex opposite,
            // which tells which side of the face is inside.
            static constexpr int kFaces[4][4] = {{0, 1, 2, 3}, {0, 1, 3, 2}, {0, 2, 3, 1}, {1, 2, 3, 0}};
            double best = -1;
            bool outsideAny = false;
            for (const auto& f : kFaces) {
                const Vec& a = s.v[f[0]].w;
                const Vec n = Cross(s.v[f[1]].w - a, s.v[f[2]].w - a);
                // Opposite signs put the origin beyond the face: sideD = 2 with sideO = -1 means
                // outside. An origin on the plane of a face does not count as outside it.
                const double sideO = Dot(-a, n), sideD = Dot(s.v[f[3]].w - a, n);
                // Outside this face (a flat tetrahedron counts as outside every face).
                if (!(sideO * sideD < 0) && sideD != 0) continue;
                outsideAny = true;
                double tw[3];
                ClosestOnTriangle(s.v[f[0]].w, s.v[f[1]].w, s.v[f[2]].w, tw);
                const Vec p = s.v[f[0]].w * tw[0] + s.v[f[1]].w * tw[1] + s.v[f[2]].w * tw[2];
                const double d = Dot(p, p);
                // The origin can be outside several faces, so the nearest result wins. The vertex
                // opposite the chosen face keeps weight 0, so at most three vertices survive and
                // there is room for the next one.
                if (best < 0 || d < best) {
                    best = d;
                    w[0] = w[1] = w[2] = w[3] = 0;
                    w[f[0]] = tw[0];
                    w[f[1]] = tw[1];
                    w[f[2]] = tw[2];
                }
            }
            if (!outsideAny) return false;
            break;
        }
        default:
            break;
    }
    s.Keep(w);
    return true;
}

}  // namespace

// v is the point of the simplex closest to the origin, and its length is the current distance.
// Each round adds the support point farthest towards the origin and reduces again.
double Distance(const Convex& a, const Vec& offset, const Convex& b, Vec& onA, Vec& onB) {
    Simplex s;
    const auto support = [&](const Vec& d) {
        Vertex v;
        v.a = a.Support(d) + offset;
        v.b = b.Support(-d);
        v.w = v.a - v.b;
        return v;
    };
    s.v[0] = support(b.p[0] - a.p[0] - offset);
    s.lambda[0] = 1;
    s.n = 1;
    Vec v = s.v[0].w;
    const auto closest = [&]() {
        onA = onB = Vec();
        for (int i = 0; i < s.n; ++i) {
            onA += s.v[i].a * s.lambda[i];
            onB += s.v[i].b * s.lambda[i];
        }
    };
    for (int iter = 0; iter < 96; ++iter) {
        const double vv = Dot(v, v);
        if (vv <= 0) break;
        const Vertex next = support(-v);
        // No point of the difference has a smaller dot product with v than next.w, so once the two
        // nearly agree v cannot get noticeably shorter. The limit is relative to vv and so works
        // at any size.
        if (vv - Dot(v, next.w) <= 1e-14 * vv) break;
        bool known = false;
        for (int i = 0; i < s.n; ++i) {
            const Vec e = s.v[i].w - next.w;
            // Adding a vertex that is already there would make a flat simplex and could repeat
            // without end.
            if (Dot(e, e) <= 1e-28 * vv) known = true;
        }
        if (known) break;
        // Works on a copy so that a round without progress leaves s, its weights and v as they
        // were for the closest points.
        Simplex grown = s;
        grown.v[grown.n++] = next;
        if (!Reduce(grown)) {  // the origin is inside: the hulls meet
            s = grown;
            s.n = 4;
            // Reduce set no weights here, so there are no closest points to blend. Both outputs
            // get one point of a, and callers must not take a direction from them.
            onA = onB = next.a;
            return 0;
        }
        double w[4];
        for (int i = 0; i < grown.n; ++i) w[i] = grown.lambda[i];
        const Vec nv = Combine(grown, w);
        if (Dot(nv, nv) >= vv) break;  // no progress: v is as close as it gets
        s = grown;
        v = nv;
    }
    closest();
    return Length(v);
}

bool Overlap(const Convex& a, const Convex& b) {
    Vec pa, pb;
    const double d = Distance(a, Vec(), b, pa, pb);
    // The larger scale of the two is used because rounding in either piece can spoil the distance.
    const double tol = 1e-9 * std::max(a.Scale(), b.Scale());
    return d <= a.radius + b.radius + tol;
}

// Two spheres of radius 1, at x = 0 and x = 5, with dir along +x: d = 5 and gap = 3, so t becomes
// 3. There d = 2 and gap = 0, a hit with normal -x and point x = 4. dir must have unit length for
// t to be a distance.
SweepResult Sweep(const Convex& a, const Vec& dir, double maxT, const Convex& b, Contact& contact) {
    const double scale = std::max(a.Scale(), b.Scale());
    const double tol = 1e-9 * scale;
    const double r = a.radius + b.radius;
    double t = 0;
    Vec reported = -dir;
    double lastClosing = 1;
    for (int iter = 0; iter < 400; ++iter) {
        Vec pa, pb;
        const double d = Distance(a, dir * t, b, pa, pb);
        if (!(d > 0) && iter > 0) {
            // Found meeting by rounding at the contact: the closest points from a little before it.
            Vec qa;
            // Only pb is used from this call. Dividing by the last closing speed turns a small
            // separation into time, and the clamp keeps the step from going before the start.
            Distance(a, dir * std::max(t - 1e-6 * scale / lastClosing, 0.0), b, qa, pb);
        }
        const double gap = d - r;
        // When the hulls nearly touch, the difference of the closest points is mostly rounding.
        // The normal then stays the last one measured at a clear distance, or -dir if there was
        // none.
        const bool clear = d > 1e-7 * scale;
        const Vec n = d > 0 ? (pa - pb) * (1 / d) : -dir;
        if (clear) reported = n;
        if (gap <= tol) {
            if (iter == 0) return SweepResult::StartsInside;
            contact.t = t;
            contact.normal = reported;
            contact.point = pb + reported * b.radius;
            return SweepResult::Hit;
        }
        const double closing = -Dot(dir, n);
        // Written as a negated comparison so that a NaN also ends as a miss; the test against maxT
        // does the same.
        if (!(closing > 1e-12)) return SweepResult::Miss;
        lastClosing = closing;
        t += gap / closing;
        if (!(t <= maxT)) return SweepResult::Miss;
    }
    return SweepResult::Miss;
}

bool OverlapHalfSpace(const Convex& a, const Vec& p0, const Vec& n) {
    // The point deepest along -n is the first to reach the plane, so it alone decides, for this
    // test and for the sweep.
    const Vec s = a.Support(-n);
    return Dot(n, s - p0) - a.radius <= 1e-9 * a.Scale();
}

SweepResult SweepHalfSpace(const Convex& a, const Vec& dir, double maxT, const Vec& p0, const Vec& n,
                           Contact& contact) {
    const Vec s = a.Support(-n);
    const double gap = Dot(n, s - p0) - a.radius;
    if (gap <= 1e-9 * a.Scale()) return SweepResult::StartsInside;
    const double closing = -Dot(dir, n);
    if (!(closing > 1e-12)) return SweepResult::Miss;
    // The height over a plane falls at a constant rate, so one division is exact where Sweep has
    // to iterate. A gap of 4 closing at 0.5 gives t = 8.
    const double t = gap / closing;
    if (!(t <= maxT)) return SweepResult::Miss;
    contact.t = t;
    contact.normal = n;
    // Moves the deepest hull point along the path, then goes down by the radius to land on the
    // plane.
    contact.point = s + dir * t - n * a.radius;
    return SweepResult::Hit;
}

}  // namespace VornicEngine::PhysicsGeometry
