#pragma once
// UIProgressBar: shows a value in MinValue..MaxValue as a partly drawn foreground widget (a filled
// sprite's fill amount, or any other widget's draw region) and moves an optional thumb to the
// value's position. A changed value runs the change callbacks while the bar is active; the first
// frame reports the initial value through the input camera's notify hook ("UIProgressBarChange").
// A timed automatic progress moves the value on its own. Main thread.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/NotCopied.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "ui/toolkit/layout/UIScrollViewBar.h"
#include "ui/toolkit/events/EventDelegate.h"
#include "ui/toolkit/widgets/UIWidget.h"
#include "ui/toolkit/widgets/UIWidgetContainer.h"

class UIProgressBar : public UIWidgetContainer, public UIScrollViewBar {
    SYSTEM_TYPE(UIProgressBar, UIWidgetContainer, "UIProgressBar")
    COMPONENT_COPY(UIProgressBar)
public:
    enum class FillDirection : int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    using Callback = std::function<void()>;

    // The bar whose change callbacks are running, else null.
    static inline UIProgressBar* current = nullptr;

    ~UIProgressBar() override;

    VornicEngine::NotCopied<Callback> onDragFinished;
    Ref<VornicEngine::Transform> thumb;
    // Above 1: the value snaps to this many positions.
    int32_t numberOfSteps = 0;
    bool autoprogress = false;
    float autoprogresssteps = 0.0f;
    float autoprogresstime = 0.0f;
    float autoprogresstarget = 1.0f;
    // Run on a value change (and once with the initial value).
    VornicEngine::NotCopied<EventDelegate::List> onChange;

    // mValue, snapped when numberOfSteps > 1 (halves to even).
    float value() const;
    void Setvalue(float value) { Set(value, true); }
    // Clamps to MinValue..MaxValue (NaN is ignored); a changed step refreshes the visuals once
    // started and, with `notify` and the bar enabled and active, runs the change callbacks.
    void Set(float val, bool notify);
    float normalizedValue() const;
    float MinValue() const { return mMinValue; }
    void SetMinValue(float value) { mMinValue = value; }
    float MaxValue() const { return mMaxValue; }
    void SetMaxValue(float value) { mMaxValue = value; }
    float NormalizedFactorToValue(float f) const { return mMinValue + (mMaxValue - mMinValue) * f; }
    void AutoProgress(bool automatic, float start, float end, float time);

    UIWidget* foregroundWidget() const { return VornicEngine::IsAlive(mFG) ? mFG.Get() : nullptr; }
    void SetforegroundWidget(UIWidget* value);
    UIWidget* backgroundWidget() const { return VornicEngine::IsAlive(mBG) ? mBG.Get() : nullptr; }
    void SetbackgroundWidget(UIWidget* value);
    FillDirection fillDirection() const { return mFill; }
    void SetfillDirection(FillDirection value);
    bool isHorizontal() const { return mFill == FillDirection::LeftToRight || mFill == FillDirection::RightToLeft; }
    bool isInverted() const { return mFill == FillDirection::RightToLeft || mFill == FillDirection::TopToBottom; }
    // The foreground's alpha, else the background's, else 1.
    float alpha() const;
    void Setalpha(float value);

    virtual void ForceUpdate();
    bool started() const { return mStarted; }

    VornicEngine::Transform* cachedTransform() const { return transform(); }
    // The camera that renders the bar's layer.
    VornicEngine::Camera* cachedCamera() const;
    // The value under a screen position (the current value when the bar's plane is missed).
    float ScreenToValue(const VornicEngine::Vector2& screenPos) const;
    // Moves the value along the fill direction by the pan, with notification, while enabled.
    virtual void OnPan(const VornicEngine::Vector2& delta);

    // What a scroll view uses of its bars.
    float barValue() const override { return value(); }
    void SetBarValue(float v, bool notify) override { Set(v, notify); }
    float barAlpha() const override { return alpha(); }
    void SetBarAlpha(float a) override { Setalpha(a); }
    void OnBarPan(const VornicEngine::Vector2& delta) override { OnPan(delta); }
    void AddBarOnChange(std::function<void()> callback) override;

    // Runs once: reports the initial value and draws the bar.
    void Start() override;

protected:
    // A copy's references into the copied tree point at the copies.
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;
    void Update() override;
    virtual void Upgrade() {}
    virtual void OnStart() {}
    // The value at a point in the bar's own space: the fraction along the foreground (reversed when
    // inverted), not clamped; the current value without a foreground.
    virtual float LocalToValue(const VornicEngine::Vector2& localPos) const;
    void RunChangeCallbacks();
    // The initial report: the notify hook's "UIProgressBarChange" and the change list.
    void ReportChange();
    // Moves the thumb to a point between two world points at t.
    void PlaceThumb(const VornicEngine::Vector3& from, const VornicEngine::Vector3& to, float t);

    Ref<UIWidget> mBG;
    Ref<UIWidget> mFG;
    float mValue = 1.0f;
    FillDirection mFill = FillDirection::LeftToRight;
    float mMinValue = 0.0f;
    float mMaxValue = 1.0f;
    VornicEngine::NotCopied<bool> mStarted{false};
    VornicEngine::NotCopied<bool> mIsDirty{false};

private:
    void SetThumbPosition(const VornicEngine::Vector3& worldPos);
};
