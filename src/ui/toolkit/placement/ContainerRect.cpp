/*
 * Picks the rectangle for a placement component by trying sources in a fixed order, and reports
 * through screenMode and panel which space it is in. The caller must convert the result from that
 * space itself.
 */
#include "ui/toolkit/placement/ContainerRect.h"

#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/root/UIRoot.h"
#include "ui/toolkit/widgets/UIWidget.h"

using VornicEngine::Bounds;
using VornicEngine::Rect;
using VornicEngine::Vector2;
using VornicEngine::Vector4;

std::optional<ContainerRect> ContainerRect::Find(VornicEngine::GameObject* container,
                                                 VornicEngine::Transform* widgetSpace, UIRoot* root,
                                                 VornicEngine::Camera* cam) {
    ContainerRect out;
    if (VornicEngine::IsAlive(container)) {
        // A widget wins over a panel on the same object.
        if (auto* w = container->GetComponent<UIWidget>()) {
            const Bounds b = w->CalculateBounds(widgetSpace);
            out.rect = Rect(b.min().x, b.min().y, b.size().x, b.size().y);
            return out;
        }
        if (auto* p = container->GetComponent<UIPanel>()) {
            out.panel = p;
            if (p->clipping() != UIDrawCall::Clipping::None) {
                // The region holds its centre in x, y and its size in z, w: (10, 0, 200, 100)
                // gives a rectangle from (-90, -50), 200 by 100.
                const Vector4 r = p->finalClipRegion();
                out.rect = Rect(r.x - r.z * 0.5f, r.y - r.w * 0.5f, r.z, r.w);
            } else {
                const Vector2 screen = FeskTools::screenSize();
                // f is half the UI units per pixel. A 1920 x 1080 screen with an active height of
                // 720 gives 1/3, so the rectangle is 1280 x 720 around the origin.
                const float f = root != nullptr ? static_cast<float>(root->activeHeight()) / screen.y * 0.5f : 0.5f;
                out.rect = Rect(-screen.x * f, -screen.y * f, screen.x * f * 2.0f, screen.y * f * 2.0f);
            }
            return out;
        }
        VornicEngine::Transform* ct = container->transform();
        const Bounds b = FeskMath::CalculateRelativeWidgetBounds(widgetSpace != nullptr ? widgetSpace : ct, ct);
        out.rect = Rect(b.min().x, b.min().y, b.size().x, b.size().y);
        return out;
    }
    // Reached only without a live container.
    if (VornicEngine::IsAlive(cam)) {
        out.screenMode = true;
        out.rect = cam->pixelRect();
        return out;
    }
    return std::nullopt;
}
