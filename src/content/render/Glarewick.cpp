/*
 * Builds a bloom picture from the camera image and combines it with that image. OnRenderImage
 * first has CompleteSettings fill the level arrays and choose the kernel, and falls back to a
 * plain copy when that or a material fails. The bright pass feeds a chain of ever smaller
 * textures; the way back up gathers the levels in the largest one, which the combine reads. The
 * upsampling loop indexes the level arrays without a size check, so the completion must come
 * first.
 */
#include "content/render/Glarewick.h"

#include <algorithm>
#include <cmath>

#include "content/render/ImageEffectHelper.h"
#include "content/render/RenderEffectSupport.h"
#include "engine/render/Camera.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"

using namespace VornicEngine;

namespace {

// A level count from a script may be any integer: the chain keeps to what a picture can halve into.
constexpr int32_t kMaxLevels = 8;

template <typename T>
void CompleteLevels(std::optional<std::vector<T>>& levels, const std::vector<T>& defaults) {
    // An array that is absent or too short is replaced whole, not padded, so its own values are
    // lost; one of 8 or more elements stays as it is.
    if (!levels || levels->size() < Glarewick::kLevels) levels = defaults;
}

std::vector<bool> DefaultUsages() {
    std::vector<bool> usages(Glarewick::kLevels, false);
    // Levels 3 and 4 alone are on by default; the flags count only when m_DirectUpsample is set.
    usages[3] = usages[4] = true;
    return usages;
}

}  // namespace

// Every setting, and a curve of its own.
Glarewick::Glarewick(const Glarewick& other)
    : MonoBehaviour(other),
      m_SamplingMinHeight(other.m_SamplingMinHeight),
      m_ResSamplingPixelCount(other.m_ResSamplingPixelCount),
      m_SamplingMode(other.m_SamplingMode),
      m_BlendMode(other.m_BlendMode),
      m_ScreenMaxIntensity(other.m_ScreenMaxIntensity),
      m_QualityPreset(other.m_QualityPreset),
      m_HDR(other.m_HDR),
      m_ScreenBlendMode(other.m_ScreenBlendMode),
      m_BloomIntensity(other.m_BloomIntensity),
      m_BloomThreshhold(other.m_BloomThreshhold),
      m_BloomThreshholdColor(other.m_BloomThreshholdColor),
      m_DownscaleCount(other.m_DownscaleCount),
      m_IntensityManagement(other.m_IntensityManagement),
      m_BloomIntensities(other.m_BloomIntensities),
      m_BloomColors(other.m_BloomColors),
      m_BloomUsages(other.m_BloomUsages),
      m_BloomCurve(other.m_BloomCurve ? MakeRef<FilmicCurve>(*other.m_BloomCurve) : Ref<FilmicCurve>()),
      m_DownsamplingQuality(other.m_DownsamplingQuality),
      m_UpsamplingQuality(other.m_UpsamplingQuality),
      m_TemporalStableDownsampling(other.m_TemporalStableDownsampling),
      m_InvertImage(other.m_InvertImage),
      m_DirectDownSample(other.m_DirectDownSample),
      m_DirectUpsample(other.m_DirectUpsample),
      m_UiShowBloomScales(other.m_UiShowBloomScales),
      m_UiShowAnamorphicBloomScales(other.m_UiShowAnamorphicBloomScales),
      m_UiShowStarBloomScales(other.m_UiShowStarBloomScales),
      m_UiShowHeightSampling(other.m_UiShowHeightSampling),
      m_UiShowBloomSettings(other.m_UiShowBloomSettings),
      m_UiShowSampling(other.m_UiShowSampling),
      m_UiShowIntensity(other.m_UiShowIntensity),
      m_UiShowOptimizations(other.m_UiShowOptimizations) {}

bool Glarewick::CompleteSettings(int32_t screenHeight) {
    CompleteLevels(m_BloomIntensities, std::vector<float>(kLevels, 1.0f));
    CompleteLevels(m_BloomColors, std::vector<Color>(kLevels, Color::white()));
    CompleteLevels(m_BloomUsages, DefaultUsages());
    if (m_SamplingMode != SamplingMode::HeightRelative) {
        m_kernel = m_UpsamplingQuality;
        return true;
    }
    if (!m_ResSamplingPixelCount) {
        Debug::LogError("Glarewick: m_ResSamplingPixelCount holds no array");
        return false;
    }
    std::vector<float>& counts = *m_ResSamplingPixelCount;
    size_t best = 0;
    for (size_t i = 0; i < counts.size(); ++i) {
        // With a minimum height of 400 the six counts are about 400, 578, 756, 933, 1111 and 1289.
        // A screen height of 1080 lies nearest to 1111, so best is 4, LargerKernel. On a tie the
        // lower index stays, because the comparison is strict.
        counts[i] = m_SamplingMinHeight * (9.0f + 4.0f * static_cast<float>(i)) / 9.0f;
        if (std::fabs(counts[i] - static_cast<float>(screenHeight)) <
            std::fabs(counts[best] - static_cast<float>(screenHeight)))
            best = i;
    }
    // A script may supply more than six counts, so the index is held to the last kernel, 5; an
    // empty array leaves it at 0.
    m_kernel = static_cast<BloomSamplingQuality>(std::min<size_t>(best, 5));
    return true;
}

void Glarewick::CreateMaterials() {
    for (Ref<Material>* material :
         {static_cast<Ref<Material>*>(&m_BrightMaterial), static_cast<Ref<Material>*>(&m_SamplingMaterial),
          static_cast<Ref<Material>*>(&m_CombineMaterial)}) {
        if (IsAlive(*material)) Object::DestroyImmediate(*material);
        material->Reset();
    }
    using VornicStandardAssets::CinematicEffects::ImageEffectHelper;
    m_BrightMaterial = ImageEffectHelper::CheckShaderAndCreateMaterial(Shader::Find(kBrightShader));
    m_SamplingMaterial = ImageEffectHelper::CheckShaderAndCreateMaterial(Shader::Find(kSamplingShader));
    m_CombineMaterial = ImageEffectHelper::CheckShaderAndCreateMaterial(Shader::Find(kCombineShader));
    // Recorded even when a material could not be made, so a missing shader is not looked up again
    // every frame but only after the count changes.
    m_LastDownscaleCount = m_DownscaleCount;
}

void Glarewick::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (source == nullptr || !CompleteSettings(source->height())) {
        Graphics::Blit(source, destination);
        return;
    }
    if (m_LastDownscaleCount != m_DownscaleCount) CreateMaterials();
    Material* bright = m_BrightMaterial.get().Get();
    Material* sampling = m_SamplingMaterial.get().Get();
    Material* combine = m_CombineMaterial.get().Get();
    if (!IsAlive(bright) || !IsAlive(sampling) || !IsAlive(combine)) {
        Graphics::Blit(source, destination);
        return;
    }
    const Camera* camera = gameObject() != nullptr ? gameObject()->GetComponent<Camera>() : nullptr;
    const bool hdrSource =
        source->format() == RenderTextureFormat::ARGBHalf || source->format() == RenderTextureFormat::DefaultHDR;
    // Auto needs both an HDR source format and a camera with HDR on; On skips both tests.
    m_hdr =
        m_HDR == HDRBloomMode::On || (m_HDR == HDRBloomMode::Auto && hdrSource && camera != nullptr && camera->hdr());
    const RenderTextureFormat format = m_hdr ? RenderTextureFormat::ARGBHalf : source->format();

    RenderEffects::ScopedTemporaryTexture brightPass(source->width() / 2, source->height() / 2, 0, format);
    if (m_IntensityManagement == BloomIntensityManagement::FilmicCurve && m_BloomCurve) {
        // Recomputed each frame, so a script's changes to the curve take effect at once. This
        // branch does not use the threshold.
        m_BloomCurve->UpdateCoefficients();
        sampling->SetVector("_ToeCoef", m_BloomCurve->m_ToeCoef);
        sampling->SetVector("_ShoulderCoef", m_BloomCurve->m_ShoulderCoef);
        Graphics::Blit(source, brightPass.get());
    } else {
        bright->SetColor("_Threshhold", m_BloomThreshholdColor * m_BloomThreshhold);
        Graphics::Blit(source, brightPass.get(), bright, 0);
    }

    // The chain: each level half the one before, blurred down and then back up.
    const int32_t levels = std::clamp(m_DownscaleCount, 1, kMaxLevels);
    std::vector<RenderTexture*> chain;
    RenderTexture* last = brightPass.get();
    for (int32_t i = 0; i < levels; ++i) {
        // A 1920x1080 source gives a 960x540 bright pass and then 480x270, 240x135, 120x67, 60x33
        // and 30x16; the max keeps a tiny picture from reaching size 0.
        RenderTexture* next =
            RenderTexture::GetTemporary(std::max(1, last->width() / 2), std::max(1, last->height() / 2), 0, format);
        sampling->SetFloat("_TemporalStable", m_TemporalStableDownsampling ? 1.0f : 0.0f);
        Graphics::Blit(last, next, sampling, 0);
        chain.push_back(next);
        last = next;
    }
    // Runs from the smallest level to index 1, for five levels i = 4, 3, 2, 1, each drawn into the
    // next larger one; a chain of one level skips the loop.
    for (size_t i = chain.size(); i-- > 1;) {
        const size_t level = std::min(i, kLevels - 1);
        sampling->SetFloat("_Intensity", (*m_BloomIntensities)[level]);
        sampling->SetColor("_Tint", (*m_BloomColors)[level]);
        // With m_DirectUpsample off every level in this loop is drawn; with it on, only the
        // flagged ones. Pass 0 is the downsampling, so kernels 0 to 5 use passes 1 to 6.
        if ((*m_BloomUsages)[level] || !m_DirectUpsample)
            Graphics::Blit(chain[i], chain[i - 1], sampling, 1 + static_cast<int32_t>(m_kernel.get()));
    }
    combine->SetFloat("_Intensity", m_BloomIntensity);
    if (m_BlendMode == BlendMode::SCREEN) combine->SetFloat("_ScreenMaxIntensity", m_ScreenMaxIntensity);
    combine->SetTexture("_BloomTex", Ref<Texture>(chain.front()));
    Graphics::Blit(source, destination, combine, m_InvertImage ? 1 : 0);
    // Released only after the combine, which still reads chain.front(); no return lies between the
    // allocation and this loop.
    for (RenderTexture* t : chain) RenderTexture::ReleaseTemporary(t);
}
