/*
 * Computes a target point on a rectangle, subtracts the place of the object's own bounds point,
 * and moves the object there in world space. BeforeFirstStep fills in the references that were
 * left unset; Step then measures the container and falls back to the camera's pixel rectangle when
 * none is found. The two cases differ in the way back to world space: through the camera for the
 * screen, through the measured rectangle for a container.
 */
#include "ui/UIBoundsAnchor.h"

#include "engine/core/InstantiateMap.h"
#include "engine/math/Mathf.h"
#include "engine/core/Transform.h"
#include "ui/SnapContainer.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/FeskTools.h"

SYSTEM_TYPE_CREATABLE(UIBoundsAnchor);

using namespace VornicEngine;

// Depth is dropped. Bounds from (0, -5) to (20, 5) give (20, 5) for TopRight and (10, 5) for Top.
Vector2 UIBoundsAnchor::GetBoundsPosition(const Bounds& bounds, UIWidgetPivot pivot) {
    const Vector3 lo = bounds.min(), hi = bounds.max(), c = bounds.center;
    switch (pivot) {
        case UIWidgetPivot::TopLeft:
            return {lo.x, hi.y};
        case UIWidgetPivot::Top:
            return {c.x, hi.y};
        case UIWidgetPivot::TopRight:
            return {hi.x, hi.y};
        case UIWidgetPivot::Left:
            return {lo.x, c.y};
        case UIWidgetPivot::Right:
            return {hi.x, c.y};
        case UIWidgetPivot::BottomLeft:
            return {lo.x, lo.y};
        case UIWidgetPivot::Bottom:
            return {c.x, lo.y};
        case UIWidgetPivot::BottomRight:
            return {hi.x, lo.y};
        default:
            return {c.x, c.y};
    }
}

void UIBoundsAnchor::BeforeFirstStep() {
    // An explicit container wins; widgetContainer is read only when container is unset.
    if (!container && IsAlive(widgetContainer)) container = Ref<GameObject>(widgetContainer->gameObject());
    mRoot = Ref<UIRoot>(FeskTools::FindInParents<UIRoot>(gameObject()));
    if (!IsAlive(uiCamera)) uiCamera = Ref<Camera>(FeskTools::FindCameraForLayer(gameObject()->layer()));
}

void UIBoundsAnchor::Step() {
    mTrans = Ref<Transform>(transform());
    mAnim = Ref<Animation>(GetComponent<Animation>());
    // Returning here also skips the runOnlyOnce switch at the end, so the anchoring is put off and
    // not lost.
    if (IsAlive(mAnim) && mAnim->enabled() && mAnim->isPlaying()) return;

    SnapRect r = SnapContainer::Measure(container.Get(), mRoot.get().Get());
    const bool onScreen = !r.found;
    if (onScreen) {
        // The camera is needed only for the screen rectangle; a measured container works without
        // one.
        if (!IsAlive(uiCamera)) return;
        const Rect px = uiCamera->pixelRect();
        r.xMin = px.xMin();
        r.yMin = px.yMin();
        r.xMax = px.xMax();
        r.yMax = px.yMax();
    }
    // Both coordinates start at the middle. The first switch moves x for the left and right sides,
    // the second y for the top and bottom ones, so Center keeps both and Top keeps the middle x.
    float x = (r.xMin + r.xMax) * 0.5f, y = (r.yMin + r.yMax) * 0.5f;
    switch (side) {
        case Side::BottomLeft:
        case Side::Left:
        case Side::TopLeft:
            x = r.xMin;
            break;
        case Side::TopRight:
        case Side::Right:
        case Side::BottomRight:
            x = r.xMax;
            break;
        default:
            break;
    }
    switch (side) {
        case Side::TopLeft:
        case Side::Top:
        case Side::TopRight:
            y = r.yMax;
            break;
        case Side::BottomLeft:
        case Side::Bottom:
        case Side::BottomRight:
            y = r.yMin;
            break;
        default:
            break;
    }
    // For a width of 800 with x at 800, a relative offset of -0.05 and a pixel offset of -10 give
    // 800 - 40 - 10 = 750.
    x += pixelOffset.x + r.width() * relativeOffset.x;
    y += pixelOffset.y + r.height() * relativeOffset.y;
    // The bounds are relative to this transform, so subtracting their pivot point puts that point,
    // and not the transform's origin, on the target.
    const Vector2 own = GetBoundsPosition(FeskMath::CalculateRelativeWidgetBounds(transform()), boundsPivot);
    x -= own.x;
    y -= own.y;

    Vector3 world;
    if (onScreen) {
        if (uiCamera->orthographic()) {
            x = Mathf::Round(x);
            y = Mathf::Round(y);
        }
        // The object's present screen depth is passed back in, so the move keeps its distance from
        // the camera.
        const float z = uiCamera->WorldToScreenPoint(transform()->position()).z;
        world = uiCamera->ScreenToWorldPoint(Vector3(x, y, z));
    } else {
        world = r.ToWorld(Vector3(Mathf::Round(x), Mathf::Round(y), 0));
        world.z = transform()->position().z;
    }
    // Written only on a real change, so an object already in place is not moved again.
    if (transform()->position() != world) transform()->Setposition(world);
    if (runOnlyOnce) Setenabled(false);
}

void UIBoundsAnchor::RemapReferences(const InstantiateMap& map) {
    container = map.Map(container);
    widgetContainer = map.Map(widgetContainer);
    uiCamera = map.Map(uiCamera);
}
