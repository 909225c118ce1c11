/*
 * Renders a mirrored view of the scene into a texture and binds it to the water material. Both
 * render callbacks lead to Bind, which asks for a reflection of the viewing camera and then sets
 * the latest texture on the material. m_HelperCameras records the cameras already served, so
 * further calls for a recorded camera only bind again. A single reflection camera is made on first
 * use and then serves each viewer.
 */
#include "content/render/ReflectionWater.h"

#include <cmath>

#include "content/render/ReflectionCameras.h"
#include "content/render/ReflectionMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Renderer.h"
#include "system/Exception.h"

using namespace VornicEngine;

namespace VornicStandardAssets::Water {

void ReflectionWater::ResetCamera() { camera = Ref<Camera>(Camera::main()); }

float ReflectionWater::Sgn(float a) { return RenderEffects::Sgn(a); }

void ReflectionWater::SaneCameraSettings(Camera* cam) { RenderEffects::SaneCameraSettings(cam); }

int32_t ReflectionWater::ReflectedLayers() const {
    const int32_t water = LayerMask::NameToLayer("Water");
    // The water is left out of its own reflection. With "Water" on layer 4, bit 16 is cleared; a
    // negative index means no such layer and must not be used as a shift.
    return water >= 0 ? reflectionMask & ~(1 << water) : reflectionMask;
}

void ReflectionWater::Start() {
    if (!IsAlive(material)) {
        if (auto* renderer = gameObject()->GetComponent<Renderer>())
            material = Ref<Material>(renderer->sharedMaterial());
    }
}

void ReflectionWater::OnDestroy() {
    // Destroys the whole helper object, not just its camera component.
    if (IsAlive(m_ReflectionCamera)) Object::DestroyImmediate(m_ReflectionCamera->gameObject());
    m_ReflectionCamera.Reset();
}

void ReflectionWater::OnWillRenderObject() {
    if (!IsAlive(camera)) ResetCamera();
    if (!IsAlive(camera)) return;
    // A disabled camera is swapped for the main one, which may be missing, hence the repeated
    // check.
    if (!camera->isActiveAndEnabled()) ResetCamera();
    if (!IsAlive(camera)) return;
    Bind(camera.Get());
}

void ReflectionWater::WaterTileBeingRendered(Transform* /*tr*/, Camera* currentCam) {
    if (currentCam != nullptr) Bind(currentCam);
}

// lastRT changes only after a new render; a call for a recorded camera falls through and binds the
// texture kept from before.
void ReflectionWater::Bind(Camera* cam) {
    if (RenderHelpCameras(cam) && IsAlive(m_ReflectionCamera)) {
        lastRT = Ref<RenderTexture>(m_ReflectionCamera->targetTexture());
    }
    if (IsAlive(lastRT) && IsAlive(material)) material->SetTexture(reflectionSampler, lastRT);
}

bool ReflectionWater::RenderHelpCameras(Camera* cam) {
    // The camera keys the frame's record and names the reflection camera: a missing one fails the call.
    if (!IsAlive(cam)) throw System::NullReferenceException("Object reference not set to an instance of an object.");
    if (m_HelperCameras.count(cam) != 0) return false;
    // Marked first: a tile that the reflection render draws (on a reflected layer) binds the texture
    // being made instead of starting another reflection render inside this one.
    m_HelperCameras[cam] = true;
    if (!IsAlive(m_ReflectionCamera)) CreateReflectionCameraFor(cam);
    RenderReflectionFor(cam);
    return true;
}

void ReflectionWater::CreateReflectionCameraFor(Camera* cam) {
    const std::string name = gameObject()->name() + "Reflection" + cam->gameObject()->name();
    Camera* reflection = RenderEffects::FindOrMakeCameraObject(name);
    reflection->SetbackgroundColor(clearColor);
    reflection->SetclearFlags(clearFlag);
    reflection->SetcullingMask(ReflectedLayers());
    reflection->SetbackgroundColor(Color::black());
    // Kept disabled so that it draws only through the explicit Render call in RenderMirrored.
    reflection->Setenabled(false);
    // A found camera that already has a target keeps it. Otherwise the size follows the viewer
    // that came first: 1920x1080 gives 960x540 at Medium and 480x270 at other qualities.
    if (reflection->targetTexture() == nullptr) {
        const float scale = quality == Quality::Medium ? 0.5f : 0.25f;
        Ref<RenderTexture> texture =
            MakeRef<RenderTexture>(static_cast<int32_t>(std::floor(cam->pixelWidth() * scale)),
                                   static_cast<int32_t>(std::floor(cam->pixelHeight() * scale)), 24);
        texture->SethideFlags(HideFlags::DontSave);
        reflection->SettargetTexture(texture.Get());
    }
    m_ReflectionCamera = Ref<Camera>(reflection);
}

void ReflectionWater::RenderReflectionFor(Camera* cam) {
    Camera* reflection = IsAlive(m_ReflectionCamera) ? m_ReflectionCamera.Get() : nullptr;
    if (reflection == nullptr) return;
    if (IsAlive(material) && !material->HasProperty(reflectionSampler)) return;
    // Applied again on each render, so changes to reflectionMask take effect after the camera was
    // made.
    reflection->SetcullingMask(ReflectedLayers());
    SaneCameraSettings(reflection);
    // Background and clear flags must follow SaneCameraSettings, which would overwrite them with
    // black and a solid colour.
    reflection->SetbackgroundColor(clearColor);
    reflection->SetclearFlags(CameraClearFlags::Skybox);

    m_Oldpos = RenderEffects::RenderMirrored(cam, reflection, *transform(), clipPlaneOffset);
}

}  // namespace VornicStandardAssets::Water
