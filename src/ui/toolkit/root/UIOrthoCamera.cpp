#include "ui/toolkit/root/UIOrthoCamera.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"

SYSTEM_TYPE_CREATABLE(UIOrthoCamera);

void UIOrthoCamera::Start() {
    mCam = GetComponent<VornicEngine::Camera>();
    mTrans = transform();
    if (mCam != nullptr) mCam->Setorthographic(true);
}

void UIOrthoCamera::Update() {
    if (!VornicEngine::IsAlive(mCam) || !VornicEngine::IsAlive(mTrans)) return;
    const VornicEngine::Rect& r = mCam->rect();
    const float size =
        (r.yMax() - r.yMin()) * static_cast<float>(VornicEngine::Screen::height()) * 0.5f * mTrans->lossyScale().y;
    if (!VornicEngine::Mathf::Approximately(mCam->orthographicSize(), size)) mCam->SetorthographicSize(size);
}
