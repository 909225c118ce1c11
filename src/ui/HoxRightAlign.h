#pragma once
// HoxRightAlign: keeps its widget as wide as the distance from its origin to the screen's right
// edge (through the UI camera, in the object's own space, truncated to whole units), checked every
// frame; the width and the progress bar above are touched only when that distance changes.

#include <cstdint>

#include "engine/render/Camera.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "ui/toolkit/layout/UIProgressBar.h"
#include "ui/toolkit/widgets/UIWidget.h"

class HoxRightAlign : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(HoxRightAlign, VornicEngine::MonoBehaviour, "HoxRightAlign")
    COMPONENT_COPY(HoxRightAlign)
public:
    Ref<UIWidget> host;
    Ref<VornicEngine::Camera> uiCamera;
    Ref<UIProgressBar> processBar;
    VornicEngine::NotCopied<int32_t> oldWidth = 0;

    // References into a copied tree point at the copies.
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;

protected:
    void Start() override;
    void Update() override;
};
