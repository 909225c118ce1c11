/*
 * Slides a panel's widgets under a clip window that stays in place, by moving the object and
 * changing the panel's clip offset by the opposite amount. Press fixes a drag plane and Drag moves
 * the content at once while storing momentum; Scroll only stores wheel input, which LateUpdate
 * turns into momentum, movement and decay. The content bounds are cached in the view's own space,
 * so moving the view leaves them valid, but a change to the widgets needs the cache cleared.
 * Control runs both ways between position and bars, and mIgnoreCallbacks stops one direction from
 * setting off the other. mShouldMove decides whether LateUpdate has any movement to process, and
 * it is cleared once everything has come to rest.
 */
#include "ui/toolkit/layout/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/render/Screen.h"
#include "engine/core/SendMessageOptions.h"
#include "engine/core/Transform.h"
#include "system/Boxed.h"
#include "ui/toolkit/layout/SpringPanel.h"
#include "ui/toolkit/layout/UICenterOnChild.h"
#include "ui/toolkit/layout/UIScrollViewBar.h"
#include "ui/toolkit/input/UIScrollViewInput.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/core/RealTime.h"

SYSTEM_TYPE_CREATABLE(UIScrollView);

using namespace VornicEngine;

namespace {

// Value of mDragID while no touch owns the drag. The header starts mDragID with the same number as
// a literal, so the two have to change together.
constexpr int32_t kNoDrag = -10;

// Reads the panel without a check, so callers must have ruled out null first.
bool SoftClipped(const UIPanel* p) { return p->clipping() == UIDrawCall::Clipping::SoftClip; }

}  // namespace

void UIScrollView::Awake() {
    mTrans = Ref<Transform>(transform());
    mPanel = Ref<UIPanel>(GetComponent<UIPanel>());
    if (UIPanel* p = panel(); p != nullptr && p->clipping() == UIDrawCall::Clipping::None) {
        p->Setclipping(UIDrawCall::Clipping::ConstrainButDontClip);
    }
    // Legacy settings: the movement used to be a scale, the reset position a relative offset.
    if (movement != Movement::Custom && scale.sqrMagnitude() > 0.001f) {
        // Only the exact pairs (1,0), (0,1) and (1,1) map to a named movement. Anything else, such
        // as (0.5, 1), becomes Custom with those numbers as the factors per axis.
        if (scale.x == 1.0f && scale.y == 0.0f) {
            movement = Movement::Horizontal;
        } else if (scale.x == 0.0f && scale.y == 1.0f) {
            movement = Movement::Vertical;
        } else if (scale.x == 1.0f && scale.y == 1.0f) {
            movement = Movement::Unrestricted;
        } else {
            movement = Movement::Custom;
            customMovement = {scale.x, scale.y};
        }
        // Zeroing the scale marks it as converted: the length test above then fails, and movement
        // alone decides from here on.
        scale = Vector3::zero();
    }
    if (contentPivot == UIWidgetPivot::TopLeft && relativePositionOnReset != Vector2::zero()) {
        // The y is flipped because the old offset counts from the top while pivots count from the
        // bottom; ResetPosition makes the same turn when it goes from pivot to drag amount.
        contentPivot = FeskMath::GetPivot({relativePositionOnReset.x, 1.0f - relativePositionOnReset.y});
        relativePositionOnReset = Vector2::zero();
    }
    // The view's own object hears of drags too (an event listener there passes them on).
    onDragStarted.get().push_back([this](bool restrict) {
        gameObject()->SendMessage("ScrollViewOnDragStarted", System::Box(restrict).Get(),
                                  SendMessageOptions::DontRequireReceiver);
    });
    onDragFinished.get().push_back([this](bool restrict) {
        gameObject()->SendMessage("ScrollViewOnDragFinished", System::Box(restrict).Get(),
                                  SendMessageOptions::DontRequireReceiver);
    });
}

void UIScrollView::OnEnable() {
    list.Add(this);
    // On the first enable Start has not run yet, so the bars are left to it. Later enables set
    // them up here, because Start does not run again.
    if (mStarted) {
        SetupBar(Bar(horizontalScrollBar), horizontalScrollBar.Get(), shouldMoveHorizontally());
        SetupBar(Bar(verticalScrollBar), verticalScrollBar.Get(), shouldMoveVertically());
    }
}

void UIScrollView::Start() {
    mStarted = true;
    SetupBar(Bar(horizontalScrollBar), horizontalScrollBar.Get(), shouldMoveHorizontally());
    SetupBar(Bar(verticalScrollBar), verticalScrollBar.Get(), shouldMoveVertically());
}

void UIScrollView::OnDisable() {
    list.Remove(this);
    // Ends a press in progress: Drag returns at once without this flag, so a view that is disabled
    // and enabled again does not go on following the old touch.
    mPressed = false;
}

// Gives null for an empty reference, a destroyed container and a container that does not implement
// the bar interface, so callers need only one null test to mean "no bar on this axis".
UIScrollViewBar* UIScrollView::Bar(const Ref<UIWidgetContainer>& bar) const {
    return IsAlive(bar) ? dynamic_cast<UIScrollViewBar*>(bar.Get()) : nullptr;
}

// Hooks the bar's change callback once per container, then sets its starting alpha. It runs on
// every enable, so without the search through mHookedBars each enable would add another callback,
// and one bar change would set the position several times.
void UIScrollView::SetupBar(UIScrollViewBar* bar, UIWidgetContainer* owner, bool show) {
    if (bar == nullptr) return;
    std::vector<Ref<UIWidgetContainer>>& hooked = mHookedBars.get();
    const bool known = std::any_of(hooked.begin(), hooked.end(),
                                   [owner](const Ref<UIWidgetContainer>& b) { return b.Get() == owner; });
    if (!known) {
        if (!mBarSlot.get()) mBarSlot = std::make_shared<UIScrollView*>(this);
        hooked.emplace_back(owner);
        // The callback holds a share of the slot and not the view itself. The slot therefore
        // outlives the view if the bar does, and the destructor's null in it tells the callback
        // that there is nothing left to call.
        bar->AddBarOnChange([slot = mBarSlot.get()] {
            UIScrollView* view = *slot;
            if (view != nullptr && IsAlive(view)) view->OnScrollBar();
        });
    }
    owner->BroadcastMessage("CacheDefaultColor", nullptr, SendMessageOptions::DontRequireReceiver);
    bar->SetBarAlpha(showScrollBars == ShowCondition::Always || show ? 1.0f : 0.0f);
}

// The result refers to mBounds itself, so a caller that keeps it sees new values once the cache is
// cleared and filled again. Code that needs a fixed set of numbers across such a step must take a
// copy.
const Bounds& UIScrollView::bounds() {
    if (!mCalculatedBounds) {
        mCalculatedBounds = true;
        Transform* t = transform();
        // Passing the same transform as root and content gives bounds in the view's own space,
        // which is why the move methods do not have to clear the cache.
        mBounds = FeskMath::CalculateRelativeWidgetBounds(t, t);
    }
    return mBounds;
}

bool UIScrollView::canMoveHorizontally() const {
    return movement == Movement::Horizontal || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.x != 0.0f);
}

bool UIScrollView::canMoveVertically() const {
    return movement == Movement::Vertical || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.y != 0.0f);
}

bool UIScrollView::ShouldMoveAlong(int axis) {
    UIPanel* p = panel();
    if (p == nullptr) return false;
    float size = bounds().size()[axis];
    // The soft border takes room on both sides, so it counts twice. Content 290 wide with a
    // softness of 10 needs 310 and so overflows a panel 300 wide.
    if (SoftClipped(p)) size += (axis == 0 ? p->clipSoftness().x : p->clipSoftness().y) * 2.0f;
    // Rounding ignores an excess of less than half a unit: content of 300.3 in a panel of 300
    // gives 0.3, which rounds to 0 and counts as fitting.
    return Mathf::Round(size - (axis == 0 ? p->width() : p->height())) > 0.0f;
}

bool UIScrollView::shouldMoveHorizontally() { return ShouldMoveAlong(0); }

bool UIScrollView::shouldMoveVertically() { return ShouldMoveAlong(1); }

// Without disableDragIfFits the view may be moved even when its content fits. With it, content
// must stick out of the clip region on an axis the view can move along.
bool UIScrollView::shouldMove() {
    if (!disableDragIfFits) return true;
    if (!IsAlive(mPanel)) mPanel = Ref<UIPanel>(GetComponent<UIPanel>());
    UIPanel* p = panel();
    if (p == nullptr) return false;
    const Vector4 clip = p->finalClipRegion();
    const Bounds& b = bounds();
    const float hx = clip.z == 0.0f ? static_cast<float>(Screen::width()) : clip.z * 0.5f;
    const float hy = clip.w == 0.0f ? static_cast<float>(Screen::height()) : clip.w * 0.5f;
    if (canMoveHorizontally()) {
        // Whole parts are compared, so a fraction of a unit does not start movement: a content
        // edge at -50.4 against a clip edge at -50 still counts as inside.
        if (std::trunc(b.min().x) < std::trunc(clip.x - hx)) return true;
        if (std::trunc(b.max().x) > std::trunc(clip.x + hx)) return true;
    }
    if (canMoveVertically()) {
        if (std::trunc(b.min().y) < std::trunc(clip.y - hy)) return true;
        if (std::trunc(b.max().y) > std::trunc(clip.y + hy)) return true;
    }
    return false;
}

void UIScrollView::stopScroll() {
    DisableSpring();
    mMomentum = Vector3::zero();
    mScroll = 0.0f;
}

void UIScrollView::DisableSpring() {
    if (auto* sp = GetComponent<SpringPanel>()) sp->Setenabled(false);
}

// Asks the panel how far the content must shift to satisfy its clip area, and drops the axes the
// caller excludes. Returns true when a correction was made or a spring was started, and false when
// the content was close enough already.
bool UIScrollView::RestrictWithinBounds(bool instant, bool horizontal, bool vertical) {
    UIPanel* p = panel();
    if (p == nullptr) return false;
    const Bounds& b = bounds();
    Vector2 constraint = p->CalculateConstrainOffset({b.min().x, b.min().y}, {b.max().x, b.max().y});
    if (!horizontal) constraint.x = 0.0f;
    if (!vertical) constraint.y = 0.0f;
    // The squared length is tested, so shifts shorter than about 0.32 units are left alone: 0.3 on
    // one axis gives 0.09 and is ignored, 0.4 gives 0.16 and is corrected.
    if (constraint.sqrMagnitude() <= 0.1f) return false;
    const Vector3 offset(constraint.x, constraint.y, 0.0f);
    // The spring needs both a non-instant call and MomentumAndSpring. With the other effects the
    // content is moved at once even when instant is false.
    if (!instant && dragEffect == DragEffect::MomentumAndSpring) {
        const Vector3 pos = transform()->localPosition() + offset;
        SpringPanel::Begin(gameObject(), {Mathf::Round(pos.x), Mathf::Round(pos.y), pos.z}, 8.0f);
        return true;
    }
    MoveRelative(offset);
    // Momentum is dropped only on a corrected axis, so content that hits its side edge can go on
    // gliding vertically.
    if (std::fabs(offset.x) > 0.01f) mMomentum.x = 0.0f;
    if (std::fabs(offset.y) > 0.01f) mMomentum.y = 0.0f;
    mScroll = 0.0f;
    return true;
}

// Passes the current position on to the bars. With recalculateBounds it measures the content
// again, and if there is a bar it also refreshes mShouldMove. Moves made by the view pass false,
// since they do not change the content's size.
void UIScrollView::UpdateScrollbars(bool recalculateBounds) {
    UIPanel* p = panel();
    if (p == nullptr) return;
    UIScrollViewBar* h = Bar(horizontalScrollBar);
    UIScrollViewBar* v = Bar(verticalScrollBar);
    if (h == nullptr && v == nullptr) {
        if (recalculateBounds) mCalculatedBounds = false;
        return;
    }
    if (recalculateBounds) {
        mCalculatedBounds = false;
        mShouldMove = shouldMove();
    }
    const Bounds b = bounds();
    const Vector4 clip = p->finalClipRegion();
    // Half the clip size, on whole units and an even full size.
    const auto half = [](float size) {
        // Rounds to a whole number and lowers an odd one by one, so that the half is whole too:
        // 101 becomes 100 and gives 50.
        int32_t whole = Mathf::RoundToInt(size);
        if ((whole & 1) != 0) whole -= 1;
        return Mathf::Round(static_cast<float>(whole) * 0.5f);
    };
    // Content without width leaves the bar as it was. This also keeps UpdateBar from dividing by a
    // zero contentSize.
    if (h != nullptr && b.max().x > b.min().x) {
        float halfView = half(clip.z);
        if (SoftClipped(p)) halfView -= p->clipSoftness().x;
        const float contentSize = b.max().x - b.min().x;
        UpdateBar(h, (clip.x - halfView) - b.min().x, b.max().x - (clip.x + halfView), contentSize, halfView * 2.0f,
                  false, horizontalTipLeft.Get(), horizontalTipRight.Get());
    }
    if (v != nullptr && b.max().y > b.min().y) {
        float halfView = half(clip.w);
        if (SoftClipped(p)) halfView -= p->clipSoftness().y;
        const float contentSize = b.max().y - b.min().y;
        UpdateBar(v, (clip.y - halfView) - b.min().y, b.max().y - (clip.y + halfView), contentSize, halfView * 2.0f,
                  true, verticalTipTop.Get(), verticalTipBottom.Get());
    }
}

// Takes the hidden lengths before and after the view, and sets the bar's value to the share hidden
// before it and its size to what remains. With content from 0 to 400 and a view of 100 centred at
// 100, 50 and 250 are hidden: as fractions 0.125 and 0.625, a padding of 0.75, so the value is
// about 0.17 and the size 0.25.
void UIScrollView::UpdateBar(UIScrollViewBar* bar, float contentMin, float contentMax, float contentSize,
                             float viewSize, bool inverted, GameObject* tipA, GameObject* tipB) {
    // Setting the value can make the bar report a change. Unless that is ignored, OnScrollBar
    // would move the content again from the number just derived from it.
    mIgnoreCallbacks = true;
    const auto valueOf = [inverted](float cMin, float padding) {
        // The vertical bar counts from the top while contentMin is measured from the bottom. With
        // the top in view nothing is hidden above, so cMin equals padding and the value is 0.
        if (inverted) return padding > 0.001f ? 1.0f - cMin / padding : 0.0f;
        return padding > 0.001f ? cMin / padding : 1.0f;
    };
    const bool tips = IsAlive(tipA) && IsAlive(tipB);
    float padding;
    if (viewSize < contentSize) {
        contentMin = Mathf::Clamp01(contentMin / contentSize);
        contentMax = Mathf::Clamp01(contentMax / contentSize);
        padding = contentMin + contentMax;
        const float value = valueOf(contentMin, padding);
        bar->SetBarValue(value, true);
        if (tips) {
            FeskTools::SetActiveSelf(tipA, value > 0.01f);
            FeskTools::SetActiveSelf(tipB, value < 0.99f);
        }
    } else {
        // When the content fits, the two lengths are normally negative, being empty space beside
        // the content and not hidden content, so their sign is turned before clamping.
        contentMin = Mathf::Clamp01(-contentMin / contentSize);
        contentMax = Mathf::Clamp01(-contentMax / contentSize);
        padding = contentMin + contentMax;
        bar->SetBarValue(valueOf(contentMin, padding), true);
        if (tips) {
            FeskTools::SetActiveSelf(tipA, false);
            FeskTools::SetActiveSelf(tipB, false);
        }
        if (contentSize > 0.0f) {
            contentMin = Mathf::Clamp01(contentMin / contentSize);
            contentMax = Mathf::Clamp01(contentMax / contentSize);
            padding = contentMin + contentMax;
        }
    }
    bar->SetBarSize(1.0f - padding);
    mIgnoreCallbacks = false;
}

Vector4 UIScrollView::GetRealClip() const {
    const UIPanel* p = panel();
    if (p == nullptr) return {};
    Vector4 clip = p->finalClipRegion();
    if (SoftClipped(p)) {
        clip.z -= p->clipSoftness().x * 2.0f;
        clip.w -= p->clipSoftness().y * 2.0f;
    }
    return clip;
}

// Gives the clip centres at which the window's edge meets the content's edge. For content from 0
// to 400 and a clip width of 100, x runs from 50 to 350; a softness of 10 widens that to 40 and
// 360, so that the content's edge can clear the fading border.
Vector4 UIScrollView::DragRange(const UIPanel& p) {
    const Bounds& b = bounds();
    const Vector4 clip = p.finalClipRegion();
    const float hx = clip.z * 0.5f;
    const float hy = clip.w * 0.5f;
    // Left, right, top and bottom centre positions; the soft border widens the range.
    Vector4 range(b.min().x + hx, b.max().x - hx, b.max().y - hy, b.min().y + hy);
    if (SoftClipped(&p)) {
        range.x -= p.clipSoftness().x;
        range.y += p.clipSoftness().x;
        range.z += p.clipSoftness().y;
        range.w -= p.clipSoftness().y;
    }
    return range;
}

// Works out where SetDragAmount would put the view, without moving it, so that a spring can be
// aimed there. Amounts run from 0 at the left or top to 1 at the right or bottom.
Vector3 UIScrollView::CalcPosByDragAmount(float x, float y) {
    if (!IsAlive(mPanel)) mPanel = Ref<UIPanel>(GetComponent<UIPanel>());
    Vector3 pos = transform()->localPosition();
    UIPanel* p = panel();
    if (p == nullptr) return pos;
    const Vector4 clip = p->finalClipRegion();
    const Vector4 range = DragRange(*p);
    // The view moves against the clip centre: going from a centre of 50 to 200 shifts the content
    // by -150.
    if (canMoveHorizontally()) pos.x += clip.x - Mathf::Lerp(range.x, range.y, x);
    if (canMoveVertically()) pos.y += clip.y - Mathf::Lerp(range.z, range.w, y);
    return pos;
}

// Puts the clip window at a fraction of its range, with 0 at the left and top. With
// updateScrollbars false the object moves along with the clip offset, so the content slides. With
// true only the clip offset is set and the bars are refreshed, so the object stays where it is.
void UIScrollView::SetDragAmount(float x, float y, bool updateScrollbars) {
    if (!IsAlive(mPanel)) mPanel = Ref<UIPanel>(GetComponent<UIPanel>());
    UIPanel* p = panel();
    if (p == nullptr) return;
    DisableSpring();
    const Bounds& b = bounds();
    // Content that is flat on either axis has no usable range, so nothing is moved and the bars
    // are not refreshed either.
    if (b.min().x == b.max().x || b.min().y == b.max().y) return;
    Vector4 clip = p->finalClipRegion();
    const Vector4 range = DragRange(*p);
    const float ox = Mathf::Lerp(range.x, range.y, x);
    const float oy = Mathf::Lerp(range.z, range.w, y);
    if (!updateScrollbars) {
        Vector3 pos = transform()->localPosition();
        if (canMoveHorizontally()) pos.x += clip.x - ox;
        if (canMoveVertically()) pos.y += clip.y - oy;
        transform()->SetlocalPosition(pos);
    }
    if (canMoveHorizontally()) clip.x = ox;
    if (canMoveVertically()) clip.y = oy;
    const Vector4 base = p->baseClipRegion();
    // The offset is stored relative to the panel's base region, so the base centre is taken off
    // the wanted centre.
    p->SetclipOffset({clip.x - base.x, clip.y - base.y});
    // While a touch owns the drag the cached bounds are kept; otherwise the content is measured
    // again.
    if (updateScrollbars) UpdateScrollbars(mDragID == kNoDrag);
}

// Does nothing on an inactive view. The first call moves the object and the clip offset to the
// pivot; the second finds the clip there already and brings the bars in line. The y is flipped
// because drag amounts count from the top.
void UIScrollView::ResetPosition() {
    if (!FeskTools::GetActive(this)) return;
    mCalculatedBounds = false;
    const Vector2 pv = FeskMath::GetPivotOffset(contentPivot);
    SetDragAmount(pv.x, 1.0f - pv.y, false);
    SetDragAmount(pv.x, 1.0f - pv.y, true);
}

// Applies the bars' values to content that may have changed size, then writes the resulting
// position back to the bars. An axis without a bar falls back to the content pivot, and a view
// with no bar at all is left alone.
void UIScrollView::UpdatePosition() {
    UIScrollViewBar* h = Bar(horizontalScrollBar);
    UIScrollViewBar* v = Bar(verticalScrollBar);
    if (mIgnoreCallbacks || (h == nullptr && v == nullptr)) return;
    mIgnoreCallbacks = true;
    mCalculatedBounds = false;
    const Vector2 pv = FeskMath::GetPivotOffset(contentPivot);
    SetDragAmount(h != nullptr ? h->barValue() : pv.x, v != nullptr ? v->barValue() : 1.0f - pv.y, false);
    UpdateScrollbars(true);
    mIgnoreCallbacks = false;
}

void UIScrollView::OnScrollBar() {
    if (mIgnoreCallbacks) return;
    mIgnoreCallbacks = true;
    UIScrollViewBar* h = Bar(horizontalScrollBar);
    UIScrollViewBar* v = Bar(verticalScrollBar);
    // An axis without a bar counts as 0 here, its left or top end, unlike in UpdatePosition, where
    // the pivot is used. SetDragAmount still ignores axes the view cannot move along.
    SetDragAmount(h != nullptr ? h->barValue() : 0.0f, v != nullptr ? v->barValue() : 0.0f, false);
    mIgnoreCallbacks = false;
}

// The object and the clip offset move by opposite amounts, which keeps the window still on screen.
// Changing just one of them would carry the window along with the content.
void UIScrollView::MoveRelative(const Vector3& relative) {
    Transform* t = transform();
    t->SetlocalPosition(t->localPosition() + relative);
    if (UIPanel* p = panel()) {
        Vector2 co = p->clipOffset();
        co.x -= relative.x;
        co.y -= relative.y;
        p->SetclipOffset(co);
    }
    UpdateScrollbars(false);
}

void UIScrollView::MoveAbsolute(const Vector3& absolute) {
    Transform* t = transform();
    // Subtracting the converted origin removes the view's own position, so that a world
    // displacement is converted and not a world point.
    MoveRelative(t->InverseTransformPoint(absolute) - t->InverseTransformPoint(Vector3::zero()));
}

Vector3 UIScrollView::ReduceToMovement(Vector3 offset) const {
    switch (movement) {
        case Movement::Horizontal:
            offset.y = 0.0f;
            break;
        case Movement::Vertical:
            offset.x = 0.0f;
            break;
        case Movement::Unrestricted:
            break;
        case Movement::Custom:
            // The factors scale the movement and do not just switch it: with (1, 0.5), an offset
            // of (10, 4) becomes (10, 2).
            offset.x *= customMovement.x;
            offset.y *= customMovement.y;
            break;
    }
    offset.z = 0.0f;
    return offset;
}

void UIScrollView::Notify(const DragNotificationList& listeners, bool value) {
    // A copy: a listener may add or remove listeners. One that destroys the view ends the run.
    const Ref<UIScrollView> self(this);
    const DragNotificationList running = listeners;
    for (const OnDragNotification& listener : running) {
        if (!IsAlive(self)) return;
        if (listener) listener(value);
    }
}

// Handles both ends of a press. Pressing stops all running movement and records the plane that
// Drag works on; releasing frees the touch, then either recentres or pulls the content back and
// reports the end of the drag. Input in the controller scheme is ignored.
void UIScrollView::Press(bool pressed) {
    UIScrollViewInput* input = UIScrollViewInput::Current();
    if (input == nullptr || input->controllerScheme()) return;
    if (smoothDragStart && pressed) {
        mDragStarted = false;
        mDragStartOffset = Vector2::zero();
    }
    if (!FeskTools::GetActive(this)) return;
    if (!pressed && mDragID == input->currentTouchID()) mDragID = kNoDrag;
    mCalculatedBounds = false;
    mShouldMove = shouldMove();
    if (!mShouldMove) return;
    mPressed = pressed;
    UIPanel* p = panel();
    Transform* t = transform();
    if (pressed) {
        mMomentum = Vector3::zero();
        mScroll = 0.0f;
        DisableSpring();
        mLastPos = input->lastWorldPosition();
        mPlanePoint = mLastPos;
        // The plane is fixed at press time and stays as it is for the whole drag, so every later
        // pointer position is projected onto the same surface.
        mPlaneNormal = t->rotation() * Vector3::back();
        // Dragging starts on whole units.
        if (p != nullptr) {
            Vector2 co = p->clipOffset();
            p->SetclipOffset({Mathf::Round(co.x), Mathf::Round(co.y)});
        }
        const Vector3 v = t->localPosition();
        t->SetlocalPosition({Mathf::Round(v.x), Mathf::Round(v.y), v.z});
        if (!smoothDragStart) {
            // Without a smooth start the drag counts as begun at the press itself. With it, this
            // and the notification wait for the first Drag call.
            mDragStarted = true;
            mDragStartOffset = Vector2::zero();
            Notify(onDragStarted, false);
        }
        return;
    }
    if (UICenterOnChild* centre = centerOnChild.get().Get(); IsAlive(centre)) {
        // The centring component chooses the resting place, so the restriction below is skipped.
        // The extra reference holds the component for the length of the call.
        const Ref<UICenterOnChild> held(centre);
        centre->Recenter();
        return;
    }
    if (mDragStarted) {
        bool restricted = false;
        if (restrictWithinPanel && p != nullptr && p->clipping() != UIDrawCall::Clipping::None) {
            // Only the None effect asks for an instant correction. The result goes to the finish
            // listeners, so they learn whether the content had to be pulled back.
            restricted =
                RestrictWithinBounds(dragEffect == DragEffect::None, canMoveHorizontally(), canMoveVertically());
        }
        const Ref<UIScrollView> self(this);  // a listener may destroy the view
        Notify(onDragFinished, restricted);
        if (!IsAlive(self)) return;
    }
    if (!mShouldMove) Notify(onStoppedMoving, false);
}

// Turns the pointer's movement since the last call into a shift of the content along the allowed
// axes. It does nothing unless Press accepted the press and found that the view should move.
void UIScrollView::Drag() {
    UIScrollViewInput* input = UIScrollViewInput::Current();
    if (input == nullptr || !mPressed || input->controllerScheme() || !FeskTools::GetActive(this) || !mShouldMove) {
        return;
    }
    if (mDragID == kNoDrag) mDragID = input->currentTouchID();
    input->SetClickNotificationBasedOnDelta();
    if (smoothDragStart && !mDragStarted) {
        mDragStarted = true;
        // The distance travelled before the drag began is taken off every later position. If the
        // touch has already moved 12 pixels, the first position is again that of the press, and
        // the content does not jump by those 12.
        mDragStartOffset = input->touchTotalDelta();
        const Ref<UIScrollView> self(this);  // a listener may destroy or disable the view
        Notify(onDragStarted, false);
        if (!IsAlive(self) || !mPressed || !FeskTools::GetActive(this)) return;
    }
    const Vector2 pos = smoothDragStart ? input->touchPos() - mDragStartOffset : input->touchPos();
    const Ray ray = input->RayThrough(pos);
    // The drag plane through the press point, facing the view.
    const float denom = Vector3::Dot(ray.direction(), mPlaneNormal);
    // A ray almost parallel to the plane has no usable intersection, and dividing by such a small
    // number would throw the content far away. A hit behind the ray's origin is dropped as well.
    if (std::fabs(denom) < 1e-6f) return;
    const float dist = Vector3::Dot(mPlanePoint - ray.origin(), mPlaneNormal) / denom;
    if (dist <= 0.0f) return;
    const Vector3 current = ray.GetPoint(dist);
    Vector3 offset = current - mLastPos;
    // The full point is stored before the offset is reduced, so movement across a locked axis is
    // not carried into the next call.
    mLastPos = current;
    Transform* t = transform();
    if (offset.x != 0.0f || offset.y != 0.0f || offset.z != 0.0f) {
        // The axes are locked in the view's own space, so a rotated view still slides along its
        // own x and y. The result is turned back because MoveAbsolute expects a world
        // displacement.
        offset = t->TransformDirection(ReduceToMovement(t->InverseTransformDirection(offset)));
    }
    if (dragEffect == DragEffect::None) {
        mMomentum = Vector3::zero();
    } else {
        // Adds 0.67 of the scaled offset to the momentum. With the default amount of 35, a
        // movement of 10 adds 10 * 0.35 * 0.67, about 2.3.
        mMomentum = Vector3::Lerp(mMomentum, mMomentum + offset * (0.01f * momentumAmount), 0.67f);
    }
    UIPanel* p = panel();
    if (iOSDragEmulation && dragEffect == DragEffect::MomentumAndSpring && p != nullptr) {
        const Bounds& b = bounds();
        const Vector2 c = p->CalculateConstrainOffset({b.min().x, b.min().y}, {b.max().x, b.max().y});
        Vector3 constraint(c.x, c.y, 0.0f);
        if (movement == Movement::Custom) {
            constraint.x *= customMovement.x;
            constraint.y *= customMovement.y;
        } else if (movement == Movement::Vertical) {
            constraint.x = 0.0f;
        } else if (movement == Movement::Horizontal) {
            constraint.y = 0.0f;
        }
        // Once the content is more than one unit past its limits it follows at half speed and its
        // momentum is halved, which feels like resistance at the edge.
        if (constraint.magnitude() > 1.0f) {
            MoveAbsolute(offset * 0.5f);
            mMomentum *= 0.5f;
        } else {
            MoveAbsolute(offset);
        }
    } else {
        MoveAbsolute(offset);
    }
    if (constrainOnDrag && restrictWithinPanel && p != nullptr && p->clipping() != UIDrawCall::Clipping::None &&
        dragEffect != DragEffect::MomentumAndSpring) {
        RestrictWithinBounds(true, canMoveHorizontally(), canMoveVertically());
    }
}

// Only stores the input; LateUpdate does the moving. Raising mShouldMove matters, because
// LateUpdate would otherwise return before it reads mScroll.
void UIScrollView::Scroll(float delta) {
    if (!FeskTools::GetActive(this) || scrollWheelFactor == 0.0f) return;
    DisableSpring();
    mShouldMove = mShouldMove || shouldMove();
    // Turning the wheel the other way drops what is left of the old direction, so the content
    // reverses at once and does not first use up the remainder.
    if (Mathf::Sign(mScroll) != Mathf::Sign(delta)) mScroll = 0.0f;
    mScroll += delta * scrollWheelFactor;
}

// Bars take the pan when there are any. Without them the view scrolls along one axis only, and
// horizontal wins if both are allowed.
void UIScrollView::OnPan(const Vector2& delta) {
    UIScrollViewBar* h = Bar(horizontalScrollBar);
    UIScrollViewBar* v = Bar(verticalScrollBar);
    if (h != nullptr) h->OnBarPan(delta);
    if (v != nullptr) v->OnBarPan(delta);
    if (h == nullptr && v == nullptr) {
        if (canMoveHorizontally()) {
            Scroll(delta.x);
        } else if (canMoveVertically()) {
            Scroll(delta.y);
        }
    }
}

void UIScrollView::LateUpdate() {
    const float delta = RealTime::deltaTime();
    UIScrollViewBar* h = Bar(horizontalScrollBar);
    UIScrollViewBar* v = Bar(verticalScrollBar);
    // The fade comes before the mShouldMove test so that bars can still fade out on a view at
    // rest. They appear at 6 per second, about a sixth of a second in full, and vanish at 3 per
    // second, about a third.
    if (showScrollBars != ShowCondition::Always && (h != nullptr || v != nullptr)) {
        bool showH = false;
        bool showV = false;
        if (showScrollBars != ShowCondition::WhenDragging || mDragID != kNoDrag || mMomentum.magnitude() > 0.01f) {
            showH = shouldMoveHorizontally();
            showV = shouldMoveVertically();
        }
        for (auto [bar, show] : {std::pair{h, showH}, std::pair{v, showV}}) {
            if (bar == nullptr) continue;
            const float before = bar->barAlpha();
            const float after = Mathf::Clamp01(before + (show ? delta * 6.0f : -delta * 3.0f));
            if (after != before) bar->SetBarAlpha(after);
        }
    }
    if (!mShouldMove) return;
    if (mPressed) {
        mScroll = 0.0f;
        // Drag moves the content during a press, so the movement returned here is dropped and only
        // the decay of the momentum is wanted. A pointer held still before release therefore
        // leaves little glide.
        FeskMath::SpringDampen(mMomentum, 9.0f, delta);
        return;
    }
    if (mMomentum.magnitude() > 0.0001f || std::fabs(mScroll) > 0.0001f) {
        const float s = mScroll * 0.05f;
        Vector3 scroll;
        switch (movement) {
            case Movement::Horizontal:
                scroll = {s, 0.0f, 0.0f};
                break;
            case Movement::Vertical:
                scroll = {0.0f, s, 0.0f};
                break;
            case Movement::Unrestricted:
                scroll = {s, s, 0.0f};
                break;
            case Movement::Custom:
                scroll = {s * customMovement.x, s * customMovement.y, 0.0f};
                break;
        }
        // Wheel input is fed in as momentum, so it shares the damping and the limits of a drag. It
        // is subtracted, so a positive scroll moves the content towards negative x or y.
        mMomentum -= transform()->TransformDirection(scroll);
        mScroll = FeskMath::SpringLerp(mScroll, 0.0f, 20.0f, delta);
        MoveAbsolute(FeskMath::SpringDampen(mMomentum, dampenStrength, delta));
        UIPanel* p = panel();
        if (restrictWithinPanel && p != nullptr && p->clipping() != UIDrawCall::Clipping::None) {
            UICenterOnChild* centre = centerOnChild.get().Get();
            if (IsAlive(centre) && centre->enabled()) {
                // With a page threshold set, the glide is cut off here. Without one, the centring
                // component is asked to recentre after every step of the glide.
                if (centre->nextPageThreshold != 0.0f) {
                    mMomentum = Vector3::zero();
                    mScroll = 0.0f;
                } else {
                    const Ref<UICenterOnChild> held(centre);
                    centre->Recenter();
                }
            } else {
                RestrictWithinBounds(false, canMoveHorizontally(), canMoveVertically());
            }
        }
        Notify(onMomentumMove, false);
    } else {
        mScroll = 0.0f;
        mMomentum = Vector3::zero();
        // Still springing back: not stopped yet.
        const SpringPanel* sp = GetComponent<SpringPanel>();
        if (sp != nullptr && sp->enabled()) return;
        // Later frames now stop at the mShouldMove test, so the stopped listeners run once per
        // movement and not on every idle frame. Press, Scroll and SetcurrentMomentum are among the
        // ways to raise the flag again.
        mShouldMove = false;
        Notify(onStoppedMoving, false);
    }
}

// ---- distances and making a target visible ----

VornicEngine::Bounds UIScrollView::GetClipBounds() const {
    const Vector4 clip = GetRealClip();
    return VornicEngine::Bounds(Vector3(clip.x, clip.y, 0.0f), Vector3(clip.z, clip.w, 0.0f));
}

// Turns a distance into the fraction SetDragAmount expects, by dividing by the length that can be
// scrolled. Without a soft border, content of 400 in a clip of 100 leaves 300, so a distance of 75
// becomes 0.25. An axis whose content fits uses 0.
void UIScrollView::SetDragDistance(float x, float y, bool updateScrollbars) {
    if (!IsAlive(mPanel)) mPanel = Ref<UIPanel>(GetComponent<UIPanel>());
    UIPanel* p = panel();
    if (p == nullptr) return;
    const Bounds& b = bounds();
    if (b.min().x == b.max().x || b.min().y == b.max().y) return;
    const Vector4 clip = p->finalClipRegion();
    const float w = b.extents.x * 2.0f - clip.z;
    const float h = b.extents.y * 2.0f - clip.w;
    SetDragAmount(w > 0.0f ? x / w : 0.0f, h > 0.0f ? y / h : 0.0f, updateScrollbars);
}

Vector3 UIScrollView::CalcPosByDragDistance(float x, float y) {
    const Bounds& b = bounds();
    // The clip is taken without its soft border to match DragRange, which is widened by the same
    // border. A clip of 120 with a softness of 10 leaves 100, so content of 400 has 300 to travel,
    // the same as the range from 50 to 350.
    const Vector4 clip = GetRealClip();
    const float w = b.extents.x * 2.0f - clip.z;
    const float h = b.extents.y * 2.0f - clip.w;
    return CalcPosByDragAmount(w > 0.0f ? x / w : 0.0f, h > 0.0f ? y / h : 0.0f);
}

// Finds the smallest shift of the window that shows the target, one axis at a time, and springs
// there. The target, the content and the clip are all measured in the view's own space, so their
// edges can be compared directly.
void UIScrollView::DragToMakeVisible(Transform* target, float strength) {
    UIPanel* p = panel();
    if (target == nullptr || p == nullptr) return;
    const Bounds tb = FeskMath::CalculateRelativeWidgetBounds(transform(), target);
    const Bounds& content = bounds();
    const VornicEngine::Bounds clip = GetClipBounds();
    const float clipH = clip.size().y;
    const float clipW = clip.size().x;
    float v = clip.max().y;  // unchanged
    // A target taller than the window cannot fit, so its top is shown whenever either of its ends
    // sticks out.
    if (tb.max().y > clip.max().y || (tb.min().y < clip.min().y && tb.size().y > clipH)) {
        v = tb.max().y;  // aligned by its top
    } else if (tb.min().y < clip.min().y) {
        // v is the window's new top edge. With a window from 0 to 100 and a target from -60 to
        // -20, it becomes 40, and the window then spans -60 to 40.
        v = tb.min().y + clipH;  // aligned by its bottom
    }
    float wx = clip.min().x;  // unchanged
    if (tb.min().x < clip.min().x || (tb.max().x > clip.max().x && tb.size().x > clipW)) {
        wx = tb.min().x;  // aligned by its left edge
    } else if (tb.max().x > clip.max().x) {
        wx = tb.max().x - clipW;  // aligned by its right edge
    }
    // Distances run from the content's left edge and, downwards, from its top edge, which is why
    // the y term is the content's top minus v.
    const Vector3 goal = CalcPosByDragDistance(wx - content.min().x, content.max().y - v);
    SpringPanel::Begin(p->gameObject(), goal, strength);
}
