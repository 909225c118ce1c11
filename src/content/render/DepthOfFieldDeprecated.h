#pragma once
// DepthOfFieldDeprecated: blurs a camera's image by depth around a focal plane, given by
// `objectFocus` when set, else by `focalPoint` (simple mode) or `focalZDistance`. Each rendered frame
// it first raises `smoothness` to 0.1 and turns `bokeh` off without `bokehSupport`; with its two
// shaders ready it then issues the focus pass, `bluriness` blur passes over a work texture of the
// source size divided by `resolution`, the optional foreground and bokeh passes, and the combine into
// the destination (the recording render stand-in keeps what was issued; no pixels are computed).
// Without its shaders the image passes through. `debugPass` 0 or more ends after that stage and shows
// its picture; -2 logs the number of stages.

#include <cstdint>

#include "content/render/PostEffectsBase.h"
#include "engine/render/Camera.h"
#include "engine/core/NotCopied.h"
#include "engine/render/Texture2D.h"
#include "engine/core/Transform.h"

namespace VornicStandardAssets::ImageEffects {

class DepthOfFieldDeprecated : public PostEffectsBase {
    SYSTEM_TYPE(DepthOfFieldDeprecated, PostEffectsBase, "VornicStandardAssets.ImageEffects.DepthOfFieldDeprecated")
    COMPONENT_COPY(DepthOfFieldDeprecated)
public:
    enum class Dof34QualitySetting : int32_t { OnlyBackground = 1, BackgroundAndForeground = 2 };
    enum class DofResolution : int32_t { High = 2, Medium = 3, Low = 4 };
    enum class DofBlurriness : int32_t { Low = 1, High = 2, VeryHigh = 4 };
    enum class BokehDestination : int32_t { Background = 1, Foreground = 2, BackgroundAndForeground = 3 };

    // The focal distance as a share of the camera's far plane (objectFocus first).
    float FocalDistance01(const VornicEngine::Camera& camera) const;
    // The passes the last rendered frame issued.
    int32_t stagesRendered() const { return m_stages; }

    void OnRenderImage(VornicEngine::RenderTexture* source, VornicEngine::RenderTexture* destination) override;

    Dof34QualitySetting quality = Dof34QualitySetting::OnlyBackground;
    DofResolution resolution = DofResolution::Low;
    bool simpleTweakMode = true;
    float focalPoint = 5.0f;
    float smoothness = 2.0f;
    float focalZDistance = 0.0f;
    float focalZStartCurve = 1.0f;
    float focalZEndCurve = 1.0f;
    Ref<VornicEngine::Transform> objectFocus;
    float focalSize = 0.0f;
    DofBlurriness bluriness = DofBlurriness::Low;
    float maxBlurSpread = 1.75f;
    float foregroundBlurExtrude = 1.15f;
    Ref<VornicEngine::Shader> dofBlurShader;
    Ref<VornicEngine::Shader> dofShader;
    bool visualize = false;
    BokehDestination bokehDestination = BokehDestination::Background;
    bool bokeh = false;
    bool bokehSupport = true;
    Ref<VornicEngine::Shader> bokehShader;
    Ref<VornicEngine::Texture2D> bokehTexture;
    float bokehScale = 2.4f;
    float bokehIntensity = 0.15f;
    float bokehThresholdContrast = 0.1f;
    float bokehThresholdLuminance = 0.55f;
    int32_t bokehDownsample = 1;
    int32_t debugPass = -1;

private:
    // The materials are made from the shaders on this object's first render (a copy makes its own).
    VornicEngine::NotCopied<Ref<VornicEngine::Material>> m_dofMaterial;
    VornicEngine::NotCopied<Ref<VornicEngine::Material>> m_dofBlurMaterial;
    VornicEngine::NotCopied<Ref<VornicEngine::Material>> m_bokehMaterial;
    VornicEngine::NotCopied<int32_t> m_stages{0};
};

}  // namespace VornicStandardAssets::ImageEffects
