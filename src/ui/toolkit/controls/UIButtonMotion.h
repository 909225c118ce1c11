#pragma once
// UIButtonMotion<Kind>: what the offset, rotation and scale buttons share: on first use the target
// (the own transform by default) records its rest value; hover, press and select tween it with the
// ease-in-out curve to the rest, hover or pressed value; enabling re-evaluates the hover, disabling
// puts the target at rest. Kind supplies the value type, the tween and how hover and pressed
// values combine with the rest value.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Transform.h"
#include "system/Ref.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/tweens/UITweener.h"

template <typename Kind>
class UIButtonMotion : public VornicEngine::MonoBehaviour {
public:
    using Value = typename Kind::Value;
    using Setting = typename Kind::Setting;

    Ref<VornicEngine::Transform> tweenTarget;
    Setting hover = Kind::DefaultHover();
    Setting pressed = Kind::DefaultPressed();
    float duration = 0.2f;

    void OnHover(bool isOver) {
        if (!enabled()) return;
        Init();
        Tween(isOver ? Kind::Combine(mRest, hover) : mRest);
    }
    void OnPress(bool isPressed) {
        if (!enabled()) return;
        Init();
        Tween(isPressed ? Kind::Combine(mRest, pressed)
                        : (UICamera::IsHighlighted(gameObject()) ? Kind::Combine(mRest, hover) : mRest));
    }
    void OnSelect(bool isSelected) {
        if (enabled() && (!isSelected || UICamera::currentScheme() == UICamera::ControlScheme::Controller)) {
            OnHover(isSelected);
        }
    }

protected:
    UIButtonMotion() {
        RegisterMessage<&UIButtonMotion::OnHover>("OnHover");
        RegisterMessage<&UIButtonMotion::OnPress>("OnPress");
        RegisterMessage<&UIButtonMotion::OnSelect>("OnSelect");
    }
    UIButtonMotion(const UIButtonMotion&) = default;

    void Start() override { Init(); }
    void OnEnable() override {
        if (mStarted.get()) OnHover(UICamera::IsHighlighted(gameObject()));
    }
    void OnDisable() override {
        if (!mStarted.get() || !VornicEngine::IsAlive(tweenTarget)) return;
        if (auto* tween = tweenTarget->gameObject()->template GetComponent<typename Kind::Tween>()) {
            Kind::Write(*tween, mRest);
            tween->Setenabled(false);
        }
    }
    void Init() {
        if (mStarted.get()) return;
        mStarted = true;
        if (!VornicEngine::IsAlive(tweenTarget)) tweenTarget = Ref<VornicEngine::Transform>(transform());
        mRest = Kind::Read(*tweenTarget);
    }
    void Tween(const Value& to) {
        if (!VornicEngine::IsAlive(tweenTarget)) return;
        if (auto* tween = Kind::Tween::Begin(tweenTarget->gameObject(), duration, to)) {
            tween->method = UITweener::Method::EaseInOut;
        }
    }

    Value mRest{};
    VornicEngine::NotCopied<bool> mStarted = false;
};
