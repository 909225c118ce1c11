#pragma once
// TweenPosition: tweens the local (or world) position of its transform, without clamping the
// factor. An anchored rectangle on the object is moved with its anchors (whole units) while the
// tween works in local space.

#include "engine/Transform.h"
#include "ui/toolkit/tweens/UITweener.h"
#include "ui/toolkit/widgets/UIRect.h"

class TweenPosition : public UITweener {
    SYSTEM_TYPE(TweenPosition, UITweener, "TweenPosition")
    COMPONENT_COPY(TweenPosition)
public:
    VornicEngine::Vector3 from;
    VornicEngine::Vector3 to;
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

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() { Setvalue(from); }
    void SetCurrentValueToEnd() { Setvalue(to); }

protected:
    void Awake() override;
    void OnUpdate(float factor, bool isFinished) override;

private:
    VornicEngine::NotCopied<Ref<VornicEngine::Transform>> mTrans;
    VornicEngine::NotCopied<Ref<UIRect>> mRect;
};
