/*
 * Looks up the effect's camera, shader and material on demand and blends the settings in use from
 * sets A and B. The material depends on the shader, is destroyed on disable and is made again at
 * the next request. Blend leaves A and B untouched and can itself switch the component on or off.
 */
#include "content/render/PimbrelBloom.h"

#include "content/render/ImageEffectHelper.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

using namespace VornicEngine;

// Scripts add the effect to a camera by its type name.
SYSTEM_TYPE_CREATABLE(VornicStandardAssets::CinematicEffects::PimbrelBloom);

namespace VornicStandardAssets::CinematicEffects {

Camera* PimbrelBloom::cam() {
    if (!m_cam.get()) m_cam = Ref<Camera>(gameObject()->GetComponent<Camera>());
    return IsAlive(m_cam.get()) ? m_cam.get().Get() : nullptr;
}

Shader* PimbrelBloom::shader() {
    if (!m_Shader.get()) m_Shader = Ref<Shader>(Shader::Find(shaderPath));
    return IsAlive(m_Shader.get()) ? m_Shader.get().Get() : nullptr;
}

Material* PimbrelBloom::material() {
    if (!IsAlive(m_Material.get())) m_Material = ImageEffectHelper::CheckShaderAndCreateMaterial(shader());
    return IsAlive(m_Material.get()) ? m_Material.get().Get() : nullptr;
}

void PimbrelBloom::OnEnable() {
    if (!ImageEffectHelper::IsSupported(shader(), false, false, ToString())) Setenabled(false);
}

void PimbrelBloom::OnDisable() {
    // The component made this material itself, so it has to destroy it.
    if (m_Material.get()) Object::DestroyImmediate(m_Material.get());
    m_Material.get().Reset();
}

void PimbrelBloom::Blend(float t, bool isIncrease) {
    // A switch cannot be interpolated, so the set being moved towards decides it for the whole
    // transition.
    currentSettings.enableBloom = isIncrease ? settingsB.enableBloom : settingsA.enableBloom;
    const bool hasA = IsAlive(settingsA.lutTexture);
    const bool hasB = IsAlive(settingsB.lutTexture);
    const bool colorGrading = (settingsA.enableColorCC && hasA) || (settingsB.enableColorCC && hasB);
    currentSettings.enableColorCC = colorGrading;
    Setenabled(colorGrading || currentSettings.enableBloom);
    currentSettings.lutTexture = settingsA.lutTexture;
    lutTexture2 = settingsB.lutTexture;
    if (colorGrading) {
        if (hasA && hasB) {
            lutBlend = t;
            currentSettings.lutAmount = Mathf::LerpUnclamped(settingsA.lutAmount, settingsB.lutAmount, t);
        } else if (hasA) {
            // Only A has a texture, so grading fades out: t 0.25 gives 0.75.
            currentSettings.lutAmount = 1.0f - t;
        } else if (hasB) {
            // Only B has a texture, so it takes the main slot and fades in with t.
            currentSettings.lutTexture = settingsB.lutTexture;
            currentSettings.lutAmount = t;
        }
    }
    const auto mix = [t](float Settings::*field, Settings& to, const Settings& a, const Settings& b) {
        to.*field = Mathf::Lerp(a.*field, b.*field, t);
    };
    // A new float in Settings blends only if it is listed here; lutAmount is absent because it is
    // set above.
    for (float Settings::*field :
         {&Settings::sunRate, &Settings::sunIntensity, &Settings::sunThresholdLinear, &Settings::sunSoftKnee,
          &Settings::sunRangeThresholdLow, &Settings::sunRangeThresholdHi, &Settings::bloomIntensity,
          &Settings::bloomThresholdLinear, &Settings::bloomSoftKnee, &Settings::blurPixel, &Settings::edgeFadeWidth,
          &Settings::blurStepA, &Settings::blurStepB}) {
        mix(field, currentSettings, settingsA, settingsB);
    }
}

}  // namespace VornicStandardAssets::CinematicEffects
