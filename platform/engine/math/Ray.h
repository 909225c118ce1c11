#pragma once
// VornicEngine::Ray: a half-line from an origin along a unit direction.

#include <optional>
#include <string>

#include "engine/math/Vector3.h"
#include "system/Boxed.h"

namespace VornicEngine {

struct Ray {
    Ray() = default;
    // The direction is normalised, as the engine does.
    Ray(const Vector3& origin, const Vector3& direction) : m_origin(origin), m_direction(direction.normalized()) {}

    const Vector3& origin() const { return m_origin; }
    const Vector3& direction() const { return m_direction; }
    void Setorigin(const Vector3& v) { m_origin = v; }
    void Setdirection(const Vector3& v) { m_direction = v.normalized(); }
    Vector3 GetPoint(float distance) const { return m_origin + m_direction * distance; }
    // "Origin: (x, y, z), Dir: (x, y, z)", with each component in `format` when one is given.
    std::string ToString() const { return ToString(std::nullopt); }
    std::string ToString(const std::optional<std::string>& format) const {
        return "Origin: " + m_origin.ToString(format) + ", Dir: " + m_direction.ToString(format);
    }

    bool operator==(const Ray& o) const { return m_origin == o.m_origin && m_direction == o.m_direction; }

private:
    Vector3 m_origin;
    Vector3 m_direction = Vector3::forward();
};

}  // namespace VornicEngine

SYSTEM_VALUE_TYPE(VornicEngine::Ray, "VornicEngine.Ray");
