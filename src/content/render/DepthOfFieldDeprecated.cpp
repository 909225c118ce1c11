/*
 * Turns the depth of field settings into a fixed sequence of blits: focus, blur, optional
 * foreground and bokeh, then combine. The work texture carries the result from pass to pass, and
 * the combine gets it together with the untouched source. Each intermediate pass reports to the
 * stage lambda, which counts it and can end the frame early for debugging.
 */
#include "content/render/DepthOfFieldDeprecated.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/render/RenderEffectSupport.h"
#include "engine/render/Camera.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"

namespace VornicStandardAssets::ImageEffects {

using namespace VornicEngine;

namespace {

// A setting from a script may be any integer or float: the work size divisor and the blur count stay
// in the ranges the passes can use.
int32_t Divisor(DepthOfFieldDeprecated::DofResolution r) { return std::clamp(static_cast<int32_t>(r), 1, 8); }
int32_t BlurIterations(DepthOfFieldDeprecated::DofBlurriness b) { return std::clamp(static_cast<int32_t>(b), 1, 4); }
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

float DepthOfFieldDeprecated::FocalDistance01(const Camera& camera) const {
    // A far plane of zero, below zero or NaN counts as 1, so the division is defined. In simple
    // mode without objectFocus, focalPoint 5 and a far plane of 1000 give 0.005.
    const float far = camera.farClipPlane() > 0.0f ? camera.farClipPlane() : 1.0f;
    if (IsAlive(objectFocus)) return Finite(camera.WorldToViewportPoint(objectFocus->position()).z / far, 0.0f);
    return Finite((simpleTweakMode ? focalPoint : focalZDistance) / far, 0.0f);
}

void DepthOfFieldDeprecated::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    // The negated test also catches NaN, which fails every ordered comparison; with 0.1 as the
    // floor, 1 / smoothness below is at most 10.
    if (!(smoothness >= 0.1f)) smoothness = 0.1f;
    if (!bokehSupport) bokeh = false;
    m_stages = 0;
    Camera* camera = gameObject() != nullptr ? gameObject()->GetComponent<Camera>() : nullptr;
    Material* dof = CheckShaderAndCreateMaterial(dofShader.Get(), m_dofMaterial);
    Material* blur = CheckShaderAndCreateMaterial(dofBlurShader.Get(), m_dofBlurMaterial);
    if (source == nullptr || camera == nullptr || dof == nullptr || blur == nullptr) {
        Graphics::Blit(source, destination);
        return;
    }
    // Each stage issued; a debug stage at or past its number shows that picture and ends the frame.
    const auto stage = [&](RenderTexture* picture) {
        ++m_stages;
        // With debugPass 1 the first stage gives 0 < 1 and goes on, the second gives 1 < 1 and is
        // shown; a negative debugPass lets the frame run through.
        if (debugPass < 0 || m_stages - 1 < debugPass) return false;
        Graphics::Blit(picture, destination);
        return true;
    };
    const float focal = FocalDistance01(*camera);
    dof->SetVector("_CurveParams", Vector4(simpleTweakMode ? 1.0f / smoothness : focalZStartCurve,
                                           simpleTweakMode ? 1.0f / smoothness : focalZEndCurve, focalSize, focal));
    const int32_t divisor = Divisor(resolution);
    RenderEffects::ScopedTemporaryTexture focus(source->width(), source->height(), 0, source->format());
    Graphics::Blit(source, focus.get(), dof, 0);
    if (stage(focus.get())) return;
    // A 1920x1080 source at Low (4) gives a 480x270 work texture.
    RenderEffects::ScopedTemporaryTexture work(source->width() / divisor, source->height() / divisor, 0,
                                               source->format());
    blur->SetFloat("_BlurSpread", maxBlurSpread);
    Graphics::Blit(focus.get(), work.get(), blur, 0);
    for (int32_t i = 0; i < BlurIterations(bluriness); ++i) {
        Graphics::Blit(work.get(), work.get(), blur, 1);
        if (stage(work.get())) return;
    }
    if (quality == Dof34QualitySetting::BackgroundAndForeground) {
        dof->SetFloat("_ForegroundBlurExtrude", foregroundBlurExtrude);
        Graphics::Blit(focus.get(), work.get(), dof, 1);
        if (stage(work.get())) return;
    }
    if (bokeh) {
        // Without a bokeh material only this stage is dropped; the rest of the frame goes on.
        if (Material* bokehPass = CheckShaderAndCreateMaterial(bokehShader.Get(), m_bokehMaterial)) {
            bokehPass->SetTexture("_MainTex", Ref<Texture>(bokehTexture.Get()));
            bokehPass->SetVector("_BokehParams",
                                 Vector4(bokehScale, bokehIntensity, bokehThresholdContrast, bokehThresholdLuminance));
            // The mask keeps the pass index within 0 to 3 whatever integer a script stored.
            Graphics::Blit(work.get(), work.get(), bokehPass, static_cast<int32_t>(bokehDestination) & 3);
            if (stage(work.get())) return;
        }
    }
    dof->SetTexture("_TapLowBackground", Ref<Texture>(work.get()));
    Graphics::Blit(source, destination, dof, visualize ? 3 : 2);
    // The combine is counted by hand, as it already writes to the destination. Default settings
    // give 3 stages: focus, one blur, combine.
    ++m_stages;
    if (debugPass == -2) Debug::Log("DepthOfFieldDeprecated: " + std::to_string(m_stages) + " stages");
}

}  // namespace VornicStandardAssets::ImageEffects
