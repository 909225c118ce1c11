#pragma once
// HoxMark: places a marker once along a bar that ends at the screen's right edge: at its first
// frame with a host widget it sets its local x to offset + (right edge - offset) x index / maxIndex,
// the right edge taken through the UI camera in its parent's space, then disables itself. A
// maxIndex of 0 leaves the marker where it is.

#include <cstdint>

#include "engine/render/Camera.h"
#include "engine/core/MonoBehaviour.h"
#include "ui/toolkit/widgets/UIWidget.h"

class HoxMark : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(HoxMark, VornicEngine::MonoBehaviour, "HoxMark")
    COMPONENT_COPY(HoxMark)
public:
    Ref<UIWidget> host;
    Ref<VornicEngine::Camera> uiCamera;
    int32_t index = 0;
    int32_t maxIndex = 1;
    int32_t offset = 0;

    // The screen's right edge through the camera, in world space; false without a camera.
    static bool RightEdge(const VornicEngine::Camera* camera, VornicEngine::Vector3& world);
    // References into a copied tree point at the copies.
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;

protected:
    void Start() override;
    void Update() override;
};
