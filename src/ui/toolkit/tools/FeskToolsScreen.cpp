// FeskTools: keeping content on screen, and the colour markup of a colour.
#include "engine/render/Screen.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/text/FeskText.h"

using VornicEngine::Color;
using VornicEngine::Vector3;

// Places t at the screen pixel position pos, shifted left or up where the content would pass the
// right or bottom edge.
void FeskTools::FitOnScreen(VornicEngine::Camera* cam, VornicEngine::Transform* t, VornicEngine::Transform* content,
                            const Vector3& pos, VornicEngine::Bounds* boundsOut) {
    if (t == nullptr) return;
    const VornicEngine::Bounds bounds = FeskMath::CalculateRelativeWidgetBounds(t, content);
    if (boundsOut != nullptr) *boundsOut = bounds;
    const float rightExtent = bounds.min().x + bounds.size().x;
    // The distance the content reaches below t's origin: with y from -30 to 10 the size is 40, and
    // 40 - 10 gives 30.
    const float belowExtent = bounds.size().y - bounds.max().y;
    const float sw = static_cast<float>(VornicEngine::Screen::width());
    const float sh = static_cast<float>(VornicEngine::Screen::height());
    if (cam != nullptr) {
        float vx = std::clamp(pos.x / sw, 0.0f, 1.0f);
        float vy = std::clamp(pos.y / sh, 0.0f, 1.0f);
        const float parentScale = t->parent() != nullptr ? t->parent()->lossyScale().y : 1.0f;
        // Pixels per local unit of the parent; orthographicSize is half the view height in world
        // units. A height of 800, a size of 2 and a parent scale of 0.005 give 400 / 400 = 1.
        const float scale = (sh * 0.5f) / (cam->orthographicSize() / parentScale);
        const float limitX = rightExtent * scale / sw, limitY = belowExtent * scale / sh;
        // The limits are fractions of the viewport: 200 pixels to the right on a 1000 pixel screen
        // cap vx at 0.8.
        vx = std::min(vx, 1.0f - limitX);
        vy = std::max(vy, limitY);
        t->Setposition(cam->ViewportToWorldPoint({vx, vy, pos.z}));
        // Rounded in local space, after the world position is set, so the content lands on whole
        // units of its parent.
        Vector3 lp = t->localPosition();
        lp.x = std::nearbyint(lp.x);
        lp.y = std::nearbyint(lp.y);
        t->SetlocalPosition(lp);
    } else {
        float x = pos.x, y = pos.y;
        if (x + rightExtent > sw) x = sw - rightExtent;
        if (y - belowExtent < 0.0f) y = belowExtent;
        // Moves the origin from the screen's corner to its centre: on a width of 1000, x = 800
        // becomes 300. The old local z is kept.
        t->SetlocalPosition({x - sw * 0.5f, y - sh * 0.5f, t->localPosition().z});
    }
}

std::string FeskTools::EncodeColor(const Color& c) { return FeskText::EncodeColor24(c); }
