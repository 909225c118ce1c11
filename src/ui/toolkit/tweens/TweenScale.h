#pragma once
// TweenScale: tweens the local scale of its transform, without clamping the factor; with
// updateTable the nearest layout above is asked for a new layout after each write.

#include "engine/core/Transform.h"
#include "ui/toolkit/layout/UILayout.h"
#include "ui/toolkit/tweens/ValueTween.h"

class TweenScale : public ValueTween<TweenScale, VornicEngine::Vector3> {
    SYSTEM_TYPE(TweenScale, UITweener, "TweenScale")
    COMPONENT_COPY(TweenScale)
public:
    TweenScale() : ValueTween(VornicEngine::Vector3::one(), VornicEngine::Vector3::one()) {}

    bool updateTable = false;

    // The node the tween drives: the own transform unless another one is set.
    VornicEngine::Transform* cachedTransform();
    void SetcachedTransform(VornicEngine::Transform* t) { mTrans = Ref<VornicEngine::Transform>(t); }
    VornicEngine::Vector3 value();
    void Setvalue(const VornicEngine::Vector3& v);
    VornicEngine::Vector3 scale() { return value(); }
    void Setscale(const VornicEngine::Vector3& v) { Setvalue(v); }

    static TweenScale* Begin(VornicEngine::GameObject* go, float duration, const VornicEngine::Vector3& scale);

    using ValueTween::SetCurrentValueToEnd;
    using ValueTween::SetCurrentValueToStart;

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    VornicEngine::NotCopied<Ref<VornicEngine::Transform>> mTrans;
    VornicEngine::NotCopied<Ref<UILayout>> mLayout;
};
