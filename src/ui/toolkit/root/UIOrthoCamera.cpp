/*
 * Start caches the camera and transform and makes the camera orthographic; each Update then
 * derives the size again and writes it only when it differs noticeably.
 */
#include "ui/toolkit/root/UIOrthoCamera.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "ui/toolkit/core/OwnTransform.h"

SYSTEM_TYPE_CREATABLE(UIOrthoCamera);

void UIOrthoCamera::Start() {
    VornicEngine::Camera* cam = GetComponent<VornicEngine::Camera>();
    mCam = VornicEngine::WeakObject<VornicEngine::Camera>(cam);
    mTrans = transform();
    if (cam != nullptr) cam->Setorthographic(true);
}

void UIOrthoCamera::Update() {
    VornicEngine::Camera* cam = mCam.get().Get();
    if (cam == nullptr || !VornicEngine::IsAlive(OwnTransform(mTrans, *this))) return;
    const VornicEngine::Rect& r = cam->rect();
    // A full-height viewport on a 1080-pixel screen at scale 1 gives 1 * 1080 * 0.5 = 540.
    const float size =
        (r.yMax() - r.yMin()) * static_cast<float>(VornicEngine::Screen::height()) * 0.5f * mTrans->lossyScale().y;
    if (!VornicEngine::Mathf::Approximately(cam->orthographicSize(), size)) cam->SetorthographicSize(size);
}
