#pragma once
// TweenFOV: tweens the field of view of the camera on its object, without clamping the factor.

#include "engine/render/Camera.h"
#include "ui/toolkit/tweens/ValueTween.h"

class TweenFOV : public ValueTween<TweenFOV, float> {
    SYSTEM_TYPE(TweenFOV, UITweener, "TweenFOV")
    COMPONENT_COPY(TweenFOV)
public:
    TweenFOV() : ValueTween(45.0f, 45.0f) {}

    // The camera on the own object, looked up on first use; null without one.
    VornicEngine::Camera* cachedCamera();
    // 0 without a camera.
    float value();
    void Setvalue(float v);
    float fov() { return value(); }
    void Setfov(float v) { Setvalue(v); }

    static TweenFOV* Begin(VornicEngine::GameObject* go, float duration, float end);

    using ValueTween::SetCurrentValueToEnd;
    using ValueTween::SetCurrentValueToStart;

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    VornicEngine::NotCopied<Ref<VornicEngine::Camera>> mCam;
};
