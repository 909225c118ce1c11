/*
 * Turns a stored number into a drawn bar and turns screen points and pans back into numbers.
 * Changes of value go through Set, which clamps, stores, redraws and then notifies; before Start
 * it only stores, and Start reports and draws the first value. Changes to the widgets or a timed
 * run mark the bar dirty, and Update redraws it. The static `current` names the bar being reported
 * and also keeps the global hook from nesting. ForceUpdate does the drawing, for the foreground
 * first and then the thumb.
 */
#include "ui/toolkit/layout/UIProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/InstantiateMap.h"
#include "engine/render/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/math/Plane.h"
#include "ui/toolkit/core/FeskTools.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/widgets/UIBasicSprite.h"

SYSTEM_TYPE_CREATABLE(UIProgressBar);

using VornicEngine::Vector3;

namespace {

float RoundHalfEven(float v) { return std::nearbyint(v); }

Vector3 BarLerp(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// A nearly invisible widget also loses its collider, so it stops taking input; raising the alpha
// above 0.001 switches it on again. The 2D collider is looked for only when there is no other.
void SetColliderAlpha(UIWidget* widget, float alpha) {
    if (widget == nullptr) return;
    widget->Setalpha(alpha);
    if (auto* collider = widget->gameObject()->GetComponent<VornicEngine::Collider>()) {
        collider->Setenabled(alpha > 0.001f);
    } else if (auto* collider2D = widget->gameObject()->GetComponent<VornicEngine::Collider2D>()) {
        collider2D->Setenabled(alpha > 0.001f);
    }
}

// Below the minimum gives the minimum, else above the maximum the maximum: defined for a range a
// script turned round (the maximum wins there), where std::clamp is not.
float ClampToRange(float v, float lo, float hi) {
    if (v < lo) return lo;
    return v > hi ? hi : v;
}

}  // namespace

// Keeps the static pointer from dangling when the bar is destroyed during its own report.
UIProgressBar::~UIProgressBar() {
    if (current == this) current = nullptr;
}

float UIProgressBar::value() const {
    if (numberOfSteps > 1) {
        const float steps = static_cast<float>(numberOfSteps - 1);
        // With 5 steps a stored 0.3 gives 0.3 * 4 = 1.2, rounded to 1, so 0.25. Halfway cases go
        // to the even step: 0.125 gives 0 and 0.375 gives 0.5.
        return RoundHalfEven(mValue * steps) / steps;
    }
    return mValue;
}

void UIProgressBar::Set(float val, bool notify) {
    if (std::isnan(val)) return;  // no position: the bar keeps its value
    val = ClampToRange(val, mMinValue, mMaxValue);
    if (val == mValue) return;
    const float before = value();
    mValue = val;
    if (mStarted.get() && before != value()) {
        ForceUpdate();
        if (!notify || !FeskTools::GetActive(this)) return;
        // A change reaches the global hook as the first value does, so that a script hears every
        // change on either road; a bar set by another bar's callbacks reports through its list only.
        const Ref<UIProgressBar> self(this);  // the hook may destroy the bar
        NotifyHook();
        if (EventDelegate::IsValid(&onChange.get())) RunChangeCallbacks();
    }
}

void UIProgressBar::NotifyHook() {
    if (current != nullptr || !UICamera::useGlobalNotify()) return;
    current = this;
    UICamera::Notify(gameObject(), "UIProgressBarChange", this);
    // Null is the right value to restore, because the check above lets the hook run only when no
    // bar was current.
    current = nullptr;
}

// Saves and restores `current`, so a callback that sets another bar sees its own bar there again
// afterwards.
void UIProgressBar::RunChangeCallbacks() {
    const Ref<UIProgressBar> self(this);  // a callback may destroy the bar
    UIProgressBar* previous = current;
    current = this;
    EventDelegate::Execute(&onChange.get());
    current = previous;
}

float UIProgressBar::normalizedValue() const {
    const float range = mMaxValue - mMinValue;
    // An empty range gives 0 instead of dividing by zero. In a range of 5 to 15, a value of 7.5
    // gives 2.5 / 10 = 0.25.
    return range != 0.0f ? (value() - mMinValue) / range : 0.0f;
}

void UIProgressBar::AutoProgress(bool automatic, float start, float end, float time) {
    autoprogress = automatic;
    Set(start, true);
    autoprogresstime = time;
    autoprogresstarget = end;
    // The speed in value units per second: 0 to 1 in 4 seconds gives 0.25. With a time of 0 or
    // less, Update's timed branch does not run and the bar stays at `start`.
    if (time > 0.0f) autoprogresssteps = (end - start) / time;
    mIsDirty = true;
}

void UIProgressBar::SetforegroundWidget(UIWidget* value) {
    if (mFG.Get() == value) return;
    mFG = Ref<UIWidget>(value);
    mIsDirty = true;
}

void UIProgressBar::SetbackgroundWidget(UIWidget* value) {
    if (mBG.Get() == value) return;
    mBG = Ref<UIWidget>(value);
    mIsDirty = true;
}

void UIProgressBar::SetfillDirection(FillDirection value) {
    if (mFill == value) return;
    mFill = value;
    if (mStarted.get()) ForceUpdate();
}

float UIProgressBar::alpha() const {
    if (UIWidget* fg = foregroundWidget()) return fg->alpha();
    if (UIWidget* bg = backgroundWidget()) return bg->alpha();
    return 1.0f;
}

void UIProgressBar::Setalpha(float value) {
    SetColliderAlpha(foregroundWidget(), value);
    SetColliderAlpha(backgroundWidget(), value);
    if (VornicEngine::IsAlive(thumb)) {
        SetColliderAlpha(thumb->gameObject()->GetComponent<UIWidget>(), value);
    }
}

void UIProgressBar::Start() {
    if (mStarted.get()) return;
    Upgrade();
    if (UIWidget* bg = backgroundWidget()) bg->autoResizeBoxCollider = true;
    OnStart();
    // Set before the report, so that a handler which sets a new value gets a redraw and a
    // notification. Values set in OnStart are only stored and go out with the first report.
    mStarted = true;
    ReportChange();
    ForceUpdate();
}

void UIProgressBar::ReportChange() {
    // A bar started while another bar is reporting does not announce its initial value.
    if (current != nullptr) return;
    const Ref<UIProgressBar> self(this);  // a handler may destroy the bar
    NotifyHook();
    if (!onChange.empty()) RunChangeCallbacks();
}

void UIProgressBar::AddBarOnChange(std::function<void()> callback) {
    EventDelegate::Add(&onChange.get(), EventDelegate::Callback(std::move(callback)));
}

VornicEngine::Camera* UIProgressBar::cachedCamera() const {
    return FeskTools::FindCameraForLayer(gameObject()->layer());
}

float UIProgressBar::ScreenToValue(const VornicEngine::Vector2& screenPos) const {
    VornicEngine::Camera* cam = UICamera::currentCamera != nullptr ? UICamera::currentCamera.Get() : cachedCamera();
    if (cam == nullptr) return value();
    const VornicEngine::Transform* t = transform();
    // The bar's plane passes through its position, facing its local -z. The screen ray is cut with
    // it and the hit brought into local space, so a rotated bar works too.
    const VornicEngine::Plane plane(t->rotation() * Vector3(0.0f, 0.0f, -1.0f), t->position());
    const VornicEngine::Ray ray = cam->ScreenPointToRay(Vector3(screenPos.x, screenPos.y, 0.0f));
    float dist = 0.0f;
    if (!plane.Raycast(ray, dist)) return value();
    const Vector3 local = t->InverseTransformPoint(ray.GetPoint(dist));
    return LocalToValue(VornicEngine::Vector2(local.x, local.y));
}

float UIProgressBar::LocalToValue(const VornicEngine::Vector2& localPos) const {
    UIWidget* fg = foregroundWidget();
    if (fg == nullptr) return value();
    const UIWidget::Sides& corners = fg->localCorners();
    // The corners are in the foreground's space; the point is in the bar's.
    const VornicEngine::Transform* ft = fg->transform();
    const Vector3 a = transform()->InverseTransformPoint(ft->TransformPoint(corners[0]));
    // Corners 0 and 2 are diagonal opposites, so one pair gives the extent on either axis.
    const Vector3 b = transform()->InverseTransformPoint(ft->TransformPoint(corners[2]));
    const float from = isHorizontal() ? a.x : a.y;
    const float to = isHorizontal() ? b.x : b.y;
    const float at = isHorizontal() ? localPos.x : localPos.y;
    if (to == from) return value();
    // For a foreground from -100 to 100 and a point at 50, f is 150 / 200 = 0.75, or 0.25 when
    // inverted; in a range of 0 to 10 that is 7.5 or 2.5. Points beyond the ends give values
    // outside the range, which Set clamps.
    float f = (at - from) / (to - from);
    if (isInverted()) f = 1.0f - f;
    return NormalizedFactorToValue(f);
}

void UIProgressBar::OnPan(const VornicEngine::Vector2& delta) {
    if (!enabled()) return;
    // Starts from the unsnapped value so that small pans add up. With 5 steps, three pans of 0.05
    // from 0.25 reach 0.4, which snaps to 0.5; starting from value() each would fall back to 0.25.
    float v = mValue;
    switch (mFill) {
        case FillDirection::LeftToRight:
            v += delta.x;
            break;
        case FillDirection::RightToLeft:
            v -= delta.x;
            break;
        case FillDirection::BottomToTop:
            v += delta.y;
            break;
        case FillDirection::TopToBottom:
            v -= delta.y;
            break;
        default:
            break;  // a direction written by a script outside the enumeration moves nothing
    }
    Set(ClampToRange(v, mMinValue, mMaxValue), true);
}

void UIProgressBar::Update() {
    if (autoprogress && autoprogresstime > 0.0f) {
        const float dt = VornicEngine::Time::deltaTime();
        // When less time is left than this frame took, the target itself is set, so the run
        // neither overshoots nor keeps summed rounding errors.
        Set(autoprogresstime < dt ? autoprogresstarget : value() + dt * autoprogresssteps, true);
        mIsDirty = true;
        autoprogresstime -= dt;
    }
    if (mIsDirty.get()) ForceUpdate();
}

void UIProgressBar::ForceUpdate() {
    mIsDirty = false;
    const float n = normalizedValue();
    UIWidget* fg = foregroundWidget();
    if (fg != nullptr) {
        auto* sprite = dynamic_cast<UIBasicSprite*>(fg);
        if (sprite != nullptr && sprite->type() == UIBasicSprite::Type::Filled) {
            using Dir = UIBasicSprite::FillDirection;
            // A sprite with another fill direction keeps it and its inversion; just its fill
            // amount follows the value.
            if (sprite->fillDirection() == Dir::Horizontal || sprite->fillDirection() == Dir::Vertical) {
                sprite->SetfillDirection(isHorizontal() ? Dir::Horizontal : Dir::Vertical);
                sprite->Setinvert(isInverted());
            }
            sprite->SetfillAmount(n);
        } else if (isHorizontal()) {
            // The region is left, bottom, right, top as fractions of the widget. At n = 0.25 it
            // runs from 0 to 0.25, or from 0.75 to 1 when inverted.
            fg->SetdrawRegion(isInverted() ? VornicEngine::Vector4{1.0f - n, 0.0f, 1.0f, 1.0f}
                                           : VornicEngine::Vector4{0.0f, 0.0f, n, 1.0f});
        } else {
            fg->SetdrawRegion(isInverted() ? VornicEngine::Vector4{0.0f, 1.0f - n, 1.0f, 1.0f}
                                           : VornicEngine::Vector4{0.0f, 0.0f, 1.0f, n});
        }
        // Undoes the switch-off at the end of an earlier draw near zero; without it the foreground
        // would stay hidden when the value rises.
        fg->Setenabled(true);
    }
    UIWidget* w = fg != nullptr ? fg : backgroundWidget();
    if (VornicEngine::IsAlive(thumb) && w != nullptr) {
        // The widget's corners shrunk by its border, in world space.
        UIWidget::Sides corners = w->localCorners();
        const VornicEngine::Vector4 border = w->border();
        corners[0] = corners[0] + Vector3(border.x, border.y, 0.0f);
        corners[1] = corners[1] + Vector3(border.x, -border.w, 0.0f);
        corners[2] = corners[2] + Vector3(-border.z, -border.w, 0.0f);
        corners[3] = corners[3] + Vector3(-border.z, border.y, 0.0f);
        for (Vector3& c : corners) c = w->transform()->TransformPoint(c);
        // The track runs from left to right or bottom to top whatever the fill direction, so an
        // inverted bar at n = 0.25 has its thumb at 0.75.
        const float t = isInverted() ? 1.0f - n : n;
        if (isHorizontal()) {
            PlaceThumb(BarLerp(corners[0], corners[1], 0.5f), BarLerp(corners[2], corners[3], 0.5f), t);
        } else {
            PlaceThumb(BarLerp(corners[0], corners[3], 0.5f), BarLerp(corners[1], corners[2], 0.5f), t);
        }
    }
    if (fg != nullptr && n < 0.001f) fg->Setenabled(false);
}

void UIProgressBar::PlaceThumb(const Vector3& from, const Vector3& to, float t) {
    if (VornicEngine::IsAlive(thumb)) SetThumbPosition(BarLerp(from, to, t));
}

// Needs a living thumb, which PlaceThumb checks. Under a parent the position is rounded to whole
// local units with z set to 0; without one the world position is used as it is. Differences within
// the tolerance are skipped, so a thumb already in place is not written again.
void UIProgressBar::SetThumbPosition(const Vector3& worldPos) {
    VornicEngine::Transform* t = thumb.Get();
    if (VornicEngine::Transform* parent = t->parent()) {
        Vector3 local = parent->InverseTransformPoint(worldPos);
        local = {RoundHalfEven(local.x), RoundHalfEven(local.y), 0.0f};
        const Vector3 d = local - t->localPosition();
        if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) > 0.001f) t->SetlocalPosition(local);
    } else {
        const Vector3 d = worldPos - t->position();
        if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) > 0.00001f) t->Setposition(worldPos);
    }
}

void UIProgressBar::RemapReferences(const VornicEngine::InstantiateMap& map) {
    UIWidgetContainer::RemapReferences(map);
    thumb = map.Map(thumb);
    mBG = map.Map(mBG);
    mFG = map.Map(mFG);
    EventDelegate::Remap(&onChange.get(), map);
}
