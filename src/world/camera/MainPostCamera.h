#pragma once
// MainPostCamera: a second, shader-replaced render pass after the world camera has rendered. Its
// normally disabled second camera takes every setting of the world camera and renders twice over
// the finished frame: the `CullMask` layers with the replacement shader, then the `PostCullMask`
// layers normally. Nothing happens while the world camera's culling mask is 0.

#include <cstdint>

#include "engine/render/Camera.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/render/Shader.h"
#include "system/Ref.h"

class MainPostCamera : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(MainPostCamera, VornicEngine::MonoBehaviour, "MainPostCamera")
    COMPONENT_COPY(MainPostCamera)
public:
    Ref<VornicEngine::Shader> postShader;
    int32_t PostCullMask = 0;
    int32_t CullMask = 0;
    Ref<VornicEngine::Camera> postCam;

protected:
    void Awake() override { cam = gameObject()->GetComponent<VornicEngine::Camera>(); }
    void OnPostRender() override;

private:
    // The camera on this object, taken when the component wakes.
    VornicEngine::NotCopied<VornicEngine::Camera*> cam{nullptr};
};
