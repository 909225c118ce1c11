#pragma once
// VornicEngine::PhysicsShapes: the first-contact tests that the physics casts are built from. Each
// test takes a half-line o + d * t (d need not be unit length: t is then in the caller's units),
// returns the smallest t >= 0 at which the line touches the shape, and refuses (false) when the
// origin already lies inside the shape, as the engine's casts ignore what they start in.

#include "engine/math/Vector3.h"

namespace VornicEngine::PhysicsShapes {

bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t);
// The box from lo to hi, axis-aligned.
bool RayBox(const Vector3& o, const Vector3& d, const Vector3& lo, const Vector3& hi, float& t);
// The capsule around the segment a-b with radius r.
bool RayCapsule(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b, float r, float& t);
// The box from lo to hi grown by r on every side with rounded edges and corners: where a sphere of
// radius r moving along the line first touches the box.
bool RayRoundedBox(const Vector3& o, const Vector3& d, const Vector3& lo, const Vector3& hi, float r, float& t);
// The point of segment a-b closest to p.
Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p);

}  // namespace VornicEngine::PhysicsShapes
