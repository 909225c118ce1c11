/*
 * Drawing the surface starts the whole chain. OnWillRenderObject filters by camera name,
 * RenderHelpCameras makes the reflection camera on first use and renders through it, and
 * PlaneBeingRendered then binds the resulting texture to the material. The helperCameras record
 * stops a second render for the same camera until LateUpdate clears it.
 */
#include "content/render/ParallaxPlanarReflection.h"

#include <cmath>

#include "content/render/ReflectionCameras.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

using namespace VornicEngine;

void ParallaxPlanarReflection::Start() {
    if (auto* renderer = gameObject()->GetComponent<Renderer>())
        sharedMaterial = Ref<Material>(renderer->sharedMaterial());
}

void ParallaxPlanarReflection::OnWillRenderObject() {
    Camera* cam = Camera::current();
    if (cam != nullptr && cam->gameObject()->name() == kViewingCameraName) PlaneBeingRendered(transform(), cam);
}

void ParallaxPlanarReflection::PlaneBeingRendered(Transform* /*tr*/, Camera* currentCam) {
    RenderHelpCameras(currentCam);
    // Runs even when RenderHelpCameras returned early, so the material still gets the texture
    // already rendered.
    if (IsAlive(reflectionCamera) && IsAlive(sharedMaterial)) {
        sharedMaterial->SetTexture(reflectionSampler, Ref<Texture>(reflectionCamera->targetTexture()));
    }
}

void ParallaxPlanarReflection::RenderHelpCameras(Camera* currentCam) {
    if (currentCam == nullptr) return;
    if (!helperCameras) helperCameras.emplace();
    if (helperCameras->count(currentCam) != 0) return;
    // Marked before the render, so a plane drawn inside it does not start it again.
    (*helperCameras)[currentCam] = true;
    if (!IsAlive(reflectionCamera)) CreateReflectionCameraFor(currentCam);
    RenderReflectionFor(currentCam, reflectionCamera.Get());
}

void ParallaxPlanarReflection::CreateReflectionCameraFor(Camera* cam) {
    const std::string name = gameObject()->name() + "Reflection" + cam->gameObject()->name();
    Camera* reflectCamera = RenderEffects::FindOrMakeCameraObject(name);
    reflectCamera->SetbackgroundColor(clearColor);
    reflectCamera->SetclearFlags(CameraClearFlags::SolidColor);
    SetStandardCameraParameter(reflectCamera, reflectionMask);
    // Has to be stored before CreateTextureFor, which returns at once without a live
    // reflectionCamera.
    reflectionCamera = Ref<Camera>(reflectCamera);
    if (reflectCamera->targetTexture() == nullptr) CreateTextureFor(cam);
}

void ParallaxPlanarReflection::CreateTextureFor(Camera* cam) {
    if (!IsAlive(reflectionCamera)) return;
    // A quarter of each side: 1920 by 1080 pixels give 480 by 270. The size is fixed when the
    // texture is made.
    const auto width = static_cast<int32_t>(std::floor(cam->pixelWidth() * 0.25f));
    const auto height = static_cast<int32_t>(std::floor(cam->pixelHeight() * 0.25f));
    Ref<RenderTexture> texture = MakeRef<RenderTexture>(width, height, 24);
    texture->SethideFlags(HideFlags::DontSave);
    reflectionCamera->SettargetTexture(texture.Get());
}

void ParallaxPlanarReflection::SetStandardCameraParameter(Camera* cam, int32_t mask) {
    cam->SetcullingMask(mask);
    cam->SetbackgroundColor(Color::black());
    // A disabled camera is not drawn by the engine's own loop, so it renders only when asked to.
    cam->Setenabled(false);
}

void ParallaxPlanarReflection::RenderReflectionFor(Camera* cam, Camera* reflectCamera) {
    if (reflectCamera == nullptr) return;
    // A material without the sampler property could not show the reflection, so the render is
    // skipped.
    if (IsAlive(sharedMaterial) && !sharedMaterial->HasProperty(reflectionSampler)) return;
    reflectCamera->SetcullingMask(reflectionMask);
    RenderEffects::SaneCameraSettings(reflectCamera);
    // SetStandardCameraParameter left the background black; the authored colour is put back here
    // before each render, which also picks up later changes to it.
    reflectCamera->SetbackgroundColor(clearColor);
    reflectCamera->SetclearFlags(CameraClearFlags::SolidColor);

    oldpos = RenderEffects::RenderMirrored(cam, reflectCamera, *transform(), clipPlaneOffset, [&] {
        if (IsAlive(pcManager)) DrawCubemapProxy(reflectCamera);
    });
}

void ParallaxPlanarReflection::DrawCubemapProxy(Camera* reflectCamera) {
    ParallaxCubemapManager& manager = *pcManager;
    const size_t n = manager.selectedInfluenceVolumes.size();
    if (manager.mpb) {
        // The shader's names count from 1, so the first selected node fills _Cube1, _BlendFactor1
        // and _DistortParams1.
        for (size_t k = 1; k <= n; ++k) {
            const ParallaxCubemapNode& node = *manager.selectedInfluenceVolumes[k - 1];
            const std::string suffix = std::to_string(k);
            const Vector3 capture = node.capturePosition();
            manager.mpb->SetTexture("_Cube" + suffix, node.cubemap);
            manager.mpb->SetFloat("_BlendFactor" + suffix, node.curBlendFactor);
            manager.mpb->SetVector("_DistortParams" + suffix, {capture.x, capture.y, capture.z, 0.0f});
        }
    }
    static const char* const kKeywords[] = {"BLEND_ONE", "BLEND_TWO", "BLEND_THREE"};
    // Two nodes give index 1, BLEND_TWO; five are capped to index 2, BLEND_THREE.
    const size_t on = n == 0 ? 3 : std::min<size_t>(n, 3) - 1;  // 3: none of them
    // Shader keywords are global, so the unwanted ones are switched off explicitly; otherwise one
    // enabled for an earlier count would stay on.
    for (size_t i = 0; i < 3; ++i) {
        if (i == on) {
            Shader::EnableKeyword(kKeywords[i]);
        } else {
            Shader::DisableKeyword(kKeywords[i]);
        }
    }
    // Comes after the keywords, so they are cleared even when there is nothing to draw.
    if (n == 0 || !IsAlive(manager.tGeometry)) return;
    // Naming reflectCamera confines the proxy to the reflection; other cameras do not draw it.
    Graphics::DrawMesh(manager.geometryMesh.Get(), manager.tGeometry->localToWorldMatrix(), manager.geometryMat.Get(),
                       LayerMask::NameToLayer("ParallaxCubemap"), reflectCamera, 0, manager.mpb.Get());
}
