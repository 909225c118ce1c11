/*
 * Maps two opposite corners from the container's space into the parent's and takes the size from
 * their difference, so the parent's scale is already accounted for.
 */
#include "ui/UIResizedSnap.h"

#include "engine/core/Transform.h"

SYSTEM_TYPE_CREATABLE(UIResizedSnap);

using namespace VornicEngine;

void UIResizedSnap::Reposition() {
    SnapRect r;
    UIWidget* widget = Prepare(r);
    if (widget == nullptr) return;
    Vector3 lo(r.xMin, r.yMin, 0), hi(r.xMax, r.yMax, 0);
    if (r.space != nullptr) {
        lo = r.space->TransformPoint(lo);
        hi = r.space->TransformPoint(hi);
        // Without a parent, the corners stay in world space.
        if (Transform* parent = widget->transform()->parent()) {
            lo = parent->InverseTransformPoint(lo);
            hi = parent->InverseTransformPoint(hi);
        }
    }
    widget->SetRect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}
