/*
 * Reads and writes go through cachedCamera, which searches again whenever the remembered camera is
 * not alive.
 */
#include "ui/toolkit/tweens/TweenFOV.h"

SYSTEM_TYPE_CREATABLE(TweenFOV);

using namespace VornicEngine;

Camera* TweenFOV::cachedCamera() {
    if (!IsAlive(mCam)) mCam = Ref<Camera>(GetComponent<Camera>());
    return IsAlive(mCam) ? mCam.get().Get() : nullptr;
}

float TweenFOV::value() {
    Camera* cam = cachedCamera();
    return cam != nullptr ? cam->fieldOfView() : 0.0f;
}

void TweenFOV::Setvalue(float v) {
    if (Camera* cam = cachedCamera()) cam->SetfieldOfView(v);
}

// A factor beyond 1 overshoots: from 40 to 60 at 1.1 gives -4 + 66 = 62.
void TweenFOV::OnUpdate(float factor, bool /*isFinished*/) { Setvalue(from * (1.0f - factor) + to * factor); }

TweenFOV* TweenFOV::Begin(GameObject* go, float duration, float end) { return BeginTo(go, duration, end); }
