#pragma once
// TweenFOV: tweens the field of view of the camera on its object, without clamping the factor.

#include "engine/Camera.h"
#include "ui/toolkit/tweens/UITweener.h"

class TweenFOV : public UITweener {
    SYSTEM_TYPE(TweenFOV, UITweener, "TweenFOV")
    COMPONENT_COPY(TweenFOV)
public:
    float from = 45.0f;
    float to = 45.0f;

    // The camera on the own object, looked up on first use; null without one.
    VornicEngine::Camera* cachedCamera();
    // 0 without a camera.
    float value();
    void Setvalue(float v);
    float fov() { return value(); }
    void Setfov(float v) { Setvalue(v); }

    static TweenFOV* Begin(VornicEngine::GameObject* go, float duration, float to);

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() { Setvalue(from); }
    void SetCurrentValueToEnd() { Setvalue(to); }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    VornicEngine::NotCopied<Ref<VornicEngine::Camera>> mCam;
};
