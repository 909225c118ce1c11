/*
 * Maps the slider's value to the stretch of the foreground that is drawn, and pointer positions
 * back to a value. ForceUpdate and LocalToValue are inverses: both let the bar's centre travel
 * only between half the bar size and one minus that half, so a change to one must be matched in
 * the other. SetbarSize changes that range, then reports and redraws while the object is active.
 * Without a foreground both directions fall back to UISlider.
 */
#include "ui/toolkit/controls/UIScrollBar.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/core/GameObject.h"

SYSTEM_TYPE_CREATABLE(UIScrollBar);

using VornicEngine::GameObject;
using VornicEngine::Vector3;
using VornicEngine::Vector4;

void UIScrollBar::SetbarSize(float value) {
    // NaN from a script reads as an empty bar.
    const float size = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (size == mSize) return;
    mSize = size;
    mIsDirty = true;
    // An inactive bar keeps only the stored size and the dirty flag; no callback runs.
    if (gameObject() == nullptr || !gameObject()->activeInHierarchy()) return;
    ReportChange();
    ForceUpdate();
}

void UIScrollBar::Upgrade() {
    // The Upgraded marker makes the conversion run once. UISlider's own legacy fields are not read
    // here, and an uninverted vertical bar fills from top to bottom, the reverse of UISlider.
    if (mDir == Direction::Upgraded) return;
    mValue = mScroll;
    if (mDir == Direction::Horizontal) {
        mFill = mInverted ? FillDirection::RightToLeft : FillDirection::LeftToRight;
    } else {
        mFill = mInverted ? FillDirection::BottomToTop : FillDirection::TopToBottom;
    }
    mDir = Direction::Upgraded;
}

void UIScrollBar::OnStart() {
    UISlider::OnStart();
    // The bar is hooked as track, not as thumb, so a press on it moves the value to the pointer. A
    // foreground on the slider's own object is skipped because the base start may already listen
    // there, and a second hook would handle each press twice.
    if (UIWidget* fg = foregroundWidget(); fg != nullptr && fg->gameObject() != gameObject()) {
        GameObject* go = fg->gameObject();
        if (go->GetComponent<VornicEngine::Collider>() != nullptr ||
            go->GetComponent<VornicEngine::Collider2D>() != nullptr) {
            Listen(go, false);
            fg->autoResizeBoxCollider = true;
        }
    }
}

float UIScrollBar::LocalToValue(const VornicEngine::Vector2& localPos) const {
    UIWidget* fg = foregroundWidget();
    if (fg == nullptr) return UISlider::LocalToValue(localPos);
    // With size 0.2 the centre runs from 0.1 to 0.9, so a pointer at 0.3 of the track gives (0.3 -
    // 0.1) / 0.8 = 0.25. Inverted, the ends swap and the same point gives 0.75.
    const float halfSize = mSize * 0.5f;
    float min = halfSize;
    float max = 1.0f - halfSize;
    if (isInverted()) std::swap(min, max);
    // The track is the background when there is one, else the foreground's full area.
    UIWidget* track = backgroundWidget() != nullptr ? backgroundWidget() : fg;
    const UIWidget::Sides& c = track->localCorners();
    const VornicEngine::Transform* tt = track->transform();
    // Opposite corners go through world space into this object's space, the one localPos is
    // compared in, because the track can have a different transform.
    const Vector3 a = transform()->InverseTransformPoint(tt->TransformPoint(c[0]));
    const Vector3 b = transform()->InverseTransformPoint(tt->TransformPoint(c[2]));
    const float from = isHorizontal() ? a.x + (b.x - a.x) * min : a.y + (b.y - a.y) * min;
    const float to = isHorizontal() ? a.x + (b.x - a.x) * max : a.y + (b.y - a.y) * max;
    const float at = isHorizontal() ? localPos.x : localPos.y;
    // A full-size bar has no room to move: both ends fall on 0.5, and the division below would be
    // by zero.
    if (from == to) return value();
    return NormalizedFactorToValue((at - from) / (to - from));
}

void UIScrollBar::ForceUpdate() {
    UIWidget* fg = foregroundWidget();
    if (fg == nullptr) {
        UISlider::ForceUpdate();
        return;
    }
    mIsDirty = false;
    const float half = std::clamp(mSize, 0.0f, 1.0f) * 0.5f;
    const float pos = std::clamp(normalizedValue(), 0.0f, 1.0f);
    // Size 0.2 at position 0.25 puts the centre at 0.1 + 0.8 * 0.25 = 0.3 and draws 0.2 to 0.4;
    // inverted, this mirrors to 0.6 to 0.8.
    const float centre = half + (1.0f - half * 2.0f) * pos;
    const float x0 = centre - half;
    const float x1 = centre + half;
    if (isHorizontal()) {
        fg->SetdrawRegion(isInverted() ? Vector4{1.0f - x1, 0.0f, 1.0f - x0, 1.0f} : Vector4{x0, 0.0f, x1, 1.0f});
    } else {
        fg->SetdrawRegion(isInverted() ? Vector4{0.0f, 1.0f - x1, 1.0f, 1.0f - x0} : Vector4{0.0f, x0, 1.0f, x1});
    }
    if (VornicEngine::IsAlive(thumb)) {
        const Vector4 d = fg->drawingDimensions();
        const Vector3 mid = fg->transform()->TransformPoint(Vector3((d.x + d.z) * 0.5f, (d.y + d.w) * 0.5f, 0.0f));
        PlaceThumb(mid, mid, 0.0f);
    }
}
