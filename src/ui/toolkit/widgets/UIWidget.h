#pragma once
// UIWidget: the base of everything the toolkit draws. It adds to the anchored rectangle a size in
// pixels, a pivot, a depth, a colour with alpha, visibility flags, membership in exactly one panel
// and a vertex buffer (UIGeometry) that subclasses fill in OnFill. A widget never draws itself:
// its setters compare, store and mark it changed; its panel rebuilds the affected draw calls in the
// late frame.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Bounds.h"
#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/Matrix4x4.h"
#include "engine/NotCopied.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "engine/Vector4.h"
#include "system/Ref.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/Pivot.h"
#include "ui/toolkit/panels/UIDrawCall.h"
#include "ui/toolkit/panels/UIPanel.h"
#include "ui/toolkit/widgets/UIGeometry.h"
#include "ui/toolkit/widgets/UIRect.h"

class UIWidget : public UIRect {
    SYSTEM_TYPE(UIWidget, UIRect, "UIWidget")
    COMPONENT_COPY(UIWidget)
protected:
    // What the per-frame passes read of every widget, side by side and next to the rectangle's
    // own (with `panel`, `drawCall` and the geometry's sizes just below), so that a pass over many
    // widgets touches few cache lines of each.
    VornicEngine::Color mColor = VornicEngine::Color::white();
    int32_t mWidth = 100;
    int32_t mHeight = 100;
    int32_t mDepth = 0;
    UIWidgetPivot mPivot = UIWidgetPivot::Center;
    int32_t mAlphaFrameID = -1;
    int32_t mMatrixFrame = -1;
    float mLastAlpha = 0.0f;
    bool mIsVisibleByAlpha = true;
    bool mIsVisibleByPanel = true;
    bool mIsInFront = true;
    bool mMoved = false;
    bool mPlayMode = true;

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

    VornicEngine::NotCopied<Ref<UIPanel>> panel;
    VornicEngine::NotCopied<Ref<UIDrawCall>> drawCall;
    bool hideIfOffScreen = false;
    bool fillGeometry = true;
    bool autoResizeBoxCollider = false;
    AspectRatioSource keepAspectRatio = AspectRatioSource::Free;
    float aspectRatio = 1.0f;
    VornicEngine::NotCopied<UIGeometry> geometry;
    // Handlers serve the original: a copy starts without them.
    VornicEngine::NotCopied<OnDimensionsChanged> onChange;
    VornicEngine::NotCopied<OnPostFillCallback> onPostFill;
    VornicEngine::NotCopied<HitCheck> hitCheck;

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
    bool isVisible() const;
    bool hasVertices() const { return geometry.hasVertices(); }
    VornicEngine::Vector2 relativeSize() const { return {1.0f, 1.0f}; }
    bool UpdateVisibility(bool visibleByAlpha, bool visibleByPanel);
    float CalculateFinalAlpha(int32_t frameID) override;
    float CalculateCumulativeAlpha(int32_t frameID);
    void Invalidate(bool includeChildren) override;
    bool isVisibleByAlpha() const { return mIsVisibleByAlpha; }
    bool isVisibleByPanel() const { return mIsVisibleByPanel; }
    bool isInFront() const { return mIsInFront; }
    bool changed() const { return mChanged; }
    bool moved() const { return mMoved; }

    // Render callback joined into the widget's draw call.
    const OnRenderCallback& onRender() const { return mOnRender; }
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

    bool UpdateTransform(int32_t frame);
    bool UpdateGeometry(int32_t frame);
    // Asks for the memory the panel's per-frame pass reads of this widget (the widget lies far from
    // its neighbours in the panel's list), so the pass does not wait on it. Changes nothing.
    void PrefetchForUpdate() const {
        __builtin_prefetch(this);
        __builtin_prefetch(&mChanged);
        __builtin_prefetch(&mIsVisibleByAlpha);
        __builtin_prefetch(&geometry);
    }
    // The same for the widget's transform; its address is read from the widget, so this wants the
    // widget's own memory asked for a little earlier.
    void PrefetchTransform() const {
        if (mTrans != nullptr) __builtin_prefetch(mTrans.get());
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
    virtual void OnFill(BetterList<VornicEngine::Vector3>& /*verts*/, BetterList<VornicEngine::Vector2>& /*uvs*/,
                        BetterList<VornicEngine::Color>& /*cols*/) {}

    void UpdateFinalAlpha(int32_t frameID);
    std::string TypeName() const { return std::string(GetType().Name()); }

    // (The colour, size, depth, frame stamps and visibility flags are declared at the top of the
    // class.)
    VornicEngine::NotCopied<OnRenderCallback> mOnRender;
    VornicEngine::Vector4 mDrawRegion{0.0f, 0.0f, 1.0f, 1.0f};
    VornicEngine::Matrix4x4 mLocalToPanel = VornicEngine::Matrix4x4::identity();
    Sides mCorners{};
    VornicEngine::Vector3 mOldV0;
    VornicEngine::Vector3 mOldV1;

private:
    void SetSides(float left, float bottom, float right, float top);
};
