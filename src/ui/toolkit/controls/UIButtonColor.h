#pragma once
// UIButtonColor: tints a target object's widget by the button's state (normal, hover, pressed,
// disabled) with a colour tween over `duration`, or at once. A target without a widget is dropped
// and the button stays uninitialised. Main thread.

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"
#include "system/Ref.h"
#include "ui/toolkit/widgets/UIWidget.h"
#include "ui/toolkit/widgets/UIWidgetContainer.h"

class UIButtonColor : public UIWidgetContainer {
    SYSTEM_TYPE(UIButtonColor, UIWidgetContainer, "UIButtonColor")
    COMPONENT_COPY(UIButtonColor)
public:
    enum class State : int32_t { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

    Ref<VornicEngine::GameObject> tweenTarget;
    VornicEngine::Color hover{225.0f / 255.0f, 200.0f / 255.0f, 150.0f / 255.0f, 1.0f};
    VornicEngine::Color pressed{183.0f / 255.0f, 163.0f / 255.0f, 123.0f / 255.0f, 1.0f};
    VornicEngine::Color disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    float duration = 0.2f;

    State state() const { return mState; }
    void Setstate(State value) { SetState(value, false); }
    // The colour of the normal state; writing it re-applies the current state's tint.
    VornicEngine::Color defaultColor();
    void SetdefaultColor(const VornicEngine::Color& value);
    virtual bool isEnabled() const { return enabled(); }
    virtual void SetisEnabled(bool value) { Setenabled(value); }
    void ResetDefaultColor() { SetdefaultColor(mStartingColor); }
    void CacheDefaultColor() {
        if (!mInitDone.get()) OnInit();
    }
    virtual void SetState(State state, bool instant);
    void UpdateColor(bool instant);

    // The input system's events.
    virtual void OnHover(bool isOver);
    virtual void OnPress(bool isPressed);
    virtual void OnDragOver();
    virtual void OnDragOut();

protected:
    void Start() override;
    // A copy's references into the copied tree point at the copies.
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;
    void OnDisable() override;
    // The target may be the button's own object: let it go, so that neither keeps the other.
    void OnDestroy() override { tweenTarget = Ref<VornicEngine::GameObject>(); }
    virtual void OnInit();

    VornicEngine::Color mStartingColor;
    VornicEngine::Color mDefaultColor;
    VornicEngine::NotCopied<bool> mInitDone{false};
    State mState = State::Normal;
};
