#include "world/camera/MainPostCamera.h"

#include "engine/core/GameObject.h"

SYSTEM_TYPE_CREATABLE(MainPostCamera);

using VornicEngine::Camera;

void MainPostCamera::OnPostRender() {
    Camera* own = cam;
    // Only after the own camera's render: the second camera's renders call this object's hooks too
    // when it sits on the same object.
    if (own == nullptr || Camera::current() != own || own->cullingMask() == 0) return;
    Camera* post = VornicEngine::IsAlive(postCam) ? postCam.Get() : nullptr;
    if (post == nullptr || post == own) return;
    post->Setenabled(true);
    post->CopyFrom(*own);
    post->SetcullingMask(CullMask);
    post->SetclearFlags(VornicEngine::CameraClearFlags::Nothing);
    post->SetuseOcclusionCulling(false);
    post->RenderWithShader(VornicEngine::IsAlive(postShader) ? postShader.Get() : nullptr, "");
    post->SetcullingMask(PostCullMask);
    post->SetuseOcclusionCulling(own->useOcclusionCulling());
    post->Render();
    post->Setenabled(false);
}
