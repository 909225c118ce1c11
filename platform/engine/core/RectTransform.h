#pragma once
// VornicEngine::RectTransform: the transform of a two-dimensional layout element: anchors (a region
// of the parent's rectangle, 0..1), a pivot, a size offset from the anchored region, and the
// anchored position (the local position seen from the anchors' reference point). A parent that is
// no RectTransform counts as an empty rectangle at its origin.
//
// Its object makes it in place of the plain Transform (GameObject(name, WithRectTransform{})); it
// takes the same room in the object's block, its layout kept in a record of its own.

#include <array>
#include <cstdint>
#include <span>

#include "engine/math/Rect.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace VornicEngine {

class RectTransform final : public Transform {
    SYSTEM_TYPE(RectTransform, Transform, "VornicEngine.RectTransform")
public:
    enum class Edge : int32_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };

    ~RectTransform() override;

    // The rectangle in local space, the pivot at the origin.
    Rect rect() const;
    // Changing the anchors or the pivot keeps the anchored position.
    Vector2 anchorMin() const;
    void SetanchorMin(const Vector2& v);
    Vector2 anchorMax() const;
    void SetanchorMax(const Vector2& v);
    Vector3 anchoredPosition3D() const;
    void SetanchoredPosition3D(const Vector3& v);
    Vector2 anchoredPosition() const;
    void SetanchoredPosition(const Vector2& v);
    Vector2 sizeDelta() const;
    void SetsizeDelta(const Vector2& v);
    Vector2 pivot() const;
    void Setpivot(const Vector2& v);
    // The corners' offsets from the anchors (minimum: lower left, maximum: upper right).
    Vector2 offsetMin() const;
    void SetoffsetMin(const Vector2& v);
    Vector2 offsetMax() const;
    void SetoffsetMax(const Vector2& v);

    // The four corners (lower left, upper left, upper right, lower right) in local and world space.
    void GetLocalCorners(std::array<Vector3, 4>& corners) const;
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;
    // The same into the first four of the caller's corners; fewer than four logs an error and
    // writes nothing.
    void GetLocalCorners(std::span<Vector3> corners) const;
    void GetWorldCorners(std::span<Vector3> corners) const;
    // Anchors the element to one edge of its parent at `inset` from it, `size` long along it. An
    // edge or axis code outside the enumeration throws System::ArgumentException.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Copies the layout of another rectangle transform (a copy of its object).
    void CopyLayoutFrom(const RectTransform& other);

    // Anchors, size offset and pivot (RectTransform.cpp).
    struct Layout;

private:
    friend class GameObject;
    RectTransform() noexcept = default;

    Layout& Own() const;
    // The parent's rectangle, and the anchors' reference point in the parent's space.
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
};

}  // namespace VornicEngine
