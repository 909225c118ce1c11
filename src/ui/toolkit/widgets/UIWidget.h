#pragma once
// UIWidget: the base of everything the toolkit draws. It adds to the anchored rectangle a size in
// pixels, a pivot, a depth, a colour with alpha, visibility flags, membership in exactly one panel
// and a vertex buffer (UIGeometry) that subclasses fill in OnFill. A widget never draws itself:
// its setters compare, store and mark it changed; its panel rebuilds the affected draw calls in the
// late frame.

#include <cstddef>
#include <cstdint>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/math/Matrix4x4.h"
#include "engine/core/NotCopied.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/math/Vector4.h"
#include "system/Ref.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/LazyHandler.h"
#include "ui/toolkit/core/Pivot.h"
#include "ui/toolkit/widgets/UIDrawCall.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UIGeometry.h"
#include "ui/toolkit/widgets/UIRect.h"

class UIWidget : public UIRect {
    SYSTEM_TYPE(UIWidget, UIRect, "UIWidget")
    COMPONENT_COPY(UIWidget)
    friend class UIPanel;

protected:
    // What the per-frame passes read of every widget, side by side and next to the rectangle's
    // own (with `drawCall` and the geometry's sizes just below), so that a pass over many widgets
    // touches few cache lines of each. First what a panel's invalidation reads and writes of each
    // of its widgets as well (the colour's alpha, the panel, the alpha stamp, the visibility flags
    // and hideIfOffScreen; its place in the queue is the rectangle's): right after the children
    // list, so that it asks for as few lines as it can.
    VornicEngine::Color mColor = VornicEngine::Color::white();

public:
    VornicEngine::ResetOnCopy<Ref<UIPanel>> panel;

protected:
    int32_t mAlphaFrameID = -1;
    bool mIsVisibleByAlpha = true;
    bool mIsVisibleByPanel = true;
    bool mIsInFront = true;
    bool mMoved = false;
    bool mPlayMode = true;

public:
    bool hideIfOffScreen = false;
    bool fillGeometry = true;

protected:
    int32_t mWidth = 100;
    int32_t mHeight = 100;
    int32_t mDepth = 0;
    UIWidgetPivot mPivot = UIWidgetPivot::Center;
    // The frame the geometry's matrix into panel space was made in (a copy makes its own).
    VornicEngine::ResetOnCopy<int32_t, -1> mMatrixFrame;
    float mLastAlpha = 0.0f;

public:
    using Pivot = UIWidgetPivot;
    enum class AspectRatioSource : int32_t { Free = 0, BasedOnWidth = 1, BasedOnHeight = 2 };
    using OnDimensionsChanged = std::function<void()>;
    using OnPostFillCallback =
        std::function<void(UIWidget*, int32_t, BetterList<VornicEngine::Vector3>&, BetterList<VornicEngine::Vector2>&,
                           BetterList<VornicEngine::Color>&)>;
    using HitCheck = std::function<bool(const VornicEngine::Vector3&)>;
    using OnRenderCallback = std::function<void(VornicEngine::Material*)>;

    UIWidget();
    ~UIWidget() override;

    // The fields a rebuild of the panel reads and writes of every widget follow those above
    // without a gap: the draw call, the handlers a fill and a batch test, the draw region and the
    // geometry's lists and matrix (its normal and tangent, read only by panels that make normals,
    // come last in it). What no per-frame pass reads comes after them, so that it fills cache
    // lines the passes leave alone.
    VornicEngine::ResetOnCopy<Ref<UIDrawCall>> drawCall;
    // Handlers serve the original: a copy starts without them. Few widgets have any: each is
    // stored apart once set.
    VornicEngine::ResetOnCopy<LazyHandler<OnPostFillCallback>> onPostFill;

protected:
    VornicEngine::ResetOnCopy<LazyHandler<OnRenderCallback>> mOnRender;
    VornicEngine::Vector4 mDrawRegion{0.0f, 0.0f, 1.0f, 1.0f};

public:
    VornicEngine::ResetOnCopy<UIGeometry> geometry;
    VornicEngine::ResetOnCopy<LazyHandler<OnDimensionsChanged>> onChange;
    VornicEngine::ResetOnCopy<LazyHandler<HitCheck>> hitCheck;
    bool autoResizeBoxCollider = false;
    AspectRatioSource keepAspectRatio = AspectRatioSource::Free;
    float aspectRatio = 1.0f;

    // Colour and alpha.
    const VornicEngine::Color& color() const { return mColor; }
    void Setcolor(const VornicEngine::Color& value);
    float alpha() const override { return mColor.a; }
    void Setalpha(float value) override;

    // Size, pivot, depth.
    int32_t width() const { return mWidth; }
    int32_t height() const { return mHeight; }
    void Setwidth(int32_t value);
    void Setheight(int32_t value);
    void SetDimensions(int32_t w, int32_t h);
    Pivot pivot() const { return mPivot; }
    void Setpivot(Pivot value);
    void SetrawPivot(Pivot value);
    VornicEngine::Vector2 pivotOffset() const { return FeskMath::GetPivotOffset(mPivot); }
    int32_t depth() const { return mDepth; }
    void Setdepth(int32_t value);
    int32_t raycastDepth();
    const VornicEngine::Vector4& drawRegion() const { return mDrawRegion; }
    void SetdrawRegion(const VornicEngine::Vector4& value);

    // Visibility.
    // (Inline: the batching asks it of every widget.)
    bool isVisible() const {
        return mIsVisibleByAlpha && mIsVisibleByPanel && mIsInFront && finalAlpha > 0.001f && isActiveAndEnabled();
    }
    bool hasVertices() const { return geometry.hasVertices(); }
    VornicEngine::Vector2 relativeSize() const { return {1.0f, 1.0f}; }
    bool UpdateVisibility(bool visibleByAlpha, bool visibleByPanel) {
        if (mIsVisibleByAlpha != visibleByAlpha || mIsVisibleByPanel != visibleByPanel) {
            mChanged = true;
            mIsVisibleByAlpha = visibleByAlpha;
            mIsVisibleByPanel = visibleByPanel;
            return true;
        }
        return false;
    }
    float CalculateFinalAlpha(int32_t frameID) override;
    float CalculateCumulativeAlpha(int32_t frameID);
    void Invalidate(bool includeChildren) override;
    bool isVisibleByAlpha() const { return mIsVisibleByAlpha; }
    bool isVisibleByPanel() const { return mIsVisibleByPanel; }
    bool isInFront() const { return mIsInFront; }
    bool changed() const { return mChanged; }
    bool moved() const { return mMoved; }

    // Render callback joined into the widget's draw call.
    const OnRenderCallback& onRender() const { return mOnRender.get().function(); }
    // Swaps the callback on the widget's draw call at once (the draw call's joined callback is
    // made again from its widgets').
    void SetonRender(OnRenderCallback value);
    // Takes the size from the local scale (absolute, to the nearest integer) and refits the
    // collider; for widgets saved by an old toolkit version.
    void UpgradeFrom265();

    // Geometry.
    const Sides& localCorners() override;
    const Sides& worldCorners() override;
    // Bounds of the local corners; with relativeParent, of the world corners in its local space.
    VornicEngine::Bounds CalculateBounds() { return CalculateBounds(nullptr); }
    VornicEngine::Bounds CalculateBounds(VornicEngine::Transform* relativeParent);
    VornicEngine::Vector2 localCenter();
    VornicEngine::Vector3 worldCenter();
    const Sides& GetSides(VornicEngine::Transform* relativeTo) override;
    virtual VornicEngine::Vector2 localSize();
    // Left, bottom, right, top of the drawn part in local space.
    virtual VornicEngine::Vector4 drawingDimensions();
    void SetRect(float x, float y, float width, float height) override;
    virtual void MakePixelPerfect();
    virtual int32_t minWidth() const { return 2; }
    virtual int32_t minHeight() const { return 2; }
    virtual VornicEngine::Vector4 border() const { return VornicEngine::Vector4::zero(); }
    virtual void Setborder(const VornicEngine::Vector4& /*value*/) {}

    // Drawing resources; the base has none and refuses to set them.
    virtual VornicEngine::GameObject* modelGameObject() const { return nullptr; }
    virtual void SetmodelGameObject(VornicEngine::GameObject* value);
    virtual bool IsLayerChanglable() const;
    virtual VornicEngine::Material* material() const { return nullptr; }
    virtual void Setmaterial(VornicEngine::Material* value);
    // Any kind of texture (a 2D texture or a render texture): batching and geometry read only its
    // identity and size.
    virtual VornicEngine::Texture* mainTexture() const;
    virtual void SetmainTexture(VornicEngine::Texture* value);
    virtual VornicEngine::Shader* shader() const;
    virtual void Setshader(VornicEngine::Shader* value);
    // The three resources a panel batches by (material, main texture, shader), as the three getters
    // give them, in one call: a batch of many widgets asks every widget for all three.
    virtual void GetBatchResources(VornicEngine::Material*& mat, VornicEngine::Texture*& tex,
                                   VornicEngine::Shader*& sdr) const {
        mat = material();
        tex = mainTexture();
        sdr = shader();
    }

    virtual void MarkAsChanged();
    void SetDirty();
    UIPanel* CreatePanel();
    void RemoveFromPanel();
    void CheckLayer();
    // Refits the box collider (3D or 2D) of this object to the widget, when enabled and active.
    void ResizeCollider();
    bool hasBoxCollider() const;
    void ParentHasChanged() override;

    bool UpdateTransform(int32_t frame) {
        // Most calls: not moved, and its transform did not change (or its panel's widgets are
        // static): nothing to work out.
        mPlayMode = true;
        if (!mMoved) {
            UIPanel* p = VornicEngine::IsAlive(panel) ? panel.Get() : nullptr;
            if (p == nullptr || p->widgetsAreStatic || !cachedTransform()->hasChanged()) return mChanged;
        }
        return UpdateTransformMoved(frame);
    }
    bool UpdateGeometry(int32_t frame) { return UpdateGeometryAt(frame, CalculateFinalAlpha(frame)); }
    // Asks for the memory the panel's per-frame pass reads of this widget (the widget lies far from
    // its neighbours in the panel's list), so the pass does not wait on it. Changes nothing.
    // The lines of the rectangle's and the widget's hot fields (up to the geometry's matrix and
    // count), not the ones their cold fields fill; with `whole`, also the lines of bytes kFillFrom
    // to kFillTo: a sprite's fill fields, as a fill reads them too (a panel being rebuilt fills
    // every widget), and not the lines only the sliced, tiled, filled and gradient kinds' fields
    // before them or the sprite's name after them fill (half the widgets would ask for one of
    // those for nothing: widgets start 0 or 32 bytes into a line in turn).
    // (Each prefetch helper is inlined always: out of line the compiler finds that a prefetch
    // changes nothing it models, takes the call for one without effect and drops it.)
    static constexpr size_t kFillFrom = 624;
    static constexpr size_t kFillTo = 700;
    // Where a pass reads a transform: its life state and flags lie kObjectStateAt bytes into it,
    // and with the slot of its world matrix after them they take kTransformReadBytes from there.
    static constexpr size_t kObjectStateAt = 24;
    static constexpr size_t kTransformReadBytes = 32;
    [[gnu::always_inline]] inline void PrefetchForUpdate(bool whole) const;
    // Asks for the lines a panel's invalidation reads of its child `r` (a widget's flags, colour,
    // children and panel; the rectangle's own lines when it is no widget). Reads nothing of it.
    [[gnu::always_inline]] static inline void PrefetchForInvalidate(const UIRect* r);
    // Where the hot and cold fields lie (below the class).
    struct Layout;
    // The same for the widget's transform and its geometry's arrays; their addresses are read
    // from the widget, so this wants the widget's own memory asked for a little earlier. (The
    // passes read nothing of the widget's object: whether it is active is a flag on the widget.)
    [[gnu::always_inline]] void PrefetchTransform() const {
        // The lines of the bytes a pass reads (kObjectStateAt, kTransformReadBytes), not the
        // transform's first: it starts anywhere in a line (the blocks of an object and its
        // transform are 168 bytes apart), so those bytes lie on the next line as often as not.
        // (Only speed depends on these offsets.)
        if (mTrans != nullptr) {
            const char* const t = reinterpret_cast<const char*>(mTrans.get()) + kObjectStateAt;
            __builtin_prefetch(t);
            __builtin_prefetch(t + kTransformReadBytes - 1);
        }
        __builtin_prefetch(geometry.verts.buffer.data());
        __builtin_prefetch(geometry.uvs.buffer.data());
        __builtin_prefetch(geometry.cols.buffer.data());
    }
    void WriteToBuffers(BetterList<VornicEngine::Vector3>& v, BetterList<VornicEngine::Vector2>& u,
                        BetterList<VornicEngine::Color>& c, BetterList<VornicEngine::Vector3>* n,
                        BetterList<VornicEngine::Vector4>* t) const {
        geometry.WriteToBuffers(v, u, c, n, t);
    }

    static int32_t PanelCompareFunc(UIWidget* const& left, UIWidget* const& right);
    static int32_t FullCompareFunc(UIWidget* const& left, UIWidget* const& right);

protected:
    void Awake() override;
    void OnInit() override;
    void OnStart() override {}
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnAnchor() override;
    // Its Update has work only without a panel (it looks for one); else changes wake it.
    bool KeepsUpdating() override { return !VornicEngine::IsAlive(panel); }
    bool AnchorsIdle() override;
    void Sleep() override;
    void OnTransformChanged() override;
    // Something that changes what the widget draws or where: its panel looks at it in the next
    // late pass, its Update runs again, and anchored rectangles look again at their targets.
    void NoteChange() {
        Wake();
        WakeAnchored();
        QueueInPanel();
    }
    // Puts the widget on its panel's list for the next late pass.
    void QueueInPanel() {
        if (VornicEngine::IsAlive(panel) && !panel->Holds(this, mQueueSlot)) mQueueSlot = panel->Enqueue(this);
    }
    virtual void OnFill(BetterList<VornicEngine::Vector3>& /*verts*/, BetterList<VornicEngine::Vector2>& /*uvs*/,
                        BetterList<VornicEngine::Color>& /*cols*/) {}

    void UpdateFinalAlpha(int32_t frameID);
    // UpdateTransform's work when the widget moved or its transform changed.
    bool UpdateTransformMoved(int32_t frame);
    // GeometryStep's way to ask for the shader when the pass knows no quicker one.
    struct AskShader {
        VornicEngine::Shader* operator()(const UIWidget* w) const { return w->shader(); }
    };
    // UpdateGeometry with the widget's cumulative alpha in this frame as its panel just worked it
    // out (CalculateCumulativeAlpha), so that the final alpha need not ask the parent again.
    // (`shaderOf(this)` gives the shader as shader() does: a pass may know a quicker way to ask.)
    template <typename ShaderOf = AskShader>
    [[gnu::always_inline]] bool UpdateGeometryTaking(int32_t frame, float cumulative, ShaderOf shaderOf = {}) {
        if (mAlphaFrameID != frame) {
            // CalculateFinalAlpha with the cumulative alpha given.
            mAlphaFrameID = frame;
            finalAlpha = (!mIsVisibleByAlpha || !mIsInFront) ? 0.0f : cumulative;
        }
        return GeometryStep(frame, finalAlpha, shaderOf);
    }
    // UpdateGeometry's work, with the final alpha of this frame.
    bool UpdateGeometryAt(int32_t frame, float a);
    // The same, inlined into the panel's passes over its widgets: refilled when changed (and
    // drawn), moved into panel space when refilled or moved.
    template <typename ShaderOf = AskShader>
    [[gnu::always_inline]] bool GeometryStep(int32_t frame, float a, ShaderOf shaderOf = {}) {
        if (mIsVisibleByAlpha && mLastAlpha != a) mChanged = true;
        mLastAlpha = a;
        bool drawnChanged;
        if (mChanged) {
            if (a > 0.001f && mIsVisibleByAlpha && shaderOf(this) != nullptr) {
                const bool hadVertices = geometry.hasVertices();
                if (fillGeometry) {
                    geometry.Clear();
                    geometry.ReserveQuad();
                    OnFill(geometry.verts, geometry.uvs, geometry.cols);
                }
                if (!geometry.hasVertices()) {
                    // Nothing to draw: still marked moved, for a later fill that draws.
                    mChanged = false;
                    return hadVertices;
                }
                Retransform(frame);
                drawnChanged = true;
            } else {
                // Not drawn: what it had goes.
                drawnChanged = geometry.hasVertices();
                if (drawnChanged && fillGeometry) geometry.Clear();
            }
        } else {
            drawnChanged = mMoved && geometry.hasVertices();
            if (drawnChanged) Retransform(frame);
        }
        mMoved = false;
        mChanged = false;
        return drawnChanged;
    }
    // Takes the geometry into its panel's space (the panel as it is after the fill, which may have
    // run handlers): the matrix is made once a frame and the geometry keeps it.
    [[gnu::always_inline]] void Retransform(int32_t frame) {
        UIPanel* p = VornicEngine::IsAlive(panel) ? panel.Get() : nullptr;
        const bool normals = p != nullptr && p->generateNormals;
        if (mMatrixFrame != frame) {
            TakePanelMatrix(p, normals, frame);
        } else {
            geometry.ReapplyTransform(normals);
        }
    }
    // Retransform with a new matrix: the panel's (`p`, or none) times the widget's own.
    void TakePanelMatrix(UIPanel* p, bool normals, int32_t frame);
    // Invalidate(true) of a widget right under its panel `p`, with what the general one works out
    // per widget given by the panel, once for all of its own: whether it clips (or one above it
    // does) and its final alpha in this frame.
    void InvalidateInPanel(UIPanel* p, bool clipped, float panelAlpha) {
        mChanged = true;
        // NoteChange, queued in `p` (its panel, alive) without asking again.
        Wake();
        WakeAnchored();
        if (!p->Holds(this, mQueueSlot)) mQueueSlot = p->Enqueue(this);
        mAlphaFrameID = -1;
        const bool visibleByPanel = (hideIfOffScreen || clipped) ? p->IsVisible(this) : true;
        TakeVisibility(visibleByPanel, panelAlpha * mColor.a, true);
    }
    // Invalidate's last steps: the visibility flags and final alpha from the panel's test and the
    // cumulative alpha, then the children.
    void TakeVisibility(bool visibleByPanel, float cumulative, bool includeChildren) {
        UpdateVisibility(cumulative > 0.001f, visibleByPanel);
        finalAlpha = (!mIsVisibleByAlpha || !mIsInFront) ? 0.0f : cumulative;
        if (includeChildren) {
            mChanged = true;
            // Most widgets have none: no walk then.
            if (children().size != 0) InvalidateChildren();
        }
    }
    std::string TypeName() const { return std::string(GetType().Name()); }

    // (The colour, size, depth, frame stamps, visibility flags, render handler and draw region are
    // declared at the top of the class.)
    Sides mCorners{};
    VornicEngine::Vector3 mOldV0;
    VornicEngine::Vector3 mOldV1;

private:
    // What one anchoring of a widget reads: per side the target and the widget on it with that
    // widget's size, pivot and world matrix, then the parent's world matrix and the widget's own
    // placement, size and limits. Kept from an anchoring that moved nothing: while none of it
    // changes, anchoring again would move nothing either.
    struct AnchorInputs {
        struct Side {
            const void* target = nullptr;
            const void* liveTarget = nullptr;
            const UIRect* rect = nullptr;
            float relative = 0.0f;
            int32_t absolute = 0;
            int32_t width = 0;
            int32_t height = 0;
            int32_t pivot = 0;
            VornicEngine::Matrix4x4 rectToWorld;
        };
        bool valid = false;
        std::array<Side, 4> sides{};
        const void* parent = nullptr;
        VornicEngine::Matrix4x4 parentToWorld;
        VornicEngine::Vector3 position;
        int32_t width = 0;
        int32_t height = 0;
        int32_t pivot = 0;
        int32_t keepAspectRatio = 0;
        float aspectRatio = 0.0f;
        int32_t minWidth = 0;
        int32_t minHeight = 0;
    };
    // With `store`, writes the inputs as they are now into `in`; else compares them with `in`, bit
    // for bit, and stops at the first that differs. False when they differ or when the anchors
    // cannot be told unchanged by them (a side tied to no widget: a panel's sides or a point seen
    // through a camera depend on more).
    bool AnchorInputsMatch(AnchorInputs& in, bool store);
    void SetSides(float left, float bottom, float right, float top);

    // What the last anchoring that moved nothing read; none until one did.
    VornicEngine::NotCopied<std::unique_ptr<AnchorInputs>> mAnchorInputs;
};

// Where the hot and cold parts of a widget lie: a pass over a panel's widgets reads the object from
// its start up to the anchor slots, and from the colour up to the geometry's normal; what lies
// between and after (the anchor slots, the root and camera, the children list; the normal, the cold
// handlers, the corners, the anchoring's record) fill 80 bytes and about two lines it leaves alone.
// An invalidation reads the children's count too. The passes ask for these lines only: a panel of
// many widgets waits on how many lines it reads of each more than on how soon it asks. (Objects start
// 16 bytes apart: making widgets start on a line would have them made by the aligned allocator,
// which spreads a panel's widgets and their geometry apart and costs more than the lines it saves.)
struct UIWidget::Layout {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static constexpr size_t kLine = 64;
    static constexpr size_t kRectHotEnd = offsetof(UIWidget, leftAnchor);
    static constexpr size_t kWidgetHotStart = offsetof(UIWidget, mColor);
    static constexpr size_t kWidgetHotEnd = offsetof(UIWidget, geometry) + offsetof(UIGeometry, mRtpNormal);
    static constexpr size_t kSubclassStart = offsetof(UIWidget, mAnchorInputs) + sizeof(mAnchorInputs);
    // What an invalidation reads lies in the first two lines and in those from the children's
    // count to the panel's flags.
    static constexpr size_t kInvalidateStart = offsetof(UIWidget, mChildren) + offsetof(BetterList<UIRect*>, size);
    static constexpr size_t kInvalidateEnd = offsetof(UIWidget, hideIfOffScreen) + 1;
#pragma GCC diagnostic pop
    static_assert(kRectHotEnd <= 2 * kLine, "the rectangle's hot fields fill its first two lines");
    static_assert(kWidgetHotEnd - kWidgetHotStart <= 5 * kLine, "the widget's hot fields fill five lines");
    static_assert(kInvalidateStart < kWidgetHotStart && kInvalidateEnd - kInvalidateStart <= kLine,
                  "an invalidation reads one line there, or two across a line's end");
    static_assert(kSubclassStart >= kWidgetHotEnd + 2 * kLine, "the cold fields fill two lines of their own");
    static_assert(kFillFrom >= kSubclassStart && kFillTo > kFillFrom, "a sprite's fill fields follow the widget's");
    // Asks for every line bytes `from` to `to` of `at` lie on.
    [[gnu::always_inline]] static void Prefetch(const char* at, size_t from, size_t to) {
        for (size_t b = from; b < to; b += kLine) __builtin_prefetch(at + b);
        __builtin_prefetch(at + to - 1);
    }
};

inline void UIWidget::PrefetchForUpdate(bool whole) const {
    const char* const at = reinterpret_cast<const char*>(this);
    Layout::Prefetch(at, 0, Layout::kRectHotEnd);
    Layout::Prefetch(at, Layout::kWidgetHotStart, Layout::kWidgetHotEnd);
    if (whole) Layout::Prefetch(at, kFillFrom, kFillTo);
}

inline void UIWidget::PrefetchForInvalidate(const UIRect* r) {
    const char* const at = reinterpret_cast<const char*>(r);
    Layout::Prefetch(at, 0, Layout::kRectHotEnd);
    Layout::Prefetch(at, Layout::kInvalidateStart, Layout::kInvalidateEnd);
}
