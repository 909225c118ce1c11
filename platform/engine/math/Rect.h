/*
 * Holds a rectangle as a corner and a size that may be negative, and answers questions about its
 * edges, containment and overlap. The edge getters put the two ends of each axis in order, and
 * Contains and Overlaps rely on them, so a flipped rectangle behaves like its upright twin there.
 * Position, size and equality work on the raw fields.
 */
#pragma once
// VornicEngine::Rect: an axis-aligned rectangle by its minimum corner and size.

#include "engine/math/Vector2.h"
#include "system/Boxed.h"

namespace VornicEngine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    // With x = 10 and width = -4 the edges are 6 and 10.
    float xMin() const { return Mathf::Min(x, x + width); }
    float xMax() const { return Mathf::Max(x, x + width); }
    float yMin() const { return Mathf::Min(y, y + height); }
    float yMax() const { return Mathf::Max(y, y + height); }
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }
    // Moves the corner and keeps the size.
    void Setcenter(const Vector2& c) {
        x = c.x - width / 2.0f;
        y = c.y - height / 2.0f;
    }

    // Inclusive of the minimum edges, exclusive of the maximum ones; negative sizes are allowed.
    bool Contains(const Vector2& p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // The strict comparisons mean that rectangles sharing only an edge do not overlap.
    bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    // Exact, so (0, 0, 2, 2) differs from (2, 2, -2, -2) although both cover the same area.
    constexpr bool operator==(const Rect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};

}  // namespace VornicEngine

SYSTEM_VALUE_TYPE(VornicEngine::Rect, "VornicEngine.Rect");
