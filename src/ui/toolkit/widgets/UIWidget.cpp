/*
 * Keeps a widget's colour, size, pivot, depth and anchoring, and tells its panel when any of them
 * calls for new geometry. Setters store the value, raise mChanged or mMoved and queue the widget;
 * the panel's later pass runs the transform step, then the geometry step, which clears both flags.
 * Final alpha is kept per frame under mAlphaFrameID, and -1 there forces a new calculation.
 * Anchored rectangles go through OnAnchor and SetSides, which is skipped while the inputs of the
 * last motionless anchoring still match. The corner methods share mCorners, so a reference from
 * one is overwritten by the next call.
 */
#include "ui/toolkit/widgets/UIWidget.h"

#include <array>
#include <cmath>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "system/Exception.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/widgets/UIDrawCall.h"
#include "ui/toolkit/widgets/UIPanel.h"

SYSTEM_TYPE_CREATABLE(UIWidget);

using VornicEngine::Color;
using VornicEngine::IsAlive;
using VornicEngine::Transform;
using VornicEngine::Vector2;
using VornicEngine::Vector3;
using VornicEngine::Vector4;

namespace {

// Halves go up, towards positive infinity: 2.5 gives 3 and -2.5 gives -2.
int32_t WidgetRoundHalfUp(float v) { return FeskMath::FloorToInt(v + 0.5f); }
// The result is a whole number kept as a float, not necessarily an even one: 3.0 stays 3.0.
float Even(float v) { return static_cast<float>(FeskMath::RoundToInt(v)); }
// Values of t outside 0 to 1 stop at the ends: from 10 to 20, t = 1.5 gives 20.
float WidgetClampedLerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

UIWidget::UIWidget() { mIsWidget = true; }
UIWidget::~UIWidget() = default;

// ---- colour and alpha ----

void UIWidget::Setcolor(const Color& value) {
    if (mColor.r == value.r && mColor.g == value.g && mColor.b == value.b && mColor.a == value.a) return;
    // Must be read before mColor is overwritten. Children multiply by this widget's alpha and not
    // by its red, green or blue, so a change of colour alone need not visit them.
    const bool alphaChange = mColor.a != value.a;
    mColor = value;
    Invalidate(alphaChange);
}

void UIWidget::Setalpha(float value) {
    // NaN would spread through every child's cumulative alpha: it hides the widget instead.
    if (std::isnan(value)) value = 0.0f;
    if (mColor.a == value) return;
    mColor.a = value;
    Invalidate(true);
}

// Asking the parent for its final alpha climbs the hierarchy, so each level contributes its
// factor: a parent at 0.5 and an own alpha of 0.8 give 0.4. A widget without a parent uses its own
// alpha as it is.
float UIWidget::CalculateCumulativeAlpha(int32_t frameID) {
    UIRect* p = parent();
    return p != nullptr ? p->CalculateFinalAlpha(frameID) * mColor.a : mColor.a;
}

void UIWidget::UpdateFinalAlpha(int32_t frameID) {
    // A zero here also hides the children, since their alpha is multiplied by it.
    // mIsVisibleByPanel is not tested: a widget outside its panel's view still passes its alpha on
    // to children that may be inside.
    if (!mIsVisibleByAlpha || !mIsInFront) {
        finalAlpha = 0.0f;
    } else {
        finalAlpha = CalculateCumulativeAlpha(frameID);
    }
}

float UIWidget::CalculateFinalAlpha(int32_t frameID) {
    // The first call in a frame does the work and later ones return the stored value. Code that
    // changes an input within the frame has to set the stamp back to -1, as Invalidate and
    // OnAnchor do.
    if (mAlphaFrameID != frameID) {
        mAlphaFrameID = frameID;
        UpdateFinalAlpha(frameID);
    }
    return finalAlpha;
}

void UIWidget::Invalidate(bool includeChildren) {
    mChanged = true;
    NoteChange();
    mAlphaFrameID = -1;
    UIPanel* p = IsAlive(panel) ? panel.Get() : nullptr;
    // Without a panel there is no visibility to test. Nothing is lost: mChanged stays set, and
    // CreatePanel invalidates the widget again once it has joined one.
    if (p == nullptr) return;
    const int32_t frame = VornicEngine::Time::frameCount();
    // The panel's test is asked for only where its answer can matter: the widget wants hiding when
    // off screen, or something clips it. Otherwise it counts as visible by panel.
    const bool visibleByPanel = (hideIfOffScreen || p->hasCumulativeClipping()) ? p->IsVisible(this) : true;
    // The cumulative alpha serves both steps (the parent's final alpha is kept for the frame).
    TakeVisibility(visibleByPanel, CalculateCumulativeAlpha(frame), includeChildren);
}

void UIWidget::SetonRender(OnRenderCallback value) {
    // Stored before the panel joins the callbacks, because the draw call's joined callback is made
    // from the ones its widgets hold at that moment.
    mOnRender = std::move(value);
    if (IsAlive(panel)) panel->NoteRenderCallbackChange();
    if (IsAlive(drawCall) && IsAlive(panel)) panel->JoinRenderCallbacks(drawCall.get().Get());
}

void UIWidget::UpgradeFrom265() {
    const VornicEngine::Vector3 s = cachedTransform()->localScale();
    // lround takes halves away from zero, so a scale of -120.5 gives a width of 121. The fields
    // are written directly, so minWidth and minHeight are not applied.
    mWidth = static_cast<int32_t>(std::lround(std::fabs(s.x)));
    mHeight = static_cast<int32_t>(std::lround(std::fabs(s.y)));
    FeskTools::UpdateWidgetCollider(cachedGameObject(), true);
}

// ---- resources ----

void UIWidget::SetmodelGameObject(VornicEngine::GameObject* /*value*/) {
    // The base getters answer null, but its setters throw with the type's name, so a call on a
    // subclass without an override shows which class lacks it.
    throw System::NotImplementedException(TypeName() + " has no modelGameObject setter");
}
bool UIWidget::IsLayerChanglable() const {
    // This getter throws too, so code that asks it needs a subclass with its own override.
    throw System::NotImplementedException(TypeName() + " has no IsLayerChanglable getter");
}
void UIWidget::Setmaterial(VornicEngine::Material* /*value*/) {
    throw System::NotImplementedException(TypeName() + " has no material setter");
}
VornicEngine::Texture* UIWidget::mainTexture() const {
    // Goes through the virtual material(), so a subclass that overrides only that one gets its
    // texture and shader from it as well.
    VornicEngine::Material* mat = material();
    return mat != nullptr ? mat->mainTexturePtr() : nullptr;
}
void UIWidget::SetmainTexture(VornicEngine::Texture* /*value*/) {
    throw System::NotImplementedException(TypeName() + " has no mainTexture setter");
}
VornicEngine::Shader* UIWidget::shader() const {
    VornicEngine::Material* mat = material();
    return mat != nullptr ? mat->shader() : nullptr;
}
void UIWidget::Setshader(VornicEngine::Shader* /*value*/) {
    throw System::NotImplementedException(TypeName() + " has no shader setter");
}

// ---- change tracking and panel membership ----

void UIWidget::MarkAsChanged() {
    // An inactive widget needs no mark: OnDisable took it out of its panel, and CreatePanel
    // invalidates it when it joins one again.
    if (!isActiveAndEnabled()) return;
    mChanged = true;
    NoteChange();
}

bool UIWidget::AnchorsIdle() {
    // The record is made only after a first anchoring that moved nothing, so null means the
    // anchors have not settled yet.
    const AnchorInputs* kept = mAnchorInputs.get().get();
    return kept != nullptr && kept->valid;
}

void UIWidget::Sleep() {
    UIRect::Sleep();
    // What its own Update changed is drawn in this frame's late pass; one still in the passes is
    // looked at by its panel every frame, as every widget was before widgets could leave them.
    if (mChanged || mMoved || updatesEnabled()) QueueInPanel();
}

void UIWidget::OnTransformChanged() {
    // Only queues the widget and leaves mMoved alone: UpdateTransform decides, by comparing
    // corners in panel space, whether the change really moved it.
    QueueInPanel();
    UIRect::OnTransformChanged();
}

void UIWidget::SetDirty() {
    if (IsAlive(drawCall)) {
        drawCall->isDirty = true;
    } else if (isVisible() && (hasVertices() || modelGameObject() != nullptr)) {
        // Reached without a live draw call. CreatePanel does nothing more for a widget that
        // already has a live panel, so this helps one that has something to draw but belongs
        // nowhere.
        CreatePanel();
    }
}

UIPanel* UIWidget::CreatePanel() {
    // A widget that has not started, or is inactive, stays without a panel; OnUpdate tries again
    // as long as there is none.
    if (mStarted && !IsAlive(panel) && isActiveAndEnabled()) {
        panel = Ref<UIPanel>(UIPanel::Find(cachedTransform(), true, cachedGameObject()->layer()));
        if (IsAlive(panel)) {
            mParentFound = false;
            panel->AddWidget(this);
            CheckLayer();
            // Has to follow AddWidget: visibility depends on the panel, and earlier calls to
            // Invalidate stopped short for want of one. Children are included because their alpha
            // builds on this one.
            Invalidate(true);
        }
    }
    return IsAlive(panel) ? panel.Get() : nullptr;
}

void UIWidget::RemoveFromPanel() {
    // Without a panel its Update looks for one.
    Wake();
    if (panel) {
        // The reference is moved out and the field emptied first, so that the widget already
        // counts as having no panel while RemoveWidget runs. Only a live panel is told.
        Ref<UIPanel> p = std::move(panel);
        panel = Ref<UIPanel>();
        if (IsAlive(p)) p->RemoveWidget(this);
    }
    // Off any panel's queue now (a panel that went dropped its queue as it went).
    mQueueSlot = kNotQueued;
    // Dropped last, so the widget still holds its draw call while RemoveWidget runs.
    drawCall = Ref<UIDrawCall>();
}

void UIWidget::CheckLayer() {
    if (!IsAlive(panel) || panel->gameObject() == nullptr) return;
    VornicEngine::GameObject* go = cachedGameObject();
    if (go->layer() != panel->gameObject()->layer()) {
        VornicEngine::Debug::LogWarning(
            "You can't place widgets on a layer different than the UIPanel that manages them.\n"
            "If you want to move widgets to a different layer, parent them to a new panel instead." +
            panel->gameObject()->name() + " ," + go->name());
        // The panel's layer wins: the widget is moved to it, whatever layer it was given.
        go->Setlayer(panel->gameObject()->layer());
    }
}

void UIWidget::ParentHasChanged() {
    UIRect::ParentHasChanged();
    if (IsAlive(panel)) {
        UIPanel* p = UIPanel::Find(cachedTransform(), true, cachedGameObject()->layer());
        if (p != panel.Get()) {
            // Leaving comes first because CreatePanel does nothing while the current panel is
            // alive. A move within the same panel skips both steps and keeps the draw call.
            RemoveFromPanel();
            CreatePanel();
        }
    }
}

void UIWidget::Setdepth(int32_t value) {
    if (mDepth == value) return;
    // The depth changes only while the widget is out of the panel. PanelCompareFunc orders by
    // depth, so changing it in place would leave the widget where its old depth put it.
    if (IsAlive(panel)) panel->RemoveWidget(this);
    mDepth = value;
    if (IsAlive(panel)) panel->AddWidget(this);
}

int32_t UIWidget::raycastDepth() {
    if (!IsAlive(panel)) CreatePanel();
    // Each panel depth is worth 1000 widget depths: depth 5 in a panel at depth 2 gives 2005.
    // Widget depths from 0 to 999 therefore never reach into the next panel's range. Asking can
    // also make the widget join a panel.
    return IsAlive(panel) ? mDepth + panel->depth() * 1000 : mDepth;
}

void UIWidget::SetdrawRegion(const Vector4& value) {
    if (mDrawRegion.x == value.x && mDrawRegion.y == value.y && mDrawRegion.z == value.z && mDrawRegion.w == value.w)
        return;
    mDrawRegion = value;
    if (autoResizeBoxCollider) ResizeCollider();
    MarkAsChanged();
}

int32_t UIWidget::PanelCompareFunc(UIWidget* const& left, UIWidget* const& right) {
    // The scripts reach the comparisons directly: a missing widget is a failure, not a crash.
    if (left == nullptr || right == nullptr) throw System::NullReferenceException("a compared widget is null");
    if (left->mDepth < right->mDepth) return -1;
    if (left->mDepth > right->mDepth) return 1;
    VornicEngine::Material* l = left->material();
    VornicEngine::Material* r = right->material();
    // At equal depth, widgets sort by material so that those sharing one lie side by side and can
    // be batched. Two widgets without a material are equal, and one without comes after one with.
    if (l == r) return 0;
    if (l == nullptr) return 1;
    if (r == nullptr) return -1;
    return l->GetInstanceID() < r->GetInstanceID() ? -1 : 1;
}

int32_t UIWidget::FullCompareFunc(UIWidget* const& left, UIWidget* const& right) {
    if (left == nullptr || right == nullptr) throw System::NullReferenceException("a compared widget is null");
    // The panels decide first and depth counts only between widgets whose panels compare equal:
    // depth 50 in an earlier panel comes before depth 1 in a later one.
    const int32_t v = UIPanel::CompareFunc(left->panel.Get(), right->panel.Get());
    return v == 0 ? PanelCompareFunc(left, right) : v;
}

// ---- lifecycle ----

void UIWidget::Awake() {
    UIRect::Awake();
    mPlayMode = true;
}

void UIWidget::OnInit() {
    UIRect::OnInit();
    RemoveFromPanel();
    // Makes the next UpdateTransform take the corners afresh as its baseline, without comparing
    // them with old ones.
    mMoved = true;
    UIRect::Update();
}

void UIWidget::OnUpdate() {
    if (!IsAlive(panel)) CreatePanel();
}

void UIWidget::OnDisable() {
    RemoveFromPanel();
    UIRect::OnDisable();
}

void UIWidget::OnDestroy() {
    RemoveFromPanel();
    UIRect::OnDestroy();
}

void UIWidget::OnApplicationPause(bool paused) {
    if (!paused) MarkAsChanged();
}

// ---- layout ----

void UIWidget::SetDimensions(int32_t w, int32_t h) {
    if (mWidth == w && mHeight == h) return;
    mWidth = w;
    mHeight = h;
    // Free records the ratio of the new size, so 200 by 100 gives 2. The other modes keep the
    // ratio and replace one side: BasedOnHeight with height 50 and ratio 2 makes the width 100,
    // whatever was passed. Minimum sizes are not applied here; Setwidth and Setheight clamp their
    // value before calling.
    if (keepAspectRatio == AspectRatioSource::Free) {
        aspectRatio = static_cast<float>(mWidth) / static_cast<float>(mHeight);
    } else if (keepAspectRatio == AspectRatioSource::BasedOnHeight) {
        mWidth = FeskMath::RoundToInt(static_cast<float>(mHeight) * aspectRatio);
    } else if (keepAspectRatio == AspectRatioSource::BasedOnWidth) {
        mHeight = FeskMath::RoundToInt(static_cast<float>(mWidth) / aspectRatio);
    }
    // Resizing moves the corners without touching the transform, so its hasChanged would not show
    // it. This flag also leads to the onChange callback in the transform step.
    mMoved = true;
    NoteChange();
    if (autoResizeBoxCollider) ResizeCollider();
    MarkAsChanged();
}

void UIWidget::Setwidth(int32_t value) {
    value = std::max(value, minWidth());
    // With BasedOnHeight the width follows from the height, so setting it directly is ignored.
    if (value == mWidth || keepAspectRatio == AspectRatioSource::BasedOnHeight) return;
    const bool left = leftAnchor->targetTransform() != nullptr;
    const bool right = rightAnchor->targetTransform() != nullptr;
    if (!left && !right) {
        SetDimensions(value, mHeight);
        return;
    }
    // With both sides anchored, the edge on the pivot's side stays put. Going from 100 to 120
    // moves the right edge by 20 for a left pivot, and the left edge by -20 for a right pivot.
    if (left && right) {
        if (mPivot == Pivot::TopLeft || mPivot == Pivot::Left || mPivot == Pivot::BottomLeft) {
            FeskMath::AdjustWidget(this, 0, 0, static_cast<float>(value - mWidth), 0);
        } else if (mPivot == Pivot::TopRight || mPivot == Pivot::Right || mPivot == Pivot::BottomRight) {
            FeskMath::AdjustWidget(this, static_cast<float>(mWidth - value), 0, 0, 0);
        } else {
            // A centred pivot shares the change between both edges, so it is rounded down to an
            // even number to keep them on whole pixels. A change of 5 becomes 4, two per side; 1
            // becomes 0 and does nothing; -5 becomes -6.
            const int32_t d = (value - mWidth) & ~1;
            if (d != 0) FeskMath::AdjustWidget(this, -d * 0.5f, 0, d * 0.5f, 0);
        }
    } else if (left) {
        // With one side anchored the pivot plays no part: the free edge takes the whole change and
        // the anchored one stays.
        FeskMath::AdjustWidget(this, 0, 0, static_cast<float>(value - mWidth), 0);
    } else {
        FeskMath::AdjustWidget(this, static_cast<float>(mWidth - value), 0, 0, 0);
    }
}

void UIWidget::Setheight(int32_t value) {
    value = std::max(value, minHeight());
    // The vertical twin of Setwidth: with BasedOnWidth the height is derived, so it cannot be set
    // here.
    if (value == mHeight || keepAspectRatio == AspectRatioSource::BasedOnWidth) return;
    const bool bottom = bottomAnchor->targetTransform() != nullptr;
    const bool top = topAnchor->targetTransform() != nullptr;
    if (!bottom && !top) {
        SetDimensions(mWidth, value);
        return;
    }
    if (bottom && top) {
        // A pivot at the top holds the top edge, so growing from 100 to 120 moves the bottom edge
        // by -20. A pivot at the bottom does the reverse, and one in the middle splits an even
        // change.
        if (mPivot == Pivot::TopLeft || mPivot == Pivot::Top || mPivot == Pivot::TopRight) {
            FeskMath::AdjustWidget(this, 0, static_cast<float>(mHeight - value), 0, 0);
        } else if (mPivot == Pivot::BottomLeft || mPivot == Pivot::Bottom || mPivot == Pivot::BottomRight) {
            FeskMath::AdjustWidget(this, 0, 0, 0, static_cast<float>(value - mHeight));
        } else {
            const int32_t d = (value - mHeight) & ~1;
            if (d != 0) FeskMath::AdjustWidget(this, 0, -d * 0.5f, 0, d * 0.5f);
        }
    } else if (bottom) {
        FeskMath::AdjustWidget(this, 0, 0, 0, static_cast<float>(value - mHeight));
    } else {
        FeskMath::AdjustWidget(this, 0, static_cast<float>(mHeight - value), 0, 0);
    }
}

void UIWidget::Setpivot(Pivot value) {
    if (mPivot == value) return;
    // Copied by value, since the second call to worldCorners overwrites the array the first one
    // returned.
    const Vector3 before = worldCorners()[0];
    mPivot = value;
    mChanged = true;
    NoteChange();
    const Vector3 after = worldCorners()[0];
    Transform* t = cachedTransform();
    Vector3 pos = t->position();
    // The local depth is saved because setting a world position under a rotated parent can alter
    // it; it is put back below.
    const float z = t->localPosition().z;
    // Shifts the transform so that the rectangle stays where it was. At width 100 and scale 1, a
    // pivot offset going from 0.5 to 0 moves the first corner from -50 to 0, so x changes by -50.
    pos.x += before.x - after.x;
    pos.y += before.y - after.y;
    t->Setposition(pos);
    pos = t->localPosition();
    // Rounding to whole local units comes after the shift, so the rectangle can end up a fraction
    // of a unit from its old place.
    pos.x = Even(pos.x);
    pos.y = Even(pos.y);
    pos.z = z;
    t->SetlocalPosition(pos);
}

void UIWidget::SetrawPivot(Pivot value) {
    if (mPivot == value) return;
    // Unlike Setpivot, leaves the transform where it is, so the rectangle itself shifts around it.
    mPivot = value;
    if (autoResizeBoxCollider) ResizeCollider();
    MarkAsChanged();
}

const UIRect::Sides& UIWidget::localCorners() {
    const Vector2 offset = pivotOffset();
    const float x0 = -offset.x * static_cast<float>(mWidth);
    const float y0 = -offset.y * static_cast<float>(mHeight);
    const float x1 = x0 + static_cast<float>(mWidth);
    const float y1 = y0 + static_cast<float>(mHeight);
    // The order is bottom left, top left, top right, bottom right, and callers index by it. With
    // offset 0.5 and a size of 100 by 40, they run from (-50, -20) to (50, 20).
    mCorners = {Vector3{x0, y0, 0}, Vector3{x0, y1, 0}, Vector3{x1, y1, 0}, Vector3{x1, y0, 0}};
    return mCorners;
}

const UIRect::Sides& UIWidget::worldCorners() {
    // Refills mCorners with local values first, because the loop converts them to world space in
    // place.
    localCorners();
    Transform* t = cachedTransform();
    for (Vector3& v : mCorners) v = t->TransformPoint(v);
    return mCorners;
}

Vector2 UIWidget::localSize() {
    const Sides& c = localCorners();
    return {c[2].x - c[0].x, c[2].y - c[0].y};
}

Vector2 UIWidget::localCenter() {
    const Sides& c = localCorners();
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

Vector3 UIWidget::worldCenter() {
    const Vector2 c = localCenter();
    return cachedTransform()->TransformPoint({c.x, c.y, 0.0f});
}

const UIRect::Sides& UIWidget::GetSides(Transform* relativeTo) {
    const Vector2 offset = pivotOffset();
    const float x0 = -offset.x * static_cast<float>(mWidth);
    const float y0 = -offset.y * static_cast<float>(mHeight);
    const float x1 = x0 + static_cast<float>(mWidth);
    const float y1 = y0 + static_cast<float>(mHeight);
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    Transform* t = cachedTransform();
    // These are the midpoints of the edges in the order left, top, right, bottom. OnAnchor relies
    // on it: x comes from entries 0 and 2, y from entries 3 and 1.
    mCorners = {t->TransformPoint({x0, cy, 0}), t->TransformPoint({cx, y1, 0}), t->TransformPoint({x1, cy, 0}),
                t->TransformPoint({cx, y0, 0})};
    if (relativeTo != nullptr) {
        // The inverse once for all four points (InverseTransformPoint makes it anew for each).
        const VornicEngine::Matrix4x4 toLocal = relativeTo->worldToLocalMatrix();
        for (Vector3& v : mCorners) v = toLocal.MultiplyPoint3x4(v);
    }
    return mCorners;
}

Vector4 UIWidget::drawingDimensions() {
    const Vector2 offset = pivotOffset();
    const float x0 = -offset.x * static_cast<float>(mWidth);
    const float y0 = -offset.y * static_cast<float>(mHeight);
    const float x1 = x0 + static_cast<float>(mWidth);
    const float y1 = y0 + static_cast<float>(mHeight);
    // The region holds fractions of the size for left, bottom, right and top. At width 100 with a
    // centred pivot, a left fraction of 0.25 gives -25. Full edges skip the interpolation and stay
    // exact.
    return {mDrawRegion.x == 0.0f ? x0 : WidgetClampedLerp(x0, x1, mDrawRegion.x),
            mDrawRegion.y == 0.0f ? y0 : WidgetClampedLerp(y0, y1, mDrawRegion.y),
            mDrawRegion.z == 1.0f ? x1 : WidgetClampedLerp(x0, x1, mDrawRegion.z),
            mDrawRegion.w == 1.0f ? y1 : WidgetClampedLerp(y0, y1, mDrawRegion.w)};
}

namespace {

// Takes `live` into `slot` (storing), or tells whether `slot` holds the same bits.
template <typename T>
bool Take(T& slot, const T& live, bool store) {
    if (store) {
        slot = live;
        return true;
    }
    // Comparing bits treats 0.0 and -0.0 as different, which costs no more than an extra
    // anchoring, while an unchanged NaN counts as equal. T must be a plain value without padding.
    return std::memcmp(&slot, &live, sizeof(T)) == 0;
}

}  // namespace

bool UIWidget::AnchorInputsMatch(AnchorInputs& in, bool store) {
    const AnchorPoint* points[4] = {&*leftAnchor, &*bottomAnchor, &*rightAnchor, &*topAnchor};
    const UIRect* previous = nullptr;
    for (size_t i = 0; i < 4; ++i) {
        const AnchorPoint& ap = *points[i];
        AnchorInputs::Side& side = in.sides[i];
        const void* live = ap.targetTransform();
        if (!Take(side.target, static_cast<const void*>(ap.target.Get()), store) ||
            !Take(side.liveTarget, live, store) || !Take(side.relative, ap.relative.get(), store) ||
            !Take(side.absolute, ap.absolute.get(), store))
            return false;
        // A side without a live target takes the widget's own edge, and what that depends on is
        // compared further down.
        if (live == nullptr) continue;
        UIRect* r = ap.targetRect();
        if (r == nullptr || !r->isWidget()) return false;
        if (!Take(side.rect, static_cast<const UIRect*>(r), store)) return false;
        // A widget read for the side before: the same now.
        if (r == previous) continue;
        // Size, pivot and matrix are recorded only for the first of consecutive sides on the same
        // widget. A comparison skips the same sides, since each side's rect has already been
        // matched by then.
        previous = r;
        auto* w = static_cast<UIWidget*>(r);
        if (!Take(side.width, w->mWidth, store) || !Take(side.height, w->mHeight, store) ||
            !Take(side.pivot, static_cast<int32_t>(w->mPivot), store) ||
            !Take(side.rectToWorld, w->cachedTransform()->localToWorldMatrix(), store))
            return false;
    }
    Transform* t = cachedTransform();
    Transform* parentT = t->parent();
    if (!Take(in.parent, static_cast<const void*>(parentT), store)) return false;
    if (parentT != nullptr && !Take(in.parentToWorld, parentT->localToWorldMatrix(), store)) return false;
    return Take(in.position, t->localPosition(), store) && Take(in.width, mWidth, store) &&
           Take(in.height, mHeight, store) && Take(in.pivot, static_cast<int32_t>(mPivot), store) &&
           Take(in.keepAspectRatio, static_cast<int32_t>(keepAspectRatio), store) &&
           Take(in.aspectRatio, aspectRatio, store) && Take(in.minWidth, minWidth(), store) &&
           Take(in.minHeight, minHeight(), store);
}

void UIWidget::OnAnchor() {
    // Anchors whose targets, parent and own rectangle are as they were after an anchoring that
    // moved nothing have nothing to do: most frames of a layout that stands still.
    AnchorInputs* kept = mAnchorInputs.get().get();
    if (kept != nullptr && kept->valid) {
        if (AnchorInputsMatch(*kept, false)) return;
        // Stays false unless this pass ends without moving anything. After a real move, at least
        // one more full anchoring is needed before the shortcut applies.
        kept->valid = false;
    }
    Transform* t = cachedTransform();
    Transform* parentT = t->parent();
    Vector3 pos = t->localPosition();
    const Vector2 pvt = pivotOffset();
    const bool wasInFront = mIsInFront;
    float lt, bt, rt, tt;
    if (leftAnchor->target == bottomAnchor->target && leftAnchor->target == rightAnchor->target &&
        leftAnchor->target == topAnchor->target) {
        // One shared target needs only one call for its sides. With sides at x = -200 and 200, a
        // relative value of 0.25 and an absolute of 10, the left edge lands at -100 + 10 = -90.
        if (const Sides* s = leftAnchor->GetSides(parentT)) {
            const Sides sides = *s;
            lt =
                FeskMath::Lerp(sides[0].x, sides[2].x, leftAnchor->relative) + static_cast<float>(leftAnchor->absolute);
            rt = FeskMath::Lerp(sides[0].x, sides[2].x, rightAnchor->relative) +
                 static_cast<float>(rightAnchor->absolute);
            bt = FeskMath::Lerp(sides[3].y, sides[1].y, bottomAnchor->relative) +
                 static_cast<float>(bottomAnchor->absolute);
            tt = FeskMath::Lerp(sides[3].y, sides[1].y, topAnchor->relative) + static_cast<float>(topAnchor->absolute);
            mIsInFront = true;
        } else {
            // A target without sides is a single point. The relative values have nothing to span,
            // so the four edges are that point plus their absolute offsets.
            const Vector3 lp = GetLocalPos(*leftAnchor, parentT);
            lt = lp.x + static_cast<float>(leftAnchor->absolute);
            bt = lp.y + static_cast<float>(bottomAnchor->absolute);
            rt = lp.x + static_cast<float>(rightAnchor->absolute);
            tt = lp.y + static_cast<float>(topAnchor->absolute);
            mIsInFront = !hideIfOffScreen || lp.z >= 0.0f;
        }
    } else {
        mIsInFront = true;
        // A side without a target returns the fallback, which is the widget's present edge, so
        // only anchored sides can move.
        const auto horizontal = [&](const AnchorPoint& ap, float fallback) {
            if (ap.targetTransform() == nullptr) return fallback;
            if (const Sides* s = ap.GetSides(parentT)) {
                return FeskMath::Lerp((*s)[0].x, (*s)[2].x, ap.relative) + static_cast<float>(ap.absolute);
            }
            return GetLocalPos(ap, parentT).x + static_cast<float>(ap.absolute);
        };
        const auto vertical = [&](const AnchorPoint& ap, float fallback) {
            if (ap.targetTransform() == nullptr) return fallback;
            if (const Sides* s = ap.GetSides(parentT)) {
                return FeskMath::Lerp((*s)[3].y, (*s)[1].y, ap.relative) + static_cast<float>(ap.absolute);
            }
            return GetLocalPos(ap, parentT).y + static_cast<float>(ap.absolute);
        };
        // Present edges in the parent's space: x = 100, width 80 and pivot 0.5 give a left edge of
        // 60 and a right edge of 140.
        const float curLeft = pos.x - pvt.x * static_cast<float>(mWidth);
        const float curBottom = pos.y - pvt.y * static_cast<float>(mHeight);
        lt = horizontal(*leftAnchor, curLeft);
        rt = horizontal(*rightAnchor, curLeft + static_cast<float>(mWidth));
        bt = vertical(*bottomAnchor, curBottom);
        tt = vertical(*topAnchor, curBottom + static_cast<float>(mHeight));
    }
    // Seen or not from the camera: the alpha the panel draws it with changes.
    if (mIsInFront != wasInFront) {
        mAlphaFrameID = -1;
        QueueInPanel();
    }
    const int32_t widthBefore = mWidth, heightBefore = mHeight;
    SetSides(lt, bt, rt, tt);
    // Nothing moved: what was read is what the next frame must differ from to have work.
    const Vector3 after = t->localPosition();
    // A pass that changed something leaves the record invalid, so the next one anchors again.
    if (std::memcmp(&pos, &after, sizeof(Vector3)) != 0 || mWidth != widthBefore || mHeight != heightBefore) return;
    if (kept == nullptr) {
        mAnchorInputs = std::make_unique<AnchorInputs>();
        kept = mAnchorInputs.get().get();
    }
    // Read only now, after SetSides, so the record describes the settled state. A side whose
    // target is no widget makes this false, and such a widget is anchored in full each time.
    kept->valid = AnchorInputsMatch(*kept, true);
}

void UIWidget::SetSides(float left, float bottom, float right, float top) {
    Transform* t = cachedTransform();
    const Vector2 pvt = pivotOffset();
    const Vector3 oldPos = t->localPosition();
    // The position is where the pivot falls between the edges: left 10, right 110 and pivot 0.5
    // give x = 60. The local z is kept.
    const Vector3 newPos{Even(FeskMath::Lerp(left, right, pvt.x)), Even(FeskMath::Lerp(bottom, top, pvt.y)), oldPos.z};
    int32_t w = WidgetRoundHalfUp(right - left);
    int32_t h = WidgetRoundHalfUp(top - bottom);
    // A ratio of zero is left out because BasedOnWidth divides by it.
    if (keepAspectRatio != AspectRatioSource::Free && aspectRatio != 0.0f) {
        if (keepAspectRatio == AspectRatioSource::BasedOnHeight) {
            w = FeskMath::RoundToInt(static_cast<float>(h) * aspectRatio);
        } else {
            h = FeskMath::RoundToInt(static_cast<float>(w) / aspectRatio);
        }
    }
    // Minimum sizes come after the ratio and win over it, so a very small widget may not keep its
    // proportions.
    w = std::max(w, minWidth());
    h = std::max(h, minHeight());
    // The distance is squared, so shifts below about 0.03 units leave the transform alone. This
    // keeps rounding noise from counting as movement and anchoring from never settling.
    if ((oldPos - newPos).sqrMagnitude() > 0.001f) {
        t->SetlocalPosition(newPos);
        if (mIsInFront) mChanged = true;
    }
    if (mWidth != w || mHeight != h) {
        mWidth = w;
        mHeight = h;
        if (mIsInFront) mChanged = true;
        NoteChange();
        if (autoResizeBoxCollider) ResizeCollider();
    }
}

void UIWidget::SetRect(float x, float y, float width, float height) {
    // A rectangle that is not finite places nothing: the widget keeps its rectangle.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(width) || !std::isfinite(height)) return;
    const Vector2 pvt = pivotOffset();
    // The pivot point inside the given rectangle: x = 10, width 100 and pivot 0.5 give 60.
    const float fx = WidgetClampedLerp(x, x + width, pvt.x);
    const float fy = WidgetClampedLerp(y, y + height, pvt.y);
    int32_t w = WidgetRoundHalfUp(width);
    int32_t h = WidgetRoundHalfUp(height);
    // A centred pivot on a whole pixel needs an even size for its edges to fall on whole pixels
    // too, so 101 becomes 100.
    if (pvt.x == 0.5f) w = (w >> 1) << 1;
    if (pvt.y == 0.5f) h = (h >> 1) << 1;
    Transform* t = cachedTransform();
    Vector3 pos = t->localPosition();
    pos.x = std::floor(fx + 0.5f);
    pos.y = std::floor(fy + 0.5f);
    w = std::max(w, minWidth());
    h = std::max(h, minHeight());
    t->SetlocalPosition(pos);
    Setwidth(w);
    Setheight(h);
    // Anchored sides are rewritten to match the requested rectangle; otherwise the next anchoring
    // would pull the widget back to where the old offsets put it.
    if (isAnchored()) {
        Transform* parentT = t->parent();
        if (leftAnchor->targetTransform()) leftAnchor.edit().SetHorizontal(parentT, x);
        if (rightAnchor->targetTransform()) rightAnchor.edit().SetHorizontal(parentT, x + width);
        if (bottomAnchor->targetTransform()) bottomAnchor.edit().SetVertical(parentT, y);
        if (topAnchor->targetTransform()) topAnchor.edit().SetVertical(parentT, y + height);
    }
}

void UIWidget::MakePixelPerfect() {
    Transform* t = cachedTransform();
    Vector3 pos = t->localPosition();
    pos = {Even(pos.x), Even(pos.y), Even(pos.z)};
    t->SetlocalPosition(pos);
    const Vector3 ls = t->localScale();
    // Keeps only the sign of x and y, so a mirrored widget stays mirrored: -2.5 becomes -1, and 0
    // becomes 1. The size is not touched.
    t->SetlocalScale({ls.x < 0.0f ? -1.0f : 1.0f, ls.y < 0.0f ? -1.0f : 1.0f, 1.0f});
}

// ---- geometry ----

bool UIWidget::UpdateTransformMoved(int32_t /*frame*/) {
    Transform* t = cachedTransform();
    UIPanel* p = IsAlive(panel) ? panel.Get() : nullptr;
    // Two opposite corners are compared in panel space, so a panel moving together with its
    // widgets does not count as a move. Without a panel, world space is used.
    const auto corners = [&](Vector3& v0, Vector3& v1) {
        const Vector2 offset = pivotOffset();
        const float x0 = -offset.x * static_cast<float>(mWidth);
        const float y0 = -offset.y * static_cast<float>(mHeight);
        const VornicEngine::Matrix4x4& w2l = p != nullptr ? p->worldToLocal : VornicEngine::Matrix4x4::identity();
        v0 = w2l.MultiplyPoint3x4(t->TransformPoint({x0, y0, 0}));
        v1 = w2l.MultiplyPoint3x4(
            t->TransformPoint({x0 + static_cast<float>(mWidth), y0 + static_cast<float>(mHeight), 0}));
    };
    if (mMoved) {
        // A matrix made earlier in this frame no longer fits, so the stamp is cleared and
        // Retransform has to build a new one.
        mMatrixFrame = -1;
        t->SethasChanged(false);
        corners(mOldV0, mOldV1);
    } else if (p != nullptr && !p->widgetsAreStatic && t->hasChanged()) {
        mMatrixFrame = -1;
        t->SethasChanged(false);
        Vector3 v0, v1;
        corners(v0, v1);
        // The threshold is a distance of 0.001, squared. The old corners are replaced only on a
        // real move, so a slow drift adds up against the same baseline until it counts.
        if ((v0 - mOldV0).sqrMagnitude() > 0.000001f || (v1 - mOldV1).sqrMagnitude() > 0.000001f) {
            mMoved = true;
            mOldV0 = v0;
            mOldV1 = v1;
        }
    }
    if (mMoved && onChange) onChange.get()();
    return mMoved || mChanged;
}

bool UIWidget::UpdateGeometryAt(int32_t frame, float a) { return GeometryStep(frame, a); }

void UIWidget::TakePanelMatrix(UIPanel* p, bool normals, int32_t frame) {
    // Read from right to left, this takes vertices from the widget's space to the world and then
    // into the panel's. The stamp set afterwards lets a second refill in the same frame reuse the
    // matrix.
    geometry.ApplyTransform((p != nullptr ? p->worldToLocal : VornicEngine::Matrix4x4::identity()) *
                                cachedTransform()->localToWorldMatrix(),
                            normals);
    mMatrixFrame = frame;
}

VornicEngine::Bounds UIWidget::CalculateBounds(Transform* relativeParent) {
    const Sides corners = relativeParent == nullptr ? localCorners() : worldCorners();
    const auto at = [&](int32_t i) {
        return relativeParent == nullptr ? corners[static_cast<size_t>(i)]
                                         : relativeParent->InverseTransformPoint(corners[static_cast<size_t>(i)]);
    };
    // Starts as a point at the first corner and not at the origin, which would otherwise always
    // lie inside the bounds.
    VornicEngine::Bounds b(at(0), Vector3::zero());
    for (int32_t i = 1; i < 4; ++i) b.Encapsulate(at(i));
    return b;
}

void UIWidget::ResizeCollider() {
    if (isActiveAndEnabled()) FeskTools::UpdateWidgetCollider(gameObject());
}

bool UIWidget::hasBoxCollider() const { return FeskTools::HasBoxCollider(gameObject()); }
