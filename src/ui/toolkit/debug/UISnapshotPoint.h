#pragma once
// UISnapshotPoint: the camera settings for taking an editor thumbnail of its object. It only holds
// them; at start it tags its object "EditorOnly".

#include <cstdint>

#include "engine/core/MonoBehaviour.h"
#include "engine/render/Texture2D.h"
#include "system/Ref.h"

class UISnapshotPoint : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UISnapshotPoint, VornicEngine::MonoBehaviour, "UISnapshotPoint")
    COMPONENT_COPY(UISnapshotPoint)
public:
    bool isOrthographic = true;
    float nearClip = -100.0f;
    float farClip = 100.0f;
    int32_t fieldOfView = 35;
    float orthoSize = 30.0f;
    Ref<VornicEngine::Texture2D> thumbnail;

protected:
    void Start() override;
};
