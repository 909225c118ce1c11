#pragma once
// UIRect: the abstract base of every drawable widget and every panel. It ties each of its four
// sides to a point of another rectangle or of a plain object seen through a camera (AnchorPoint),
// brings those anchors up to date once per engine frame at the moment its `updateAnchors` mode
// chooses (targets first, so dependants see this frame's positions; a frame stamp stops mutual
// anchors from recursing), caches its nearest rectangle above (`parent`) with the list of child
// rectangles that registered with it, and carries the cumulative alpha (`finalAlpha`).

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "system/Ref.h"
#include "ui/toolkit/core/BetterList.h"

class UIRoot;

class UIRect : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIRect, VornicEngine::MonoBehaviour, "UIRect")
protected:
    // What the per-frame passes read of every rectangle, side by side, so that a pass over many
    // widgets touches few cache lines of each. The original's own links and state: a copy finds
    // its own.
    VornicEngine::ResetOnCopy<VornicEngine::Transform*> mTrans;
    VornicEngine::ResetOnCopy<VornicEngine::GameObject*> mGo;
    VornicEngine::ResetOnCopy<UIRect*> mParent;
    VornicEngine::ResetOnCopy<int32_t, -1> mUpdateFrame;
    bool mChanged = true;
    VornicEngine::ResetOnCopy<bool> mParentFound;
    VornicEngine::ResetOnCopy<bool, true> mUpdateAnchors;
    VornicEngine::ResetOnCopy<bool> mAnchorsCached;
    VornicEngine::ResetOnCopy<bool> mStarted;
    VornicEngine::ResetOnCopy<bool> mRootSet;
    // A widget (set by UIWidget): its sides follow from its size, pivot and placement alone.
    bool mIsWidget = false;
    // A sprite (set by UISprite, of which nothing derives): the panels' passes ask it for its
    // drawing resources through direct calls rather than through the widget's virtual getters.
    bool mIsSprite = false;
    // Its place in one of the lists of rectangles that left the per-frame passes (Sleep), -1 while
    // it is in them; `mSleepsAnchored`: in the list of those whose anchors follow their targets.
    VornicEngine::ResetOnCopy<int32_t, -1> mSleepSlot;
    VornicEngine::ResetOnCopy<bool> mSleepsAnchored;

public:
    using Sides = std::array<VornicEngine::Vector3, 4>;

    // A field of an anchor point: read as its value; each write tells the rectangles that left the
    // per-frame passes (a point may be shared by several, which it does not know), so that a layout
    // that stands still costs nothing and a change written straight into a point still reaches the
    // screen. A change of target may anchor a rectangle that was not (`Targets`).
    template <typename T, bool Targets = false>
    class AnchorField {
    public:
        AnchorField() = default;
        AnchorField(T value) : mValue(std::move(value)) {}  // NOLINT: read and set as the value
        AnchorField(const AnchorField&) = default;
        AnchorField& operator=(const AnchorField& other) { return *this = other.mValue; }
        AnchorField& operator=(T value) {
            mValue = std::move(value);
            AnchorPointWritten(Targets);
            return *this;
        }
        AnchorField& operator+=(const T& add) { return *this = mValue + add; }
        operator const T&() const { return mValue; }  // NOLINT
        const T& get() const { return mValue; }
        // For the target: read like the reference it holds.
        auto Get() const { return mValue.Get(); }
        auto operator->() const { return mValue.Get(); }
        explicit operator bool() const { return static_cast<bool>(mValue); }
        // Targets compare as the references they hold (values compare as values, by conversion).
        friend bool operator==(const AnchorField& a, const AnchorField& b) requires Targets {
            return a.mValue == b.mValue;
        }

    private:
        T mValue{};
    };

    // One side's anchor: a reference object, so that the scripts can hold it and hand one
    // rectangle's point to another (both then read and write that one point).
    class AnchorPoint : public System::Object {
        SYSTEM_TYPE(AnchorPoint, System::Object, "UIRect+AnchorPoint")
    public:
        AnchorPoint() = default;
        explicit AnchorPoint(float rel) : relative(rel) {}

        // The side is tied to this transform; null means the side is not anchored.
        AnchorField<Ref<VornicEngine::Transform>, true> target;
        // 0 = the target's left (bottom) side, 0.5 its centre, 1 its right (top) side.
        AnchorField<float> relative = 0.0f;
        // Offset in pixels added to the relative point.
        AnchorField<int32_t> absolute = 0;
        // The UIRect on the target's object, found when the anchors are cached.
        Ref<UIRect> rect;
        // The camera of the target's layer, only when the target has no UIRect.
        Ref<VornicEngine::Camera> targetCam;

        VornicEngine::Transform* targetTransform() const {
            return VornicEngine::IsAlive(target.get()) ? target.Get() : nullptr;
        }
        UIRect* targetRect() const { return VornicEngine::IsAlive(rect) ? rect.Get() : nullptr; }

        // absolute = floor(absolute + 0.5).
        void Set(float rel, float abs);
        void Set(VornicEngine::Transform* t, float rel, float abs);
        void SetToNearest(float abs0, float abs1, float abs2) { SetToNearest(0.0f, 0.5f, 1.0f, abs0, abs1, abs2); }
        // The candidate of strictly smallest magnitude; ties fall to the later one.
        void SetToNearest(float rel0, float rel1, float rel2, float abs0, float abs1, float abs2);
        // Stores the offset that keeps the side at local x (y) = localPos in parent's space.
        void SetHorizontal(VornicEngine::Transform* parent, float localPos);
        void SetVertical(VornicEngine::Transform* parent, float localPos);
        // The target rectangle's sides, or null when there is no target rectangle.
        const Sides* GetSides(VornicEngine::Transform* relativeTo) const;
    };

    // The holder of one side's anchor point. The point is made on the first write, or when the
    // scripts first ask for it; until then the side reads as a point of its default values (no
    // target, the side's default `relative`, no offset), shared by every side not made yet, so a
    // rectangle that is never anchored (most widgets) holds no point of its own. The scripts may
    // empty it: an empty side reads as a point without a target (unanchored), and what the rectangle
    // writes to it is dropped. A copy of the rectangle gets copies of its points, never the
    // original's (a side not made yet stays so).
    class AnchorSlot {
    public:
        explicit AnchorSlot(float rel) : mPoint(Unmade(rel)) {}
        AnchorSlot(const AnchorSlot& other) : mPoint(Copy(other.mPoint)) {}
        AnchorSlot& operator=(const AnchorSlot& other) {
            if (this != &other) mPoint = Copy(other.mPoint);
            return *this;
        }
        ~AnchorSlot() = default;

        // Reading.
        const AnchorPoint* operator->() const { return mPoint ? mPoint.Get() : Empty(); }
        const AnchorPoint& operator*() const { return *operator->(); }
        // Writing: the side's own point, made now when it was not.
        AnchorPoint& edit() {
            if (!mPoint) return *Empty();
            if (IsUnmade(mPoint.Get())) mPoint = MakeRef<AnchorPoint>(mPoint->relative.get());
            return *mPoint;
        }
        // The side reads the shared default point (its own is not made yet): it has no target, and
        // nothing of it needs clearing or finding.
        bool unmade() const { return mPoint && IsUnmade(mPoint.Get()); }
        // The point itself, for the scripts, which hold it and write into it (made now when it was
        // not); null when the side has none.
        AnchorPoint* get() { return mPoint ? &edit() : nullptr; }
        void reset(AnchorPoint* point) { mPoint = Ref<AnchorPoint>(point); }

    private:
        static Ref<AnchorPoint> Copy(const Ref<AnchorPoint>& p) {
            return p && !IsUnmade(p.Get()) ? MakeRef<AnchorPoint>(*p) : p;
        }
        // The shared default point of a side whose default `relative` is `rel` (a point of its own
        // for a value other than 0 and 1).
        static Ref<AnchorPoint> Unmade(float rel);
        static bool IsUnmade(const AnchorPoint* p);
        // A scratch point, cleared at every use, standing in for a missing one.
        static AnchorPoint* Empty();
        Ref<AnchorPoint> mPoint;
    };

    enum class AnchorUpdate : int32_t { OnEnable = 0, OnUpdate = 1, OnStart = 2 };

    UIRect();
    ~UIRect() override;

    AnchorUpdate updateAnchors = AnchorUpdate::OnUpdate;
    float finalAlpha = 1.0f;

protected:
    // A widget's place in its panel's queue of widgets for the next late pass (UIPanel::Enqueue):
    // it is queued while that entry holds it, so that a panel drops its queue without writing to
    // any widget. (In the room the alpha leaves before the anchor slots.)
    static constexpr uint32_t kNotQueued = UINT32_MAX;
    VornicEngine::ResetOnCopy<uint32_t, kNotQueued> mQueueSlot;

public:
    AnchorSlot leftAnchor{0.0f};
    AnchorSlot rightAnchor{1.0f};
    AnchorSlot bottomAnchor{0.0f};
    AnchorSlot topAnchor{1.0f};

    VornicEngine::GameObject* cachedGameObject();
    // (Inline: the per-frame passes ask for it many times a widget.)
    VornicEngine::Transform* cachedTransform() {
        if (mTrans == nullptr || !VornicEngine::IsAlive(mTrans.get())) mTrans = transform();
        return mTrans;
    }
    VornicEngine::Camera* anchorCamera();
    bool isFullyAnchored() const;
    bool isAnchored() const;
    virtual bool isAnchoredHorizontally() const;
    virtual bool isAnchoredVertically() const;
    virtual bool canBeAnchored() const { return true; }
    bool isWidget() const { return mIsWidget; }
    bool isSprite() const { return mIsSprite; }
    UIRect* parent() { return mParentFound ? mParent.get() : FindParentRect(); }
    // The UI root on or above the topmost rectangle of this one's chain (cached there).
    UIRoot* root();
    // Distance from the anchor camera to this rectangle's plane (see the README).
    float cameraRayDistance();

    virtual float alpha() const = 0;
    virtual void Setalpha(float value) = 0;
    virtual float CalculateFinalAlpha(int32_t frameID) = 0;
    virtual const Sides& localCorners() = 0;
    virtual const Sides& worldCorners() = 0;
    virtual void Invalidate(bool includeChildren);
    // Invalidate(true) on every child rectangle.
    void InvalidateChildren();
    // Left, top, right, bottom side midpoints; a shared array overwritten by the next call.
    virtual const Sides& GetSides(VornicEngine::Transform* relativeTo);
    virtual void SetRect(float x, float y, float width, float height) = 0;
    virtual void ParentHasChanged();

    void UpdateAnchors();
    void ResetAnchors();
    void ResetAndUpdateAnchors();
    void SetAnchor(VornicEngine::Transform* t);
    void SetAnchor(VornicEngine::GameObject* go);
    void SetAnchor(VornicEngine::GameObject* go, int32_t left, int32_t bottom, int32_t right, int32_t top);
    void SetAnchor(VornicEngine::GameObject* go, float left, float bottom, float right, float top);
    void SetAnchor(VornicEngine::GameObject* go, float left, int32_t leftOffset, float bottom, int32_t bottomOffset,
                   float right, int32_t rightOffset, float top, int32_t topOffset);
    void SetAnchor(float left, int32_t leftOffset, float bottom, int32_t bottomOffset, float right, int32_t rightOffset,
                   float top, int32_t topOffset);
    // Positions count from the parent's top-left corner, y downwards.
    void SetScreenRect(int32_t left, int32_t top, int32_t width, int32_t height);

    // The per-frame driver (the engine's Update; scripts may call it too). A rectangle whose
    // anchors, panel and own state leave nothing to do until something changes leaves the engine's
    // passes here (Sleep); whatever could change its layout or its drawing puts it back (Wake).
    void Update() override;
    // Puts the rectangle back into the per-frame passes (no-op while it is in them: every change
    // asks, so that answer is given here, without a call).
    void Wake() {
        if (mSleepSlot >= 0 || !updatesEnabled()) WakeNow();
    }
    // Something an anchored rectangle may read changed (a rectangle moved, resized or changed):
    // the anchored ones that left the passes come back for a frame to look.
    static void WakeAnchored() {
        if (s_anchoredSleepers.live != 0) WakeEvery(s_anchoredSleepers);
    }
    // Every rectangle that left the passes comes back (an anchor point was written: its owners are
    // not known).
    static void WakeAll();
    // How many rectangles are out of the passes (read by tests).
    static size_t sleeping();
    // Runs the start step now, when it has not run (the engine then does not run it again).
    void StartNow() { Start(); }

    // Read back by tests and subclasses.
    int32_t updateFrame() const { return mUpdateFrame; }
    const BetterList<UIRect*>& children() const { return mChildren; }

    // Anchor targets inside a copied tree point at their copies.
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual void OnInit();
    virtual void OnAnchor() = 0;
    virtual void OnStart() = 0;
    virtual void OnUpdate() {}
    // True for a rectangle whose Update has work every frame whatever changes (the default, for a
    // kind that reads what no change tells of); a kind whose Update only follows changes says false
    // while it has nothing to do.
    virtual bool KeepsUpdating() { return true; }
    // True when the last anchoring moved nothing and what it read can only change through a change
    // that wakes the anchored rectangles (sides tied to widgets).
    virtual bool AnchorsIdle() { return false; }
    // Leaves the per-frame passes when nothing keeps it in them; called at the end of Update.
    virtual void Sleep();
    // The object's transform, or one above it, changed.
    void OnTransformChanged() override;

    // The anchor target's position in parent's space, for anchors without a UIRect.
    VornicEngine::Vector3 GetLocalPos(const AnchorPoint& ac, VornicEngine::Transform* parent);
    void UpdateAnchorsInternal(int32_t frame);

    // The original's own links and state: a copy finds its own. (The state every frame reads is
    // declared first, at the top of the class.) The anchor slots above, the root and the camera
    // (48 bytes) are what a panel's passes over its widgets never read of the rectangle; the
    // children list comes last, beside the widget's colour and size that an invalidation reads
    // with its length.
    // The UIRoot (held by its base: this header does not see the root's class).
    VornicEngine::ResetOnCopy<Ref<VornicEngine::MonoBehaviour>> mRoot;
    VornicEngine::ResetOnCopy<Ref<VornicEngine::Camera>> mCam;
    VornicEngine::ResetOnCopy<BetterList<UIRect*>> mChildren;

    static inline Sides mSides{};

private:
    // The rectangles out of the per-frame passes, in two lists: those whose anchors follow their
    // targets every frame (woken by any change a layout may read) and the rest (woken by their own
    // changes). A woken one leaves an empty place, so waking one costs nothing beyond its own call.
    // Never destroyed: a rectangle released during the process's exit still leaves its list.
    struct Sleepers {
        std::vector<UIRect*> list;
        // (Made by value-initialisation below, which starts it at zero.)
        size_t live;
    };
    static inline Sleepers& s_anchoredSleepers = *new Sleepers();
    static inline Sleepers& s_plainSleepers = *new Sleepers();
    static void WakeEvery(Sleepers& sleepers);

    // A field of an anchor point was written (AnchorField).
    static void AnchorPointWritten(bool target);
    // Wake's work when the rectangle is out of the passes.
    void WakeNow();
    // Takes the rectangle off the list of those out of the passes.
    void LeaveSleepers();
    // Finds and keeps the nearest rectangle above (parent's first step).
    UIRect* FindParentRect();
    void FindCameraFor(AnchorPoint& ap);
    void SetAllTargets(VornicEngine::Transform* t);
};
