/*
 * Computes a rectangle's place and size relative to its parent's rectangle from anchors, pivot and
 * a size offset. Only the layout values and the transform's local position are stored; the
 * rectangle, anchored position and offsets are worked out from them on each call. A query climbs
 * through the parents for as long as they are RectTransforms, so its cost grows with nesting
 * depth. Setters that move the anchor reference read the anchored position first, change the
 * layout, then write the local position back through SetanchoredPosition.
 */
#include "engine/core/RectTransform.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/core/Debug.h"

#include "system/Exception.h"

namespace VornicEngine {

// The layout, kept beside the transform so that a RectTransform takes no more room in its
// object's block than a plain Transform.
struct RectTransform::Layout {
    // Both anchors start at the same point, so the parent's size adds nothing and a new rectangle
    // measures exactly sizeDelta, 100 by 100.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};
};

namespace {

// The table is allocated once and never freed, so a RectTransform destroyed during program exit
// can still erase its entry.
std::unordered_map<const RectTransform*, RectTransform::Layout>& Layouts() {
    static auto* layouts = new std::unordered_map<const RectTransform*, RectTransform::Layout>();
    return *layouts;
}

// Axis 0 is x and any other value is y, so callers must check an axis that comes from outside
// before using it here.
float& At(Vector2& v, int32_t axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int32_t axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

// A data member added to RectTransform breaks this; new per-rectangle state belongs in Layout.
static_assert(sizeof(RectTransform) == sizeof(Transform), "a RectTransform takes the room of its object's Transform");

RectTransform::~RectTransform() { Layouts().erase(this); }

// The first access inserts a default layout, so even a const getter can change the table.
// References to unordered_map elements survive later insertions, which lets callers hold one while
// the parent's layout is looked up.
RectTransform::Layout& RectTransform::Own() const { return Layouts()[this]; }

Rect RectTransform::ParentRect() const {
    const auto* parentRect = dynamic_cast<const RectTransform*>(parent());
    return parentRect != nullptr ? parentRect->rect() : Rect();
}

// The point, in the parent's space, from which anchoredPosition is measured: the pivot's fraction
// of the way between the anchors. With a parent x of -100 and width 200, anchors 0.25 and 0.75 and
// pivot 0, it is -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorReference() const {
    const Layout& l = Own();
    const Rect p = ParentRect();
    const auto point = [&](int32_t axis) {
        const float lo = At(l.anchorMin, axis);
        const float hi = At(l.anchorMax, axis);
        const float anchor = lo + (hi - lo) * At(l.pivot, axis);
        return (axis == 0 ? p.x : p.y) + (axis == 0 ? p.width : p.height) * anchor;
    };
    return {point(0), point(1)};
}

// The origin is the pivot, so x and y are usually negative. With parent width 200, anchors 0 and
// 1, sizeDelta -20 and pivot 0.5, the width is 180 and x is -90.
Rect RectTransform::rect() const {
    const Layout& l = Own();
    const Rect p = ParentRect();
    const float width = p.width * (l.anchorMax.x - l.anchorMin.x) + l.sizeDelta.x;
    const float height = p.height * (l.anchorMax.y - l.anchorMin.y) + l.sizeDelta.y;
    return {-l.pivot.x * width, -l.pivot.y * height, width, height};
}

Vector2 RectTransform::anchorMin() const { return Own().anchorMin; }
Vector2 RectTransform::anchorMax() const { return Own().anchorMax; }
Vector2 RectTransform::sizeDelta() const { return Own().sizeDelta; }
Vector2 RectTransform::pivot() const { return Own().pivot; }

void RectTransform::SetanchorMin(const Vector2& v) {
    // Must be read before the anchor changes: it is derived from the anchors, and the local
    // position is then moved to keep it the same.
    const Vector2 kept = anchoredPosition();
    Own().anchorMin = v;
    SetanchoredPosition(kept);
}

void RectTransform::SetanchorMax(const Vector2& v) {
    const Vector2 kept = anchoredPosition();
    Own().anchorMax = v;
    SetanchoredPosition(kept);
}

void RectTransform::Setpivot(const Vector2& v) {
    const Vector2 kept = anchoredPosition();
    Own().pivot = v;
    SetanchoredPosition(kept);
}

// The anchor reference does not depend on this rectangle's own size, so the local position needs
// no correction.
void RectTransform::SetsizeDelta(const Vector2& v) { Own().sizeDelta = v; }

Vector2 RectTransform::anchoredPosition() const {
    const Vector2 reference = AnchorReference();
    return {localPosition().x - reference.x, localPosition().y - reference.y};
}

void RectTransform::SetanchoredPosition(const Vector2& v) {
    const Vector2 reference = AnchorReference();
    SetlocalPosition({reference.x + v.x, reference.y + v.y, localPosition().z});
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

void RectTransform::SetanchoredPosition3D(const Vector3& v) {
    const Vector2 reference = AnchorReference();
    SetlocalPosition({reference.x + v.x, reference.y + v.y, v.z});
}

Vector2 RectTransform::offsetMin() const {
    const Layout& l = Own();
    const Vector2 a = anchoredPosition();
    return {a.x - l.sizeDelta.x * l.pivot.x, a.y - l.sizeDelta.y * l.pivot.y};
}

// Moves the lower corner and leaves offsetMax where it was. With width 100, pivot 0.5 and position
// 0, raising offsetMin.x from -50 to -30 gives width 80 and position 10, and the upper side stays
// at 10 + 40 = 50.
void RectTransform::SetoffsetMin(const Vector2& v) {
    const Vector2 current = offsetMin();
    const Vector2 change{v.x - current.x, v.y - current.y};
    Layout& l = Own();
    const Vector2 a = anchoredPosition();
    l.sizeDelta = {l.sizeDelta.x - change.x, l.sizeDelta.y - change.y};
    SetanchoredPosition({a.x + change.x * (1.0f - l.pivot.x), a.y + change.y * (1.0f - l.pivot.y)});
}

Vector2 RectTransform::offsetMax() const {
    const Layout& l = Own();
    const Vector2 a = anchoredPosition();
    return {a.x + l.sizeDelta.x * (1.0f - l.pivot.x), a.y + l.sizeDelta.y * (1.0f - l.pivot.y)};
}

void RectTransform::SetoffsetMax(const Vector2& v) {
    const Vector2 current = offsetMax();
    const Vector2 change{v.x - current.x, v.y - current.y};
    Layout& l = Own();
    const Vector2 a = anchoredPosition();
    l.sizeDelta = {l.sizeDelta.x + change.x, l.sizeDelta.y + change.y};
    // The size grew by the whole change, so the pivot moves by its own fraction of it, which keeps
    // offsetMin fixed.
    SetanchoredPosition({a.x + change.x * l.pivot.x, a.y + change.y * l.pivot.y});
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
    const Rect r = rect();
    // Goes round the rectangle from the corner with the lowest x and y, along the low-x side
    // first.
    corners = {Vector3(r.x, r.y, 0.0f), Vector3(r.x, r.y + r.height, 0.0f),
               Vector3(r.x + r.width, r.y + r.height, 0.0f), Vector3(r.x + r.width, r.y, 0.0f)};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    GetLocalCorners(corners);
    for (Vector3& c : corners) c = TransformPoint(c);
}

namespace {

void CopyCorners(const std::array<Vector3, 4>& four, std::span<Vector3> corners, const char* query) {
    // A span that is too short is logged and left unwritten; in a longer one the elements after
    // the fourth keep their values.
    if (corners.size() < 4) {
        Debug::LogError(std::string("Calling ") + query + " with an array of fewer than 4 elements.");
        return;
    }
    std::copy(four.begin(), four.end(), corners.begin());
}

}  // namespace

void RectTransform::GetLocalCorners(std::span<Vector3> corners) const {
    std::array<Vector3, 4> four;
    GetLocalCorners(four);
    CopyCorners(four, corners, "GetLocalCorners");
}

void RectTransform::GetWorldCorners(std::span<Vector3> corners) const {
    std::array<Vector3, 4> four;
    GetWorldCorners(four);
    CopyCorners(four, corners, "GetWorldCorners");
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const auto code = static_cast<int32_t>(edge);
    if (code < 0 || code > 3) throw System::ArgumentException("no parent edge " + std::to_string(code));
    const int32_t axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    Layout& l = Own();
    Vector2 a = anchoredPosition();
    // Putting both anchors on the edge removes the parent's size from this axis, so sizeDelta is
    // the size itself. The other axis keeps its anchors, size and position.
    At(l.anchorMin, axis) = end ? 1.0f : 0.0f;
    At(l.anchorMax, axis) = end ? 1.0f : 0.0f;
    At(l.sizeDelta, axis) = size;
    const float pivot = At(l.pivot, axis);
    // For the right edge with inset 10, size 50 and pivot 0.5 this gives -35, which puts the
    // rectangle's right side 10 inside the parent's.
    At(a, axis) = end ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    SetanchoredPosition(a);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const auto code = static_cast<int32_t>(axis);
    if (code < 0 || code > 1) throw System::ArgumentException("no axis " + std::to_string(code));
    const Rect p = ParentRect();
    Layout& l = Own();
    // Solves rect() for sizeDelta: with parent width 200, anchors 0 and 1 and a wanted size of
    // 150, it stores -50.
    At(l.sizeDelta, code) = size - (code == 0 ? p.width : p.height) * (At(l.anchorMax, code) - At(l.anchorMin, code));
}

// The local position is not copied, so the anchored position may read differently afterwards.
void RectTransform::CopyLayoutFrom(const RectTransform& other) {
    if (&other != this) Own() = other.Own();
}

}  // namespace VornicEngine
