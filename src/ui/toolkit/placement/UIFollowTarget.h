#pragma once
// UIFollowTarget: keeps its UI object over a world object. Each frame it projects the target through
// the game camera and places its object at the matching point of the UI camera, showing its children
// while the target is in view and hiding them otherwise. The cameras left empty are looked up once,
// at start, by the layers they render; a target or camera cleared or destroyed later makes the
// frame count as not in view (children hidden, nothing moved).

#include "engine/render/Camera.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Transform.h"
#include "system/Ref.h"

class UIFollowTarget : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIFollowTarget, VornicEngine::MonoBehaviour, "UIFollowTarget")
    COMPONENT_COPY(UIFollowTarget)
public:
    Ref<VornicEngine::Transform> target;
    Ref<VornicEngine::Camera> gameCamera;
    Ref<VornicEngine::Camera> uiCamera;
    bool disableIfInvisible = true;

    // Whether the children are shown (the target was in view at the last step).
    bool isVisible() const { return mIsVisible; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    // The per-frame hook, after the step, with the visibility of this frame.
    virtual void OnUpdate(bool /*isVisible*/) {}

private:
    void SetVisible(bool visible);

    VornicEngine::NotCopied<VornicEngine::Transform*> mTrans{nullptr};
    VornicEngine::NotCopied<bool> mIsVisible{false};
};
