#pragma once
// UIButtonOffset: moves its target by `hover` or `pressed` from its rest position; with the press
// still held, dragging over and out moves it to the hover offset and back.

#include "engine/math/Vector3.h"
#include "ui/toolkit/controls/UIButtonMotion.h"
#include "ui/toolkit/tweens/TweenPosition.h"

struct UIButtonOffsetKind {
    using Value = VornicEngine::Vector3;
    using Setting = VornicEngine::Vector3;
    using Tween = TweenPosition;
    static Setting DefaultHover() { return {}; }
    static Setting DefaultPressed() { return {2.0f, -2.0f, 0.0f}; }
    static Value Combine(const Value& rest, const Setting& s) { return rest + s; }
    static Value Read(const VornicEngine::Transform& t) { return t.localPosition(); }
    static void Write(TweenPosition& tween, const Value& v) { tween.Setvalue(v); }
};

class UIButtonOffset : public UIButtonMotion<UIButtonOffsetKind> {
    SYSTEM_TYPE(UIButtonOffset, VornicEngine::MonoBehaviour, "UIButtonOffset")
    COMPONENT_COPY(UIButtonOffset)
public:
    UIButtonOffset();
    void OnPress(bool isPressed);
    void OnDragOver();
    void OnDragOut();

private:
    VornicEngine::NotCopied<bool> mPressed = false;
};
