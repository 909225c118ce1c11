#pragma once
// UIViewport: fits its object's camera viewport between two scene points as the source camera
// sees them, with an orthographic size that follows the viewport's height. The camera is off
// while the top-left point's object is inactive.

#include "engine/render/Camera.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Transform.h"
#include "system/Ref.h"

class UIViewport : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIViewport, VornicEngine::MonoBehaviour, "UIViewport")
    COMPONENT_COPY(UIViewport)
public:
    Ref<VornicEngine::Camera> sourceCamera;
    Ref<VornicEngine::Transform> topLeft;
    Ref<VornicEngine::Transform> bottomRight;
    float fullSize = 1.0f;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    VornicEngine::NotCopied<VornicEngine::WeakObject<VornicEngine::Camera>> mCam;  // a script may destroy it alone
};
