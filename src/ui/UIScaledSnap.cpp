/*
 * Fits a widget through its transform alone: its width and height stay unchanged and serve as the
 * divisors for the scale.
 */
#include "ui/UIScaledSnap.h"

#include "engine/math/Mathf.h"
#include "engine/core/Transform.h"

SYSTEM_TYPE_CREATABLE(UIScaledSnap);

using namespace VornicEngine;

void UIScaledSnap::Reposition() {
    SnapRect r;
    UIWidget* widget = Prepare(r);
    if (widget == nullptr || widget->width() < 1 || widget->height() < 1) return;
    // A 300 by 50 rectangle over a 100 by 100 widget gives (3, 0.5, 1).
    const Vector3 scale(r.width() / static_cast<float>(widget->width()),
                        r.height() / static_cast<float>(widget->height()), 1.0f);
    Transform* t = transform();
    if (t->localScale() != scale) t->SetlocalScale(scale);
    const Vector3 centre(Mathf::Round((r.xMin + r.xMax) * 0.5f), Mathf::Round((r.yMin + r.yMax) * 0.5f), 0);
    Vector3 world = r.ToWorld(centre);
    world.z = t->position().z;
    if (t->position() != world) t->Setposition(world);
}
