#pragma once
// TweenPosition: tweens the local (or world) position of its transform, without clamping the
// factor. An anchored rectangle on the object is moved with its anchors (whole units) while the
// tween works in local space.

#include "engine/core/Transform.h"
#include "ui/toolkit/tweens/ValueTween.h"
#include "ui/toolkit/widgets/UIRect.h"

class TweenPosition : public ValueTween<TweenPosition, VornicEngine::Vector3> {
    SYSTEM_TYPE(TweenPosition, UITweener, "TweenPosition")
    COMPONENT_COPY(TweenPosition)
public:
    TweenPosition() : ValueTween(VornicEngine::Vector3::zero(), VornicEngine::Vector3::zero()) {}

    // The ends as they were when the component woke (kept for reference; never read again).
    VornicEngine::Vector3 orignFrom;
    VornicEngine::Vector3 orignTo;
    bool worldSpace = false;

    // The node the tween drives: the own transform unless another one is set.
    VornicEngine::Transform* cachedTransform();
    void SetcachedTransform(VornicEngine::Transform* t) { mTrans = Ref<VornicEngine::Transform>(t); }
    VornicEngine::Vector3 value();
    void Setvalue(const VornicEngine::Vector3& v);
    VornicEngine::Vector3 position() { return value(); }
    void Setposition(const VornicEngine::Vector3& v) { Setvalue(v); }

    static TweenPosition* Begin(VornicEngine::GameObject* go, float duration, const VornicEngine::Vector3& pos);
    // Sets worldSpace before the current position is read.
    static TweenPosition* Begin(VornicEngine::GameObject* go, float duration, const VornicEngine::Vector3& pos,
                                bool worldSpace);

    using ValueTween::SetCurrentValueToEnd;
    using ValueTween::SetCurrentValueToStart;

protected:
    void Awake() override;
    void OnUpdate(float factor, bool isFinished) override;

private:
    VornicEngine::NotCopied<Ref<VornicEngine::Transform>> mTrans;
    VornicEngine::NotCopied<Ref<UIRect>> mRect;
};
