#pragma once
// TweenTransform: moves, turns and scales its transform from one node (or from where it was when
// the tween first ran) to another: world position and local scale without clamping the factor,
// world rotation by spherical interpolation. With parentWhenFinished the transform becomes a
// child of `to` when the tween finishes. Nothing happens without `to`.

#include "engine/math/Quaternion.h"
#include "engine/core/Transform.h"
#include "ui/toolkit/tweens/UITweener.h"

class TweenTransform : public UITweener {
    SYSTEM_TYPE(TweenTransform, UITweener, "TweenTransform")
    COMPONENT_COPY(TweenTransform)
public:
    Ref<VornicEngine::Transform> from;
    Ref<VornicEngine::Transform> to;
    bool parentWhenFinished = false;

    static TweenTransform* Begin(VornicEngine::GameObject* go, float duration, VornicEngine::Transform* to);
    static TweenTransform* Begin(VornicEngine::GameObject* go, float duration, VornicEngine::Transform* from,
                                 VornicEngine::Transform* to);

    void RemapReferences(const VornicEngine::InstantiateMap& map) override;

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    VornicEngine::NotCopied<Ref<VornicEngine::Transform>> mTrans;
    VornicEngine::Vector3 mPos;
    VornicEngine::Quaternion mRot;
    VornicEngine::Vector3 mScale;
};
