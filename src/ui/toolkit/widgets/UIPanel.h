#pragma once
// UIPanel: turns its widgets into draw calls. It keeps its widgets sorted by depth (a stable
// order), updates their transforms, visibility and geometry once per late frame, batches
// consecutive widgets with the same material, texture and shader into one draw call, and assigns
// render queues. All panels are processed together, in panel-depth order, by whichever panel gets
// the engine's late-frame call first in a frame. It also clips its widgets to a rectangle and
// answers visibility queries.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Texture2D.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "ui/toolkit/core/BetterList.h"
#include "ui/toolkit/widgets/UIDrawCall.h"
#include "ui/toolkit/widgets/UIRect.h"

class UIWidget;

class UIPanel : public UIRect {
    SYSTEM_TYPE(UIPanel, UIRect, "UIPanel")
    COMPONENT_COPY(UIPanel)
public:
    enum class RenderQueue : int32_t { Automatic = 0, StartAt = 1, Explicit = 2 };
    using OnGeometryUpdated = std::function<void()>;
    using OnClippingMoved = std::function<void(UIPanel*)>;

    UIPanel();
    ~UIPanel() override;

    VornicEngine::NotCopied<OnGeometryUpdated> onGeometryUpdated;
    // Whether the editor's panel list shows the panel (kept for the scripts; nothing reads it).
    bool showInPanelTool = true;
    bool generateNormals = false;
    bool widgetsAreStatic = false;
    bool cullWhileDragging = true;
    bool alwaysOnScreen = false;
    bool anchorOffset = false;
    bool softBorderPadding = true;
    RenderQueue renderQueue = RenderQueue::Automatic;
    int32_t startingRenderQueue = 3000;
    VornicEngine::NotCopied<BetterList<UIWidget*>> widgets;
    VornicEngine::NotCopied<BetterList<Ref<UIDrawCall>>> drawCalls;
    VornicEngine::Matrix4x4 worldToLocal = VornicEngine::Matrix4x4::identity();
    VornicEngine::Vector4 drawCallClipRange{0.0f, 0.0f, 1.0f, 1.0f};
    VornicEngine::NotCopied<OnClippingMoved> onClipMove;

    // All enabled panels, sorted by CompareFunc. Never destroyed: a panel released during the
    // process's exit (by the scene or by another static) still leaves it.
    static BetterList<UIPanel*>& list;
    static int32_t nextUnusedDepth();
    static int32_t CompareFunc(UIPanel* const& a, UIPanel* const& b);
    // The layer barrier of the current frame (0 or 1).
    static inline int32_t s_layBarrier = 0;

    int32_t depth() const { return mDepth; }
    void Setdepth(int32_t value);
    int32_t sortingOrder() const { return mSortingOrder; }
    void SetsortingOrder(int32_t value);
    const std::string& sortingLayerName() const { return mSortingLayerName; }
    void SetsortingLayerName(const std::string& value);
    float alpha() const override { return mAlpha; }
    void Setalpha(float value) override;
    // Final here: the per-widget passes call it on their panel without a table look-up, and find
    // it worked out for the frame (kept in finalAlpha) without a call.
    float CalculateFinalAlpha(int32_t frameID) final {
        if (mAlphaFrameID == frameID) return finalAlpha;
        return WorkOutFinalAlpha(frameID);
    }
    void Invalidate(bool includeChildren) override;
    UIPanel* parentPanel() const { return mParentPanel; }
    bool halfPixelOffset() const { return mHalfPixelOffset; }

    // Clipping.
    UIDrawCall::Clipping clipping() const { return mClipping; }
    void Setclipping(UIDrawCall::Clipping value);
    bool hasClipping() const {
        return mClipping == UIDrawCall::Clipping::SoftClip || mClipping == UIDrawCall::Clipping::TextureMask;
    }
    int32_t clipCount() const;
    // clipCount() != 0, stopping at the first panel that clips (asked once per widget in a pass).
    bool hasCumulativeClipping() const {
        for (const UIPanel* p = this; p != nullptr; p = p->mParentPanel) {
            if (p->hasClipping()) return true;
        }
        return false;
    }
    bool clipsChildren() const { return hasCumulativeClipping(); }
    const VornicEngine::Vector2& clipOffset() const { return mClipOffset; }
    void SetclipOffset(const VornicEngine::Vector2& value);
    void InvalidateClipping();
    const VornicEngine::Vector4& baseClipRegion() const { return mClipRange; }
    void SetbaseClipRegion(const VornicEngine::Vector4& value);
    // The same region under its other name.
    void SetclipRange(const VornicEngine::Vector4& value) { SetbaseClipRegion(value); }
    const VornicEngine::Vector2& clipSoftness() const { return mClipSoftness; }
    void SetclipSoftness(const VornicEngine::Vector2& value) { mClipSoftness = value; }
    VornicEngine::Texture2D* clipTexture() const { return mClipTexture.Get(); }
    void SetclipTexture(VornicEngine::Texture2D* value) {
        mClipTexture = Ref<VornicEngine::Texture2D>(value);
        mDrawCallsStale = true;
    }
    VornicEngine::Vector4 finalClipRegion() const;
    VornicEngine::Vector2 GetViewSize() const;
    // The screen size in the UI root's virtual pixels (the screen size without a root).
    VornicEngine::Vector2 GetWindowSize();
    // The half-pixel shift that puts an orthographic UI's draw calls on whole pixels of a window
    // with an odd side.
    VornicEngine::Vector3 drawCallOffset();
    float width() const { return GetViewSize().x; }
    float height() const { return GetViewSize().y; }
    bool usedForUI();
    bool canBeAnchored() const override { return mClipping != UIDrawCall::Clipping::None; }
    const Sides& localCorners() override;
    const Sides& worldCorners() override;
    const Sides& GetSides(VornicEngine::Transform* relativeTo) override;
    void SetRect(float x, float y, float width, float height) override;

    bool IsVisible(const VornicEngine::Vector3& a, const VornicEngine::Vector3& b, const VornicEngine::Vector3& c,
                   const VornicEngine::Vector3& d);
    bool IsVisible(const VornicEngine::Vector3& worldPos);
    bool IsVisible(UIWidget* w);
    bool Affects(UIWidget* w) const;
    // The world corners of the first clipping panel from this one up, intersected with that
    // panel's parent panel; none without a clipping panel.
    std::optional<Sides> getClipRect();
    // The rectangle intersection of two corner arrays (four zero points when they do not overlap).
    static Sides RectCross(const Sides& r1, const Sides& r2);

    // The offset that moves the content box (min .. max, panel space) inside the clip area.
    virtual VornicEngine::Vector2 CalculateConstrainOffset(const VornicEngine::Vector2& min,
                                                           const VornicEngine::Vector2& max);
    // Moves target (at once, or by a spring of strength 13) so that its bounds stay inside the clip
    // area; false when it is inside already.
    bool ConstrainTargetToBounds(VornicEngine::Transform* target, VornicEngine::Bounds& bounds, bool immediate);
    bool ConstrainTargetToBounds(VornicEngine::Transform* target, bool immediate);

    // Widgets and draw calls.
    void AddWidget(UIWidget* w);
    void RemoveWidget(UIWidget* w);
    // The widget changed (or moved): the next late pass looks at it. A late pass looks at all of
    // its widgets only when the panel itself changed (moved, resized, clipped, rebuilt); otherwise
    // at those queued, so a frame where nothing changed costs no pass over the widgets.
    void Queue(UIWidget* w);
    // Queue's last step, for a widget not queued yet (inline: a panel's invalidation queues every
    // widget): its place in the queue, which the widget keeps.
    uint32_t Enqueue(UIWidget* w) {
        ++mBatchInputChanges;
        std::vector<UIWidget*>& queue = mQueue.get();
        queue.push_back(w);
        return static_cast<uint32_t>(queue.size() - 1);
    }
    // Whether `w`, which keeps `slot` as its place, waits in this panel's queue or in the part of a
    // walk of it still to come: the entry at its place holds it. (An entry is emptied when its widget
    // leaves or is walked, and a dropped queue has none: nothing need be written to the widgets.
    // A widget is queued in its own panel, so its place names an entry of that one.)
    bool Holds(const UIWidget* w, uint32_t slot) const {
        const std::vector<UIWidget*>& queue = mQueue.get();
        if (slot < queue.size() && queue[slot] == w) return true;
        const std::vector<UIWidget*>& walked = mQueueWalked.get();
        return slot < walked.size() && walked[slot] == w;
    }
    // From how many widgets on the passes over a panel's widgets ask for the memory of those a few
    // steps ahead: the memory of fewer (a widget with its object and geometry takes about a
    // kilobyte) stays in the caches from one pass to the next, and asking for it again only costs
    // the instructions (a panel of 1,000 rebuilt slower with it). Read by tests.
    static constexpr int32_t kPrefetchFrom = 2048;
    // How many widgets wait for the next late pass (read by tests).
    size_t queued() const { return mQueue.get().size(); }
    void SortWidgets();
    void RebuildAllDrawCalls() { mRebuild = true; }
    // A widget's render callback was set: a walk making a batch must take it again.
    void NoteRenderCallbackChange() { ++mBatchInputChanges; }
    // Anything else a walk making a batch reads changed (one of the panel's draw calls went).
    void NoteBatchInputChange() { ++mBatchInputChanges; }
    void SetDirty();
    // Makes the draw call's render callback again from those of its widgets, in widget order.
    void JoinRenderCallbacks(UIDrawCall* dc);
    void Refresh();
    UIDrawCall* FindDrawCall(UIWidget* w);
    void FillAllDrawCalls();
    bool FillDrawCall(UIDrawCall* dc);
    void UpdateDrawCalls();

    static UIPanel* Find(VornicEngine::Transform* trans) { return Find(trans, false, -1); }
    static UIPanel* Find(VornicEngine::Transform* trans, bool createIfMissing) {
        return Find(trans, createIfMissing, -1);
    }
    static UIPanel* Find(VornicEngine::Transform* trans, bool createIfMissing, int32_t layer);

    // The late-frame pass over all panels (the engine's LateUpdate).
    void LateUpdate() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnInit() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnAnchor() override;
    void ParentHasChanged() override;
    void OnTransformChanged() override;

private:
    // CalculateFinalAlpha's work in a frame it was not asked for yet.
    float WorkOutFinalAlpha(int32_t frameID);
    void UpdateSelf();
    // Marks every panel inside this one (at any depth) as changed.
    void ResizeInnerPanels();
    void UpdateTransformMatrix();
    void UpdateLayers();
    void UpdateWidgets();
    // One widget's step of the late pass: its movement, visibility and geometry; true when its
    // geometry changed. (Inlined into both passes over the widgets.)
    [[gnu::always_inline]] inline bool UpdateWidget(UIWidget* w, int32_t frame, bool forced);
    // Takes the widget off the queue (it left the panel or goes).
    void Unqueue(UIWidget* w);
    // Whether the widget waits in a panel's queue: this one's, or its own panel's.
    bool QueuedAnywhere(const UIWidget* w) const;
    void DropQueue();
    // True when the draw calls' placement, queue and layer must be set again: what they are set
    // from differs from the last time (DrawCallInputs) or the panel moved or changed.
    bool DrawCallsNeedUpdate();
    void FindParent();
    // A rebuild in one walk: each widget is brought up to date and written into its draw call at
    // once, while its memory is at hand. The output is that of UpdateWidgets followed by
    // FillAllDrawCalls; when something the batching reads may have changed behind the walk (a
    // handler called from a widget's step changed or queued a widget, changed the list or a render
    // callback, a widget hosts a model, the geometry handler must run first), the walk goes on as
    // UpdateWidgets does and the batch is made again after it by FillAllDrawCalls.
    void RebuildWidgets();
    // The batch being made by a walk over the widgets in panel order.
    struct Batch {
        VornicEngine::Material* mat = nullptr;
        VornicEngine::Texture* tex = nullptr;
        VornicEngine::Shader* sdr = nullptr;
        UIDrawCall* dc = nullptr;
        int32_t count = 0;
    };
    // The draw calls are let go, ready for a batch.
    void BeginBatch();
    // Settles the draw calls BeginBatch parked when the walk that made the batch is over, however
    // it ends.
    struct BatchEnds {
        BatchEnds() = default;
        BatchEnds(const BatchEnds&) = delete;
        BatchEnds& operator=(const BatchEnds&) = delete;
        ~BatchEnds() { UIDrawCall::SettleParked(); }
    };
    // Adds one widget to the batch (a new draw call where its resources differ). A widget hosting a
    // model gets a draw call of its own when `hostModels`; without it, false and nothing is done.
    [[gnu::always_inline]] inline bool BatchWidget(UIWidget* w, Batch& b, bool hostModels);
    // BatchWidget's steps: the widget joins the open draw call (its resources are the batch's);
    // a drawn widget whose resources differ from the batch's or that opens it; a widget not drawn.
    [[gnu::always_inline]] inline void JoinBatch(UIWidget* w, Batch& b);
    void BatchDrawnWidget(UIWidget* w, Batch& b, VornicEngine::Material* mt, VornicEngine::Texture* tx,
                          VornicEngine::Shader* sd);
    bool BatchUndrawnWidget(UIWidget* w, Batch& b, bool hostModels);
    void EndBatch(Batch& b);
    // Drops a batch left unfinished (its open draw call emptied and let go).
    void DiscardBatch(Batch& b);
    [[gnu::always_inline]] inline void WriteWidget(UIWidget* w, UIDrawCall* dc);
    static void JoinCallback(UIDrawCall::OnRenderCallback& into, const UIDrawCall::OnRenderCallback& add);
    void CloseDrawCall(UIDrawCall* dc, int32_t count);

    Ref<VornicEngine::Texture2D> mClipTexture;
    float mAlpha = 1.0f;
    UIDrawCall::Clipping mClipping = UIDrawCall::Clipping::None;
    VornicEngine::Vector4 mClipRange{0.0f, 0.0f, 300.0f, 200.0f};
    VornicEngine::Vector2 mClipSoftness{4.0f, 4.0f};
    int32_t mDepth = 0;
    int32_t mSortingOrder = 0;
    std::string mSortingLayerName;
    bool mRebuild = false;
    bool mResized = false;
    VornicEngine::Vector2 mClipOffset{0.0f, 0.0f};
    int32_t mMatrixFrame = -1;
    int32_t mAlphaFrameID = 0;
    int32_t mLayer = -1;
    VornicEngine::Vector2 mMin{0.0f, 0.0f};
    VornicEngine::Vector2 mMax{0.0f, 0.0f};
    bool mHalfPixelOffset = false;
    bool mSortWidgets = false;
    VornicEngine::ResetOnCopy<UIPanel*> mParentPanel;
    bool mHasMoved = false;
    VornicEngine::NotCopied<UIDrawCall::OnRenderCallback> mOnRender;
    bool mForced = false;
    // A widget was added: the scroll view on the panel's object refreshes its bars after the update.
    bool mUpdateScroll = false;
    Sides mCorners{};
    // The widgets to look at in the next late pass (Queue); an entry emptied while a pass walks it
    // is null.
    VornicEngine::NotCopied<std::vector<UIWidget*>> mQueue;
    VornicEngine::NotCopied<std::vector<UIWidget*>> mQueueWalked;
    // The view size the clip bounds were last worked out for (the screen's, without clipping).
    VornicEngine::Vector2 mViewSize{-1.0f, -1.0f};
    // What the draw calls were last set from, beyond the panel's own placement and settings
    // (which set mDrawCallsStale when they change).
    struct DrawCallInputs {
        int32_t startingRenderQueue = -1;
        int32_t renderQueue = -1;
        int32_t drawCallCount = -1;
        int32_t layBarrier = -1;
        int32_t layer = -1;
        int32_t screenWidth = -1;
        int32_t screenHeight = -1;
        bool alwaysOnScreen = false;
        bool usedForUI = false;
        bool halfPixelOffset = false;
        bool operator==(const DrawCallInputs&) const = default;
    };
    DrawCallInputs mDrawCallInputs;
    bool mDrawCallsStale = true;
    // Counts what may change a batch behind a walk over the widgets: widgets queued, added,
    // removed or sorted, and render callbacks set (RebuildWidgets compares it around each step).
    uint32_t mBatchInputChanges = 0;

    static inline int32_t mUpdateFrame = -1;
};
