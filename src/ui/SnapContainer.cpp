/*
 * Measure tries the container's own widget first, then its panel, then the widgets below it, and
 * the first match decides the result. The rectangle carries the transform it was measured in, so a
 * caller can pass its points through ToWorld without knowing which case applied.
 */
#include "ui/SnapContainer.h"

#include "engine/math/Bounds.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UIWidget.h"

using namespace VornicEngine;

namespace {

SnapRect FromBounds(const Bounds& b, Transform* space) {
    SnapRect r;
    r.found = true;
    r.xMin = b.min().x;
    r.yMin = b.min().y;
    r.xMax = b.max().x;
    r.yMax = b.max().y;
    r.space = space;
    return r;
}

}  // namespace

SnapRect SnapContainer::Measure(GameObject* container, const UIRoot* root) {
    if (!IsAlive(container)) return {};
    Transform* parent = container->transform()->parent();
    if (auto* widget = container->GetComponent<UIWidget>()) {
        if (parent != nullptr) return FromBounds(widget->CalculateBounds(parent), parent);
        // A container at the root: its parent's space is the world.
        const UIRect::Sides& corners = widget->worldCorners();
        // The box starts with zero size at the first corner, so the world origin is not drawn into
        // the bounds.
        Bounds b(corners[0], Vector3::zero());
        for (size_t i = 1; i < corners.size(); ++i) b.Encapsulate(corners[i]);
        return FromBounds(b, nullptr);
    }
    if (auto* panel = container->GetComponent<UIPanel>()) {
        SnapRect r;
        r.found = true;
        r.space = panel->transform();
        if (panel->hasClipping()) {
            const Vector4 clip = panel->finalClipRegion();
            // The region is read as centre in x, y and size in z, w: centre 10 and width 200 give
            // -90 to 110.
            r.xMin = clip.x - clip.z * 0.5f;
            r.yMin = clip.y - clip.w * 0.5f;
            r.xMax = r.xMin + clip.z;
            r.yMax = r.yMin + clip.w;
        } else {
            const Vector2 screen = FeskTools::screenSize();
            // Half the units per pixel: an active height of 720 on a screen 1080 high makes yMax
            // 1080 * (720 / 1080 * 0.5) = 360. The height check avoids dividing by zero.
            const float c =
                root != nullptr && screen.y > 0.0f ? static_cast<float>(root->activeHeight()) / screen.y * 0.5f : 0.5f;
            r.xMin = -screen.x * c;
            r.yMin = -screen.y * c;
            r.xMax = screen.x * c;
            r.yMax = screen.y * c;
        }
        return r;
    }
    Transform* relativeTo = parent != nullptr ? parent : container->transform();
    return FromBounds(FeskMath::CalculateRelativeWidgetBounds(relativeTo, container->transform()), parent);
}
