#pragma once
// UIOrthoCamera: keeps its object's camera orthographic, with the size that shows one screen pixel
// per world unit of its object's scale (half the viewport's screen height).

#include "engine/render/Camera.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Transform.h"

class UIOrthoCamera : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIOrthoCamera, VornicEngine::MonoBehaviour, "UIOrthoCamera")
    COMPONENT_COPY(UIOrthoCamera)

protected:
    void Start() override;
    void Update() override;

private:
    VornicEngine::NotCopied<VornicEngine::WeakObject<VornicEngine::Camera>> mCam;  // a script may destroy it alone
    VornicEngine::NotCopied<VornicEngine::Transform*> mTrans{nullptr};
};
