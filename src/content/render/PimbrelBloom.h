#pragma once
// PimbrelBloom: the main camera's bloom, sun-glow and colour-grading effect. Its look is a Settings
// value: the set in use (`currentSettings`) and two authored sets A and B that the scripts blend
// between (`Blend`, for example from day to night). Each post-processed frame decides how strongly
// the sun glow takes over from the normal bloom (by how far the sun is past the view's edge), feeds
// the shader's parameters and runs a chain of five passes over half- and quarter-size buffers and
// the composite, or with bloom off a single colour-grading pass. Every buffer goes back to the pool
// in the frame it was taken.

#include <array>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "system/Boxed.h"

namespace VornicStandardAssets::CinematicEffects {

class PimbrelBloom : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(PimbrelBloom, VornicEngine::MonoBehaviour, "VornicStandardAssets.CinematicEffects.PimbrelBloom")
    COMPONENT_COPY(PimbrelBloom)
public:
    struct Settings {
        bool enableColorCC = false;
        bool enableBloom = true;
        Ref<VornicEngine::Texture> lutTexture;
        float lutAmount = 1.0f;
        float sunRate = 1.0f;
        float sunIntensity = 4.0f;
        float sunThresholdLinear = 0.9f;
        float sunSoftKnee = 0.4f;
        float sunRangeThresholdLow = 0.5f;
        float sunRangeThresholdHi = 0.7f;
        float bloomIntensity = 2.0f;
        float bloomThresholdLinear = 0.8f;
        float bloomSoftKnee = 0.6f;
        float blurPixel = 4.0f;
        float edgeFadeWidth = 25.0f;
        float blurStepA = 0.985f;
        float blurStepB = 0.93f;

        static Settings defaultSettings() { return {}; }
        // The record with both switches off, no look-up texture and every number 0 (what a missing
        // record reads as), not the defaults.
        static Settings AllZero() {
            Settings z;
            z.enableBloom = false;
            for (float* f :
                 {&z.lutAmount, &z.sunRate, &z.sunIntensity, &z.sunThresholdLinear, &z.sunSoftKnee,
                  &z.sunRangeThresholdLow, &z.sunRangeThresholdHi, &z.bloomIntensity, &z.bloomThresholdLinear,
                  &z.bloomSoftKnee, &z.blurPixel, &z.edgeFadeWidth, &z.blurStepA, &z.blurStepB})
                *f = 0.0f;
            return z;
        }
        // The scripts' look-up texture: only a 2D texture, or none.
        void SetlutTexture(VornicEngine::Texture2D* texture) { lutTexture = Ref<VornicEngine::Texture>(texture); }
    };

    static inline int32_t maxBufferCount = 6;
    static inline const std::string kDefaultShaderPath = "Hidden/Image Effects/Cinematic/PimbrelBloom";

    // The camera on the same object, looked up once.
    VornicEngine::Camera* cam();
    // The shader named shaderPath, looked up once.
    VornicEngine::Shader* shader();
    // Made once from the shader when it exists and is supported, else null.
    VornicEngine::Material* material();

    // Moves the current set between A (t = 0) and B (t = 1).
    void Blend(float blend, bool isIncrease);
    // 0 while the sun is in view, rising to 1 once it is edgeFadeWidth degrees past the edge.
    float CalculateSunFadeOut(const VornicEngine::Transform* sunTransform, const VornicEngine::Camera* camera);
    // Draws `last` into `destination` with pass p and "_BaseTex" = last (a debugging aid).
    void DebugShowContent(VornicEngine::RenderTexture* last, VornicEngine::RenderTexture* destination, int32_t p);
    // a + (b - a) (3c^2 - 2c^3), c = clamp01(t).
    static float SmoothStep(float a, float b, float t);

    Settings currentSettings;
    Settings settingsA;
    Settings settingsB;
    Ref<VornicEngine::Light> sunLight;
    Ref<VornicEngine::Texture> lutTexture2;
    float lutBlend = 0.0f;
    VornicEngine::RenderTextureFormat rtFormat = VornicEngine::RenderTextureFormat::ARGB32;
    bool showDebugParameters = false;
    bool debugPass = false;
    int32_t stopIndex = 4;
    std::string shaderPath = kDefaultShaderPath;
    std::array<std::string, 8> uvNames{"_ScaleM1_0", "_ScaleM1_1", "_ScaleM1_2", "_ScaleM1_3",
                                       "_ScaleM1_4", "_ScaleM1_5", "_ScaleM1_6", "_ScaleM1_7"};
    std::array<std::string, 8> uv2Names{"_ScaleM2_0", "_ScaleM2_1", "_ScaleM2_2", "_ScaleM2_3",
                                        "_ScaleM2_4", "_ScaleM2_5", "_ScaleM2_6", "_ScaleM2_7"};
    static constexpr float kDiagonal = 0.7071f;
    std::array<VornicEngine::Vector2, 8> offset{{{-kDiagonal, -kDiagonal},
                                                 {0.0f, -1.0f},
                                                 {kDiagonal, -kDiagonal},
                                                 {-1.0f, 0.0f},
                                                 {1.0f, 0.0f},
                                                 {-kDiagonal, kDiagonal},
                                                 {0.0f, 1.0f},
                                                 {kDiagonal, kDiagonal}}};
    float horAngle = 0.0f;
    float vertAngle = 0.0f;
    VornicEngine::Vector3 posInScreen;
    float outDirRate = 0.0f;
    float outIntensity = 0.0f;
    float outThreshold = 0.0f;
    float outKnee = 0.0f;
    float outHotSpotWeight = 0.0f;
    float outPrecent = 0.0f;

    bool rendersImage() const override { return true; }
    void OnRenderImage(VornicEngine::RenderTexture* source, VornicEngine::RenderTexture* destination) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateSunMode(VornicEngine::Camera* camera);
    void SetShaderParameters(VornicEngine::Material& mat, const VornicEngine::RenderTexture& source,
                             const VornicEngine::Camera* camera);
    void DrawColorGradingOnly(VornicEngine::Material& mat, VornicEngine::RenderTexture* source,
                              VornicEngine::RenderTexture* destination);
    void DrawBloomChain(VornicEngine::Material& mat, VornicEngine::RenderTexture* source,
                        VornicEngine::RenderTexture* destination, int32_t tw, int32_t th);
    void ReleaseBlurBuffers();

    // Caches and the material belong to this component; a copy looks them up and makes its own.
    VornicEngine::NotCopied<Ref<VornicEngine::Camera>> m_cam;
    VornicEngine::NotCopied<Ref<VornicEngine::Shader>> m_Shader;
    VornicEngine::NotCopied<Ref<VornicEngine::Material>> m_Material;
    // The blur buffers of the frame being drawn (all null between frames).
    std::array<VornicEngine::RenderTexture*, 6> m_blurBuffer{};
};

}  // namespace VornicStandardAssets::CinematicEffects

SYSTEM_VALUE_TYPE(VornicStandardAssets::CinematicEffects::PimbrelBloom::Settings,
                  "VornicStandardAssets.CinematicEffects.PimbrelBloom+Settings");
