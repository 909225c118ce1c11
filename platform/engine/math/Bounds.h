#pragma once
// VornicEngine::Bounds: an axis-aligned box by its centre and half size.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "system/Boxed.h"

namespace VornicEngine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void Setsize(const Vector3& s) { extents = s * 0.5f; }
    void Setcenter(const Vector3& c) { center = c; }
    void Setextents(const Vector3& e) { extents = e; }
    // Moving one corner keeps the other.
    void Setmin(const Vector3& lo) { SetMinMax(lo, max()); }
    void Setmax(const Vector3& hi) { SetMinMax(min(), hi); }
    void SetMinMax(const Vector3& lo, const Vector3& hi) {
        extents = (hi - lo) * 0.5f;
        center = lo + extents;
    }

    bool Contains(const Vector3& p) const;
    bool Intersects(const Bounds& o) const;
    // Grows the box to hold `p` (or the other box).
    void Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    void Encapsulate(const Bounds& o) {
        Encapsulate(o.min());
        Encapsulate(o.max());
    }
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    void Expand(const Vector3& amount) { extents += amount * 0.5f; }
    // From the bit patterns of centre and extents.
    int32_t GetHashCode() const;
    // True for a boxed bounds of equal value.
    bool Equals(const System::Object* other) const;
    // "Center: (x, y, z), Extents: (x, y, z)", with each component in `format` when one is given.
    std::string ToString() const { return ToString(std::nullopt); }
    std::string ToString(const std::optional<std::string>& format) const {
        return "Center: " + center.ToString(format) + ", Extents: " + extents.ToString(format);
    }
    Vector3 ClosestPoint(const Vector3& p) const { return Vector3::Max(min(), Vector3::Min(max(), p)); }
    float SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }
    // True when the ray meets the box; `distance` is where it enters (0 when it starts inside).
    bool IntersectRay(const Ray& ray, float& distance) const;
    bool IntersectRay(const Ray& ray) const {
        float d;
        return IntersectRay(ray, d);
    }

    bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
    bool operator!=(const Bounds& o) const { return !(*this == o); }
};

}  // namespace VornicEngine

SYSTEM_VALUE_TYPE(VornicEngine::Bounds, "VornicEngine.Bounds");
