#pragma once
// UIScrollView: makes a clipped panel's content draggable. It sits on the panel's object and
// moves that object while shifting the panel's clip offset the other way, so that the clip
// window stays put and the content slides under it. Pointer drags (forwarded by the drag
// forwarder on child widgets through Press and Drag) move it with momentum; wheel and pan
// input scroll it; on release it is pulled back inside the clip area; up to two bars show and
// set its position. A drag's start and finish are also sent as the messages
// "ScrollViewOnDragStarted" and "ScrollViewOnDragFinished" (with the restrict flag) to the
// view's own object. Content pulled back after a drag with MomentumAndSpring eases back with a
// spring panel. The bars are reached through UIScrollViewBar.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "ui/toolkit/layout/UICenterOnChild.h"
#include "ui/toolkit/core/BetterList.h"
#include "ui/toolkit/core/Pivot.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UIWidgetContainer.h"

class UIScrollViewBar;

class UIScrollView : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIScrollView, VornicEngine::MonoBehaviour, "UIScrollView")
    COMPONENT_COPY(UIScrollView)
public:
    enum class Movement : int32_t { Horizontal = 0, Vertical = 1, Unrestricted = 2, Custom = 3 };
    enum class DragEffect : int32_t { None = 0, Momentum = 1, MomentumAndSpring = 2 };
    enum class ShowCondition : int32_t { Always = 0, OnlyIfNeeded = 1, WhenDragging = 2 };
    using OnDragNotification = std::function<void(bool bDoRestrict)>;
    using DragNotificationList = std::vector<OnDragNotification>;

    Movement movement = Movement::Horizontal;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    bool constrainOnDrag = false;
    bool disableDragIfFits = false;
    bool smoothDragStart = true;
    bool iOSDragEmulation = true;
    float scrollWheelFactor = 0.25f;
    float momentumAmount = 35.0f;
    float dampenStrength = 9.0f;
    // Bars: widget containers that implement UIScrollViewBar (others are ignored).
    Ref<UIWidgetContainer> horizontalScrollBar;
    Ref<UIWidgetContainer> verticalScrollBar;
    ShowCondition showScrollBars = ShowCondition::OnlyIfNeeded;
    VornicEngine::Vector2 customMovement{1.0f, 0.0f};
    UIWidgetPivot contentPivot = UIWidgetPivot::TopLeft;
    // Listeners serve the original: a copy starts with its own message senders only.
    VornicEngine::NotCopied<DragNotificationList> onDragStarted;
    VornicEngine::NotCopied<DragNotificationList> onDragFinished;
    VornicEngine::NotCopied<DragNotificationList> onMomentumMove;
    VornicEngine::NotCopied<DragNotificationList> onStoppedMoving;
    Ref<VornicEngine::GameObject> verticalTipTop;
    Ref<VornicEngine::GameObject> verticalTipBottom;
    Ref<VornicEngine::GameObject> horizontalTipLeft;
    Ref<VornicEngine::GameObject> horizontalTipRight;
    // Legacy settings, converted once when the view wakes.
    VornicEngine::Vector3 scale{1.0f, 0.0f, 0.0f};
    VornicEngine::Vector2 relativePositionOnReset;

    // Set by the centring component below the view: it recentres instead of the restriction.
    VornicEngine::NotCopied<Ref<UICenterOnChild>> centerOnChild;

    // The enabled scroll views, in the order they were enabled (the scripts may replace it, with
    // null entries and repeats). Never destroyed, so a view released during the process's exit still
    // leaves it.
    static inline BetterList<UIScrollView*>& list = *new BetterList<UIScrollView*>();

    UIScrollView() = default;
    UIScrollView(const UIScrollView&) = default;
    // A view the scripts listed leaves the list when it goes away, however often it stands there.
    ~UIScrollView() override {
        while (list.Remove(this)) {}
        // A bar that outlives the view finds no view behind its change callback.
        if (mBarSlot.get()) *mBarSlot.get() = nullptr;
    }

    UIPanel* panel() const { return VornicEngine::IsAlive(mPanel) ? mPanel.get().Get() : nullptr; }
    bool isDragging() const { return mPressed && mDragStarted; }
    // The content's widget bounds in the view's local space, cached until invalidated.
    virtual const VornicEngine::Bounds& bounds();
    bool canMoveHorizontally() const;
    bool canMoveVertically() const;
    virtual bool shouldMoveHorizontally();
    virtual bool shouldMoveVertically();
    virtual bool shouldMove();
    const VornicEngine::Vector3& currentMomentum() const { return mMomentum; }
    void SetcurrentMomentum(const VornicEngine::Vector3& value) {
        mMomentum = value;
        mShouldMove = true;
    }

    void stopScroll();
    bool RestrictWithinBounds(bool instant) { return RestrictWithinBounds(instant, true, true); }
    bool RestrictWithinBounds(bool instant, bool horizontal, bool vertical);
    // Stops the spring panel on the view's object, if any.
    void DisableSpring();
    void UpdateScrollbars() { UpdateScrollbars(true); }
    virtual void UpdateScrollbars(bool recalculateBounds);
    virtual void SetDragAmount(float x, float y, bool updateScrollbars);
    VornicEngine::Vector3 CalcPosByDragAmount(float x, float y);
    // Positions the content by a distance from its start edge (zero-size content: nothing).
    void SetDragDistance(float x, float y, bool updateScrollbars);
    VornicEngine::Vector3 CalcPosByDragDistance(float x, float y);
    // Springs the content so that the target's widgets come into view.
    void DragToMakeVisible(VornicEngine::Transform* target, float strength);
    // The clip region (centre x, y, width, height) without the soft border.
    VornicEngine::Vector4 GetRealClip() const;
    VornicEngine::Bounds GetClipBounds() const;
    void InvalidateBounds() { mCalculatedBounds = false; }
    void ResetPosition();
    void UpdatePosition();
    void OnScrollBar();
    virtual void MoveRelative(const VornicEngine::Vector3& relative);
    void MoveAbsolute(const VornicEngine::Vector3& absolute);

    // Input forwarded from the widgets under the view.
    void Press(bool pressed);
    void Drag();
    void Scroll(float delta);
    void OnPan(const VornicEngine::Vector2& delta);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    UIScrollViewBar* Bar(const Ref<UIWidgetContainer>& bar) const;
    // Axis 0 x, 1 y: the content (with a soft border) is larger than the panel along it.
    bool ShouldMoveAlong(int axis);
    // The range of clip centres over the content: left, right, top, bottom.
    VornicEngine::Vector4 DragRange(const UIPanel& p);
    void SetupBar(UIScrollViewBar* bar, UIWidgetContainer* owner, bool show);
    void UpdateBar(UIScrollViewBar* bar, float contentMin, float contentMax, float contentSize, float viewSize,
                   bool inverted, VornicEngine::GameObject* tipA, VornicEngine::GameObject* tipB);
    // The offset reduced to the axes the view moves along (z always 0).
    VornicEngine::Vector3 ReduceToMovement(VornicEngine::Vector3 offset) const;
    // Runs a copy of the list while the view lives.
    void Notify(const DragNotificationList& listeners, bool value);

    VornicEngine::NotCopied<Ref<VornicEngine::Transform>> mTrans;
    VornicEngine::NotCopied<Ref<UIPanel>> mPanel;
    VornicEngine::Vector3 mPlaneNormal;
    VornicEngine::Vector3 mPlanePoint;
    VornicEngine::Vector3 mLastPos;
    VornicEngine::NotCopied<bool> mPressed = false;
    VornicEngine::Vector3 mMomentum;
    float mScroll = 0.0f;
    VornicEngine::Bounds mBounds;
    VornicEngine::NotCopied<bool> mCalculatedBounds = false;
    VornicEngine::NotCopied<bool> mShouldMove = false;
    VornicEngine::NotCopied<bool> mIgnoreCallbacks = false;
    VornicEngine::NotCopied<int32_t> mDragID = -10;
    VornicEngine::Vector2 mDragStartOffset;
    VornicEngine::NotCopied<bool> mDragStarted = false;
    VornicEngine::NotCopied<bool> mStarted = false;
    // What the bars' change callbacks reach the view through (cleared when the view goes), and the
    // bars that have one: enabling again adds none.
    VornicEngine::NotCopied<std::shared_ptr<UIScrollView*>> mBarSlot;
    VornicEngine::NotCopied<std::vector<Ref<UIWidgetContainer>>> mHookedBars;
};
