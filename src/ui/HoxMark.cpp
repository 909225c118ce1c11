/*
 * Start looks up the widget and the camera; the first Update that finds a live widget does the
 * placing through RightEdge and ends the component's work.
 */
#include "ui/HoxMark.h"

#include "engine/core/InstantiateMap.h"
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/toolkit/core/FeskTools.h"

SYSTEM_TYPE_CREATABLE(HoxMark);

using namespace VornicEngine;

bool HoxMark::RightEdge(const Camera* camera, Vector3& world) {
    if (!IsAlive(camera)) return false;
    world = camera->ScreenToWorldPoint(Vector3(camera->pixelRect().xMax(), 0, 0));
    return std::isfinite(world.x);
}

void HoxMark::Start() {
    host = Ref<UIWidget>(GetComponent<UIWidget>());
    if (!IsAlive(uiCamera)) uiCamera = Ref<Camera>(FeskTools::FindCameraForLayer(gameObject()->layer()));
}

void HoxMark::Update() {
    if (!IsAlive(host)) return;
    if (!IsAlive(uiCamera)) uiCamera = Ref<Camera>(FeskTools::FindCameraForLayer(gameObject()->layer()));
    Vector3 edge;
    if (maxIndex != 0 && RightEdge(uiCamera.Get(), edge)) {
        Transform* t = transform();
        // Without a parent, local and world coordinates agree, so the world x serves directly.
        const float x = t->parent() != nullptr ? t->parent()->InverseTransformPoint(edge).x : edge.x;
        const float base = static_cast<float>(offset);
        Vector3 local = t->localPosition();
        // With base 100, x 900, index 1 and maxIndex 4 this gives 100 + 800 * 1 / 4 = 300; the
        // float casts keep the fraction.
        local.x = base + (x - base) * static_cast<float>(index) / static_cast<float>(maxIndex);
        t->SetlocalPosition(local);
    }
    // Reached also when no edge was found, so only a missing host leads to another try.
    Setenabled(false);
}

void HoxMark::RemapReferences(const InstantiateMap& map) {
    host = map.Map(host);
    uiCamera = map.Map(uiCamera);
}
