// FeskMath's widget side: widget bounds, and moving and resizing widgets by their edges.
#include <cfloat>
#include <cmath>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/math/Mathf.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UINoBounds.h"
#include "ui/toolkit/widgets/UIWidget.h"

using VornicEngine::Quaternion;
using VornicEngine::Transform;
using VornicEngine::Vector2;
using VornicEngine::Vector3;

namespace {

// Saturating: an edge a script moved by no number or by a huge amount converts without undefined behaviour.
int32_t RoundHalfUp(float v) { return VornicEngine::Mathf::ToIntSaturated(std::floor(v + 0.5f)); }

}  // namespace

// Each offset is rounded once to a whole number, halves upward (2.5 gives 3, -2.5 gives -2), and
// that same integer goes to the position and to the anchors, so the two can't drift apart. A null
// rect is ignored.
void FeskMath::MoveRect(UIRect* rect, float x, float y) {
    if (rect == nullptr) return;
    const int32_t ix = RoundHalfUp(x), iy = RoundHalfUp(y);
    Transform* t = rect->cachedTransform();
    t->SetlocalPosition(t->localPosition() + Vector3{static_cast<float>(ix), static_cast<float>(iy), 0.0f});
    int32_t anchored = 0;
    // A side with an anchor target keeps its own absolute offset, which has to shift by the same
    // amount as the transform. Otherwise the anchors would still describe the old place.
    if (rect->leftAnchor->targetTransform()) {
        ++anchored;
        rect->leftAnchor.edit().absolute += ix;
    }
    if (rect->rightAnchor->targetTransform()) {
        ++anchored;
        rect->rightAnchor.edit().absolute += ix;
    }
    if (rect->bottomAnchor->targetTransform()) {
        ++anchored;
        rect->bottomAnchor.edit().absolute += iy;
    }
    if (rect->topAnchor->targetTransform()) {
        ++anchored;
        rect->topAnchor.edit().absolute += iy;
    }
    // Runs after all four sides are shifted, so the anchors are not evaluated with some edges
    // moved and others not.
    if (anchored != 0) rect->UpdateAnchors();
}

// Moves each edge by its own amount along the widget's axes: a negative left or bottom and a
// positive right or top enlarge it. The pivot shift is worked out first from the requested edges,
// then the size is limited, then the shift is corrected for what the limits changed, and last the
// anchors are rewritten from the result.
void FeskMath::AdjustWidget(UIWidget* w, float left, float bottom, float right, float top, int32_t minWidth,
                            int32_t minHeight, int32_t maxWidth, int32_t maxHeight) {
    if (w == nullptr) return;
    Transform* t = w->cachedTransform();
    const Vector2 piv = w->pivotOffset();
    const Quaternion rot = t->localRotation();
    int32_t l = RoundHalfUp(left), b = RoundHalfUp(bottom), r = RoundHalfUp(right), tp = RoundHalfUp(top);
    // With a centred pivot and one edge fixed, the pivot moves by half of the other edge's change,
    // so that change is made even to keep the pivot on whole units. The shift rounds downward: 5
    // becomes 4 and -5 becomes -6. When both edges move, this rounding is skipped.
    if (piv.x == 0.5f && (l == 0 || r == 0)) {
        l = (l >> 1) << 1;
        r = (r >> 1) << 1;
    }
    if (piv.y == 0.5f && (b == 0 || tp == 0)) {
        b = (b >> 1) << 1;
        tp = (tp >> 1) << 1;
    }
    const auto f = [](int32_t v) { return static_cast<float>(v); };
    // The edge offsets are turned by the local rotation because they end up added to a local
    // position, which is in the parent's axes.
    const Vector3 lt = rot * Vector3{f(l), f(tp), 0}, rt = rot * Vector3{f(r), f(tp), 0};
    const Vector3 lb = rot * Vector3{f(l), f(b), 0}, rb = rot * Vector3{f(r), f(b), 0};
    const Vector3 lc = rot * Vector3{f(l), 0, 0}, rc = rot * Vector3{f(r), 0, 0};
    const Vector3 cb = rot * Vector3{0, f(b), 0}, ct = rot * Vector3{0, f(tp), 0};
    Vector3 pos;
    // The pivot travels with the part of the widget it sits on: a corner pivot takes that corner's
    // offset, a side pivot its side plus half of the two crossing edges. The last case is the
    // centre: right 10 and top 4 with the others at 0 move it by (5, 2).
    if (piv.x == 0.0f && piv.y == 1.0f)
        pos = lt;
    else if (piv.x == 1.0f && piv.y == 0.0f)
        pos = rb;
    else if (piv.x == 0.0f && piv.y == 0.0f)
        pos = lb;
    else if (piv.x == 1.0f && piv.y == 1.0f)
        pos = rt;
    else if (piv.x == 0.0f && piv.y == 0.5f)
        pos = lc + (ct + cb) * 0.5f;
    else if (piv.x == 1.0f && piv.y == 0.5f)
        pos = rc + (ct + cb) * 0.5f;
    else if (piv.x == 0.5f && piv.y == 1.0f)
        pos = ct + (lc + rc) * 0.5f;
    else if (piv.x == 0.5f && piv.y == 0.0f)
        pos = cb + (lc + rc) * 0.5f;
    else
        pos = (lc + rc + ct + cb) * 0.5f;
    // The widget's own minimum is a floor: the caller can raise it but not go below it.
    minWidth = std::max(minWidth, w->minWidth());
    minHeight = std::max(minHeight, w->minHeight());
    // Summed in 64 bits: a script may have given the widget a size at the ends of the int range.
    const auto saturated = [](int64_t v) {
        // Half the int range leaves headroom for the 32-bit subtractions that follow.
        return static_cast<int32_t>(
            std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min() / 2, std::numeric_limits<int32_t>::max() / 2));
    };
    const int32_t newWidth = saturated(int64_t{r} - l + w->width());
    const int32_t newHeight = saturated(int64_t{tp} - b + w->height());
    Vector3 offset;
    // The minimum is tested first, so it wins if it exceeds the maximum.
    int32_t finalWidth = newWidth < minWidth ? minWidth : (newWidth > maxWidth ? maxWidth : newWidth);
    const int32_t dx = finalWidth - newWidth;
    if (dx != 0) {
        // The limit must not push the edge that was left alone. Example with pivot 0, width 100,
        // minimum 50 and left moved by 80: the new width is 20, dx is 30, the pivot shift of 80 is
        // reduced by 30, and the right edge stays at 100. If left did not move, the correction
        // goes the other way and holds the left edge.
        if (l != 0)
            offset.x -= FeskMath::Lerp(f(dx), 0.0f, piv.x);
        else
            offset.x += FeskMath::Lerp(0.0f, f(dx), piv.x);
    }
    int32_t finalHeight = newHeight < minHeight ? minHeight : (newHeight > maxHeight ? maxHeight : newHeight);
    const int32_t dy = finalHeight - newHeight;
    if (dy != 0) {
        if (b != 0)
            offset.y -= FeskMath::Lerp(f(dy), 0.0f, piv.y);
        else
            offset.y += FeskMath::Lerp(0.0f, f(dy), piv.y);
    }
    // An even size lets both edges lie whole units from a centred pivot; 51 becomes 50. This comes
    // after the offset is computed and does not change it.
    if (piv.x == 0.5f) finalWidth = (finalWidth >> 1) << 1;
    if (piv.y == 0.5f) finalHeight = (finalHeight >> 1) << 1;
    // pos is already rotated, while offset was built in the widget's own axes and still needs the
    // rotation.
    const Vector3 p = t->localPosition() + pos + rot * offset;
    t->SetlocalPosition(p);
    w->SetDimensions(finalWidth, finalHeight);
    // Without this the anchors would still hold the old rectangle. The left and bottom edges are
    // found by stepping back from the pivot: p.x 10, pivot 0.5 and width 40 give left -10 and
    // right 30.
    if (w->isAnchored()) {
        Transform* parent = t->parent();
        const float x = p.x - piv.x * f(finalWidth);
        const float y = p.y - piv.y * f(finalHeight);
        if (w->leftAnchor->targetTransform()) w->leftAnchor.edit().SetHorizontal(parent, x);
        if (w->rightAnchor->targetTransform()) w->rightAnchor.edit().SetHorizontal(parent, x + f(finalWidth));
        if (w->bottomAnchor->targetTransform()) w->bottomAnchor.edit().SetVertical(parent, y);
        if (w->topAnchor->targetTransform()) w->topAnchor.edit().SetVertical(parent, y + f(finalHeight));
    }
}

// ---- bounds ----

namespace {

// Starts as a zero-size box at lo and grows to hi, so the world origin is not drawn in by
// accident.
VornicEngine::Bounds FromMinMax(const Vector3& lo, const Vector3& hi) {
    VornicEngine::Bounds b(lo, Vector3::zero());
    b.Encapsulate(hi);
    return b;
}

struct BoundsWalk {
    VornicEngine::Matrix4x4 toLocal;
    FeskMath::ConsiderActiveType type;
    bool considerChildren;
    // Inverted limits, so the first corner replaces both.
    Vector3 lo{FLT_MAX, FLT_MAX, FLT_MAX};
    Vector3 hi{-FLT_MAX, -FLT_MAX, -FLT_MAX};
    bool found = false;

    // Every corner is transformed on its own, because a rotated rectangle needs all four to find
    // its extent along the target axes.
    void Add(const UIRect::Sides& corners) {
        for (const Vector3& c : corners) {
            const Vector3 v = toLocal.MultiplyPoint3x4(c);
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
        found = true;
    }

    // Depth-first walk in which an early return drops the whole subtree. Panel rules are skipped
    // for the starting object, so measuring a panel's own content is not cut down to its clip
    // rectangle.
    void Visit(Transform* t, bool isRoot) {
        if (t == nullptr) return;
        VornicEngine::GameObject* go = t->gameObject();
        if (type == FeskMath::ConsiderActiveType::activeSelf && !go->activeSelf()) return;
        if (type == FeskMath::ConsiderActiveType::activeInHierarchy && !go->activeInHierarchy()) return;
        if (go->GetComponent<UINoBounds>() != nullptr) return;
        if (!isRoot) {
            if (UIPanel* p = go->GetComponent<UIPanel>()) {
                if (!p->enabled()) return;
                // A clipping panel counts as its clip rectangle; whatever lies below it can't
                // enlarge the bounds.
                if (p->clipping() != UIDrawCall::Clipping::None) {
                    Add(p->worldCorners());
                    return;
                }
            }
        }
        // A disabled widget adds nothing, yet its children are still visited. Without
        // considerChildren the walk ends at the first enabled widget of each branch, while sibling
        // branches go on.
        if (UIWidget* w = go->GetComponent<UIWidget>(); w != nullptr && w->enabled()) {
            Add(w->worldCorners());
            if (!considerChildren) return;
        }
        for (int32_t i = 0; i < t->childCount(); ++i) Visit(t->GetChild(i), false);
    }
};

}  // namespace

VornicEngine::Bounds FeskMath::CalculateAbsoluteWidgetBounds(Transform* trans) {
    if (trans == nullptr) return VornicEngine::Bounds(Vector3::zero(), Vector3::zero());
    const auto widgets = trans->gameObject()->GetComponentsInChildren<UIWidget>();
    // With no widgets the result is a point at the transform's position, not at the world origin.
    if (widgets.empty()) return VornicEngine::Bounds(trans->position(), Vector3::zero());
    Vector3 lo{FLT_MAX, FLT_MAX, FLT_MAX}, hi{-FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (UIWidget* w : widgets) {
        if (!w->enabled()) continue;
        for (const Vector3& c : w->worldCorners()) {
            lo = Vector3::Min(lo, c);
            hi = Vector3::Max(hi, c);
        }
    }
    return FromMinMax(lo, hi);
}

VornicEngine::Bounds FeskMath::CalculateRelativeWidgetBounds(Transform* relativeTo, Transform* content,
                                                             ConsiderActiveType type, bool considerChildren) {
    if (relativeTo == nullptr || content == nullptr) return VornicEngine::Bounds(Vector3::zero(), Vector3::zero());
    BoundsWalk walk{relativeTo->worldToLocalMatrix(), type, considerChildren};
    walk.Visit(content, true);
    // Nothing measured leaves lo and hi inverted, so an empty box at relativeTo's origin is
    // returned instead.
    if (!walk.found) return VornicEngine::Bounds(Vector3::zero(), Vector3::zero());
    return FromMinMax(walk.lo, walk.hi);
}

// The pivot names the corner or side being dragged, and x and y are the drag in the parent's axes.
// For Center they are the wanted width and height instead.
void FeskMath::ResizeWidget(UIWidget* w, UIWidgetPivot pivot, float x, float y, int32_t minWidth, int32_t minHeight,
                            int32_t maxWidth, int32_t maxHeight) {
    if (w == nullptr) return;
    if (pivot == UIWidgetPivot::Center) {
        int32_t dx = FeskMath::RoundToInt(x - static_cast<float>(w->width()));
        int32_t dy = FeskMath::RoundToInt(y - static_cast<float>(w->height()));
        // Clearing the low bit makes the change even, so each side moves by a whole number: 7
        // becomes 6, three per side, and -7 becomes -8.
        dx &= ~1;
        dy &= ~1;
        if ((dx | dy) == 0) return;
        const float hx = static_cast<float>(dx) * 0.5f, hy = static_cast<float>(dy) * 0.5f;
        AdjustWidget(w, -hx, -hy, hx, hy, minWidth, minHeight, maxWidth, maxHeight);
        return;
    }
    // The inverse rotation brings the drag into the widget's axes, where AdjustWidget expects its
    // edge offsets.
    const Vector3 d = Quaternion::Inverse(w->cachedTransform()->localRotation()) * Vector3{x, y, 0};
    float l = 0, b = 0, r = 0, t = 0;
    switch (pivot) {
        case UIWidgetPivot::TopLeft:
            l = d.x;
            t = d.y;
            break;
        case UIWidgetPivot::Top:
            t = d.y;
            break;
        case UIWidgetPivot::TopRight:
            r = d.x;
            t = d.y;
            break;
        case UIWidgetPivot::Left:
            l = d.x;
            break;
        case UIWidgetPivot::Right:
            r = d.x;
            break;
        case UIWidgetPivot::BottomLeft:
            l = d.x;
            b = d.y;
            break;
        case UIWidgetPivot::Bottom:
            b = d.y;
            break;
        case UIWidgetPivot::BottomRight:
            r = d.x;
            b = d.y;
            break;
        default:
            break;
    }
    AdjustWidget(w, l, b, r, t, minWidth, minHeight, maxWidth, maxHeight);
}
