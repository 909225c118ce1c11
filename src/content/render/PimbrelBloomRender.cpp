// PimbrelBloom's frame: the sun mode, the shader parameters and the pass chain.
#include <algorithm>
#include <cmath>

#include "content/render/PimbrelBloom.h"
#include "engine/core/Debug.h"
#include "engine/render/Graphics.h"
#include "engine/math/Mathf.h"
#include "engine/core/Transform.h"

using namespace VornicEngine;

namespace VornicStandardAssets::CinematicEffects {

// Eases from a to b with weight 3c² - 2c³. t is clamped to 0..1, and a may be above b:
// SmoothStep(1, 0, 0.25) has weight 0.15625 and gives 0.84375.
float PimbrelBloom::SmoothStep(float a, float b, float t) {
    const float c = Mathf::Clamp01(t);
    return a + (b - a) * (3.0f * c * c - 2.0f * c * c * c);
}

// Returns 0 while the sun is in view and rises to 1 as it passes a screen edge. The camera-space
// direction to the sun is flattened once without y and once without x, giving unsigned horizontal
// and vertical angles in degrees.
float PimbrelBloom::CalculateSunFadeOut(const Transform* sunTransform, const Camera* camera) {
    const Vector3 d = camera->transform()->InverseTransformDirection(-sunTransform->forward());
    horAngle = Vector3::Angle(Vector3{d.x, 0.0f, d.z}.normalized(), Vector3::forward());
    vertAngle = Vector3::Angle(Vector3{0.0f, d.y, d.z}.normalized(), Vector3::forward());
    const float fov = camera->fieldOfView();
    const float aspect = camera->aspect();
    const float edge = currentSettings.edgeFadeWidth;
    // With fov 60, aspect 2 and edge 10, the horizontal fade runs from 60 to 70 degrees and the
    // vertical one from 30 to 35.
    const float a = Mathf::Clamp01((horAngle - fov / 2.0f * aspect) / edge);
    const float b = Mathf::Clamp01((vertAngle - fov / 2.0f) / (edge / aspect));
    return std::max(a, b);
}

// Turns the sun's visibility into the mix of sun and bloom settings that SetShaderParameters
// reads. Without a camera or light, the out values and posInScreen keep what the last full run
// stored.
void PimbrelBloom::UpdateSunMode(Camera* camera) {
    if (camera == nullptr || !IsAlive(sunLight)) {
        Debug::Log("light == null");
        return;
    }
    const Settings& s = currentSettings;
    const Transform* sun = sunLight->transform();
    posInScreen = camera->WorldToViewportPoint(camera->transform()->position() - sun->forward());
    const float fade = CalculateSunFadeOut(sun, camera);
    // x is 0 for full sun mode and 1 for plain bloom: sunRate 0 gives 1 wherever the sun stands.
    const float x = 1.0f - (1.0f - fade) * s.sunRate;
    outPrecent = x;
    float f = 1.0f;
    if (x <= 0.0f) {
        outDirRate = outHotSpotWeight = 1.0f;
    } else if (x < 0.5f) {
        const float t = 2.0f * x;
        // f reaches 0 at x = 0.5, where the sun mix has also run out, then climbs back on the
        // bloom settings alone. The square root makes f fall ahead of the mix: x = 0.125 gives t =
        // 0.25, f = 0.5 and a mix of 0.84375.
        f = SmoothStep(1.0f, 0.0f, std::sqrt(t));
        outDirRate = outHotSpotWeight = SmoothStep(1.0f, 0.0f, t);
    } else if (x < 1.0f) {
        outDirRate = outHotSpotWeight = 0.0f;
        f = SmoothStep(0.0f, 1.0f, 2.0f * x - 1.0f);
    } else {
        outDirRate = outHotSpotWeight = 0.0f;
    }
    outIntensity = f * Mathf::Lerp(s.bloomIntensity, s.sunIntensity, outDirRate);
    outKnee = Mathf::Lerp(s.bloomSoftKnee, s.sunSoftKnee, outDirRate);
}

void PimbrelBloom::SetShaderParameters(Material& mat, const RenderTexture& source, const Camera* camera) {
    const Settings& s = currentSettings;
    const int32_t w = source.width() / 2;
    const int32_t h = source.height() / 2;
    const float mn = static_cast<float>(std::min(w, h));
    const float mx = static_cast<float>(std::max(w, h));
    outThreshold = Mathf::Clamp01(Mathf::Lerp(s.bloomThresholdLinear, s.sunThresholdLinear, outDirRate));
    mat.SetFloat("_Threshold", outThreshold);
    mat.SetFloat("_dirRate", outDirRate);
    // The small constant keeps 0.25 / k finite when threshold or knee is 0. Threshold 0.8 and knee
    // 0.5 give a curve of about (0.4, 0.8, 0.625).
    const float k = outThreshold * outKnee + 0.00001f;
    mat.SetVector("_Curve", {outThreshold - k, 2.0f * k, 0.25f / k, 0.0f});
    const float aspect = camera != nullptr ? camera->aspect() : 1.0f;
    mat.SetVector("_Center_Size", {posInScreen.x, posInScreen.y, 1.0f, 1.0f / aspect});
    mat.SetFloat("_RangeThreshold", s.sunRangeThresholdLow);
    mat.SetFloat("_RangeSmooth", Mathf::Clamp01(s.sunRangeThresholdHi - s.sunRangeThresholdLow));
    mat.SetFloat("_Intensity", std::max(0.0f, outIntensity));
    mat.SetFloat("_hotSpotMaskWeight", outHotSpotWeight);
    const float sc = s.blurPixel / mn;
    const float ratio = mx / mn;
    for (size_t i = 0; i < 8; ++i) {
        // The exponent runs from -3 to 4, so entry 3 stores a zero scale; the second set starts at
        // exponent 0 and doubles the offsets. For a 1920x1080 source, a unit offset becomes
        // blurPixel/960 across and blurPixel/540 down.
        const float gA = std::pow(s.blurStepA, static_cast<float>(i) - 3.0f);
        mat.SetVector(uvNames[i], {gA - 1.0f, gA - 1.0f, sc * offset[i].x / ratio, sc * offset[i].y});
        const float gB = std::pow(s.blurStepB, static_cast<float>(i));
        mat.SetVector(uv2Names[i], {gB - 1.0f, gB - 1.0f, 2.0f * sc * offset[i].x / ratio, 2.0f * sc * offset[i].y});
    }
    if (s.enableColorCC && IsAlive(s.lutTexture)) {
        const Texture& lut = *s.lutTexture;
        // A 1024x32 table gives (1/1024, 1/32, 31, lutAmount). The size is read from lutTexture
        // even when lutBlend makes a draw bind lutTexture2.
        mat.SetVector("_UserLutParams",
                      {1.0f / static_cast<float>(lut.width()), 1.0f / static_cast<float>(lut.height()),
                       static_cast<float>(lut.height()) - 1.0f, s.lutAmount});
    }
}

void PimbrelBloom::DrawColorGradingOnly(Material& mat, RenderTexture* source, RenderTexture* destination) {
    const Ref<Texture>& lut = currentSettings.lutTexture;
    if (!IsAlive(lut) && !IsAlive(lutTexture2)) {
        // Nothing to grade with: the image is kept as it is.
        Graphics::Blit(source, destination);
        return;
    }
    int32_t pass = 10;
    // Only values near either end get here, so the 0.5 test just picks the nearer table.
    if (lutBlend <= 0.001f || lutBlend >= 0.999f) {
        mat.SetTexture("_UserLutTex", lutBlend >= 0.5f ? lutTexture2 : lut);
    } else {
        mat.SetTexture("_UserLutTex", lut);
        mat.SetTexture("_UserLutTex2", lutTexture2);
        mat.SetFloat("_LutBlend", lutBlend);
        pass = 11;
    }
    Graphics::Blit(source, destination, &mat, pass);
}

// Slots are taken by reference so that nulling reaches the array and a later call cannot release
// the same texture twice.
void PimbrelBloom::ReleaseBlurBuffers() {
    for (RenderTexture*& buffer : m_blurBuffer) {
        RenderTexture::ReleaseTemporary(buffer);
        buffer = nullptr;
    }
}

void PimbrelBloom::DrawBloomChain(Material& mat, RenderTexture* source, RenderTexture* destination, int32_t tw,
                                  int32_t th) {
    // Its destructor returns the buffers still held on every way out, the debug return included.
    struct ReleaseAtEnd {
        PimbrelBloom& self;
        ~ReleaseAtEnd() { self.ReleaseBlurBuffers(); }
    } releaseAtEnd{*this};
    const auto take = [this](size_t slot, int32_t width, int32_t height) {
        m_blurBuffer[slot] = RenderTexture::GetTemporary(width, height, 0, rtFormat);
        return m_blurBuffer[slot];
    };
    const auto giveBack = [this](size_t slot) {
        RenderTexture::ReleaseTemporary(m_blurBuffer[slot]);
        m_blurBuffer[slot] = nullptr;
    };
    // Each step reads its input as "_BaseTex"; a buffer goes back once the step reading it is issued.
    const auto step = [&mat](Texture* input, RenderTexture* output, int32_t pass) {
        mat.SetTexture("_BaseTex", Ref<Texture>(input));
        Graphics::Blit(input, output, &mat, pass);
    };
    step(source, take(0, tw, th), 0);
    // The output is taken before the input is given back, so a step never reads and writes one
    // texture. The unspecified argument order does no harm, as take writes a different slot from
    // the one read.
    step(m_blurBuffer[0], take(1, tw, th), 3);
    giveBack(0);
    step(m_blurBuffer[1], take(2, tw, th), 4);
    giveBack(1);
    step(m_blurBuffer[2], take(3, tw / 2, th / 2), 4);
    giveBack(2);
    step(m_blurBuffer[3], take(4, tw / 2, th / 2), 5);
    giveBack(3);
    if (debugPass && stopIndex != 5) return;

    // The last step left slot 3's texture bound here; the final draw needs the source beside slot
    // 4.
    mat.SetTexture("_BaseTex", Ref<Texture>(source));
    int32_t pass = 7;
    if (currentSettings.enableColorCC) {
        if (lutBlend > 0.001f && lutBlend < 0.999f) {
            mat.SetTexture("_UserLutTex", currentSettings.lutTexture);
            mat.SetTexture("_UserLutTex2", lutTexture2);
            mat.SetFloat("_LutBlend", lutBlend);
            pass = 9;
        } else {
            mat.SetTexture("_UserLutTex", lutBlend < 0.5f ? currentSettings.lutTexture : lutTexture2);
            pass = 8;
        }
    }
    Graphics::Blit(m_blurBuffer[4], destination, &mat, pass);
}

void PimbrelBloom::DebugShowContent(RenderTexture* last, RenderTexture* destination, int32_t p) {
    Material* mat = material();
    if (mat == nullptr) return;
    mat->SetTexture("_BaseTex", Ref<Texture>(last));
    Graphics::Blit(last, destination, mat, p);
}

void PimbrelBloom::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    Material* mat = material();
    if (mat == nullptr || source == nullptr) {
        Graphics::Blit(source, destination);
        return;
    }
    Camera* camera = cam();
    // This must run before SetShaderParameters, which uploads the mix, intensity, knee and screen
    // position it computes.
    UpdateSunMode(camera);
    SetShaderParameters(*mat, *source, camera);
    if (currentSettings.enableBloom) {
        DrawBloomChain(*mat, source, destination, source->width() / 2, source->height() / 2);
    } else if (!currentSettings.enableColorCC) {
        Graphics::Blit(source, destination, mat, 12);
    } else {
        DrawColorGradingOnly(*mat, source, destination);
    }
}

}  // namespace VornicStandardAssets::CinematicEffects
