/*
 * Start gathers the widget, the camera and a progress bar from the parents; Update turns the edge
 * from HoxMark::RightEdge into a width, hands it to the widget and then refreshes the bar.
 */
#include "ui/HoxRightAlign.h"

#include "engine/core/InstantiateMap.h"
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/HoxMark.h"
#include "ui/toolkit/core/FeskTools.h"

SYSTEM_TYPE_CREATABLE(HoxRightAlign);

using namespace VornicEngine;

void HoxRightAlign::Start() {
    host = Ref<UIWidget>(GetComponent<UIWidget>());
    if (!IsAlive(uiCamera)) uiCamera = Ref<Camera>(FeskTools::FindCameraForLayer(gameObject()->layer()));
    processBar = Ref<UIProgressBar>(FeskTools::FindInParents<UIProgressBar>(gameObject()));
}

void HoxRightAlign::Update() {
    Vector3 edge;
    if (!IsAlive(host) || !HoxMark::RightEdge(uiCamera.Get(), edge)) return;
    const float x = transform()->InverseTransformPoint(edge).x;
    // Converting NaN or a float outside the int32_t range is undefined in C++, so such values
    // leave the width unchanged.
    if (!std::isfinite(x) || x >= 2147483648.0f || x < -2147483648.0f) return;
    const auto w = static_cast<int32_t>(x);
    if (w == oldWidth) return;
    oldWidth = w;
    host->Setwidth(w);
    if (IsAlive(processBar)) processBar->ForceUpdate();
}

void HoxRightAlign::RemapReferences(const InstantiateMap& map) {
    host = map.Map(host);
    uiCamera = map.Map(uiCamera);
    processBar = map.Map(processBar);
}
