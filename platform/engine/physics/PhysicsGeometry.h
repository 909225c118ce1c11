#pragma once
// VornicEngine::PhysicsGeometry: the contact geometry under the physics queries, in double
// precision. Every collider and every query shape is a set of convex pieces, each the hull of a
// point, a segment, a triangle or a parallelepiped (a box under any turn and scale), grown by a
// radius on every side (a sphere is a point grown, a capsule a segment grown). Distances come from
// GJK (the closest points of two hulls); a sweep is Newton's method on the distance along the
// motion, which under a translation is convex in time, so every step stays before the first contact
// and a step that no longer closes the distance means the shapes never meet.

#include <cstdint>

#include "engine/math/Vector3.h"

namespace VornicEngine::PhysicsGeometry {

struct Vec {
    double x = 0, y = 0, z = 0;
    Vec() = default;
    constexpr Vec(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    explicit Vec(const Vector3& v) : x(v.x), y(v.y), z(v.z) {}
    Vector3 ToVector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
    Vec operator+(const Vec& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec operator-(const Vec& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec operator-() const { return {-x, -y, -z}; }
    Vec operator*(double k) const { return {x * k, y * k, z * k}; }
    Vec& operator+=(const Vec& o) { return *this = *this + o; }
};

double Dot(const Vec& a, const Vec& b);
Vec Cross(const Vec& a, const Vec& b);
double Length(const Vec& a);
bool Finite(const Vec& a);

// One convex piece. Box: p[0] the centre, p[1..3] the three half axes (any lengths and angles);
// Point, Segment, Triangle: the hull of p[0], p[0..1] or p[0..2].
struct Convex {
    enum class Kind : uint8_t { Point, Segment, Triangle, Box };
    Kind kind = Kind::Point;
    Vec p[4];
    double radius = 0;
    // The triangle's index in its mesh (-1 elsewhere).
    int32_t triangle = -1;

    static Convex Sphere(const Vec& centre, double radius);
    static Convex Capsule(const Vec& a, const Vec& b, double radius);
    static Convex Box(const Vec& centre, const Vec& halfX, const Vec& halfY, const Vec& halfZ);
    static Convex Triangle(const Vec& a, const Vec& b, const Vec& c, int32_t index);

    // The point of the hull (without the radius) farthest along d.
    Vec Support(const Vec& d) const;
    // The box around the piece, radius included.
    void Box(Vec& lo, Vec& hi) const;
    // Every number finite and the radius 0 or more.
    bool Finite() const;
    // A length of the piece's size and place, for tolerances.
    double Scale() const;
};

// The distance between the hulls of a (moved by `offset`) and b, and their closest points (on a as
// moved). 0 when the hulls meet.
double Distance(const Convex& a, const Vec& offset, const Convex& b, Vec& onA, Vec& onB);

// The pieces meet or touch, radii included.
bool Overlap(const Convex& a, const Convex& b);

enum class SweepResult { Miss, Hit, StartsInside };
struct Contact {
    double t = 0;
    Vec point;   // on b's surface
    Vec normal;  // b's surface normal there, towards a
};
// a moved along the unit `dir` for up to maxT against b: the first contact; StartsInside when they
// meet or touch at the start.
SweepResult Sweep(const Convex& a, const Vec& dir, double maxT, const Convex& b, Contact& contact);

// The half-space under the plane through p0 with unit normal n (the plane faces n): what touches
// or lies under it overlaps; a sweep meets it from above only.
bool OverlapHalfSpace(const Convex& a, const Vec& p0, const Vec& n);
SweepResult SweepHalfSpace(const Convex& a, const Vec& dir, double maxT, const Vec& p0, const Vec& n, Contact& contact);

}  // namespace VornicEngine::PhysicsGeometry
