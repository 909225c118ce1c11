/*
 * Drives the anchoring of a rectangle and decides when it takes part in the per-frame passes.
 * Update caches the anchors' rectangles and cameras, brings anchor targets up to date, calls
 * OnAnchor and OnUpdate, then lets the rectangle sleep if nothing is pending. Sleepers stand in
 * two static lists, and writes to anchor points, transform changes and changes of state wake them.
 * Parent links are found lazily and matched by the parents' child lists, which enabling,
 * disabling, reparenting and destruction keep in step. Changing a target needs ResetAnchors before
 * UpdateAnchors, since the cached rectangle and camera belong to the old one.
 */
#include "ui/toolkit/widgets/UIRect.h"

#include <cmath>
#include <vector>

#include "engine/core/InstantiateMap.h"
#include "engine/math/Mathf.h"
#include "engine/core/Time.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/root/UIRoot.h"

using VornicEngine::Camera;
using VornicEngine::GameObject;
using VornicEngine::IsAlive;
using VornicEngine::Transform;
using VornicEngine::Vector3;

namespace {

// Saturated: an anchor may carry a non-finite or huge offset from a script (NaN reads 0).
int32_t RectRoundHalfUp(float v) { return VornicEngine::Mathf::ToIntSaturated(std::floor(v + 0.5f)); }

}  // namespace

// ---- leaving and rejoining the per-frame passes ----

void UIRect::Sleep() {
    // Uncached or pending anchors are work for the next Update, so the rectangle stays in the
    // passes until that is done. With updates already off it is not listed a second time.
    if (KeepsUpdating() || !mAnchorsCached || mUpdateAnchors || !updatesEnabled() || IsBeingDestroyed()) return;
    const bool anchored = (leftAnchor->target || bottomAnchor->target || rightAnchor->target || topAnchor->target) &&
                          updateAnchors == AnchorUpdate::OnUpdate;
    // AnchorsIdle is false by default, so a rectangle that follows its targets sleeps only if its
    // class overrides that.
    if (anchored && !AnchorsIdle()) return;
    Sleepers& sleepers = anchored ? s_anchoredSleepers : s_plainSleepers;
    mSleepSlot = static_cast<int32_t>(sleepers.list.size());
    mSleepsAnchored = anchored;
    sleepers.list.push_back(this);
    ++sleepers.live;
    SetupdatesEnabled(false);
}

// The place is emptied, not erased, because the other sleepers hold their index: when B leaves [A,
// B, C] the list becomes [A, null, C] and C's slot 2 still fits.
void UIRect::LeaveSleepers() {
    if (mSleepSlot < 0) return;
    Sleepers& sleepers = mSleepsAnchored ? s_anchoredSleepers : s_plainSleepers;
    const auto slot = static_cast<size_t>(mSleepSlot.get());
    // While WakeEvery walks, the list has been swapped out and the slot no longer points at this
    // rectangle. The check then skips the count, which is already zero and would wrap around.
    if (slot < sleepers.list.size() && sleepers.list[slot] == this) {
        sleepers.list[slot] = nullptr;
        --sleepers.live;
    }
    mSleepSlot = -1;
    // The last one out: the list starts again from nothing.
    if (sleepers.live == 0) sleepers.list.clear();
}

void UIRect::WakeNow() {
    LeaveSleepers();
    SetupdatesEnabled(true);
}

void UIRect::WakeEvery(Sleepers& sleepers) {
    if (sleepers.live == 0) return;
    // Waking touches no list but this one, and only by emptying places: the walk sees each once.
    std::vector<UIRect*> woken;
    woken.swap(sleepers.list);
    // Zeroed here because LeaveSleepers, called through Wake, no longer finds the rectangles in
    // the list and so does not count them down.
    sleepers.live = 0;
    for (UIRect* r : woken) {
        if (r != nullptr) r->Wake();
    }
    // Keep the room for the next time the layout stands still.
    woken.clear();
    if (sleepers.list.empty()) sleepers.list.swap(woken);
}

void UIRect::WakeAll() {
    WakeEvery(s_anchoredSleepers);
    WakeEvery(s_plainSleepers);
}

size_t UIRect::sleeping() { return s_anchoredSleepers.live + s_plainSleepers.live; }

void UIRect::AnchorPointWritten(bool target) {
    if (target) {
        // A new target may concern a rectangle that slept as unanchored, so both lists wake.
        // Offsets matter only to those already anchored.
        WakeAll();
    } else {
        WakeAnchored();
    }
}

void UIRect::OnTransformChanged() {
    // A rectangle that moved may be another's anchor target.
    WakeAnchored();
}

// ---- AnchorPoint ----

UIRect::AnchorPoint* UIRect::AnchorSlot::Empty() {
    static AnchorPoint s_empty;
    // One point serves all empty sides, so a value written through it lasts only until the next
    // call.
    s_empty = AnchorPoint();
    return &s_empty;
}

namespace {

// The two unmade points, each held once here and so never released; never written (the slots hand
// them out for reading only).
const Ref<UIRect::AnchorPoint>& UnmadePoint(bool one) {
    static const Ref<UIRect::AnchorPoint>& s_zero = *new Ref<UIRect::AnchorPoint>(MakeRef<UIRect::AnchorPoint>(0.0f));
    static const Ref<UIRect::AnchorPoint>& s_one = *new Ref<UIRect::AnchorPoint>(MakeRef<UIRect::AnchorPoint>(1.0f));
    return one ? s_one : s_zero;
}

}  // namespace

Ref<UIRect::AnchorPoint> UIRect::AnchorSlot::Unmade(float rel) {
    // The exact comparison is enough, since 0 and 1 are the literal defaults of the four sides. A
    // point made for another value is not shared, so IsUnmade is false and edit() writes to it
    // directly.
    if (rel == 0.0f || rel == 1.0f) return UnmadePoint(rel == 1.0f);
    return MakeRef<AnchorPoint>(rel);
}

bool UIRect::AnchorSlot::IsUnmade(const AnchorPoint* p) {
    return p == UnmadePoint(false).Get() || p == UnmadePoint(true).Get();
}

void UIRect::AnchorPoint::Set(float rel, float abs) {
    relative = rel;
    // Halves go up, not away from zero: 2.5 gives 3 and -2.5 gives -2.
    absolute = RectRoundHalfUp(abs);
}

void UIRect::AnchorPoint::Set(Transform* t, float rel, float abs) {
    target = Ref<Transform>(t);
    Set(rel, abs);
}

void UIRect::AnchorPoint::SetToNearest(float rel0, float rel1, float rel2, float abs0, float abs1, float abs2) {
    // Magnitudes only choose the candidate, and the signed offset is what gets stored: 30, -4 and
    // 12 select rel1 with -4.
    const float a0 = std::fabs(abs0), a1 = std::fabs(abs1), a2 = std::fabs(abs2);
    if (a0 < a1 && a0 < a2) {
        Set(rel0, abs0);
    } else if (a1 < a0 && a1 < a2) {
        Set(rel1, abs1);
    } else {
        Set(rel2, abs2);
    }
}

void UIRect::AnchorPoint::SetHorizontal(Transform* parent, float localPos) {
    float point = 0.0f;
    if (UIRect* r = targetRect()) {
        const Sides& sides = r->GetSides(parent);
        // Sides 0 and 2 are left and right. With the target from -50 to 50 and relative 1 the
        // point is 50, so a localPos of 42 stores an offset of -8.
        point = FeskMath::Lerp(sides[0].x, sides[2].x, relative);
    } else if (Transform* t = targetTransform()) {
        // A plain transform has no width, so `relative` plays no part and its position is the
        // point.
        Vector3 p = t->position();
        if (parent != nullptr) p = parent->InverseTransformPoint(p);
        point = p.x;
    }
    absolute = RectRoundHalfUp(localPos - point);
}

void UIRect::AnchorPoint::SetVertical(Transform* parent, float localPos) {
    float point = 0.0f;
    if (UIRect* r = targetRect()) {
        const Sides& sides = r->GetSides(parent);
        // From bottom (3) to top (1), so that relative 0 means the bottom side.
        point = FeskMath::Lerp(sides[3].y, sides[1].y, relative);
    } else if (Transform* t = targetTransform()) {
        Vector3 p = t->position();
        if (parent != nullptr) p = parent->InverseTransformPoint(p);
        point = p.y;
    }
    absolute = RectRoundHalfUp(localPos - point);
}

const UIRect::Sides* UIRect::AnchorPoint::GetSides(Transform* relativeTo) const {
    // A dead target gives null even while the rectangle cached for it is still alive.
    if (targetTransform() == nullptr) return nullptr;
    UIRect* r = targetRect();
    return r != nullptr ? &r->GetSides(relativeTo) : nullptr;
}

// ---- UIRect ----

UIRect::UIRect() = default;
// The sleeper lists hold raw pointers, so a rectangle destroyed while asleep must take itself out.
UIRect::~UIRect() { LeaveSleepers(); }

GameObject* UIRect::cachedGameObject() {
    if (mGo == nullptr || !IsAlive(mGo)) mGo = gameObject();
    return mGo;
}

Camera* UIRect::anchorCamera() {
    // Asking for the camera may therefore cache all anchors, wake the rectangle and leave an
    // anchor update pending.
    if (!mAnchorsCached) ResetAnchors();
    return IsAlive(mCam) ? mCam.Get() : nullptr;
}

bool UIRect::isFullyAnchored() const {
    return leftAnchor->targetTransform() && rightAnchor->targetTransform() && topAnchor->targetTransform() &&
           bottomAnchor->targetTransform();
}

bool UIRect::isAnchored() const {
    // Dead targets do not count, and canBeAnchored is asked only once a live one is found.
    if (leftAnchor->targetTransform() || rightAnchor->targetTransform() || topAnchor->targetTransform() ||
        bottomAnchor->targetTransform()) {
        return canBeAnchored();
    }
    return false;
}

bool UIRect::isAnchoredHorizontally() const { return leftAnchor->targetTransform() || rightAnchor->targetTransform(); }
bool UIRect::isAnchoredVertically() const { return bottomAnchor->targetTransform() || topAnchor->targetTransform(); }

UIRect* UIRect::FindParentRect() {
    // Set even if the search finds nothing, so a topmost rectangle does not search again at each
    // call. This only looks up: joining the parent's child list is left to OnInit and
    // ParentHasChanged.
    mParentFound = true;
    Transform* t = cachedTransform();
    mParent = t != nullptr ? FeskTools::FindInParents<UIRect>(t->parent()) : nullptr;
    return mParent;
}

float UIRect::cameraRayDistance() {
    Camera* cam = anchorCamera();
    if (cam == nullptr) return 0.0f;
    if (!cam->orthographic()) {
        Transform* t = cachedTransform();
        const Transform* ct = cam->transform();
        const Vector3 origin = ct->position();
        const Vector3 dir = ct->forward();
        const Vector3 normal = t->rotation() * Vector3::back();
        const float denom = Vector3::Dot(dir, normal);
        // Intersects the camera's forward ray with the rectangle's plane. For a plane 5 units
        // ahead and facing the camera this is -5 / -1 = 5. A plane seen edge-on would divide by
        // nearly zero, and one behind gives a negative distance; both use the middle of the clip
        // range, as orthographic cameras do.
        if (std::fabs(denom) > 1e-6f) {
            const float dist = Vector3::Dot(t->position() - origin, normal) / denom;
            if (dist > 0.0f) return dist;
        }
    }
    return FeskMath::Lerp(cam->nearClipPlane(), cam->farClipPlane(), 0.5f);
}

void UIRect::Invalidate(bool includeChildren) {
    mChanged = true;
    if (includeChildren) InvalidateChildren();
}

void UIRect::InvalidateChildren() {
    // A panel's children are its widgets, apart in memory: ask for the first lines of one a few
    // steps ahead (where the state Invalidate reads lies).
    constexpr int32_t kAhead = 8;
    for (int32_t i = 0; i < mChildren.size; ++i) {
        // The bound protects the read of the pointer from the buffer, so the last eight children
        // get no prefetch.
        if (i + kAhead < mChildren.size) {
            const char* ahead = reinterpret_cast<const char*>(mChildren.buffer[static_cast<size_t>(i + kAhead)]);
            for (int32_t line = 0; line < 5; ++line) __builtin_prefetch(ahead + line * 64);
        }
        mChildren.buffer[static_cast<size_t>(i)]->Invalidate(true);
    }
}

const UIRect::Sides& UIRect::GetSides(Transform* relativeTo) {
    // With a camera the sides are those of its view at this distance; without one all four are the
    // rectangle's own position. mSides is static, so a call on another rectangle overwrites it
    // too.
    if (Camera* cam = anchorCamera()) return FeskTools::GetSides(cam, cameraRayDistance(), relativeTo);
    Vector3 pos = cachedTransform()->position();
    if (relativeTo != nullptr) pos = relativeTo->InverseTransformPoint(pos);
    mSides.fill(pos);
    return mSides;
}

void UIRect::UpdateAnchors() {
    Wake();
    if (isAnchored()) {
        mUpdateFrame = -1;
        mUpdateAnchors = true;
        // Runs at once, even if Update already ran this frame. The stamp it leaves makes a later
        // Update in the same frame return early, without OnUpdate or Sleep.
        UpdateAnchorsInternal(VornicEngine::Time::frameCount());
    }
}

void UIRect::ResetAnchors() {
    Wake();
    mAnchorsCached = true;
    // (A side whose point is not made has no target: nothing to find.)
    for (AnchorSlot* slot : {&leftAnchor, &bottomAnchor, &rightAnchor, &topAnchor}) {
        if (slot->unmade()) continue;
        // A side emptied by the scripts does not count as unmade; edit() then hands out the
        // scratch point, which has no target.
        AnchorPoint& ap = slot->edit();
        Transform* t = ap.targetTransform();
        ap.rect = Ref<UIRect>(t != nullptr ? t->GetComponent<UIRect>() : nullptr);
    }
    GameObject* go = cachedGameObject();
    mCam = Ref<Camera>(go != nullptr ? FeskTools::FindCameraForLayer(go->layer()) : nullptr);
    // A second pass, because FindCameraFor depends on the rectangles found by the first.
    for (AnchorSlot* slot : {&leftAnchor, &bottomAnchor, &rightAnchor, &topAnchor}) {
        if (!slot->unmade()) FindCameraFor(slot->edit());
    }
    // Keeps the rectangle from sleeping and makes the next Update align it once, even in the
    // OnEnable and OnStart modes.
    mUpdateAnchors = true;
}

void UIRect::FindCameraFor(AnchorPoint& ap) {
    Transform* t = ap.targetTransform();
    if (t != nullptr && ap.targetRect() == nullptr && t->gameObject() != nullptr) {
        ap.targetCam = Ref<Camera>(FeskTools::FindCameraForLayer(t->gameObject()->layer()));
    } else {
        // Cleared so that GetLocalPos cannot use a camera found for an earlier target.
        ap.targetCam = Ref<Camera>();
    }
}

void UIRect::ResetAndUpdateAnchors() {
    ResetAnchors();
    UpdateAnchors();
}

void UIRect::SetAllTargets(Transform* t) {
    for (AnchorSlot* slot : {&leftAnchor, &rightAnchor, &bottomAnchor, &topAnchor})
        slot->edit().target = Ref<Transform>(t);
}

void UIRect::SetAnchor(Transform* t) {
    SetAllTargets(t);
    ResetAnchors();
    UpdateAnchors();
}

void UIRect::SetAnchor(GameObject* go) { SetAnchor(go != nullptr ? go->transform() : nullptr); }

// Integer arguments are pixel offsets from the target's own sides: 10, 10, -10, -10 insets by ten
// pixels. The float overload takes fractions of the target instead, so the argument type decides
// the meaning.
void UIRect::SetAnchor(GameObject* go, int32_t left, int32_t bottom, int32_t right, int32_t top) {
    SetAllTargets(go != nullptr ? go->transform() : nullptr);
    leftAnchor.edit().relative = 0.0f;
    bottomAnchor.edit().relative = 0.0f;
    rightAnchor.edit().relative = 1.0f;
    topAnchor.edit().relative = 1.0f;
    leftAnchor.edit().absolute = left;
    bottomAnchor.edit().absolute = bottom;
    rightAnchor.edit().absolute = right;
    topAnchor.edit().absolute = top;
    ResetAnchors();
    UpdateAnchors();
}

void UIRect::SetAnchor(GameObject* go, float left, float bottom, float right, float top) {
    SetAllTargets(go != nullptr ? go->transform() : nullptr);
    leftAnchor.edit().relative = left;
    bottomAnchor.edit().relative = bottom;
    rightAnchor.edit().relative = right;
    topAnchor.edit().relative = top;
    leftAnchor.edit().absolute = bottomAnchor.edit().absolute = rightAnchor.edit().absolute =
        topAnchor.edit().absolute = 0;
    ResetAnchors();
    UpdateAnchors();
}

void UIRect::SetAnchor(GameObject* go, float left, int32_t leftOffset, float bottom, int32_t bottomOffset, float right,
                       int32_t rightOffset, float top, int32_t topOffset) {
    SetAllTargets(go != nullptr ? go->transform() : nullptr);
    leftAnchor.edit().relative = left;
    leftAnchor.edit().absolute = leftOffset;
    bottomAnchor.edit().relative = bottom;
    bottomAnchor.edit().absolute = bottomOffset;
    rightAnchor.edit().relative = right;
    rightAnchor.edit().absolute = rightOffset;
    topAnchor.edit().relative = top;
    topAnchor.edit().absolute = topOffset;
    ResetAnchors();
    UpdateAnchors();
}

void UIRect::SetAnchor(float left, int32_t leftOffset, float bottom, int32_t bottomOffset, float right,
                       int32_t rightOffset, float top, int32_t topOffset) {
    // Without a parent the targets become null, which leaves the rectangle unanchored.
    Transform* p = cachedTransform()->parent();
    SetAnchor(p != nullptr ? p->gameObject() : nullptr, left, leftOffset, bottom, bottomOffset, right, rightOffset, top,
              topOffset);
}

void UIRect::SetScreenRect(int32_t left, int32_t top, int32_t width, int32_t height) {
    // Both vertical sides hang from the parent's top (relative 1) and y is negated. Left 10, top
    // 20, width 100, height 50 give offsets left 10, bottom -70, right 110, top -20.
    SetAnchor(0.0f, left, 1.0f, -top - height, 0.0f, left + width, 1.0f, -top);
}

void UIRect::Update() {
    if (!mAnchorsCached) ResetAnchors();
    const int32_t frame = VornicEngine::Time::frameCount();
    // (Put back after it ran this frame: it stays in the passes for the next.)
    if (mUpdateFrame == frame) return;
    // In the other modes anchors run only while an update is pending, and UpdateAnchorsInternal
    // clears that flag.
    if (updateAnchors == AnchorUpdate::OnUpdate || mUpdateAnchors) UpdateAnchorsInternal(frame);
    OnUpdate();
    Sleep();
}

void UIRect::UpdateAnchorsInternal(int32_t frame) {
    // Stamped before the targets are visited: if A and B are anchored to each other, A updates B,
    // and B sees A's stamp and does not call back.
    mUpdateFrame = frame;
    mUpdateAnchors = false;
    if (!leftAnchor->target && !bottomAnchor->target && !rightAnchor->target && !topAnchor->target) return;
    bool anchored = false;
    for (const AnchorPoint* ap : {&*leftAnchor, &*bottomAnchor, &*rightAnchor, &*topAnchor}) {
        if (ap->targetTransform() == nullptr) continue;
        anchored = true;
        UIRect* r = ap->targetRect();
        // Runs the target's whole Update, OnUpdate included, ahead of its turn. Its own call later
        // in the frame returns at the stamp.
        if (r != nullptr && r->mUpdateFrame != frame) r->Update();
    }
    // Not called if every target has died, so the rectangle stays where it was.
    if (anchored) OnAnchor();
}

Vector3 UIRect::GetLocalPos(const AnchorPoint& ac, Transform* parentT) {
    Camera* cam = anchorCamera();
    Camera* targetCam = IsAlive(ac.targetCam) ? ac.targetCam.Get() : nullptr;
    Transform* target = ac.targetTransform();
    // Without both cameras and a live target there is nothing to convert, and the rectangle's own
    // local position comes back.
    if (cam == nullptr || targetCam == nullptr || target == nullptr) return cachedTransform()->localPosition();
    const VornicEngine::Rect r = targetCam->rect();
    Vector3 v = targetCam->WorldToViewportPoint(target->position());
    // Turns a position within the target camera's view into one on the whole screen: for a camera
    // on the right half (x 0.5, width 0.5), 0.5 becomes 0.75.
    v = {v.x * r.width + r.x, v.y * r.height + r.y, v.z};
    v = cam->ViewportToWorldPoint(v);
    if (parentT != nullptr) v = parentT->InverseTransformPoint(v);
    v.x = std::floor(v.x + 0.5f);
    v.y = std::floor(v.y + 0.5f);
    return v;
}

void UIRect::ParentHasChanged() {
    Wake();
    WakeAnchored();
    mParentFound = false;
    Transform* t = cachedTransform();
    // Searched here and not through parent(), which would overwrite mParent before the old parent
    // could drop this child from its list.
    UIRect* found = t != nullptr ? FeskTools::FindInParents<UIRect>(t->parent()) : nullptr;
    if (mParent != found) {
        if (mParent != nullptr) mParent->mChildren.Remove(this);
        mParent = found;
        if (mParent != nullptr) mParent->mChildren.Add(this);
        mRootSet = false;
    }
}

void UIRect::RemapReferences(const VornicEngine::InstantiateMap& map) {
    for (AnchorSlot* slot : {&leftAnchor, &rightAnchor, &bottomAnchor, &topAnchor}) {
        // A side whose point is not made has no target to map (what writing one tells is told).
        if (slot->unmade()) {
            AnchorPointWritten(true);
            continue;
        }
        AnchorPoint& ap = slot->edit();
        ap.target = map.Map(ap.target.get());
        // The rectangle and camera still belong to the original's target, so they are dropped for
        // ResetAnchors to find anew.
        ap.rect = Ref<UIRect>();
        ap.targetCam = Ref<Camera>();
    }
}

void UIRect::Awake() {
    mStarted = false;
    mGo = gameObject();
    mTrans = transform();
    // Its moves (and those above it) are told, not read every frame.
    if (mTrans != nullptr) mTrans->WatchChanges();
}

void UIRect::OnEnable() {
    Wake();
    WakeAnchored();
    // Clears the stamp, so Update can run again in a frame where it already ran before the
    // rectangle was disabled.
    mUpdateFrame = -1;
    if (updateAnchors == AnchorUpdate::OnEnable) {
        mAnchorsCached = false;
        mUpdateAnchors = true;
    }
    // The first enabling leaves OnInit to Start. Later ones need it here, because OnDisable took
    // the rectangle off its parent's list.
    if (mStarted) OnInit();
}

void UIRect::Start() {
    // StartNow may have run this step already.
    if (mStarted) return;
    mStarted = true;
    OnInit();
    OnStart();
}

void UIRect::OnInit() {
    mChanged = true;
    mParentFound = false;
    mRootSet = false;
    // The lookup must come after mParentFound is cleared, or an old parent would be used.
    if (UIRect* p = parent()) p->mChildren.Add(this);
}

void UIRect::OnDisable() {
    // Out of every list: it comes back into the passes when enabled again (OnEnable).
    LeaveSleepers();
    WakeAnchored();
    // Uses the stored link, since parent() could search and find a rectangle that does not list
    // this one.
    if (mParent != nullptr) mParent->mChildren.Remove(this);
    mParent = nullptr;
    mParentFound = false;
    mRootSet = false;
}

void UIRect::OnDestroy() {
    LeaveSleepers();
    for (AnchorSlot* slot : {&leftAnchor, &rightAnchor, &bottomAnchor, &topAnchor}) {
        // A side whose point is not made has nothing to clear (what clearing a target tells is told).
        if (slot->unmade()) {
            AnchorPointWritten(true);
            continue;
        }
        AnchorPoint& ap = slot->edit();
        ap.target = Ref<Transform>();
        ap.rect = Ref<UIRect>();
        ap.targetCam = Ref<Camera>();
    }
    mCam = Ref<Camera>();
    for (int32_t i = 0; i < mChildren.size; ++i) {
        UIRect* child = mChildren.buffer[static_cast<size_t>(i)];
        // A child may have found another parent meanwhile, and that link must stay. The others
        // hold a raw pointer to this rectangle, so it is cleared and they search again when next
        // asked.
        if (child->mParent == this) {
            child->mParent = nullptr;
            child->mParentFound = false;
        }
    }
    mChildren.Release();
}

UIRoot* UIRect::root() {
    UIRect* top = this;
    while (UIRect* p = top->parent()) top = p;
    if (!top->mRootSet) {
        // Set before the search, so a chain without a root also remembers its result. The answer
        // is kept on the topmost rectangle and shared by all below it.
        top->mRootSet = true;
        top->mRoot = Ref<VornicEngine::MonoBehaviour>(FeskTools::FindInParents<UIRoot>(top->cachedGameObject()));
    }
    return VornicEngine::IsAlive(top->mRoot) ? static_cast<UIRoot*>(top->mRoot.Get()) : nullptr;
}
