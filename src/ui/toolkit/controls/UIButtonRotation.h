/*
 * Adapts the shared motion button to rotations: the template reads the rest rotation once and
 * tweens to its product with the chosen angles.
 */
#pragma once
// UIButtonRotation: turns its target by the Euler angles `hover` or `pressed` from its rest rotation.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "ui/toolkit/controls/UIButtonMotion.h"
#include "ui/toolkit/tweens/TweenRotation.h"

struct UIButtonRotationKind {
    using Value = VornicEngine::Quaternion;
    using Setting = VornicEngine::Vector3;
    using Tween = TweenRotation;
    static Setting DefaultHover() { return {}; }
    static Setting DefaultPressed() { return {}; }
    // The rest rotation is the left factor, so the angles turn about the target's own rest axes:
    // 90 degrees about z with (0, 0, 10) gives 100.
    static Value Combine(const Value& rest, const Setting& s) { return rest * VornicEngine::Quaternion::Euler(s); }
    static Value Read(const VornicEngine::Transform& t) { return t.localRotation(); }
    static void Write(TweenRotation& tween, const Value& v) { tween.Setvalue(v); }
};

class UIButtonRotation : public UIButtonMotion<UIButtonRotationKind> {
    SYSTEM_TYPE(UIButtonRotation, VornicEngine::MonoBehaviour, "UIButtonRotation")
    COMPONENT_COPY(UIButtonRotation)
};
