/*
 * Adapts the shared motion button to scales, with settings that are factors on the rest scale
 * instead of sizes.
 */
#pragma once
// UIButtonScale: scales its target by `hover` or `pressed` (per axis) from its rest scale.

#include "engine/math/Vector3.h"
#include "ui/toolkit/controls/UIButtonMotion.h"
#include "ui/toolkit/tweens/TweenScale.h"

struct UIButtonScaleKind {
    using Value = VornicEngine::Vector3;
    using Setting = VornicEngine::Vector3;
    using Tween = TweenScale;
    static Setting DefaultHover() { return {1.1f, 1.1f, 1.1f}; }
    // Below the default hover factor, so pressing a hovered button shrinks it slightly.
    static Setting DefaultPressed() { return {1.05f, 1.05f, 1.05f}; }
    // A factor of 1 leaves its axis at rest; a rest scale of (2, 1, 1) with the default hover
    // gives (2.2, 1.1, 1.1).
    static Value Combine(const Value& rest, const Setting& s) { return {rest.x * s.x, rest.y * s.y, rest.z * s.z}; }
    static Value Read(const VornicEngine::Transform& t) { return t.localScale(); }
    static void Write(TweenScale& tween, const Value& v) { tween.Setvalue(v); }
};

class UIButtonScale : public UIButtonMotion<UIButtonScaleKind> {
    SYSTEM_TYPE(UIButtonScale, VornicEngine::MonoBehaviour, "UIButtonScale")
    COMPONENT_COPY(UIButtonScale)
};
