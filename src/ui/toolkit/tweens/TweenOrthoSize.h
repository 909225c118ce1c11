#pragma once
// TweenOrthoSize: tweens the orthographic size of the camera on its object, without clamping the factor.

#include "engine/render/Camera.h"
#include "ui/toolkit/tweens/ValueTween.h"

class TweenOrthoSize : public ValueTween<TweenOrthoSize, float> {
    SYSTEM_TYPE(TweenOrthoSize, UITweener, "TweenOrthoSize")
    COMPONENT_COPY(TweenOrthoSize)
public:
    TweenOrthoSize() : ValueTween(1.0f, 1.0f) {}

    // The camera on the own object, looked up on first use; null without one.
    VornicEngine::Camera* cachedCamera();
    // 0 without a camera.
    float value();
    void Setvalue(float v);
    float orthoSize() { return value(); }
    void SetorthoSize(float v) { Setvalue(v); }

    static TweenOrthoSize* Begin(VornicEngine::GameObject* go, float duration, float end);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    VornicEngine::NotCopied<Ref<VornicEngine::Camera>> mCam;
};
