// The capture's plain row loops, each form this processor runs (the baseline's 128-bit vectors, 256-bit
// and 512-bit ones), held byte for byte to the general row loop: the same pixels under them, the same
// attributes, and nothing written outside the row. Rows of every length up to beyond a vector's width,
// rows stepping one texel a pixel (up to the texture's last texel, on its last row, where reading past
// the row would leave the texture) and rows that do not, colours of alpha 0, 1, partial, above 1,
// negative and not a number, flat and graded, texels of alpha 0, 255 and between (and all white,
// where the weights sum past 1), and texture coordinates that are no plain numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/capture/CaptureRows.h"

namespace EngineTests {
namespace {

using namespace VornicEngine::capture;

using CaptureRowsTest = EngineFixture;

constexpr int32_t kGuard = 9;  // pixels either side of a row that no row loop may change

// The row loops this processor runs besides the general one.
std::vector<RowVectors> RunnableVectors() {
    std::vector<RowVectors> vectors = {RowVectors::Baseline};
    if (__builtin_cpu_supports("avx2")) vectors.push_back(RowVectors::Avx2);
    if (WideRows()) vectors.push_back(RowVectors::Avx512);
    return vectors;
}
const char* NameOf(RowVectors vectors) {
    return vectors == RowVectors::Avx512 ? "512-bit" : vectors == RowVectors::Avx2 ? "256-bit" : "baseline";
}

TEST_F(CaptureRowsTest, EveryPlainRowGivesTheGeneralRowsBytes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    enum class Tex { None, Rgba32, Rgba12, Point, Alpha, White };
    struct Case {
        const char* name;
        ShaderForm::Base base;
        Tex texture;
        float u0, stepU;  // u at the first pixel centre, and its step a pixel
        float v;
        std::array<float, 4> colour, colourStep;
    };
    constexpr float kTexel = 1.0f / 32;
    const ShaderForm::Base colored = ShaderForm::Base::Colored, premult = ShaderForm::Base::Premultiplied,
                           text = ShaderForm::Base::Text;
    const std::array<float, 4> flat = {0, 0, 0, 0};
    const Case cases[] = {
        {"untextured opaque", colored, Tex::None, 0, 0, 0, {0.2f, 0.4f, 0.6f, 1}, flat},
        {"untextured alpha 0", colored, Tex::None, 0, 0, 0, {0.2f, 0.4f, 0.6f, 0}, flat},
        {"untextured premultiplied alpha 0", premult, Tex::None, 0, 0, 0, {0.2f, 0.4f, 0.6f, 0}, flat},
        {"untextured translucent", colored, Tex::None, 0, 0, 0, {0.9f, 0.1f, 0.5f, 0.37f}, flat},
        {"untextured graded", colored, Tex::None, 0, 0, 0, {0.1f, 1.0f, 0.2f, 0.1f}, {0.03f, -0.02f, 0.01f, 0.04f}},
        {"untextured text", text, Tex::None, 0, 0, 0, {1, 0.5f, 0.25f, 0.6f}, flat},
        {"a texel a pixel on a texel row",
         colored,
         Tex::Rgba32,
         0.5f * kTexel,
         kTexel,
         0.5f + 0.5f / 8,
         {1, 1, 1, 0.9f},
         flat},
        {"a texel a pixel between texel rows", colored, Tex::Rgba32, 0.5f * kTexel, kTexel, 0.3f, {1, 1, 1, 1}, flat},
        {"a texel a pixel to the last texel of the last row",
         colored,
         Tex::Rgba32,
         0.5f * kTexel,
         kTexel,
         0,
         {1, 1, 1, 1},
         flat},
        {"a texel a pixel, text", text, Tex::Alpha, 0.5f * kTexel, kTexel, 0.41f, {0.3f, 0.6f, 0.9f, 0.8f}, flat},
        {"a texel a pixel, text, last row", text, Tex::Alpha, 0.5f * kTexel, kTexel, 0, {1, 1, 1, 1}, flat},
        {"a texel a pixel, premultiplied",
         premult,
         Tex::Rgba32,
         0.5f * kTexel,
         kTexel,
         0.7f,
         {0.5f, 0.5f, 0.5f, 0.5f},
         flat},
        {"a texel a pixel, graded colour",
         colored,
         Tex::Rgba32,
         0.5f * kTexel,
         kTexel,
         0.2f,
         {1, 0.2f, 0.5f, 0.3f},
         {-0.02f, 0.03f, 0.01f, 0.05f}},
        {"a texel a pixel, point", colored, Tex::Point, 0.5f * kTexel, kTexel, 0.55f, {1, 1, 1, 0.75f}, flat},
        {"between texels", colored, Tex::Rgba32, 0.3f * kTexel, kTexel, 0.45f, {1, 1, 1, 0.9f}, flat},
        {"nearly a texel a pixel",
         colored,
         Tex::Rgba32,
         0.5f * kTexel + 1e-6f,
         kTexel * 0.99999f,
         0.6f,
         {1, 1, 1, 1},
         flat},
        {"two texels a pixel, past the right edge", colored, Tex::Rgba32, 0.6f, 2 * kTexel, 0.5f, {1, 1, 1, 1}, flat},
        {"a third of a texel a pixel, past the left edge",
         text,
         Tex::Alpha,
         -0.2f,
         kTexel / 3,
         0.9f,
         {1, 0.5f, 0, 1},
         flat},
        {"backwards", premult, Tex::Rgba32, 0.9f, -0.7f * kTexel, 0.35f, {0.8f, 0.8f, 0.8f, 0.8f}, flat},
        {"a width that steps inexactly", colored, Tex::Rgba12, 0.5f / 12, 1.0f / 12, 0.5f, {1, 1, 1, 0.6f}, flat},
        {"point, between texels", text, Tex::Point, 0.13f, 0.7f * kTexel, 0.25f, {1, 1, 1, 0.5f}, flat},
        {"colour above 1 and negative",
         colored,
         Tex::Rgba32,
         0.5f * kTexel,
         kTexel,
         0.5f,
         {1.5f, -0.5f, 2, 0.8f},
         flat},
        {"alpha above 1", premult, Tex::Rgba32, 0.3f * kTexel, kTexel, 0.5f, {0.7f, 0.7f, 0.7f, 1.7f}, flat},
        {"colour not a number", colored, Tex::Rgba32, 0.5f * kTexel, kTexel, 0.5f, {nan, 1, 1, 0.5f}, flat},
        {"alpha not a number", text, Tex::Alpha, 0.5f * kTexel, kTexel, 0.5f, {1, 1, 1, nan}, flat},
        {"u not a number", colored, Tex::Rgba32, nan, kTexel, 0.5f, {1, 1, 1, 1}, flat},
        {"u infinite", text, Tex::Alpha, -inf, kTexel, 0.5f, {1, 1, 1, 1}, flat},
        {"v not a number", colored, Tex::Rgba32, 0.5f * kTexel, kTexel, nan, {1, 1, 1, 1}, flat},
        {"huge u and step", colored, Tex::Point, 1e30f, -3e29f, 1e30f, {1, 1, 1, 1}, flat},
        // Texels of 1 read between texels (whose weights may sum past 1) for colours within 0..1.
        {"white texels between texels", colored, Tex::White, 0.3f * kTexel, 0.77f * kTexel, 0.45f, {1, 1, 1, 1}, flat},
        {"white texels between texels, text",
         text,
         Tex::White,
         0.1f * kTexel,
         1.3f * kTexel,
         0.63f,
         {1, 1, 1, 1},
         flat},
    };

    // Texels of every alpha from 0 to 255 (0 and 255 among them); Alpha8 as the text shader reads it.
    const auto texture = [](Tex kind) -> Ref<Texture2D> {
        if (kind == Tex::None) return {};
        const int32_t width = kind == Tex::Rgba12 ? 12 : 32, height = 8;
        std::vector<VornicEngine::Color32> texels(static_cast<size_t>(width * height));
        for (size_t i = 0; i < texels.size(); ++i) {
            const auto alpha = static_cast<uint8_t>(i % 3 == 0 ? 255 : i % 3 == 1 ? 0 : i * 37);
            texels[i] = {static_cast<uint8_t>(i * 29), static_cast<uint8_t>(i * 7 + 100), static_cast<uint8_t>(255 - i),
                         alpha};
            if (kind == Tex::White) texels[i] = {255, 255, 255, 255};
        }
        auto t = MakeRef<Texture2D>(
            width, height,
            kind == Tex::Alpha ? VornicEngine::TextureFormat::Alpha8 : VornicEngine::TextureFormat::RGBA32, false);
        t->SetPixels32(texels);
        t->Apply();
        if (kind == Tex::Point) t->SetfilterMode(VornicEngine::FilterMode::Point);
        return t;
    };

    for (const Case& c : cases) {
        const Ref<Texture2D> t = texture(c.texture);
        Batch batch;
        batch.form.base = c.base;
        batch.texture = Sampler(t.Get());
        TexelCache texels;
        RowColumns columns;
        if (batch.texture.mode() == Sampler::Mode::Bilinear) {
            batch.texels = texels.For(batch.texture);
            batch.columns = &columns;
        }
        Gradients g;
        g.affine = true;
        g.constantW = 1.0f;
        Attributes at{};
        at[kU] = c.u0;
        at[kV] = c.v;
        at[kOneOverW] = 1.0f;
        g.stepX[kU] = c.stepU;
        for (int k = 0; k < 4; ++k) {
            at[kR + k] = c.colour[static_cast<size_t>(k)];
            g.stepX[kR + k] = c.colourStep[static_cast<size_t>(k)];
        }
        for (int k = 0; k < kAttributes; ++k) g.flat[k] = g.stepX[k] == 0.0f;
        // Up to the texture's last texel where the row steps one texel a pixel from the first.
        const int32_t longest = c.stepU == kTexel && c.u0 == 0.5f * kTexel ? 32 : 40;
        for (int32_t count = 0; count <= longest; ++count) {
            // A screen row under the row loop: pixels of every kind, opaque and not.
            std::vector<uint8_t> under(static_cast<size_t>(count + 2 * kGuard) * 4);
            for (size_t i = 0; i < under.size(); ++i) under[i] = static_cast<uint8_t>(i * 53 + (i >> 2) * 11);
            std::vector<uint8_t> general = under;
            ShadeRowGeneral(general.data() + kGuard * 4, count, batch, g, at);
            for (RowVectors vectors : RunnableVectors()) {
                SCOPED_TRACE(std::string(c.name) + ", " + NameOf(vectors) + ", " + std::to_string(count) + " pixels");
                const RowShader shade = RowShaderFor(batch, g, at, vectors);
                ASSERT_NE(shade, nullptr);
                std::vector<uint8_t> plain = under;
                shade(plain.data() + kGuard * 4, count, batch, g, at);
                EXPECT_EQ(plain, general);
            }
        }
    }
}

}  // namespace
}  // namespace EngineTests
