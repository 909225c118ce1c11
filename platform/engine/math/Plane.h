#pragma once
// VornicEngine::Plane: an infinite plane as a unit normal and the distance from the origin along it
// (points p with Dot(normal, p) + distance = 0), and where a ray meets it.

#include <cmath>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "system/Boxed.h"

namespace VornicEngine {

struct Plane {
    Plane() = default;
    // Through `point`, facing `normal` (normalised).
    Plane(const Vector3& normal, const Vector3& point)
        : m_normal(normal.normalized()), m_distance(-Vector3::Dot(m_normal, point)) {}
    Plane(const Vector3& normal, float distance) : m_normal(normal.normalized()), m_distance(distance) {}
    // Through three points, facing the side from which a, b, c run clockwise.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c) : Plane(Vector3::Cross(b - a, c - a), a) {}

    const Vector3& normal() const { return m_normal; }
    float distance() const { return m_distance; }
    float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(m_normal, p) + m_distance; }

    // True with `enter` the distance along the ray to the plane when the ray meets it ahead of its
    // origin. A ray parallel to the plane gives false and enter 0; a plane behind gives false with
    // the (negative) distance.
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = Vector3::Dot(ray.direction(), m_normal);
        const float from = -Vector3::Dot(ray.origin(), m_normal) - m_distance;
        if (std::fabs(along) < 1e-6f) {
            enter = 0.0f;
            return false;
        }
        enter = from / along;
        return enter > 0.0f;
    }

private:
    Vector3 m_normal;
    float m_distance = 0.0f;
};

}  // namespace VornicEngine

SYSTEM_VALUE_TYPE(VornicEngine::Plane, "VornicEngine.Plane");
