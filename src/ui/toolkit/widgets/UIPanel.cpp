#include "ui/toolkit/widgets/UIPanel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/render/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Screen.h"
#include "engine/core/Time.h"
#include "system/Exception.h"
#include "ui/toolkit/core/UIToolkitLinks.h"
#include "ui/toolkit/widgets/SpringPosition.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/root/UIRoot.h"
#include "ui/toolkit/widgets/UISprite.h"
#include "ui/toolkit/widgets/UIWidget.h"

SYSTEM_TYPE_CREATABLE(UIPanel);

using VornicEngine::IsAlive;
using VornicEngine::Transform;
using VornicEngine::Vector2;
using VornicEngine::Vector3;
using VornicEngine::Vector4;

BetterList<UIPanel*>& UIPanel::list = *new BetterList<UIPanel*>();

namespace {

bool Differs(float a, float b) { return std::fabs(a - b) > 0.001f; }

// Whether two values of floats hold the same bits (no tolerance; NaN equals the same NaN).
template <typename T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// How many widgets ahead the passes over a panel's widgets ask for a widget's memory (half as far
// for what its address is read from the widget).
constexpr int32_t kPrefetchAhead = 8;

// Asks for the memory a pass over `widgets` reads of the widget kPrefetchAhead steps after `i`
// (with `whole`, all of it, as a fill reads it) and for the transform, object and geometry arrays of
// the one half as far ahead, whose own memory was asked for earlier. Their addresses are read only
// from widgets in the list (an emptied entry is skipped).
[[gnu::always_inline]] inline void PrefetchAhead(const BetterList<UIWidget*>& widgets, int32_t i, bool whole) {
    if (i + kPrefetchAhead < widgets.size) {
        if (const UIWidget* w = widgets.buffer[static_cast<size_t>(i + kPrefetchAhead)]) w->PrefetchForUpdate(whole);
    }
    if (i + kPrefetchAhead / 2 < widgets.size) {
        if (const UIWidget* w = widgets.buffer[static_cast<size_t>(i + kPrefetchAhead / 2)]) w->PrefetchTransform();
    }
}

void SortList() { UIPanel::list.Sort(&UIPanel::CompareFunc); }

// A widget's drawing resources as its virtual getters give them; a sprite's (most widgets) through
// direct calls, which the passes take in line.
struct ShaderOfWidget {
    VornicEngine::Shader* operator()(const UIWidget* w) const {
        return w->isSprite() ? static_cast<const UISprite*>(w)->shader() : w->shader();
    }
};

struct BatchResources {
    VornicEngine::Material* mat;
    VornicEngine::Texture* tex;
    VornicEngine::Shader* sdr;
};

// (Returned as a value, so that the common case keeps them in registers.)
[[gnu::always_inline]] inline BatchResources BatchResourcesOf(const UIWidget* w) {
    if (w->isSprite()) {
        const auto& r = static_cast<const UISprite*>(w)->BatchResources();
        return {r.mat, r.tex, r.sdr};
    }
    BatchResources r;
    w->GetBatchResources(r.mat, r.tex, r.sdr);
    return r;
}

}  // namespace

UIPanel::UIPanel() = default;
UIPanel::~UIPanel() { UIPanel::list.Remove(this); }

int32_t UIPanel::nextUnusedDepth() {
    if (list.size == 0) return 0;
    int32_t highest = INT32_MIN;
    for (int32_t i = 0; i < list.size; ++i) highest = std::max(highest, list.buffer[static_cast<size_t>(i)]->mDepth);
    // Depths come unchecked from the scripts: the highest possible one has no successor.
    return highest == INT32_MAX ? INT32_MAX : highest + 1;
}

int32_t UIPanel::CompareFunc(UIPanel* const& a, UIPanel* const& b) {
    if (a != b && a != nullptr && b != nullptr) {
        if (a->mDepth < b->mDepth) return -1;
        if (a->mDepth > b->mDepth) return 1;
        return a->GetInstanceID() < b->GetInstanceID() ? -1 : 1;
    }
    return 0;
}

void UIPanel::Setdepth(int32_t value) {
    if (mDepth == value) return;
    mDepth = value;
    SortList();
}

void UIPanel::SetsortingOrder(int32_t value) {
    if (mSortingOrder == value) return;
    mSortingOrder = value;
    UpdateDrawCalls();
}

void UIPanel::SetsortingLayerName(const std::string& value) {
    if (mSortingLayerName == value) return;
    mSortingLayerName = value;
    UpdateDrawCalls();
}

void UIPanel::Setalpha(float value) {
    const float val = std::clamp(value, 0.0f, 1.0f);
    if (mAlpha == val) return;
    const bool wasVisible = mAlpha > 0.001f;
    mAlphaFrameID = -1;
    mResized = true;
    mAlpha = val;
    for (int32_t i = 0; i < drawCalls.size; ++i) drawCalls.buffer[static_cast<size_t>(i)]->isDirty = true;
    Invalidate(!wasVisible && mAlpha > 0.001f);
    // The panels inside it draw with its alpha too: their next late pass looks at all of their
    // widgets (the visibility by alpha of each), as this one's does.
    ResizeInnerPanels();
}

void UIPanel::ResizeInnerPanels() {
    for (int32_t i = 0; i < list.size; ++i) {
        UIPanel* p = list.buffer[static_cast<size_t>(i)];
        if (p != this && p->mParentPanel == this) {
            p->mResized = true;
            p->mAlphaFrameID = -1;
            p->ResizeInnerPanels();
        }
    }
}

float UIPanel::WorkOutFinalAlpha(int32_t frameID) {
    mAlphaFrameID = frameID;
    UIRect* p = parent();
    finalAlpha = p != nullptr ? p->CalculateFinalAlpha(frameID) * mAlpha : mAlpha;
    return finalAlpha;
}

void UIPanel::Invalidate(bool includeChildren) {
    mAlphaFrameID = -1;
    if (!includeChildren || !IsAlive(this)) {
        UIRect::Invalidate(includeChildren);
        return;
    }
    mChanged = true;
    // The children's walk of UIRect::InvalidateChildren, with what each widget right under this
    // panel would ask of it worked out once: nothing the walk calls changes the clipping or the
    // alpha (no handler runs in it). The alpha is asked for when the first such widget needs it,
    // as that widget's own Invalidate would.
    const bool clipped = hasCumulativeClipping();
    bool haveAlpha = false;
    float alpha = 0.0f;
    constexpr int32_t kAhead = 8;
    for (int32_t i = 0; i < mChildren.size; ++i) {
        if (i + kAhead < mChildren.size) {
            UIWidget::PrefetchForInvalidate(mChildren.buffer[static_cast<size_t>(i + kAhead)]);
        }
        UIRect* child = mChildren.buffer[static_cast<size_t>(i)];
        auto* w = child->isWidget() ? static_cast<UIWidget*>(child) : nullptr;
        if (w == nullptr || w->panel.Get() != this || !w->mParentFound || w->mParent.get() != this) {
            child->Invalidate(true);
            continue;
        }
        if (!haveAlpha) {
            alpha = CalculateFinalAlpha(VornicEngine::Time::frameCount());
            haveAlpha = true;
        }
        w->InvalidateInPanel(this, clipped, alpha);
    }
}

// ---- clipping ----

void UIPanel::Setclipping(UIDrawCall::Clipping value) {
    if (mClipping == value) return;
    mResized = true;
    mClipping = value;
    mMatrixFrame = -1;
}

int32_t UIPanel::clipCount() const {
    int32_t count = 0;
    for (const UIPanel* p = this; p != nullptr; p = p->mParentPanel) {
        if (p->hasClipping()) ++count;
    }
    return count;
}

void UIPanel::SetclipOffset(const Vector2& value) {
    if (!Differs(mClipOffset.x, value.x) && !Differs(mClipOffset.y, value.y)) return;
    mClipOffset = value;
    InvalidateClipping();
    if (onClipMove) onClipMove.get()(this);
}

void UIPanel::InvalidateClipping() {
    mResized = true;
    mMatrixFrame = -1;
    for (int32_t i = 0; i < list.size; ++i) {
        UIPanel* p = list.buffer[static_cast<size_t>(i)];
        if (p != this && p->mParentPanel == this) p->InvalidateClipping();
    }
}

void UIPanel::SetbaseClipRegion(const Vector4& value) {
    if (!Differs(mClipRange.x, value.x) && !Differs(mClipRange.y, value.y) && !Differs(mClipRange.z, value.z) &&
        !Differs(mClipRange.w, value.w))
        return;
    mResized = true;
    mMatrixFrame = -1;
    mClipRange = value;
    const UIToolkitLinks& links = UIToolkitLinks::Get();
    if (VornicEngine::Component* sv = links.ScrollViewOfPanel(this)) links.ScrollViewUpdatePosition(sv);
    if (onClipMove) onClipMove.get()(this);
}

Vector4 UIPanel::finalClipRegion() const {
    const Vector2 size = GetViewSize();
    return {mClipRange.x + mClipOffset.x, mClipRange.y + mClipOffset.y, size.x, size.y};
}

Vector2 UIPanel::GetViewSize() const {
    if (mClipping != UIDrawCall::Clipping::None) return {mClipRange.z, mClipRange.w};
    return FeskTools::screenSize();
}

bool UIPanel::usedForUI() {
    VornicEngine::Camera* cam = anchorCamera();
    return cam != nullptr && cam->orthographic();
}

const UIRect::Sides& UIPanel::localCorners() {
    if (mClipping == UIDrawCall::Clipping::None) {
        const Sides world = worldCorners();
        Transform* t = cachedTransform();
        for (size_t i = 0; i < 4; ++i) mCorners[i] = t->InverseTransformPoint(world[i]);
        return mCorners;
    }
    const float x0 = mClipOffset.x + mClipRange.x - 0.5f * mClipRange.z;
    const float y0 = mClipOffset.y + mClipRange.y - 0.5f * mClipRange.w;
    const float x1 = x0 + mClipRange.z, y1 = y0 + mClipRange.w;
    mCorners = {Vector3{x0, y0, 0}, Vector3{x0, y1, 0}, Vector3{x1, y1, 0}, Vector3{x1, y0, 0}};
    return mCorners;
}

const UIRect::Sides& UIPanel::worldCorners() {
    Transform* t = cachedTransform();
    if (mClipping != UIDrawCall::Clipping::None) {
        const float x0 = mClipOffset.x + mClipRange.x - 0.5f * mClipRange.z;
        const float y0 = mClipOffset.y + mClipRange.y - 0.5f * mClipRange.w;
        const float x1 = x0 + mClipRange.z, y1 = y0 + mClipRange.w;
        mCorners = {t->TransformPoint({x0, y0, 0}), t->TransformPoint({x0, y1, 0}), t->TransformPoint({x1, y1, 0}),
                    t->TransformPoint({x1, y0, 0})};
        return mCorners;
    }
    if (VornicEngine::Camera* cam = anchorCamera()) {
        mCorners = FeskTools::GetWorldCorners(cam, cameraRayDistance(), nullptr);
        return mCorners;
    }
    const Vector2 size = GetViewSize();
    const float x0 = -0.5f * size.x, y0 = -0.5f * size.y, x1 = x0 + size.x, y1 = y0 + size.y;
    mCorners = {Vector3{x0, y0, 0}, Vector3{x0, y1, 0}, Vector3{x1, y1, 0}, Vector3{x1, y0, 0}};
    if (anchorOffset) {
        const Vector3 p = t->position();
        for (Vector3& v : mCorners) v = v + p;
    }
    return mCorners;
}

const UIRect::Sides& UIPanel::GetSides(Transform* relativeTo) {
    if (mClipping != UIDrawCall::Clipping::None) {
        const float x0 = mClipOffset.x + mClipRange.x - 0.5f * mClipRange.z;
        const float y0 = mClipOffset.y + mClipRange.y - 0.5f * mClipRange.w;
        const float x1 = x0 + mClipRange.z, y1 = y0 + mClipRange.w;
        const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
        Transform* t = cachedTransform();
        mCorners = {t->TransformPoint({x0, cy, 0}), t->TransformPoint({cx, y1, 0}), t->TransformPoint({x1, cy, 0}),
                    t->TransformPoint({cx, y0, 0})};
        if (relativeTo != nullptr) {
            // The inverse once for all four points (InverseTransformPoint makes it anew for each).
            const VornicEngine::Matrix4x4 toLocal = relativeTo->worldToLocalMatrix();
            for (Vector3& v : mCorners) v = toLocal.MultiplyPoint3x4(v);
        }
        return mCorners;
    }
    if (VornicEngine::Camera* cam = anchorCamera(); cam != nullptr && anchorOffset) {
        mCorners = FeskTools::GetSides(cam, cameraRayDistance(), nullptr);
        const Vector3 p = cachedTransform()->position();
        for (Vector3& v : mCorners) {
            v = v + p;
            if (relativeTo != nullptr) v = relativeTo->InverseTransformPoint(v);
        }
        return mCorners;
    }
    return UIRect::GetSides(relativeTo);
}

void UIPanel::OnAnchor() {
    if (mClipping == UIDrawCall::Clipping::None) return;
    Transform* t = cachedTransform();
    Transform* parentT = t->parent();
    const Vector2 size = GetViewSize();
    const Vector3 offset = t->localPosition();
    const auto side = [&](const AnchorPoint& ap, bool horizontal, float fallback) {
        if (ap.targetTransform() == nullptr) return fallback;
        if (const Sides* s = ap.GetSides(parentT)) {
            return horizontal ? FeskMath::Lerp((*s)[0].x, (*s)[2].x, ap.relative) + static_cast<float>(ap.absolute)
                              : FeskMath::Lerp((*s)[3].y, (*s)[1].y, ap.relative) + static_cast<float>(ap.absolute);
        }
        const Vector3 p = GetLocalPos(ap, parentT);
        return (horizontal ? p.x : p.y) + static_cast<float>(ap.absolute);
    };
    float lt = side(*leftAnchor, true, mClipRange.x - 0.5f * size.x);
    float rt = side(*rightAnchor, true, mClipRange.x + 0.5f * size.x);
    float bt = side(*bottomAnchor, false, mClipRange.y - 0.5f * size.y);
    float tt = side(*topAnchor, false, mClipRange.y + 0.5f * size.y);
    lt -= offset.x + mClipOffset.x;
    rt -= offset.x + mClipOffset.x;
    bt -= offset.y + mClipOffset.y;
    tt -= offset.y + mClipOffset.y;
    SetbaseClipRegion({FeskMath::Lerp(lt, rt, 0.5f), FeskMath::Lerp(bt, tt, 0.5f),
                       std::max(rt - lt, std::max(2.0f, mClipSoftness.x)),
                       std::max(tt - bt, std::max(2.0f, mClipSoftness.y))});
}

void UIPanel::SetRect(float x, float y, float width, float height) {
    int32_t w = static_cast<int32_t>(std::floor(width + 0.5f));
    int32_t h = static_cast<int32_t>(std::floor(height + 0.5f));
    w = std::max((w >> 1) << 1, 2);
    h = std::max((h >> 1) << 1, 2);
    SetbaseClipRegion({std::floor(x + 0.5f), std::floor(y + 0.5f), static_cast<float>(w), static_cast<float>(h)});
    if (isAnchored()) {
        Transform* parentT = cachedTransform()->parent();
        if (leftAnchor->targetTransform()) leftAnchor.edit().SetHorizontal(parentT, x);
        if (rightAnchor->targetTransform()) rightAnchor.edit().SetHorizontal(parentT, x + width);
        if (bottomAnchor->targetTransform()) bottomAnchor.edit().SetVertical(parentT, y);
        if (topAnchor->targetTransform()) topAnchor.edit().SetVertical(parentT, y + height);
    }
}

bool UIPanel::IsVisible(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    UpdateTransformMatrix();
    const Vector3 pa = worldToLocal.MultiplyPoint3x4(a), pb = worldToLocal.MultiplyPoint3x4(b);
    const Vector3 pc = worldToLocal.MultiplyPoint3x4(c), pd = worldToLocal.MultiplyPoint3x4(d);
    const float maxX = std::max({pa.x, pb.x, pc.x, pd.x}), maxY = std::max({pa.y, pb.y, pc.y, pd.y});
    const float minX = std::min({pa.x, pb.x, pc.x, pd.x}), minY = std::min({pa.y, pb.y, pc.y, pd.y});
    if (maxX < mMin.x || maxY < mMin.y || minX > mMax.x || minY > mMax.y) return false;
    return true;
}

bool UIPanel::IsVisible(const Vector3& worldPos) {
    if (mAlpha < 0.001f) return false;
    if (mClipping == UIDrawCall::Clipping::None || mClipping == UIDrawCall::Clipping::ConstrainButDontClip) return true;
    UpdateTransformMatrix();
    const Vector3 p = worldToLocal.MultiplyPoint3x4(worldPos);
    return p.x >= mMin.x && p.y >= mMin.y && p.x <= mMax.x && p.y <= mMax.y;
}

bool UIPanel::IsVisible(UIWidget* w) {
    if (w == nullptr) throw System::NullReferenceException("no widget to test");
    Sides corners{};
    bool have = false;
    for (UIPanel* p = this; p != nullptr; p = p->mParentPanel) {
        if ((p->mClipping == UIDrawCall::Clipping::None ||
             p->mClipping == UIDrawCall::Clipping::ConstrainButDontClip) &&
            !w->hideIfOffScreen)
            continue;
        if (!have) {
            corners = w->worldCorners();
            have = true;
        }
        if (!p->IsVisible(corners[0], corners[1], corners[2], corners[3])) return false;
    }
    return true;
}

bool UIPanel::Affects(UIWidget* w) const {
    if (w == nullptr || !IsAlive(w->panel)) return false;
    for (const UIPanel* p = this; p != nullptr; p = p->mParentPanel) {
        if (p == w->panel.Get()) return true;
        if (!p->hasCumulativeClipping()) return false;
    }
    return false;
}

Vector2 UIPanel::GetWindowSize() {
    Vector2 size = FeskTools::screenSize();
    if (UIRoot* r = root()) size = size * r->GetPixelSizeAdjustment(FeskMath::RoundToInt(size.y));
    return size;
}

Vector3 UIPanel::drawCallOffset() {
    VornicEngine::Camera* cam = anchorCamera();
    if (cam == nullptr || !cam->orthographic()) return Vector3::zero();
    const Vector2 size = GetWindowSize();
    UIRoot* r = root();
    const float p = r != nullptr ? r->pixelSizeAdjustment() : 1.0f;
    const float m = p / size.y / cam->orthographicSize();
    bool x = mHalfPixelOffset, y = mHalfPixelOffset;
    if ((FeskMath::RoundToInt(size.x) & 1) == 1) x = !x;
    if ((FeskMath::RoundToInt(size.y) & 1) == 1) y = !y;
    return {x ? -m : 0.0f, y ? m : 0.0f, 0.0f};
}

std::optional<UIRect::Sides> UIPanel::getClipRect() {
    UIPanel* found = this;
    while (found != nullptr && !found->hasClipping()) found = found->mParentPanel;
    if (found == nullptr) return std::nullopt;
    const Sides corners = found->worldCorners();
    if (UIPanel* parentPanel = found->mParentPanel) return RectCross(corners, parentPanel->worldCorners());
    return corners;
}

UIRect::Sides UIPanel::RectCross(const Sides& r1, const Sides& r2) {
    if (r1[2].x > r2[1].x && r1[1].x < r2[2].x && r1[1].y > r2[0].y && r1[0].y < r2[1].y) {
        const float left = std::max(r1[0].x, r2[0].x), right = std::min(r1[2].x, r2[2].x);
        const float bottom = std::max(r1[0].y, r2[0].y), top = std::min(r1[2].y, r2[2].y);
        return {Vector3{left, bottom, 0}, Vector3{left, top, 0}, Vector3{right, top, 0}, Vector3{right, bottom, 0}};
    }
    return Sides{};
}

Vector2 UIPanel::CalculateConstrainOffset(const Vector2& min, const Vector2& max) {
    const Vector4 r = finalClipRegion();
    Vector2 minArea{r.x - r.z * 0.5f, r.y - r.w * 0.5f};
    Vector2 maxArea{r.x + r.z * 0.5f, r.y + r.w * 0.5f};
    if (softBorderPadding && mClipping == UIDrawCall::Clipping::SoftClip) {
        minArea = minArea + mClipSoftness;
        maxArea = maxArea - mClipSoftness;
    }
    return FeskMath::ConstrainRect(min, max, minArea, maxArea);
}

bool UIPanel::ConstrainTargetToBounds(Transform* target, VornicEngine::Bounds& bounds, bool immediate) {
    Vector3 lo = bounds.min(), hi = bounds.max();
    float ps = 1.0f;
    if (mClipping == UIDrawCall::Clipping::None) {
        if (UIRoot* r = root()) ps = r->pixelSizeAdjustment();
    }
    if (ps != 1.0f) {
        lo = lo / ps;
        hi = hi / ps;
    }
    const Vector2 offset = CalculateConstrainOffset({lo.x, lo.y}, {hi.x, hi.y}) * ps;
    if (offset.sqrMagnitude() == 0.0f) return false;
    if (target == nullptr) throw System::NullReferenceException("no target to constrain");
    if (immediate) {
        target->SetlocalPosition(target->localPosition() + Vector3{offset.x, offset.y, 0});
        bounds.center = bounds.center + Vector3{offset.x, offset.y, 0};
        if (auto* sp = target->GetComponent<SpringPosition>()) sp->Setenabled(false);
    } else {
        SpringPosition* sp = SpringPosition::Begin(target->gameObject(),
                                                   target->localPosition() + Vector3{offset.x, offset.y, 0}, 13.0f);
        sp->ignoreTimeScale = true;
        sp->worldSpace = false;
    }
    return true;
}

bool UIPanel::ConstrainTargetToBounds(Transform* target, bool immediate) {
    VornicEngine::Bounds bounds = FeskMath::CalculateRelativeWidgetBounds(cachedTransform(), target);
    return ConstrainTargetToBounds(target, bounds, immediate);
}

// ---- widgets ----

void UIPanel::AddWidget(UIWidget* w) {
    if (w == nullptr) throw System::NullReferenceException("no widget to add");
    ++mBatchInputChanges;
    w->UpdateGeometry(VornicEngine::Time::frameCount());
    mUpdateScroll = true;
    if (widgets.size == 0) {
        widgets.Add(w);
    } else if (mSortWidgets) {
        widgets.Add(w);
        SortWidgets();
    } else if (UIWidget::PanelCompareFunc(w, widgets.buffer[0]) == -1) {
        widgets.Insert(0, w);
    } else {
        int32_t i = widgets.size;
        while (i > 0) {
            if (UIWidget::PanelCompareFunc(w, widgets.buffer[static_cast<size_t>(i - 1)]) == -1) {
                --i;
                continue;
            }
            break;
        }
        widgets.Insert(i, w);
    }
    FindDrawCall(w);
}

void UIPanel::Queue(UIWidget* w) {
    if (w == nullptr || QueuedAnywhere(w)) return;
    w->mQueueSlot = Enqueue(w);
}

bool UIPanel::QueuedAnywhere(const UIWidget* w) const {
    if (Holds(w, w->mQueueSlot)) return true;
    // Its own panel (when another): a panel that went dropped its queue, and its memory stays while
    // the widget holds it.
    const UIPanel* own = w->panel.Get();
    return own != nullptr && own != this && own->Holds(w, w->mQueueSlot);
}

void UIPanel::Unqueue(UIWidget* w) {
    if (!QueuedAnywhere(w)) return;
    w->mQueueSlot = kNotQueued;
    for (std::vector<UIWidget*>* list : {&mQueue.get(), &mQueueWalked.get()}) {
        for (UIWidget*& entry : *list) {
            if (entry == w) entry = nullptr;
        }
    }
}

void UIPanel::DropQueue() {
    // The entries of a walk in progress are emptied (it reads them by index); the waiting ones
    // go with the list. A widget is queued only while an entry holds it: none is written to.
    for (UIWidget*& entry : mQueueWalked.get()) entry = nullptr;
    mQueue.get().clear();
}

void UIPanel::RemoveWidget(UIWidget* w) {
    if (w != nullptr) Unqueue(w);
    ++mBatchInputChanges;
    if (widgets.Remove(w) && IsAlive(w->drawCall)) {
        w->drawCall->isDirty = true;
        w->drawCall = Ref<UIDrawCall>();
    }
}

void UIPanel::SortWidgets() {
    mSortWidgets = false;
    ++mBatchInputChanges;
    widgets.Sort(&UIWidget::PanelCompareFunc);
}

void UIPanel::SetDirty() {
    for (int32_t i = 0; i < drawCalls.size; ++i) drawCalls.buffer[static_cast<size_t>(i)]->isDirty = true;
    Invalidate(true);
}

void UIPanel::Refresh() {
    mRebuild = true;
    mUpdateFrame = -1;
    if (list.size > 0) list.buffer[0]->LateUpdate();
}

UIPanel* UIPanel::Find(Transform* trans, bool createIfMissing, int32_t layer) {
    if (UIPanel* p = FeskTools::FindInParents<UIPanel>(trans)) return p;
    if (!createIfMissing || trans == nullptr) return nullptr;
    Transform* top = trans;
    while (top->parent() != nullptr) top = top->parent();
    return FeskTools::CreateUI(top, false, layer);
}

// ---- the late-frame pass ----

void UIPanel::LateUpdate() {
    const int32_t frame = VornicEngine::Time::frameCount();
    if (mUpdateFrame == frame) return;
    mUpdateFrame = frame;
    s_layBarrier = 0;
    for (int32_t i = 0; i < list.size; ++i) list.buffer[static_cast<size_t>(i)]->UpdateSelf();
    int32_t rq = 3000;
    for (int32_t i = 0; i < list.size; ++i) {
        UIPanel* p = list.buffer[static_cast<size_t>(i)];
        if (p->renderQueue == RenderQueue::Automatic) {
            p->startingRenderQueue = rq;
            if (p->DrawCallsNeedUpdate()) p->UpdateDrawCalls();
            rq += p->drawCalls.size;
        } else if (p->renderQueue == RenderQueue::StartAt) {
            if (p->DrawCallsNeedUpdate()) p->UpdateDrawCalls();
            if (p->drawCalls.size != 0) rq = std::max(rq, p->startingRenderQueue + p->drawCalls.size);
        } else {
            if (p->DrawCallsNeedUpdate()) p->UpdateDrawCalls();
            if (p->drawCalls.size != 0) rq = std::max(rq, p->startingRenderQueue + 1);
        }
    }
}

void UIPanel::UpdateSelf() {
    mHasMoved = cachedTransform()->hasChanged();
    UpdateTransformMatrix();
    UpdateLayers();
    if (mRebuild && !mSortWidgets && !onGeometryUpdated) {
        RebuildWidgets();
    } else {
        UpdateWidgets();
        if (mRebuild) {
            mRebuild = false;
            FillAllDrawCalls();
        } else {
            for (int32_t i = 0; i < drawCalls.size;) {
                UIDrawCall* dc = drawCalls.buffer[static_cast<size_t>(i)].Get();
                if (dc->isDirty && !FillDrawCall(dc)) {
                    UIDrawCall::Destroy(dc);
                    drawCalls.RemoveAt(i);
                    continue;
                }
                ++i;
            }
        }
    }
    if (mUpdateScroll) {
        mUpdateScroll = false;
        const UIToolkitLinks& links = UIToolkitLinks::Get();
        if (VornicEngine::Component* sv = links.ScrollViewOfPanel(this)) links.ScrollViewUpdateScrollbars(sv);
    }
    if (mHasMoved) {
        mHasMoved = false;
        cachedTransform()->SethasChanged(false);
    }
}

bool UIPanel::DrawCallsNeedUpdate() {
    const DrawCallInputs now{startingRenderQueue,
                             static_cast<int32_t>(renderQueue),
                             drawCalls.size,
                             s_layBarrier,
                             mLayer,
                             VornicEngine::Screen::width(),
                             VornicEngine::Screen::height(),
                             alwaysOnScreen,
                             usedForUI(),
                             mHalfPixelOffset};
    // A hosted model keeps a layer of its own, which decides the layer barrier: looked at every frame.
    bool hostsModel = false;
    if (mLayer == 5) {
        for (int32_t i = 0; i < drawCalls.size && !hostsModel; ++i) {
            hostsModel = drawCalls.buffer[static_cast<size_t>(i)]->mUIParticleData.get() != nullptr;
        }
    }
    if (!mDrawCallsStale && !hostsModel && now == mDrawCallInputs) return false;
    mDrawCallsStale = false;
    mDrawCallInputs = now;
    return true;
}

void UIPanel::OnTransformChanged() {
    // It or one above it moved: its matrix and its draw calls' placement are worked out again.
    mMatrixFrame = -1;
    mDrawCallsStale = true;
    UIRect::OnTransformChanged();
}

void UIPanel::UpdateTransformMatrix() {
    const int32_t frame = VornicEngine::Time::frameCount();
    // The matrix follows the panel's transform (which tells of its changes) and the view size
    // (the screen's, without clipping); the clip setters ask for it again.
    const Vector2 view = GetViewSize();
    if (mHasMoved || mMatrixFrame < 0 || view.x != mViewSize.x || view.y != mViewSize.y) {
        mMatrixFrame = frame;
        mViewSize = view;
        mDrawCallsStale = true;
        worldToLocal = cachedTransform()->worldToLocalMatrix();
        const Vector2 half = view * 0.5f;
        const float cx = mClipOffset.x + mClipRange.x, cy = mClipOffset.y + mClipRange.y;
        mMin = {cx - half.x, cy - half.y};
        mMax = {cx + half.x, cy + half.y};
    }
}

void UIPanel::UpdateLayers() {
    const int32_t layer = cachedGameObject()->layer();
    if (mLayer == layer) return;
    mLayer = layer;
    FeskTools::SetChildLayer(cachedTransform(), layer);
    for (int32_t i = 0; i < widgets.size; ++i) {
        UIWidget* w = widgets.buffer[static_cast<size_t>(i)];
        if (w->parent() == this) w->gameObject()->Setlayer(layer);
    }
    ResetAnchors();
    for (int32_t i = 0; i < drawCalls.size; ++i) {
        drawCalls.buffer[static_cast<size_t>(i)]->gameObject()->Setlayer(layer);
    }
}

void UIPanel::UpdateWidgets() {
    // Widgets are forced visible while a scroll view of a panel that does not cull is dragged.
    const bool forced = !cullWhileDragging && UIToolkitLinks::Get().PanelIsDragged(this);
    if (forced != mForced) {
        mForced = forced;
        mResized = true;
    }
    bool changed = false;
    const int32_t frame = VornicEngine::Time::frameCount();
    if (mRebuild || mResized || (mHasMoved && !alwaysOnScreen)) {
        // The panel itself changed: every widget is looked at.
        DropQueue();
        // The widgets lie apart in memory: a large panel asks for them ahead.
        const bool ahead = widgets.size >= kPrefetchFrom;
        for (int32_t i = 0; i < widgets.size; ++i) {
            if (ahead) PrefetchAhead(widgets, i, mRebuild);
            UIWidget* w = widgets.buffer[static_cast<size_t>(i)];
            if (w->panel.Get() != this || !w->enabled()) continue;
            if (UpdateWidget(w, frame, forced)) changed = true;
        }
    } else {
        // Only the widgets that changed. Those queued meanwhile (a handler called from the step
        // changed them) are looked at in a later round of this pass; a few rounds at most, so a
        // handler that changes its widget each time it runs cannot hold the frame: the rest wait
        // for the next frame.
        constexpr int kRounds = 4;
        for (int round = 0; round < kRounds && !mQueue.get().empty(); ++round) {
            std::vector<UIWidget*>& walked = mQueueWalked.get();
            walked.swap(mQueue.get());
            // By index: an entry emptied meanwhile (its widget left the panel) reads null.
            for (size_t i = 0; i < walked.size(); ++i) {
                UIWidget* w = walked[i];
                if (w == nullptr) continue;
                w->mQueueSlot = kNotQueued;
                walked[i] = nullptr;
                if (w->panel.Get() != this || !w->enabled()) continue;
                if (UpdateWidget(w, frame, forced)) changed = true;
            }
            walked.clear();
        }
    }
    if (changed && onGeometryUpdated) onGeometryUpdated.get()();
    mResized = false;
}

bool UIPanel::UpdateWidget(UIWidget* w, int32_t frame, bool forced) {
    float cumulative = 0.0f;
    bool haveCumulative = false;
    if (w->UpdateTransform(frame) || mResized || (mHasMoved && !alwaysOnScreen)) {
        // Nothing between here and the geometry's step changes an alpha: the fill takes this one.
        if (!forced) {
            // A widget right under this panel: its CalculateCumulativeAlpha, without the parent look-up.
            cumulative = w->mParentFound && w->mParent.get() == this ? CalculateFinalAlpha(frame) * w->mColor.a
                                                                     : w->CalculateCumulativeAlpha(frame);
            haveCumulative = true;
        }
        const bool visibleByAlpha = forced || cumulative > 0.001f;
        const bool visibleByPanel =
            forced || alwaysOnScreen || (!hasCumulativeClipping() && !w->hideIfOffScreen) || IsVisible(w);
        w->UpdateVisibility(visibleByAlpha, visibleByPanel);
    }
    if (!(haveCumulative ? w->UpdateGeometryTaking(frame, cumulative, ShaderOfWidget{}) : w->UpdateGeometry(frame)))
        return false;
    if (!mRebuild) {
        if (IsAlive(w->drawCall)) {
            w->drawCall->isDirty = true;
        } else {
            FindDrawCall(w);
        }
    }
    return true;
}

// ---- batching ----

void UIPanel::WriteWidget(UIWidget* w, UIDrawCall* dc) {
    // The widget's vertices go into the draw call's lists now, while its fill left them at hand
    // (the mesh takes the lists when the draw call closes). A handler that changes a widget
    // already written makes RebuildWidgets give the batch up and make it again.
    dc->AddSource(w->geometry, generateNormals);
    // (The handler tested as it is held: most widgets have none.)
    if (w->mOnRender.get()) JoinCallback(mOnRender.get(), w->onRender());
}

void UIPanel::JoinCallback(UIDrawCall::OnRenderCallback& into, const UIDrawCall::OnRenderCallback& add) {
    if (!into) {
        into = add;
        return;
    }
    into = [a = std::move(into), b = add](VornicEngine::Material* m) {
        a(m);
        b(m);
    };
}

void UIPanel::JoinRenderCallbacks(UIDrawCall* dc) {
    UIDrawCall::OnRenderCallback joined;
    for (int32_t i = 0; i < widgets.size; ++i) {
        const UIWidget* w = widgets.buffer[static_cast<size_t>(i)];
        if (w->drawCall.get().Get() == dc && w->onRender()) JoinCallback(joined, w->onRender());
    }
    dc->onRender = std::move(joined);
}

void UIPanel::CloseDrawCall(UIDrawCall* dc, int32_t count) {
    mDrawCallsStale = true;
    *drawCalls.get().Extend(1) = Ref<UIDrawCall>(dc);
    dc->UpdateGeometry(count);
    // (Both are empty for most batches: nothing to move then.)
    if (mOnRender.get() || dc->onRender.get()) {
        dc->onRender = std::move(mOnRender.get());
        mOnRender = nullptr;
    }
}

void UIPanel::BeginBatch() {
    mDrawCallsStale = true;
    // A rebuild walking the widgets (a handler of one asked for this one) gives up its batch: the
    // draw calls it closed are parked for this batch.
    ++mBatchInputChanges;
    // Parked, not destroyed: the batch takes them from the pool again as it needs draw calls
    // without switching them off and on or making new materials; those left over are switched off
    // when the batch is over (BatchEnds). The last is parked first, so that the pool (which gives
    // back the last let go first) hands them back in their order: a batch like the last one takes
    // each draw call back for the same widgets, whose mesh then has the size and the material the
    // copy it keeps was made for.
    for (int32_t i = drawCalls.size - 1; i >= 0; --i) UIDrawCall::Park(drawCalls.buffer[static_cast<size_t>(i)].Get());
    // The list lets its draw calls go: those it held, and any a Clear left past them (up to the
    // first empty slot; the list empties every slot it gives up itself).
    std::vector<Ref<UIDrawCall>>& held = drawCalls.get().buffer;
    for (size_t i = 0; i < held.size() && (i < static_cast<size_t>(drawCalls.size) || held[i]); ++i) {
        held[i] = Ref<UIDrawCall>();
    }
    drawCalls.Clear();
}

void UIPanel::JoinBatch(UIWidget* w, Batch& b) {
    // (Written only when they move: in depth order, most widgets move only the end.)
    const int32_t d = w->depth();
    if (d < b.dc->depthStart) b.dc->depthStart = d;
    if (d > b.dc->depthEnd) b.dc->depthEnd = d;
    // Most widgets keep the draw call they had: skip the reference count traffic then.
    if (w->drawCall.get().Get() != b.dc) w->drawCall = Ref<UIDrawCall>(b.dc);
    ++b.count;
    WriteWidget(w, b.dc);
}

bool UIPanel::BatchWidget(UIWidget* w, Batch& b, bool hostModels) {
    if (!w->isVisible() || !w->hasVertices()) return BatchUndrawnWidget(w, b, hostModels);
    const BatchResources r = BatchResourcesOf(w);
    VornicEngine::Material* const mt = r.mat;
    VornicEngine::Texture* const tx = r.tex;
    VornicEngine::Shader* const sd = r.sdr;
    // Most widgets join the draw call open for the widget before them: that step is inlined into
    // the walks, the rest (a new draw call, a widget not drawn, a hosted model) is not.
    if (b.dc != nullptr && b.mat == mt && b.tex == tx && b.sdr == sd &&
        (mt != nullptr || tx != nullptr || sd != nullptr)) {
        JoinBatch(w, b);
    } else {
        BatchDrawnWidget(w, b, mt, tx, sd);
    }
    return true;
}

void UIPanel::BatchDrawnWidget(UIWidget* w, Batch& b, VornicEngine::Material* mt, VornicEngine::Texture* tx,
                               VornicEngine::Shader* sd) {
    if (b.mat != mt || b.tex != tx || b.sdr != sd) {
        if (b.dc != nullptr && b.dc->hasPendingGeometry()) {
            CloseDrawCall(b.dc, b.count);
            b.count = 0;
            b.dc = nullptr;
        }
        b.mat = mt;
        b.tex = tx;
        b.sdr = sd;
    }
    if (b.mat == nullptr && b.sdr == nullptr && b.tex == nullptr) return;
    if (b.dc == nullptr) {
        b.dc = UIDrawCall::Create(this, b.mat, b.tex, b.sdr);
        b.dc->depthStart = w->depth();
        b.dc->depthEnd = b.dc->depthStart;
        b.dc->panel = Ref<UIPanel>(this);
    }
    JoinBatch(w, b);
}

bool UIPanel::BatchUndrawnWidget(UIWidget* w, Batch& b, bool hostModels) {
    if (w->isVisible() && w->modelGameObject() != nullptr) {
        if (!hostModels) return false;
        // A hosted object gets a draw call of its own, without a mesh, and splits the batch.
        if (b.dc != nullptr && b.dc->hasPendingGeometry()) {
            CloseDrawCall(b.dc, b.count);
            b.count = 0;
        }
        UIDrawCall* own = UIDrawCall::Create(this, nullptr, nullptr, nullptr);
        own->depthStart = w->depth();
        own->depthEnd = own->depthStart;
        own->panel = Ref<UIPanel>(this);
        own->mUIParticleData = std::make_unique<UIParticleData>(w);
        own->mUIParticleData->RebuildMaterials();
        w->drawCall = Ref<UIDrawCall>(own);
        drawCalls.Add(Ref<UIDrawCall>(own));
        b.dc = nullptr;
    } else {
        w->drawCall = Ref<UIDrawCall>();
    }
    return true;
}

void UIPanel::EndBatch(Batch& b) {
    if (b.dc != nullptr && b.dc->hasPendingGeometry()) CloseDrawCall(b.dc, b.count);
    b.dc = nullptr;
}

void UIPanel::DiscardBatch(Batch& b) {
    if (b.dc != nullptr) {
        b.dc->DropPending();
        UIDrawCall::Destroy(b.dc);
        b.dc = nullptr;
    }
    mOnRender = nullptr;
}

void UIPanel::FillAllDrawCalls() {
    const BatchEnds ends;
    BeginBatch();
    // A panel switched off or destroyed meanwhile (by a handler its widget pass called) draws nothing:
    // its draw calls went when it left, and new ones would be drawn though nothing shows them.
    if (!isActiveAndEnabled()) return;
    if (mSortWidgets) SortWidgets();
    Batch b;
    // As in UpdateWidgets: the widgets lie apart in memory, and so do their geometry's arrays.
    const bool ahead = widgets.size >= kPrefetchFrom;
    for (int32_t i = 0; i < widgets.size; ++i) {
        if (ahead) PrefetchAhead(widgets, i, true);
        BatchWidget(widgets.buffer[static_cast<size_t>(i)], b, true);
    }
    EndBatch(b);
}

void UIPanel::RebuildWidgets() {
    const bool forced = !cullWhileDragging && UIToolkitLinks::Get().PanelIsDragged(this);
    if (forced != mForced) {
        mForced = forced;
        mResized = true;
    }
    const int32_t frame = VornicEngine::Time::frameCount();
    bool changed = false;
    DropQueue();
    const BatchEnds ends;
    BeginBatch();
    Batch b;
    const uint32_t changesBefore = mBatchInputChanges;
    // Cleared for good once anything the batch reads may have changed behind the walk.
    bool together = true;
    const bool ahead = widgets.size >= kPrefetchFrom;
    for (int32_t i = 0; i < widgets.size; ++i) {
        if (ahead) PrefetchAhead(widgets, i, true);
        UIWidget* w = widgets.buffer[static_cast<size_t>(i)];
        if (w->panel.Get() == this && w->enabled() && UpdateWidget(w, frame, forced)) changed = true;
        if (together) together = mBatchInputChanges == changesBefore && BatchWidget(w, b, false);
    }
    if (together && !(changed && onGeometryUpdated)) {
        EndBatch(b);
        mResized = false;
        mRebuild = false;
        return;
    }
    // What UpdateWidgets and FillAllDrawCalls do after the walk, in their order.
    DiscardBatch(b);
    if (changed && onGeometryUpdated) onGeometryUpdated.get()();
    mResized = false;
    mRebuild = false;
    // (A handler that disabled or destroyed the panel leaves it no draw calls: FillAllDrawCalls
    // makes none for it, and enabled again it rebuilds.)
    FillAllDrawCalls();
}

bool UIPanel::FillDrawCall(UIDrawCall* dc) {
    if (dc == nullptr) return false;
    mDrawCallsStale = true;
    dc->isDirty = false;
    dc->DropParticleData();
    int32_t count = 0;
    const bool ahead = widgets.size >= kPrefetchFrom;
    for (int32_t i = 0; i < widgets.size;) {
        if (ahead) PrefetchAhead(widgets, i, false);
        UIWidget* w = widgets.buffer[static_cast<size_t>(i)];
        if (w == nullptr) {
            ++mBatchInputChanges;
            widgets.RemoveAt(i);
            continue;
        }
        if (w->drawCall.Get() == dc) {
            if (w->isVisible() && w->hasVertices()) {
                ++count;
                WriteWidget(w, dc);
            } else if (w->isVisible() && w->modelGameObject() != nullptr) {
                dc->DropParticleData();
                dc->mUIParticleData = std::make_unique<UIParticleData>(w);
                dc->mUIParticleData->RebuildMaterials();
            } else {
                w->drawCall = Ref<UIDrawCall>();
            }
        }
        ++i;
    }
    if (dc->hasPendingGeometry()) {
        dc->UpdateGeometry(count);
        dc->onRender = std::move(mOnRender.get());
        mOnRender = nullptr;
        return true;
    }
    return dc->mUIParticleData != nullptr;
}

UIDrawCall* UIPanel::FindDrawCall(UIWidget* w) {
    if (w == nullptr) throw System::NullReferenceException("no widget to find");
    if (!w->isVisible()) return nullptr;
    if (!w->hasVertices() && w->modelGameObject() == nullptr) return nullptr;
    if (w->modelGameObject() != nullptr) {
        mRebuild = true;
        return nullptr;
    }
    VornicEngine::Material* mat = w->material();
    VornicEngine::Texture* tex = w->mainTexture();
    const int32_t d = w->depth();
    for (int32_t i = 0; i < drawCalls.size; ++i) {
        UIDrawCall* dc = drawCalls.buffer[static_cast<size_t>(i)].Get();
        int32_t dcStart = i == 0 ? INT32_MIN : drawCalls.buffer[static_cast<size_t>(i - 1)]->depthEnd + 1;
        int32_t dcEnd =
            i + 1 == drawCalls.size ? INT32_MAX : drawCalls.buffer[static_cast<size_t>(i + 1)]->depthStart - 1;
        if (dcStart > dc->depthStart) dcStart = dc->depthStart;
        if (dcEnd < dc->depthEnd) dcEnd = dc->depthEnd;
        if (dcStart <= d && dcEnd >= d && dc->baseMaterial() == mat && dc->mainTexture() == tex) {
            w->drawCall = Ref<UIDrawCall>(dc);
            if (w->hasVertices()) dc->isDirty = true;
            return dc;
        }
    }
    mRebuild = true;
    return nullptr;
}

void UIPanel::UpdateDrawCalls() {
    if (mClipping != UIDrawCall::Clipping::None) {
        const Vector4 r = finalClipRegion();
        drawCallClipRange = {r.x, r.y, r.z * 0.5f, r.w * 0.5f};
    } else {
        drawCallClipRange = Vector4::zero();
    }
    if (drawCallClipRange.z == 0.0f) drawCallClipRange.z = static_cast<float>(VornicEngine::Screen::width()) * 0.5f;
    if (drawCallClipRange.w == 0.0f) drawCallClipRange.w = static_cast<float>(VornicEngine::Screen::height()) * 0.5f;
    if (mHalfPixelOffset) {
        drawCallClipRange.x -= 0.5f;
        drawCallClipRange.y += 0.5f;
    }
    Transform* t = cachedTransform();
    Vector3 pos;
    if (usedForUI()) {
        Transform* parentT = t->parent();
        pos = t->localPosition();
        if (mClipping != UIDrawCall::Clipping::None) {
            pos.x = std::nearbyint(pos.x);
            pos.y = std::nearbyint(pos.y);
        }
        if (parentT != nullptr) pos = parentT->TransformPoint(pos);
        pos += drawCallOffset();
    } else {
        pos = t->position();
    }
    const auto rot = t->rotation();
    const Vector3 scale = t->lossyScale();
    // What a root transform keeps of that rotation (the identity, most often, as it is).
    const VornicEngine::Quaternion kept = SameBits(rot, VornicEngine::Quaternion::identity()) ? rot : rot.normalized();
    const bool onScreen = alwaysOnScreen && (mClipping == UIDrawCall::Clipping::None ||
                                             mClipping == UIDrawCall::Clipping::ConstrainButDontClip);
    for (int32_t i = 0; i < drawCalls.size; ++i) {
        UIDrawCall* dc = drawCalls.buffer[static_cast<size_t>(i)].Get();
        Transform* dt = dc->transform();
        // A draw call taken back for the same panel stands where it is to go: setting it again
        // would change nothing (its transform reads as changed already, and tells no watcher and
        // no child).
        if (!(dt->parent() == nullptr && dt->hasChanged() && !dt->watchesChanges() && dt->childCount() == 0 &&
              SameBits(dt->localPosition(), pos) && SameBits(dt->localRotation(), kept) &&
              SameBits(dt->localScale(), scale))) {
            dt->SetPositionAndRotation(pos, rot);
            dt->SetlocalScale(scale);
        }
        dc->SetrenderQueue(renderQueue == RenderQueue::Explicit ? startingRenderQueue : startingRenderQueue + i);
        dc->alwaysOnScreen = onScreen;
        dc->SetsortingOrder(mSortingOrder);
        if (dc->sortingLayerName() != mSortingLayerName) dc->SetsortingLayerName(mSortingLayerName);
        if (dc->clipTexture.Get() != mClipTexture.Get()) dc->clipTexture = mClipTexture;
        if (mLayer == 5) {
            // The layer barrier: after a model that keeps its own layer, later UI draw calls of this
            // frame go to layer 20.
            UIParticleData* record = dc->mUIParticleData.get().get();
            if (record == nullptr || record->IsLayerChanglable()) {
                const int32_t layer = s_layBarrier == 0 ? 5 : 20;
                dc->gameObject()->Setlayer(layer);
                if (record != nullptr) record->SetLayer(layer);
            } else {
                s_layBarrier = 1;
            }
        }
    }
}

// ---- lifecycle ----

void UIPanel::Awake() {
    UIRect::Awake();
    mHalfPixelOffset = false;
}

void UIPanel::OnEnable() {
    mRebuild = true;
    mAlphaFrameID = -1;
    mMatrixFrame = -1;
    OnStart();
    UIRect::OnEnable();
    mMatrixFrame = -1;
}

void UIPanel::OnStart() { mLayer = cachedGameObject()->layer(); }

void UIPanel::FindParent() {
    Transform* p = cachedTransform()->parent();
    mParentPanel = p != nullptr ? FeskTools::FindInParents<UIPanel>(p) : nullptr;
}

void UIPanel::OnInit() {
    if (list.Contains(this)) return;
    UIRect::OnInit();
    FindParent();
    // A top panel seen by a camera that sends 3D events gets a kinematic body without gravity, so
    // that the colliders below it move with it as one.
    if (cachedGameObject()->GetComponent<VornicEngine::Rigidbody>() == nullptr && mParentPanel.get() == nullptr) {
        if (UIToolkitLinks::Get().SendsEvents3D(anchorCamera())) {
            auto* body = cachedGameObject()->AddComponent<VornicEngine::Rigidbody>();
            body->SetisKinematic(true);
            body->SetuseGravity(false);
        }
    }
    mRebuild = true;
    mAlphaFrameID = -1;
    mMatrixFrame = -1;
    list.Add(this);
    SortList();
}

void UIPanel::ParentHasChanged() {
    UIRect::ParentHasChanged();
    FindParent();
}

void UIPanel::OnDisable() {
    // A rebuild walking the widgets (a handler of one disabled the panel) gives up its batch.
    ++mBatchInputChanges;
    DropQueue();
    for (int32_t i = 0; i < drawCalls.size; ++i) UIDrawCall::Destroy(drawCalls.buffer[static_cast<size_t>(i)].Get());
    drawCalls.Release();
    list.Remove(this);
    mAlphaFrameID = -1;
    mMatrixFrame = -1;
    if (list.size == 0) {
        UIDrawCall::ReleaseAll();
        mUpdateFrame = -1;
    }
    UIRect::OnDisable();
}

void UIPanel::OnDestroy() {
    ++mBatchInputChanges;
    DropQueue();
    list.Remove(this);
    UIRect::OnDestroy();
}
