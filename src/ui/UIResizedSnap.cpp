#include "ui/UIResizedSnap.h"

#include "engine/Transform.h"
#include "ui/SnapContainer.h"
#include "ui/toolkit/core/FeskTools.h"

SYSTEM_TYPE_CREATABLE(UIResizedSnap);

using namespace VornicEngine;

void UIResizedSnap::Reposition() {
    if (!mInitDone) {
        mInitDone = true;
        mRoot = Ref<UIRoot>(FeskTools::FindInParents<UIRoot>(gameObject()));
        mSelfWidget = Ref<UIWidget>(GetComponent<UIWidget>());
    }
    if (!IsAlive(mSelfWidget)) return;
    const SnapRect r = SnapContainer::Measure(container.Get(), mRoot.get().Get());
    if (!r.found || (!(r.width() > 0.0f) && !(r.height() > 0.0f))) return;
    Vector3 lo(r.xMin, r.yMin, 0), hi(r.xMax, r.yMax, 0);
    if (r.space != nullptr) {
        lo = r.space->TransformPoint(lo);
        hi = r.space->TransformPoint(hi);
        if (Transform* parent = mSelfWidget->transform()->parent()) {
            lo = parent->InverseTransformPoint(lo);
            hi = parent->InverseTransformPoint(hi);
        }
    }
    mSelfWidget->SetRect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}
