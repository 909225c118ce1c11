#include "ui/UIScaledSnap.h"

#include "engine/Mathf.h"
#include "engine/Transform.h"
#include "ui/SnapContainer.h"
#include "ui/toolkit/core/FeskTools.h"

SYSTEM_TYPE_CREATABLE(UIScaledSnap);

using namespace VornicEngine;

void UIScaledSnap::Reposition() {
    if (!mInitDone) {
        mInitDone = true;
        mRoot = Ref<UIRoot>(FeskTools::FindInParents<UIRoot>(gameObject()));
        mSelfWidget = Ref<UIWidget>(GetComponent<UIWidget>());
    }
    if (!IsAlive(mSelfWidget) || mSelfWidget->width() < 1 || mSelfWidget->height() < 1) return;
    const SnapRect r = SnapContainer::Measure(container.Get(), mRoot.get().Get());
    if (!r.found || (!(r.width() > 0.0f) && !(r.height() > 0.0f))) return;
    const Vector3 scale(r.width() / static_cast<float>(mSelfWidget->width()),
                        r.height() / static_cast<float>(mSelfWidget->height()), 1.0f);
    Transform* t = transform();
    if (t->localScale() != scale) t->SetlocalScale(scale);
    const Vector3 centre(Mathf::Round((r.xMin + r.xMax) * 0.5f), Mathf::Round((r.yMin + r.yMax) * 0.5f), 0);
    Vector3 world = r.ToWorld(centre);
    world.z = t->position().z;
    if (t->position() != world) t->Setposition(world);
}
