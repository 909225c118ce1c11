/*
 * Reads and writes go through cachedCamera, which searches again whenever the remembered camera is
 * not alive, so one added later is found.
 */
#include "ui/toolkit/tweens/TweenOrthoSize.h"

SYSTEM_TYPE_CREATABLE(TweenOrthoSize);

using namespace VornicEngine;

Camera* TweenOrthoSize::cachedCamera() {
    if (!IsAlive(mCam)) mCam = Ref<Camera>(GetComponent<Camera>());
    return IsAlive(mCam) ? mCam.get().Get() : nullptr;
}

float TweenOrthoSize::value() {
    Camera* cam = cachedCamera();
    return cam != nullptr ? cam->orthographicSize() : 0.0f;
}

void TweenOrthoSize::Setvalue(float v) {
    if (Camera* cam = cachedCamera()) cam->SetorthographicSize(v);
}

// A factor below 0 undershoots: from 4 to 8 at -0.25 gives 5 - 2 = 3.
void TweenOrthoSize::OnUpdate(float factor, bool /*isFinished*/) { Setvalue(from * (1.0f - factor) + to * factor); }

TweenOrthoSize* TweenOrthoSize::Begin(GameObject* go, float duration, float end) { return BeginTo(go, duration, end); }
