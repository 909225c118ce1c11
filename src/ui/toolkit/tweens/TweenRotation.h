#pragma once
// TweenRotation: tweens the local rotation of its transform between two triples of Euler angles:
// each angle clamped-linearly (so a turn of 360 degrees plays out), or, with quaternionLerp, by
// spherical interpolation between the two rotations.

#include "engine/math/Quaternion.h"
#include "engine/core/Transform.h"
#include "ui/toolkit/tweens/UITweener.h"

class TweenRotation : public UITweener {
    SYSTEM_TYPE(TweenRotation, UITweener, "TweenRotation")
    COMPONENT_COPY(TweenRotation)
public:
    VornicEngine::Vector3 from;
    VornicEngine::Vector3 to;
    bool quaternionLerp = false;

    // The node the tween drives: the own transform unless another one is set.
    VornicEngine::Transform* cachedTransform();
    void SetcachedTransform(VornicEngine::Transform* t) { mTrans = Ref<VornicEngine::Transform>(t); }
    VornicEngine::Quaternion value();
    void Setvalue(const VornicEngine::Quaternion& q);
    VornicEngine::Quaternion rotation() { return value(); }
    void Setrotation(const VornicEngine::Quaternion& q) { Setvalue(q); }

    static TweenRotation* Begin(VornicEngine::GameObject* go, float duration, const VornicEngine::Quaternion& rot);

    void SetStartToCurrentValue() override { from = value().eulerAngles(); }
    void SetEndToCurrentValue() override { to = value().eulerAngles(); }
    void SetCurrentValueToStart() { Setvalue(VornicEngine::Quaternion::Euler(from)); }
    void SetCurrentValueToEnd() { Setvalue(VornicEngine::Quaternion::Euler(to)); }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    VornicEngine::NotCopied<Ref<VornicEngine::Transform>> mTrans;
};
