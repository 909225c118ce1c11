#pragma once
// HUDFollowTarget: keeps a HUD element over a world object. Each frame it projects the target
// (plus `offset`) through the world camera into the UI camera's space, hides the element when the
// target is behind the camera, off the viewport or beyond `cullDistance`, and lets at most
// `maxCountActivateInOnFrame` hidden followers reappear in one frame, across all followers; the
// others try again the next frame. Showing and hiding switch the object's direct children.

#include <cstdint>

#include "engine/render/Camera.h"
#include "engine/math/Matrix4x4.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "system/Ref.h"

class HUDFollowTarget : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(HUDFollowTarget, VornicEngine::MonoBehaviour, "HUDFollowTarget")
    COMPONENT_COPY(HUDFollowTarget)
public:
    Ref<VornicEngine::Transform> target;
    bool disableIfInvisible = true;
    bool enableAll = true;
    VornicEngine::Vector3 offset;

    // Set by the scripts.
    static inline Ref<VornicEngine::Camera> gameCamera;
    static inline Ref<VornicEngine::Camera> uiCamera;
    static inline float cullDistance = 0.0f;  // 0 or less: no distance test
    static inline float cullZDepth = 6.0f;    // kept for the scripts; not used here
    static inline int32_t frameCount = -1;
    static inline int32_t maxCountActivateInOnFrame = 2;
    static inline int32_t currentCountActivateInOnFrame = 0;
    static inline VornicEngine::Matrix4x4 cameraMatrix;
    static inline VornicEngine::Matrix4x4 projectMatrix;

    bool isVisible() const { return mIsVisible; }
    // Activates or deactivates every direct child.
    void SetVisible(bool val);
    // Forgets the shared statics (tests).
    static void ResetShared();

protected:
    void Start() override;
    void LateUpdate() override;
    // Called at the end of every step with the visibility decided.
    virtual void OnUpdate(bool /*isVisible*/) {}

private:
    bool mIsVisible = false;
    VornicEngine::NotCopied<Ref<VornicEngine::Transform>> mRootTrans;
};
