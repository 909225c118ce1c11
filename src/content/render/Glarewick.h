#pragma once
// Glarewick: the bloom image effect on a camera. Each rendered frame it completes its settings (the
// per-level intensities, colours and usages become eight defaults while they hold fewer; in
// HeightRelative sampling the pixel counts follow m_SamplingMinHeight), re-creates its three
// materials when m_DownscaleCount changed, and issues a bright pass (the threshold colour, or the
// filmic curve), the downsampled and upsampled blur levels and the combine over the camera image to
// the recording render stand-in (no pixels are computed). Without its shaders the image passes
// through. It has no static state.

#include <cstdint>
#include <optional>
#include <vector>

#include "content/render/FilmicCurve.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/render/RenderTexture.h"

class Glarewick : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(Glarewick, VornicEngine::MonoBehaviour, "Glarewick")
    COMPONENT_COPY(Glarewick)
public:
    enum class SamplingMode : int32_t { Fixed = 0, HeightRelative = 1 };
    enum class BlendMode : int32_t { ADD = 0, SCREEN = 1 };
    enum class BloomQualityPreset : int32_t { Optimized = 0, Standard = 1, HighVisuals = 2, Custom = 3 };
    enum class HDRBloomMode : int32_t { Auto = 0, On = 1, Off = 2 };
    enum class BloomScreenBlendMode : int32_t { Screen = 0, Add = 1 };
    enum class BloomIntensityManagement : int32_t { FilmicCurve = 0, Threshold = 1 };
    enum class BloomSamplingQuality : int32_t {
        VerySmallKernel = 0,
        SmallKernel = 1,
        MediumKernel = 2,
        LargeKernel = 3,
        LargerKernel = 4,
        VeryLargeKernel = 5
    };
    static inline const char* const kBrightShader = "Hidden/Glarewick/BrightPass";
    static inline const char* const kSamplingShader = "Hidden/Glarewick/Sampling";
    static inline const char* const kCombineShader = "Hidden/Glarewick/Combine";
    // Each level array is completed to this many elements.
    static constexpr size_t kLevels = 8;

    Glarewick() = default;
    // A copy has its own curve with the same settings; it makes its own materials.
    Glarewick(const Glarewick& other);

    bool rendersImage() const override { return true; }
    void OnRenderImage(VornicEngine::RenderTexture* source, VornicEngine::RenderTexture* destination) override;
    // The upsampling kernel of the last rendered frame, and whether its buffers were HDR buffers.
    BloomSamplingQuality kernelUsed() const { return m_kernel; }
    bool hdrUsed() const { return m_hdr; }

    float m_SamplingMinHeight = 400.0f;
    std::optional<std::vector<float>> m_ResSamplingPixelCount = std::vector<float>(6, 0.0f);
    SamplingMode m_SamplingMode = SamplingMode::Fixed;
    BlendMode m_BlendMode = BlendMode::ADD;
    float m_ScreenMaxIntensity = 0.0f;
    BloomQualityPreset m_QualityPreset = BloomQualityPreset::Optimized;
    HDRBloomMode m_HDR = HDRBloomMode::Auto;
    BloomScreenBlendMode m_ScreenBlendMode = BloomScreenBlendMode::Add;
    float m_BloomIntensity = 0.8f;
    float m_BloomThreshhold = 1.0f;
    VornicEngine::Color m_BloomThreshholdColor = VornicEngine::Color::white();
    int32_t m_DownscaleCount = 5;
    BloomIntensityManagement m_IntensityManagement = BloomIntensityManagement::Threshold;
    std::optional<std::vector<float>> m_BloomIntensities;
    std::optional<std::vector<VornicEngine::Color>> m_BloomColors;
    std::optional<std::vector<bool>> m_BloomUsages;
    Ref<FilmicCurve> m_BloomCurve = MakeRef<FilmicCurve>();
    BloomSamplingQuality m_DownsamplingQuality = BloomSamplingQuality::VerySmallKernel;
    BloomSamplingQuality m_UpsamplingQuality = BloomSamplingQuality::VerySmallKernel;
    bool m_TemporalStableDownsampling = true;
    bool m_InvertImage = false;
    bool m_DirectDownSample = false;
    bool m_DirectUpsample = false;
    bool m_UiShowBloomScales = false;
    bool m_UiShowAnamorphicBloomScales = false;
    bool m_UiShowStarBloomScales = false;
    bool m_UiShowHeightSampling = false;
    bool m_UiShowBloomSettings = false;
    bool m_UiShowSampling = false;
    bool m_UiShowIntensity = false;
    bool m_UiShowOptimizations = false;

private:
    // The per-frame completion of the settings; false when the frame cannot render (no pixel counts).
    bool CompleteSettings(int32_t screenHeight);
    void CreateMaterials();

    VornicEngine::NotCopied<Ref<VornicEngine::Material>> m_BrightMaterial;
    VornicEngine::NotCopied<Ref<VornicEngine::Material>> m_SamplingMaterial;
    VornicEngine::NotCopied<Ref<VornicEngine::Material>> m_CombineMaterial;
    // The downscale count the materials were made for (none yet: -1).
    VornicEngine::NotCopied<int32_t> m_LastDownscaleCount{-1};
    VornicEngine::NotCopied<BloomSamplingQuality> m_kernel{BloomSamplingQuality::VerySmallKernel};
    VornicEngine::NotCopied<bool> m_hdr{false};
};
