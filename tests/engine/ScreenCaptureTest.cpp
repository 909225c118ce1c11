// The headless screen capture, checked pixel by pixel on scenes of hand-made quads: exact
// rectangles and the fill rule, clear flags and cameras in depth order, soft, nested, rotated and
// texture clips, texture sampling, the shader forms, what is not drawn, bad geometry, and the
// screen read-back through the installed capture.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <limits>
#include <span>
#include <vector>

#include "EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/capture/ScreenCapture.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenBands.h"
#include "engine/render/Shader.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "system/Exception.h"

namespace EngineTests {
namespace {

// The component that marks a scene object's renderer as drawn by the capture in these tests.
class CapturedBatch : public MonoBehaviour {
    SYSTEM_TYPE(CapturedBatch, MonoBehaviour, "CapturedBatch")
    COMPONENT_COPY(CapturedBatch)
};

constexpr int32_t kWidth = 64;
constexpr int32_t kHeight = 48;
constexpr uint32_t kBlack = 0x000000FF;

// An orthographic camera of half-height 24 at z = -10: world (x, y) lands on pixel centre
// (x + 32, 24 - y), so a quad's pixel rectangle is known exactly.
class ScreenCaptureTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetResolution(kWidth, kHeight, false);
        ScreenCapture::SetDrawnType("CapturedBatch");
    }
    void TearDown() override {
        ScreenCapture::Uninstall();
        ScreenCapture::SetDrawnType("UIDrawCall");
        Clear();
        Shader::ResetRegistry();
        EngineFixture::TearDown();
    }

    Camera* MakeCamera(float depth = 0.0f, Color background = {0, 0, 0, 1}) {
        Ref<GameObject> go = Make("camera");
        m_objects.push_back(go);
        go->transform()->Setposition({0, 0, -10});
        auto* camera = go->AddComponent<Camera>();
        camera->Setorthographic(true);
        camera->SetorthographicSize(24.0f);
        camera->SetnearClipPlane(0.1f);
        camera->SetfarClipPlane(100.0f);
        camera->SetclearFlags(CameraClearFlags::SolidColor);
        camera->SetbackgroundColor(background);
        camera->Setdepth(depth);
        return camera;
    }

    // A quad from (x0, y0) to (x1, y1) with uv 0..1, one colour, drawn with the named shader.
    Material* Quad(float x0, float y0, float x1, float y1, Color color, const std::string& shader,
                   Texture* texture = nullptr, int32_t queue = 3000) {
        Ref<GameObject> go = Make("quad");
        m_objects.push_back(go);
        auto mesh = MakeRef<Mesh>("quad");
        mesh->Setvertices({{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
        mesh->Setuv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        mesh->Setcolors({color, color, color, color});
        mesh->Settriangles({0, 1, 2, 2, 3, 0});
        go->AddComponent<MeshFilter>()->SetsharedMesh(mesh);
        Shader* found = shader.empty() ? nullptr : Shader::Find(shader);
        if (found == nullptr && !shader.empty()) found = Shader::Add(shader);
        auto material = MakeRef<Material>(found);
        if (texture != nullptr) material->SetmainTexture(Ref<Texture>(texture));
        material->SetrenderQueue(queue);
        go->AddComponent<MeshRenderer>()->SetsharedMaterial(material);
        go->AddComponent<CapturedBatch>();
        return material.Get();
    }
    // A screen of the given size with two cameras of their own rectangles, each seeing a half-transparent
    // quad: the bands of a capture cut through both rectangles and both quads.
    void TwoCameraScene(int32_t width, int32_t height) {
        Clear();
        Screen::SetResolution(width, height, false);
        MakeCamera(0.0f, {0.2f, 0.4f, 0.6f, 1})->Setrect({0, 0.3f, 1, 0.5f});
        Quad(-20, -10, 12, 16, {1, 0.5f, 0, 0.75f}, "Unlit/Transparent Colored");
        MakeCamera(1.0f, {0.9f, 0.1f, 0.1f, 1})->Setrect({0.25f, 0.1f, 0.5f, 0.75f});
        Quad(-30, -23, 30, 23, {0, 0.5f, 1, 0.5f}, "Unlit/Transparent Colored");
    }
    GameObject* Last() { return m_objects.back().Get(); }
    // Destroys every object made so far, or only the last one.
    void Clear() {
        for (const Ref<GameObject>& go : m_objects) Object::DestroyImmediate(go.Get());
        m_objects.clear();
    }
    void DropLast() {
        Object::DestroyImmediate(Last());
        m_objects.pop_back();
    }

    void Capture() { m_frame = ScreenCapture::Capture(); }
    uint32_t Pixel(int32_t x, int32_t y) const {
        const uint8_t* p = &m_frame.rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
        return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
    }
    uint8_t Red(int32_t x, int32_t y) const { return static_cast<uint8_t>(Pixel(x, y) >> 24); }
    // The pixels of that colour, and whether they fill exactly the rectangle [x0, x1) x [y0, y1).
    bool FillsExactly(uint32_t color, int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < kWidth; ++x) {
                const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
                if ((Pixel(x, y) == color) != inside) return false;
            }
        }
        return true;
    }

    std::vector<Ref<GameObject>> m_objects;
    Texture2D::Frame m_frame;
    EngineLogCapture m_log;
};

Ref<Texture2D> MakeTexture(int32_t w, int32_t h, std::vector<Color32> pixels,
                           TextureFormat format = TextureFormat::RGBA32) {
    auto t = MakeRef<Texture2D>(w, h, format, false);
    t->SetPixels32(pixels);
    t->Apply();
    return t;
}

TEST_F(ScreenCaptureTest, AQuadFillsItsExactPixelRectangle) {
    MakeCamera();
    Quad(-8, -4, 8, 4, {1, 0, 0, 1}, "Unlit/Transparent Colored");
    Capture();
    ASSERT_EQ(m_frame.width, kWidth);
    ASSERT_EQ(m_frame.height, kHeight);
    EXPECT_TRUE(FillsExactly(0xFF0000FF, 24, 20, 40, 28));
}

// Centres on a left or top edge belong to the quad, on a right or bottom edge to the next; two
// halves sharing an edge blend every pixel once.
TEST_F(ScreenCaptureTest, TheTopLeftRuleDrawsSharedEdgesOnce) {
    MakeCamera();
    Quad(-7.5f, -3.5f, 7.5f, 3.5f, {1, 1, 1, 1}, "Unlit/Transparent Colored");
    Capture();
    EXPECT_TRUE(FillsExactly(0xFFFFFFFF, 24, 20, 39, 27));

    DropLast();
    Quad(-8, -4, 0, 4, {1, 1, 1, 0.5f}, "Unlit/Transparent Colored");
    Quad(0, -4, 8, 4, {1, 1, 1, 0.5f}, "Unlit/Transparent Colored");
    Capture();
    EXPECT_TRUE(FillsExactly(0x808080FF, 24, 20, 40, 28));
}

// Cameras draw in depth order whatever order they were made in; each clears its own rectangle.
TEST_F(ScreenCaptureTest, CamerasClearTheirRectanglesInDepthOrder) {
    struct Case {
        CameraClearFlags flags;
        uint32_t right;
    };
    for (const Case& c : {Case{CameraClearFlags::SolidColor, 0x00FF00FF}, Case{CameraClearFlags::Skybox, 0x00FF00FF},
                          Case{CameraClearFlags::Depth, 0x0000FFFF}, Case{CameraClearFlags::Nothing, 0x0000FFFF}}) {
        Clear();
        Camera* right = MakeCamera(1.0f, {0, 1, 0, 1});
        right->Setrect({0.5f, 0.0f, 0.5f, 1.0f});
        right->SetclearFlags(c.flags);
        MakeCamera(0.0f, {0, 0, 1, 1});
        Capture();
        EXPECT_EQ(Pixel(10, 10), 0x0000FFFFu);
        EXPECT_EQ(Pixel(50, 10), c.right) << static_cast<int>(c.flags);
    }
    // A later camera's quad covers an earlier one's.
    Clear();
    MakeCamera(5.0f)->SetclearFlags(CameraClearFlags::Depth);
    MakeCamera(0.0f);
    Quad(-8, -4, 8, 4, {1, 0, 0, 1}, "Unlit/Transparent Colored");
    Capture();
    EXPECT_EQ(Pixel(30, 24), 0xFF0000FFu);  // the second camera keeps the first's image and draws on it
}

// The first camera's clear makes the screen image. Where it clears less than the whole screen, nothing
// (an empty, infinite or not-a-number rectangle from a script), or a rectangle reaching past the
// screen, every pixel is still there and what it does not clear is opaque black.
TEST_F(ScreenCaptureTest, TheFirstCamerasClearLeavesTheRestOpaqueBlack) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Rect rect;               // the camera's, as fractions of the screen
        int32_t x0, y0, x1, y1;  // the pixels it clears green, end exclusive
    };
    const Case cases[] = {
        {"the whole screen", {0, 0, 1, 1}, 0, 0, kWidth, kHeight},
        {"the left half", {0, 0, 0.5f, 1}, 0, 0, kWidth / 2, kHeight},
        {"the top half", {0, 0.5f, 1, 0.5f}, 0, 0, kWidth, kHeight / 2},
        {"past the screen's edges", {-0.5f, -0.5f, 2, 2}, 0, 0, kWidth, kHeight},
        {"an infinite width", {0, 0, inf, 1}, 0, 0, kWidth, kHeight},
        {"an empty rectangle", {0.25f, 0.25f, 0, 0}, 0, 0, 0, 0},
        {"a left edge not a number", {nan, 0, 1, 1}, 0, 0, 0, 0},
        {"an infinite left edge", {-inf, 0, 1, 1}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        MakeCamera(0.0f, {0, 1, 0, 1})->Setrect(c.rect);
        Capture();
        ASSERT_EQ(m_frame.rgba.size(), static_cast<size_t>(kWidth) * kHeight * 4);
        int32_t wrong = 0;
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < kWidth; ++x) {
                const bool cleared = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                if (Pixel(x, y) != (cleared ? 0x00FF00FFu : kBlack) && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << Pixel(x, y);
            }
        }
    }
}

TEST_F(ScreenCaptureTest, BatchesDrawInRenderQueueOrder) {
    MakeCamera();
    Quad(-8, -4, 8, 4, {0, 1, 0, 1}, "Unlit/Transparent Colored", nullptr, 3001);
    Quad(-8, -4, 8, 4, {1, 0, 0, 1}, "Unlit/Transparent Colored", nullptr, 3000);
    Capture();
    EXPECT_EQ(Pixel(30, 24), 0x00FF00FFu);
}

// A clip region maps the position into -1..1 and keeps (1 - |p|) x sharpness of the alpha.
TEST_F(ScreenCaptureTest, SoftNestedAndRotatedClips) {
    MakeCamera();
    Material* m = Quad(-16, -8, 16, 8, {1, 1, 1, 1}, "Hidden/Unlit/Transparent Colored 1");
    m->SetVector("_ClipRange0", {0, 0, 1.0f / 8, 1.0f / 8});
    m->SetVector("_ClipArgs0", {1000, 1000, 0, 1});
    Capture();
    EXPECT_TRUE(FillsExactly(0xFFFFFFFF, 24, 16, 40, 32));  // hard: |x| < 8 and |y| < 8

    m->SetVector("_ClipArgs0", {2, 1000, 0, 1});
    Capture();
    EXPECT_EQ(Red(24, 24), 32);   // x = -7.5: (1 - 0.9375) x 2 = 0.125
    EXPECT_EQ(Red(27, 24), 223);  // x = -4.5: (1 - 0.5625) x 2 = 0.875
    EXPECT_EQ(Red(31, 24), 255);

    // A region turned by 90 degrees swaps the axes it limits.
    m->SetVector("_ClipRange0", {0, 0, 1.0f / 4, 1.0f / 12});
    m->SetVector("_ClipArgs0", {1000, 1000, 1, 0});
    Capture();
    EXPECT_TRUE(FillsExactly(0xFFFFFFFF, 20, 20, 44, 28));  // |y| < 4 and |x| < 12

    // Two regions: the shader's second variant multiplies both.
    DropLast();
    Material* nested = Quad(-16, -8, 16, 8, {1, 1, 1, 1}, "Hidden/Unlit/Transparent Colored 2");
    nested->SetVector("_ClipRange0", {0, 0, 1.0f / 8, 1.0f / 8});
    nested->SetVector("_ClipArgs0", {1000, 1000, 0, 1});
    nested->SetVector("_ClipRange1", {-1, 0, 1.0f / 8, 1.0f / 8});  // the middle moved to x = 8
    nested->SetVector("_ClipArgs1", {1000, 1000, 0, 1});
    Capture();
    EXPECT_TRUE(FillsExactly(0xFFFFFFFF, 32, 16, 40, 32));
}

TEST_F(ScreenCaptureTest, LegacySoftClipAndTextureMask) {
    MakeCamera();
    Material* legacy = Quad(-16, -8, 16, 8, {1, 1, 1, 1}, "Unlit/Transparent Colored (SoftClip)");
    legacy->SetmainTextureOffset({0, 0});
    legacy->SetmainTextureScale({1.0f / 8, 1.0f / 8});
    legacy->SetVector("_ClipSharpness", {1000, 1000, 0, 0});
    Capture();
    EXPECT_TRUE(FillsExactly(0xFFFFFFFF, 24, 16, 40, 32));

    // The mask's alpha over the clip rectangle: left half 0, right half 255.
    DropLast();
    Ref<Texture2D> mask = MakeTexture(2, 1, {{0, 0, 0, 0}, {0, 0, 0, 255}});
    mask->SetfilterMode(FilterMode::Point);
    Material* masked = Quad(-16, -8, 16, 8, {1, 1, 1, 1}, "Hidden/Unlit/Transparent Colored (TextureClip)");
    masked->SetVector("_ClipRange0", {0, 0, 1.0f / 16, 1.0f / 8});
    masked->SetTexture("_ClipTex", mask);
    Capture();
    EXPECT_TRUE(FillsExactly(0xFFFFFFFF, 32, 16, 48, 32));
}

// A 2 x 2 texture over 16 x 16 pixels: point sampling gives its quadrants (the top row first),
// bilinear sampling blends between texel centres and clamps at the edges.
TEST_F(ScreenCaptureTest, TexturesArePointOrBilinearAndClamped) {
    MakeCamera();
    Ref<Texture2D> t = MakeTexture(2, 2, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}});
    t->SetfilterMode(FilterMode::Point);
    Quad(-8, -8, 8, 8, {1, 1, 1, 1}, "Unlit/Transparent Colored", t.Get());
    Capture();
    EXPECT_EQ(Pixel(24, 16), 0xFF0000FFu);
    EXPECT_EQ(Pixel(39, 16), 0x00FF00FFu);
    EXPECT_EQ(Pixel(24, 31), 0x0000FFFFu);
    EXPECT_EQ(Pixel(39, 31), 0xFFFFFFFFu);

    t->SetfilterMode(FilterMode::Bilinear);
    Capture();
    EXPECT_EQ(Pixel(24, 16), 0xFF0000FFu);  // within half a texel of the corner: clamped
    const uint32_t middle = Pixel(31, 23);  // 0.5 texel up-left of the centre: nearly even
    for (int shift : {24, 16, 8}) EXPECT_NEAR(static_cast<int>((middle >> shift) & 0xFF), 128, 20) << shift;
}

// Bilinear rows that do not step one texel a pixel read the right texels: the texels' channels are
// multiples of 8 and every weight a multiple of 1/8, so each pixel is an exact blend the test can
// work out from the texture. Rows step a texel a pixel from between two texels, two texels, half a
// texel (the first pixels clamped at the left edge), three texels, or backwards; the last pixels
// clamp at the right edge; the texture's rows fall on pixel rows or between them.
TEST_F(ScreenCaptureTest, BilinearRowsReadEachPixelsOwnTexels) {
    struct Case {
        const char* name;
        int32_t textureWidth;
        float u0, u1;      // at the quad's left and right edges
        bool betweenRows;  // v offset by half a texel
        bool text;         // Alpha8 through the text shader, else RGBA through the colored one
    };
    const Case cases[] = {
        {"a texel a pixel between texels", 32, 0.5f / 32, 1 + 0.5f / 32, true, false},
        {"two texels a pixel", 64, 0, 1, false, false},
        {"half a texel a pixel", 16, 0, 1, true, false},
        {"three texels a pixel", 96, 0, 1, true, false},
        {"backwards", 32, 1 + 0.5f / 32, 0.5f / 32, true, false},
        {"text between texels", 32, 0.5f / 32, 1 + 0.5f / 32, true, true},
        {"text at two texels a pixel", 64, 0, 1, true, true},
        {"text at half a texel a pixel", 16, 0, 1, false, true},
    };
    constexpr int32_t kQuadLeft = 16, kQuadTop = 20, kQuadWidth = 32, kQuadHeight = 8, kTextureHeight = 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Color32> texels(static_cast<size_t>(c.textureWidth * kTextureHeight));
        for (size_t i = 0; i < texels.size(); ++i) {
            const auto eighth = [&](uint32_t k) { return static_cast<uint8_t>(8 * ((i * k + i / 7) % 32)); };
            texels[i] = c.text ? Color32{255, 255, 255, eighth(13)} : Color32{eighth(5), eighth(11), eighth(3), 255};
        }
        Ref<Texture2D> t =
            MakeTexture(c.textureWidth, kTextureHeight, texels, c.text ? TextureFormat::Alpha8 : TextureFormat::RGBA32);
        Clear();
        MakeCamera();
        Quad(-16, -4, 16, 4, {1, 1, 1, 1}, c.text ? "Unlit/Text" : "Unlit/Transparent Colored", t.Get());
        const float dv = c.betweenRows ? 0.5f / kTextureHeight : 0.0f;
        Last()->GetComponent<MeshFilter>()->sharedMesh()->Setuv(
            {{c.u0, dv}, {c.u0, 1 + dv}, {c.u1, 1 + dv}, {c.u1, dv}});
        Capture();

        // One axis of the sample at a pixel centre `at` (0..1 across the quad): the two texels and
        // the second's weight, clamped at the edges.
        const auto axis = [](double at, int32_t size, int32_t& i0, int32_t& i1) {
            const double f = at * size - 0.5, whole = std::floor(f);
            i0 = std::clamp(static_cast<int32_t>(whole), 0, size - 1);
            i1 = std::clamp(static_cast<int32_t>(whole) + 1, 0, size - 1);
            return f - whole;
        };
        const std::vector<uint8_t>& rgba = t->rgba();
        const auto texel = [&](int32_t x, int32_t y, int channel) {
            return static_cast<double>(
                rgba[(static_cast<size_t>(y) * static_cast<size_t>(c.textureWidth) + x) * 4 + channel]);
        };
        int32_t wrong = 0;
        for (int32_t y = kQuadTop; y < kQuadTop + kQuadHeight; ++y) {
            for (int32_t x = kQuadLeft; x < kQuadLeft + kQuadWidth; ++x) {
                const double across = (x + 0.5 - kQuadLeft) / kQuadWidth, down = (y + 0.5 - kQuadTop) / kQuadHeight;
                int32_t x0, x1, y0, y1;
                const double tx = axis(c.u0 + (c.u1 - c.u0) * across, c.textureWidth, x0, x1);
                const double ty = axis(1.0 - (1.0 + dv - down), kTextureHeight, y0, y1);
                std::array<int32_t, 3> expected{};
                for (int channel = 0; channel < 3; ++channel) {
                    const int from = c.text ? 3 : channel;
                    const double blend = (texel(x0, y0, from) * (1 - tx) + texel(x1, y0, from) * tx) * (1 - ty) +
                                         (texel(x0, y1, from) * (1 - tx) + texel(x1, y1, from) * tx) * ty;
                    expected[static_cast<size_t>(channel)] = static_cast<int32_t>(std::lround(blend));
                }
                const uint32_t got = Pixel(x, y);
                const uint32_t want = (static_cast<uint32_t>(expected[0]) << 24) |
                                      (static_cast<uint32_t>(expected[1]) << 16) |
                                      (static_cast<uint32_t>(expected[2]) << 8) | 0xFFu;
                if (got != want && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got << " for " << want;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// Texture coordinates from a script or a file may be no plain numbers. On a texture of one colour
// every sample, wherever it is clamped to, gives that colour: so each pixel of the quad must have it
// (a read outside the texture would show, or stop the sanitised build), and nothing outside the quad
// changes. Bilinear and point sampling, a texture width that steps exactly (16) and one that does
// not (12), through the colored and the text shader.
TEST_F(ScreenCaptureTest, TextureCoordinatesThatAreNoPlainNumbersReadInsideTheTexture) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Uv {
        const char* what;
        float u0, v0, u1, v1;  // at the quad's lower left and upper right corners
    };
    const Uv uvs[] = {
        {"not a number", nan, nan, nan, nan},
        {"one side not a number", nan, 0, 1, 1},
        {"infinite both ways", -inf, -inf, inf, inf},
        {"infinite", inf, inf, inf, inf},
        {"huge both ways", -1e30f, -1e30f, 1e30f, 1e30f},
        {"beyond 0..1 and negative", -3, -2, 5, 4},
        {"huge and backwards", 1e7f, 0, -1e7f, 1},
        {"one point", 0.5f, 0.5f, 0.5f, 0.5f},
        // A texel a pixel on the width of 16, running off an edge: the last texels side by side.
        {"off the right edge", 0.5f, 0, 1.5f, 1},
        {"off the left edge", -0.5f, 0, 0.5f, 1},
        {"off the edge backwards", 1.5f, 1, 0.5f, 0},
    };
    struct Form {
        const char* what;
        bool text;
        Color vertex;
        uint32_t expected;
    };
    const Form forms[] = {
        {"colored", false, {1, 1, 1, 1}, 0xC86432FFu},     // the texel (200, 100, 50)
        {"text", true, {1, 0.5f, 0.25f, 1}, 0xFF8040FFu},  // the vertex colour, the texel's alpha 1
    };
    for (const Form& form : forms) {
        for (int32_t width : {16, 12}) {
            const Color32 texel = form.text ? Color32{255, 255, 255, 255} : Color32{200, 100, 50, 255};
            Ref<Texture2D> t = MakeTexture(width, 8, std::vector<Color32>(static_cast<size_t>(width * 8), texel),
                                           form.text ? TextureFormat::Alpha8 : TextureFormat::RGBA32);
            for (FilterMode filter : {FilterMode::Bilinear, FilterMode::Point}) {
                t->SetfilterMode(filter);
                for (const Uv& uv : uvs) {
                    SCOPED_TRACE(std::string(form.what) + ", width " + std::to_string(width) +
                                 (filter == FilterMode::Point ? ", point, " : ", bilinear, ") + uv.what);
                    Clear();
                    MakeCamera();
                    Quad(-8, -8, 8, 8, form.vertex, form.text ? "Unlit/Text" : "Unlit/Transparent Colored", t.Get());
                    Last()->GetComponent<MeshFilter>()->sharedMesh()->Setuv(
                        {{uv.u0, uv.v0}, {uv.u0, uv.v1}, {uv.u1, uv.v1}, {uv.u1, uv.v0}});
                    Capture();
                    EXPECT_TRUE(FillsExactly(form.expected, 24, 16, 40, 32));
                }
            }
        }
    }
}

// Quads whose rows start at the same texture coordinate and step alike, on textures of the same or
// of another width and of other texels, in one capture: each draws the bytes it draws alone.
TEST_F(ScreenCaptureTest, QuadsWhoseRowsStartAlikeDrawAsTheyDoAlone) {
    struct Sheet {
        int32_t width;
        uint8_t seed;
        float top;  // the quad's upper edge; each is 8 high, at x -12 .. 11
    };
    const Sheet sheets[] = {{12, 3, 20}, {20, 5, 10}, {12, 7, 0}, {12, 7, -10}};
    std::vector<Ref<Texture2D>> textures;
    for (const Sheet& sheet : sheets) {
        std::vector<Color32> texels(static_cast<size_t>(sheet.width * 6));
        for (size_t i = 0; i < texels.size(); ++i) {
            const auto channel = [&](uint32_t k) { return static_cast<uint8_t>((i * k * sheet.seed + i / 5) % 256); };
            texels[i] = {channel(7), channel(13), channel(29), 255};
        }
        textures.push_back(MakeTexture(sheet.width, 6, texels));
    }
    const auto draw = [&](size_t i) {
        Quad(-12, sheets[i].top - 8, 11, sheets[i].top, {1, 1, 1, 1}, "Unlit/Transparent Colored", textures[i].Get());
        Last()->GetComponent<MeshFilter>()->sharedMesh()->Setuv({{0.1f, 0}, {0.1f, 1}, {0.9f, 1}, {0.9f, 0}});
    };
    std::vector<Texture2D::Frame> alone;
    for (size_t i = 0; i < std::size(sheets); ++i) {
        Clear();
        MakeCamera();
        draw(i);
        Capture();
        alone.push_back(m_frame);
    }
    Clear();
    MakeCamera();
    for (size_t i = 0; i < std::size(sheets); ++i) draw(i);
    Capture();
    for (size_t i = 0; i < std::size(sheets); ++i) {
        SCOPED_TRACE(i);
        // The quad's rows: pixel rows 24 - top .. 24 - top + 8.
        const auto first = static_cast<size_t>(24 - sheets[i].top) * kWidth * 4;
        const auto end = first + 8u * kWidth * 4;
        EXPECT_TRUE(std::equal(m_frame.rgba.begin() + static_cast<ptrdiff_t>(first),
                               m_frame.rgba.begin() + static_cast<ptrdiff_t>(end),
                               alone[i].rgba.begin() + static_cast<ptrdiff_t>(first)));
    }
}

// A quad written as the toolkit writes it, (v0, v1, v2) then (v2, v3, v0), may be drawn in one
// pass; written with a copy of v0 for its last corner it is drawn triangle by triangle. Both give
// the same bytes, and the quad's exact pixel rectangle, whether its texels fall on pixel centres or
// between them, its corners on half pixels, its uv in steps that are not binary fractions, or its
// colour not a number.
TEST_F(ScreenCaptureTest, AQuadInOnePassGivesItsTwoTrianglesBytes) {
    struct Box {
        float x0, y0, x1, y1;
    };
    struct Case {
        const char* name;
        Box world;            // the quad's corners
        Box uv;               // at (x0, y0) and (x1, y1)
        int32_t textureSize;  // square, RGBA, or Alpha8 for text
        const char* shader;
        Color color;
        Box pixels;  // the pixel rectangle: left, top, right, bottom
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const char* colored = "Unlit/Transparent Colored";
    const char* premult = "Unlit/Premultiplied Colored";
    const char* text = "Unlit/Text";
    const Case cases[] = {
        {"texel per pixel", {-8, -8, 8, 8}, {0, 0, 1, 1}, 16, colored, {1, 1, 1, 0.9f}, {24, 16, 40, 32}},
        {"glyph cell", {-6, -8, 6, 8}, {0, 0, .1875f, .1875f}, 64, text, {1, .5f, 0, .9f}, {26, 16, 38, 32}},
        {"half pixels", {-7.5f, -4.5f, 8.5f, 4.5f}, {0, 0, 1, 1}, 32, premult, {.5f, .5f, .5f, .5f}, {24, 19, 40, 28}},
        {"uv in thirds", {-8, -6, 5, 6}, {0, 0, 1, 1}, 12, colored, {1, 1, 1, 1}, {24, 18, 37, 30}},
        {"colour not a number", {-8, -8, 8, 8}, {0, 0, 1, 1}, 16, colored, {nan, 1, 1, 0.5f}, {24, 16, 40, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Color32> texels(static_cast<size_t>(c.textureSize * c.textureSize));
        for (size_t i = 0; i < texels.size(); ++i) {
            texels[i] = {static_cast<uint8_t>(i * 37), static_cast<uint8_t>(i * 11), 200,
                         static_cast<uint8_t>(i * 7 + 1)};
        }
        Ref<Texture2D> t = MakeTexture(c.textureSize, c.textureSize, texels,
                                       c.shader == text ? TextureFormat::Alpha8 : TextureFormat::RGBA32);
        std::array<Texture2D::Frame, 2> frames;
        for (size_t form = 0; form < frames.size(); ++form) {
            Clear();
            MakeCamera(0.0f, {0, 0, 1, 1});
            Quad(c.world.x0, c.world.y0, c.world.x1, c.world.y1, c.color, c.shader, t.Get());
            Mesh* mesh = Last()->GetComponent<MeshFilter>()->sharedMesh();
            mesh->Setuv({{c.uv.x0, c.uv.y0}, {c.uv.x0, c.uv.y1}, {c.uv.x1, c.uv.y1}, {c.uv.x1, c.uv.y0}});
            if (form == 1) {  // the last corner a copy of the first
                std::vector<Vector3> v = mesh->vertices();
                std::vector<Vector2> uv = mesh->uv();
                std::vector<Color> colors = mesh->colors();
                v.push_back(v[0]);
                uv.push_back(uv[0]);
                colors.push_back(colors[0]);
                mesh->Setvertices(std::move(v));
                mesh->Setuv(std::move(uv));
                mesh->Setcolors(std::move(colors));
                mesh->Settriangles({0, 1, 2, 2, 3, 4});
            }
            Capture();
            frames[form] = m_frame;
        }
        EXPECT_TRUE(frames[0].rgba == frames[1].rgba);
        int32_t drawn = 0;
        bool outside = false;
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < kWidth; ++x) {
                const bool changed = Pixel(x, y) != 0x0000FFFFu;
                const bool inside = x >= c.pixels.x0 && x < c.pixels.x1 && y >= c.pixels.y0 && y < c.pixels.y1;
                drawn += changed ? 1 : 0;
                outside = outside || (changed && !inside);
            }
        }
        EXPECT_FALSE(outside);
        EXPECT_GT(drawn, (c.pixels.x1 - c.pixels.x0) * (c.pixels.y1 - c.pixels.y0) / 2);
    }
}

TEST_F(ScreenCaptureTest, ShaderFormsColourAndBlend) {
    struct Case {
        const char* shader;
        Color vertex;
        Color32 texel;
        Color background;
        uint32_t expected;
    };
    const Case cases[] = {
        // colored: texture x vertex colour, over by its alpha
        {"Unlit/Transparent Colored", {1, 1, 1, 0.5f}, {255, 0, 0, 255}, {0, 0, 1, 1}, 0x800080FF},
        // Alpha8 text: the vertex colour with the texel's alpha
        {"Unlit/Text", {0, 1, 0, 1}, {255, 255, 255, 128}, {0, 0, 0, 1}, 0x008000FF},
        // premultiplied: added over what is left of the background
        {"Unlit/Premultiplied Colored", {0.5f, 0, 0, 0.5f}, {255, 255, 255, 255}, {1, 1, 1, 1}, 0xFF8080FF},
        // packed font: white on the green channel (each component 0.51 x picked + 0.49 x colour)
        {"Unlit/Transparent Packed", {0.49f, 1, 0.49f, 0.49f}, {0, 255, 0, 0}, {0, 0, 0, 1}, 0xFFFFFFFF},
        {"Unlit/Transparent Packed", {0.49f, 1, 0.49f, 0.49f}, {255, 0, 0, 0}, {0, 0, 0, 1}, 0x000000FF},
    };
    for (const Case& c : cases) {
        Clear();
        MakeCamera(0.0f, c.background);
        Ref<Texture2D> t = MakeTexture(1, 1, {c.texel});
        Quad(-8, -4, 8, 4, c.vertex, c.shader, t.Get());
        Capture();
        EXPECT_EQ(Pixel(30, 24), c.expected) << c.shader;
    }
}

TEST_F(ScreenCaptureTest, AnUnknownShaderDrawsAsColoredLoggedOnce) {
    MakeCamera();
    Quad(-8, -4, 0, 4, {1, 0, 0, 1}, "Custom/Water");
    Quad(0, -4, 8, 4, {1, 0, 0, 1}, "Custom/Water");
    Capture();
    Capture();
    EXPECT_TRUE(FillsExactly(0xFF0000FF, 24, 20, 40, 28));
    EXPECT_EQ(m_log.CountContaining("the shader 'Custom/Water' is not known"), 1);
}

TEST_F(ScreenCaptureTest, OnlyLiveUIBatchesTheCameraSeesAreDrawn) {
    Camera* camera = MakeCamera();
    Quad(-8, -4, 8, 4, {1, 0, 0, 1}, "Unlit/Transparent Colored");
    GameObject* quad = Last();
    const auto drawn = [&] {
        Capture();
        return Pixel(30, 24) == 0xFF0000FFu;
    };
    ASSERT_TRUE(drawn());
    quad->GetComponent<MeshRenderer>()->Setenabled(false);
    EXPECT_FALSE(drawn()) << "disabled renderer";
    quad->GetComponent<MeshRenderer>()->Setenabled(true);
    quad->SetActive(false);
    EXPECT_FALSE(drawn()) << "inactive object";
    quad->SetActive(true);
    quad->Setlayer(5);
    camera->SetcullingMask(~(1 << 5));
    EXPECT_FALSE(drawn()) << "culled layer";
    camera->SetcullingMask(-1);
    ScreenCapture::SetDrawnType("UIDrawCall");
    EXPECT_FALSE(drawn()) << "a world renderer";
}

TEST_F(ScreenCaptureTest, BadGeometryDrawsNothingAndEndsQuickly) {
    MakeCamera();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    Quad(nan, -4, 8, 4, {1, 0, 0, 1}, "Unlit/Transparent Colored");
    Quad(-inf, -4, 8, inf, {1, 0, 0, 1}, "Unlit/Transparent Colored");
    Quad(3, 3, 3, 3, {1, 0, 0, 1}, "Unlit/Transparent Colored");  // no area
    Capture();
    EXPECT_TRUE(FillsExactly(kBlack, 0, 0, kWidth, kHeight));
    // A quad far larger than the screen fills the camera's rectangle.
    Quad(-1e30f, -1e30f, 1e30f, 1e30f, {1, 0, 0, 1}, "Unlit/Transparent Colored");
    Capture();
    EXPECT_TRUE(FillsExactly(0xFF0000FF, 0, 0, kWidth, kHeight));
}

// The plain row loops (and a quad drawn in one pass) give the bytes the general row loop gives, at
// the screen's edges and for corners a script may set: across each edge and a corner, one pixel,
// one pixel wide or high, no area, fractional, off the screen, huge, not a number, infinite. The
// general loop draws the same quad through a one-region clip variant whose region keeps every pixel
// whole (a scale of 0 puts every pixel at its middle, a factor clamped to exactly 1).
TEST_F(ScreenCaptureTest, PlainRowsDrawTheGeneralRowsBytesAtTheEdgesAndForBadCorners) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Box {
        const char* name;
        float x0, y0, x1, y1;
    };
    const Box boxes[] = {
        {"across the left edge", -40, -5, -20, 5},
        {"across the right edge", 25, -5, 45.5f, 5},
        {"across top and bottom", -5, -30, 5.5f, 30},
        {"across a corner", 28.25f, 20.5f, 40, 40},
        {"one pixel", 0, 0, 1, 1},
        {"one pixel wide", 3, -10, 4, 10},
        {"one pixel high", -10, 3, 10, 4},
        {"no area", 5, 5, 5, 9},
        {"fractional", -7.3f, -2.6f, 9.1f, 3.7f},
        {"off the screen", 100, 100, 120, 120},
        {"huge", -1e30f, -1e30f, 1e30f, 1e30f},
        {"huge one way", -1e20f, -3, 7.5f, 3},
        {"not a number", nan, 0, 5, 5},
        {"infinite", -inf, -2, 3, inf},
    };
    struct Form {
        const char* shader;
        bool text;      // an Alpha8 texture
        bool textured;  // else none
    };
    const Form forms[] = {{"Unlit/Transparent Colored", false, true},
                          {"Unlit/Text", true, true},
                          {"Unlit/Premultiplied Colored", false, true},
                          {"Unlit/Transparent Colored", false, false}};
    std::vector<Color32> texels(32 * 16);
    for (size_t i = 0; i < texels.size(); ++i) {
        texels[i] = {uint8_t(i * 29), uint8_t(i * 7 + 100), uint8_t(255 - i), uint8_t(i % 3 == 0 ? 255 : i * 37)};
    }
    const Ref<Texture2D> rgba = MakeTexture(32, 16, texels), alpha = MakeTexture(32, 16, texels, TextureFormat::Alpha8);
    for (const Box& box : boxes) {
        for (const Form& form : forms) {
            for (float a : {1.0f, 0.6f, 0.0f}) {
                SCOPED_TRACE(std::string(box.name) + ", " + form.shader + (form.textured ? "" : " untextured") +
                             ", alpha " + std::to_string(a));
                Texture2D* t = form.textured ? (form.text ? alpha.Get() : rgba.Get()) : nullptr;
                std::array<Texture2D::Frame, 2> frames;
                for (size_t general = 0; general < frames.size(); ++general) {
                    Clear();
                    MakeCamera(0.0f, {0.2f, 0.4f, 0.6f, 1});
                    const std::string shader = general == 1 ? "Hidden/" + std::string(form.shader) + " 1" : form.shader;
                    Material* m = Quad(box.x0, box.y0, box.x1, box.y1, {0.9f, 0.7f, 0.5f, a}, shader, t);
                    if (general == 1) {
                        m->SetVector("_ClipRange0", {0, 0, 0, 0});
                        m->SetVector("_ClipArgs0", {1e6f, 1e6f, 0, 1});
                    }
                    Capture();
                    frames[general] = m_frame;
                }
                EXPECT_TRUE(frames[0].rgba == frames[1].rgba);
            }
        }
    }
}

// Busy scenes of many overlapping quads, their bytes pinned by a digest of the whole image: every
// change to how a pixel is sampled, stepped, blended or rounded shows here, whichever row loops the
// processor runs. The quads mix the shader forms, textures of a power-of-two width or not, Alpha8,
// point filtering and a 1x1 texture, uv at texel size or not, backwards and past the edges, colours
// opaque, translucent, of alpha 0, above 1, negative, not a number and graded across the quad, and
// corners on whole pixels, on fractions and off the screen. One scene maps world units to pixels
// exactly; on the other (a screen of 200 x 120 as wide as the bench's is tall) the projection
// rounds, so corners miss whole pixels by a little and most rows take the bilinear path.
TEST_F(ScreenCaptureTest, BusyScenesKeepTheirExactBytes) {
    struct Scene {
        const char* name;
        int32_t width, height;
        float halfHeight;  // the camera's orthographic size
        bool wildUv;       // uv of every quad not a number, infinite or huge at some corners
        uint64_t digest;
    };
    const Scene scenes[] = {
        {"exact mapping", 128, 64, 32.0f, false, 0xf5d9fd0255e577daull},
        {"rounding projection", 200, 120, 60.0f, false, 0x80557771c3195b4bull},
        {"uv not a number, infinite or huge", 200, 120, 60.0f, true, 0x63e7aa0eb81c58dbull},
    };
    std::vector<Color32> rgba(16 * 16), odd(12 * 10), glyphs(32 * 32), point(8 * 8);
    for (size_t i = 0; i < rgba.size(); ++i) {
        rgba[i] = {uint8_t(i * 37), uint8_t(i * 11 + 3), uint8_t(200 - i), uint8_t(i < 40 ? 0 : (i * 7) | 1)};
    }
    for (size_t i = 0; i < odd.size(); ++i) odd[i] = {uint8_t(i * 5), uint8_t(i * 19), uint8_t(i * 3 + 50), 255};
    for (size_t i = 0; i < glyphs.size(); ++i) glyphs[i] = {255, 255, 255, uint8_t((i * 29) ^ (i >> 3))};
    for (size_t i = 0; i < point.size(); ++i) point[i] = {uint8_t(i * 31), 90, uint8_t(i * 3), uint8_t(i * 4 + 2)};
    const std::array<Ref<Texture2D>, 5> textures = {
        MakeTexture(16, 16, rgba), MakeTexture(12, 10, odd), MakeTexture(32, 32, glyphs, TextureFormat::Alpha8),
        MakeTexture(8, 8, point), MakeTexture(1, 1, {Color32{40, 160, 240, 200}})};
    textures[3]->SetfilterMode(FilterMode::Point);
    const char* shaders[] = {"Unlit/Transparent Colored", "Unlit/Text", "Unlit/Premultiplied Colored"};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Color colours[] = {{1, 1, 1, 0.9f},    {1, 1, 1, 1},        {0.3f, 0.6f, 0.9f, 0.5f}, {1, 0.5f, 0.25f, 0},
                             {1.5f, 1, 2, 0.8f}, {-0.5f, 1, 1, 0.7f}, {nan, 1, 1, 0.6f},        {0, 0, 0, 1}};
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        Clear();
        Screen::SetResolution(scene.width, scene.height, false);
        MakeCamera(0.0f, {0.2f, 0.3f, 0.4f, 1})->SetorthographicSize(scene.halfHeight);
        uint32_t state = 12345;  // a fixed sequence, the same on every library
        const auto next = [&](uint32_t n) {
            state = state * 1664525u + 1013904223u;
            return (state >> 8) % n;
        };
        const float w = static_cast<float>(scene.width), h = static_cast<float>(scene.height);
        for (int32_t i = 0; i < 160; ++i) {
            const size_t texture = next(5), shader = texture == 2 ? 1 : (next(4) == 0 ? 2 : 0);
            Texture2D* t = textures[texture].Get();
            // Sizes of the texture's own (one texel a pixel), a cell of it, or any.
            const float size = static_cast<float>(t->width());
            const uint32_t form = next(4);
            const float qw = form == 0 ? size : 1.0f + static_cast<float>(next(40));
            const float qh = form == 0 ? static_cast<float>(t->height()) : 1.0f + static_cast<float>(next(30));
            float x = static_cast<float>(next(static_cast<uint32_t>(w) + 20)) - w / 2 - 10;
            float y = static_cast<float>(next(static_cast<uint32_t>(h) + 20)) - h / 2 - 10;
            if (next(3) == 0) x += static_cast<float>(next(8)) / 8.0f;
            if (next(3) == 0) y += static_cast<float>(next(3)) / 3.0f;
            const Color colour = colours[next(8)];
            Quad(x, y, x + qw, y + qh, colour, shaders[shader], t);
            Mesh* mesh = Last()->GetComponent<MeshFilter>()->sharedMesh();
            float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
            switch (next(5)) {
                case 0:  // a cell of texels, as a glyph takes
                    u0 = static_cast<float>(next(4)) / 8.0f, v0 = static_cast<float>(next(4)) / 8.0f;
                    u1 = u0 + qw / size, v1 = v0 + qh / static_cast<float>(t->height());
                    break;
                case 1:  // backwards
                    std::swap(u0, u1);
                    break;
                case 2:  // past the edges: clamped
                    u0 = -0.5f, v0 = -0.25f, u1 = 1.5f, v1 = 1.75f;
                    break;
                default:
                    break;
            }
            if (scene.wildUv) {
                const float inf = std::numeric_limits<float>::infinity();
                const float wild[] = {nan, inf, -inf, 1e30f, -3e38f, 0.5f};
                u0 = wild[next(6)], u1 = next(2) == 0 ? wild[next(6)] : u1, v1 = wild[next(6)];
            }
            mesh->Setuv({{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
            if (next(6) == 0) {  // graded across the quad
                mesh->Setcolors({colour, {0.1f, 0.9f, 0.4f, 1}, {1, 1, 0, 0.3f}, {0.5f, 0.2f, 1, 0.75f}});
            }
        }
        Capture();
        ASSERT_EQ(m_frame.rgba.size(), static_cast<size_t>(scene.width * scene.height * 4));
        uint64_t digest = 14695981039346656037ull;  // FNV-1a
        for (uint8_t b : m_frame.rgba) digest = (digest ^ b) * 1099511628211ull;
        EXPECT_EQ(digest, scene.digest) << std::hex << digest;
    }
}

// The screen read-back copies a rectangle of the captured image; only a request draws.
TEST_F(ScreenCaptureTest, ReadPixelsReadsTheCaptureOnRequestOnly) {
    MakeCamera();
    Quad(-8, -4, 8, 4, {1, 0, 0, 1}, "Unlit/Transparent Colored");
    auto copy = MakeRef<Texture2D>(20, 12, TextureFormat::RGB24, false);
    EXPECT_THROW(copy->ReadPixels(22, 18, 20, 12, 0, 0), System::NotSupportedException);
    ScreenCapture::Install();
    const int64_t before = ScreenCapture::captureCount();
    Frame();
    Frame();
    EXPECT_EQ(ScreenCapture::captureCount(), before);
    copy->ReadPixels(22, 18, 20, 12, 0, 0);
    EXPECT_EQ(ScreenCapture::captureCount(), before + 1);
    EXPECT_EQ(copy->GetPixelRGBA(0, 0), kBlack);
    EXPECT_EQ(copy->GetPixelRGBA(2, 2), 0xFF0000FFu);
    EXPECT_EQ(copy->GetPixelRGBA(17, 9), 0xFF0000FFu);
    EXPECT_EQ(copy->GetPixelRGBA(18, 10), kBlack);
}

// The failure a call ends with: its kind and message, or "none".
template <typename F>
std::string FailureOf(F&& call) {
    try {
        call();
    } catch (const System::Exception& e) {
        return e.ToString();
    }
    return "none";
}

// A texture made from the screen holds what ReadPixels reads into a blank texture of that size and
// layout: for the whole screen (whose pixels it takes), for a part of it and for nothing, with alpha
// and without; each reads the screen once.
TEST_F(ScreenCaptureTest, AScreenTextureHoldsWhatReadPixelsReadsIntoABlankOne) {
    std::vector<uint8_t> screen(static_cast<size_t>(kWidth) * kHeight * 4);
    for (size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<uint8_t>(i * 7 % 251);
    int64_t reads = 0;
    Texture2D::SetFrameSource([&] {
        ++reads;
        return Texture2D::Frame{kWidth, kHeight, screen};
    });
    struct Case {
        const char* name;
        int32_t x, y, width, height;
        TextureFormat format;
    };
    const Case cases[] = {
        {"the whole screen without alpha", 0, 0, kWidth, kHeight, TextureFormat::RGB24},
        {"the whole screen with alpha", 0, 0, kWidth, kHeight, TextureFormat::RGBA32},
        {"a part without alpha", 5, 7, 20, 12, TextureFormat::RGB24},
        {"all but the last column, from the corner", 0, 0, kWidth - 1, kHeight, TextureFormat::RGBA32},
        {"the last row", 0, kHeight - 1, kWidth, 1, TextureFormat::RGB24},
        {"nothing", 3, 3, 0, 0, TextureFormat::RGB24},
        {"rows without columns", 3, 3, 0, 5, TextureFormat::RGBA32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto blank = MakeRef<Texture2D>(c.width, c.height, c.format, false);
        blank->ReadPixels(c.x, c.y, c.width, c.height, 0, 0);
        const int64_t before = reads;
        const Ref<Texture2D> made = Texture2D::FromScreen(c.x, c.y, c.width, c.height, c.format);
        EXPECT_EQ(reads, before + 1);
        EXPECT_EQ(made->width(), c.width);
        EXPECT_EQ(made->height(), c.height);
        EXPECT_EQ(made->format(), c.format);
        EXPECT_EQ(made->isUploaded(), blank->isUploaded());
        EXPECT_TRUE(made->rgba() == blank->rgba());
        if (c.width > 0 && c.height > 0) {
            // The rectangle's first pixel, opaque where the layout has no alpha.
            const size_t at = (static_cast<size_t>(c.y) * kWidth + c.x) * 4;
            const uint32_t alpha = c.format == TextureFormat::RGB24 ? 0xFFu : screen[at + 3];
            EXPECT_EQ(made->GetPixelRGBA(0, 0), (uint32_t{screen[at]} << 24) | (uint32_t{screen[at + 1]} << 16) |
                                                    (uint32_t{screen[at + 2]} << 8) | alpha);
        }
    }
}

// It fails as the blank texture and ReadPixels do: a size outside the limit before the screen is
// read, no frame source, a rectangle that leaves the screen, a frame whose bytes do not match it;
// and it leaves no texture behind.
TEST_F(ScreenCaptureTest, AScreenTextureFailsAsABlankTextureAndReadPixelsDo) {
    std::vector<uint8_t> screen(static_cast<size_t>(kWidth) * kHeight * 4, 9);
    int64_t reads = 0;
    const auto install = [&](size_t bytes) {
        Texture2D::SetFrameSource([&reads, &screen, bytes] {
            ++reads;
            return Texture2D::Frame{kWidth, kHeight, std::vector<uint8_t>(screen.begin(), screen.begin() + bytes)};
        });
    };
    struct Case {
        const char* name;
        int32_t x, y, width, height;
        bool source;
        size_t bytes;
        int64_t screenReads;
    };
    const size_t whole = screen.size();
    const Case cases[] = {
        {"a negative width", 0, 0, -1, 4, true, whole, 0},
        {"a height over the limit", 0, 0, 4, Texture2D::kMaxCreatedSide + 1, true, whole, 0},
        {"the smallest width", 0, 0, std::numeric_limits<int32_t>::min(), 4, true, whole, 0},
        {"no frame source", 0, 0, kWidth, kHeight, false, whole, 0},
        {"past the right edge", kWidth - 4, 0, 8, 8, true, whole, 1},
        {"above the top", 0, -1, 8, 8, true, whole, 1},
        {"larger than the screen", 0, 0, kWidth + 1, kHeight, true, whole, 1},
        {"a frame short of its size", 0, 0, kWidth, kHeight, true, whole - 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.source) {
            install(c.bytes);
        } else {
            Texture2D::SetFrameSource(nullptr);
        }
        const std::string expected = FailureOf([&] {
            auto blank = MakeRef<Texture2D>(c.width, c.height, TextureFormat::RGB24, false);
            blank->ReadPixels(c.x, c.y, c.width, c.height, 0, 0);
        });
        EXPECT_NE(expected, "none");
        reads = 0;
        const int64_t live = Texture2D::LiveCount();
        EXPECT_EQ(FailureOf([&] { Texture2D::FromScreen(c.x, c.y, c.width, c.height, TextureFormat::RGB24); }),
                  expected);
        EXPECT_EQ(reads, c.screenReads);
        EXPECT_EQ(Texture2D::LiveCount(), live);  // no texture is left claimed
    }
}

TEST_F(ScreenCaptureTest, ACaptureReplacesOnlyARegularFileAndFollowsNoPlantedLink) {
    namespace fs = std::filesystem;
    MakeCamera();
    ScreenCapture::Install();
    const TempDir dir("gc_capture_");
    const fs::path victim = dir.Write("victim", "outside");
    struct Case {
        const char* name;
        const char* file;
        void (*plant)(const fs::path& target, const fs::path& victim);
        bool written;
    };
    const Case cases[] = {
        {"a new file", "new.png", nullptr, true},
        {"a link at the old fixed aside name", "linked.png",
         [](const fs::path& t, const fs::path& v) { fs::create_symlink(v, t.string() + ".part"); }, true},
        {"a pipe at the target", "pipe.png", [](const fs::path& t, const fs::path&) { ::mkfifo(t.c_str(), 0600); },
         false},
        {"a folder at the target", "folder.png", [](const fs::path& t, const fs::path&) { fs::create_directory(t); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = dir.Path() / c.file;
        if (c.plant) c.plant(target, victim);
        if (c.written) {
            ScreenCapture::WritePNG(target);
            EXPECT_EQ(TempDir::Read(target).substr(1, 3), "PNG");
        } else {
            EXPECT_THROW(ScreenCapture::WritePNG(target), System::IO::IOException);
            EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(target)));
        }
        EXPECT_EQ(TempDir::Read(victim), "outside");
    }
}

// The file holds the PNG of the frame the capture draws (the file's capture draws the screen a band
// of rows at a time: screens of one band and of several, their edges inside quads and camera
// rectangles); a write that fails part-way (the file size limit reached) keeps the old file and leaves
// no aside file, whether it fails at the file's end or in its first band with more to draw.
TEST_F(ScreenCaptureTest, TheCaptureFileIsTheFramesPngAndAFailedWriteKeepsTheOldFile) {
    namespace fs = std::filesystem;
    const TempDir dir("gc_capture_");
    const fs::path target = dir.Path() / "shot.png";
    struct Size {
        int32_t width, height;
    };
    for (const Size screen : {Size{kWidth, kHeight}, Size{kWidth, 64}, Size{kWidth, 65}, Size{40, 200}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        TwoCameraScene(screen.width, screen.height);
        const int64_t before = ScreenCapture::captureCount();
        ScreenCapture::WritePNG(target);
        EXPECT_EQ(ScreenCapture::captureCount(), before + 1);
        Capture();
        const std::string file = TempDir::Read(target);
        EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.end()), ScreenCapture::EncodeToPNG(m_frame));
    }

    std::vector<uint8_t> piecewise;
    ScreenCapture::EncodeToPNG(m_frame, [&](std::span<const uint8_t> piece) {
        piecewise.insert(piecewise.end(), piece.begin(), piece.end());
        return true;
    });
    const std::string file = TempDir::Read(target);
    EXPECT_EQ(piecewise, std::vector<uint8_t>(file.begin(), file.end()));
    EXPECT_THROW(ScreenCapture::EncodeToPNG(m_frame, [](std::span<const uint8_t>) { return false; }),
                 System::InvalidOperationException);

    // The capture written under a file size limit of 100 bytes: how it failed.
    const auto failedWrite = [&] {
        rlimit old{};
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        small.rlim_cur = 100;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const std::string failure = FailureOf([&] { ScreenCapture::WritePNG(target); });
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        return failure;
    };
    const auto entries = [&] {
        size_t count = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.Path())) ++count;
        return count;
    };
    ASSERT_GT(file.size(), 100u);
    const std::string failure = failedWrite();
    EXPECT_NE(failure.find("cannot save the capture"), std::string::npos) << failure;
    EXPECT_EQ(TempDir::Read(target), file);
    EXPECT_EQ(entries(), 1u);

    // A screen of noise (which does not compress) of several bands, whose first band already passes
    // the limit: the rest of the screen is not drawn, and the capture fails as that one did, the
    // system's reason given.
    Clear();
    Screen::SetResolution(256, 256, false);
    MakeCamera();
    std::vector<Color32> texels(256 * 256);
    uint32_t state = 12345;
    for (Color32& t : texels) {
        state = state * 1664525u + 1013904223u;
        t = {static_cast<uint8_t>(state >> 24), static_cast<uint8_t>(state >> 16), static_cast<uint8_t>(state >> 8),
             255};
    }
    const Ref<Texture2D> noise = MakeTexture(256, 256, texels);
    Quad(-100, -100, 100, 100, {1, 1, 1, 1}, "Unlit/Transparent Colored", noise.Get());
    ScreenCapture::WritePNG(target);
    const std::string noisy = TempDir::Read(target);
    ASSERT_GT(noisy.size(), 100'000u);
    const int64_t before = ScreenCapture::captureCount();
    const std::string early = failedWrite();
    EXPECT_EQ(ScreenCapture::captureCount(), before + 1);
    EXPECT_EQ(early, failure);
    EXPECT_NE(early.find(std::strerror(EFBIG)), std::string::npos) << early;
    EXPECT_EQ(TempDir::Read(target), noisy);
    EXPECT_EQ(entries(), 1u);
}

// The capture drawn band by band hands on the frame Capture draws, in bands of the rows asked for (at
// least 1), top first and following each other, for screens of one band and of several, their band
// edges inside quads and camera rectangles; each capture draws once.
TEST_F(ScreenCaptureTest, TheBandsOfACaptureHoldItsFrame) {
    struct Size {
        int32_t width, height;
    };
    for (const Size screen : {Size{kWidth, kHeight}, Size{kWidth, 65}, Size{40, 200}, Size{1, 1}}) {
        TwoCameraScene(screen.width, screen.height);
        Capture();
        for (const int32_t bandRows : {1, 7, 64, screen.height, screen.height + 3, 0, -5}) {
            SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + " in bands of " +
                         std::to_string(bandRows));
            std::vector<uint8_t> joined;
            int32_t next = 0;
            const int64_t before = ScreenCapture::captureCount();
            ScreenCapture::CaptureBands(bandRows, [&](const ScreenBands::Band& band) {
                EXPECT_EQ(band.width, screen.width);
                EXPECT_EQ(band.height, screen.height);
                EXPECT_EQ(band.top, next);
                EXPECT_GE(band.rows, 1);
                EXPECT_LE(band.rows, std::max(bandRows, 1));
                EXPECT_EQ(band.rgba.size(), static_cast<size_t>(band.width) * band.rows * 4);
                next += band.rows;
                joined.insert(joined.end(), band.rgba.begin(), band.rgba.end());
            });
            EXPECT_EQ(ScreenCapture::captureCount(), before + 1);
            EXPECT_EQ(next, screen.height);
            EXPECT_TRUE(joined == m_frame.rgba);
        }
    }
}

// The screen rectangle's rows, band by band, are the pixels a texture made from the screen with
// alpha holds: from the installed capture's bands and from a frame source alone (one band), for the
// whole screen, parts of it, one row, one column and nothing; the rows follow each other from the
// rectangle's top and the screen is read once.
TEST_F(ScreenCaptureTest, ScreenRowsAreTheRowsOfATextureMadeFromTheScreen) {
    Screen::SetResolution(kWidth, kHeight, false);
    MakeCamera(0.0f, {0.2f, 0.4f, 0.6f, 1});
    std::vector<Color32> texels(16 * 16);
    for (size_t i = 0; i < texels.size(); ++i) {
        texels[i] = {uint8_t(i * 37), uint8_t(i * 11 + 3), uint8_t(200 - i), uint8_t(i * 7 | 1)};
    }
    const Ref<Texture2D> texture = MakeTexture(16, 16, texels);
    texture->SetfilterMode(FilterMode::Point);
    Quad(-32, -24, 32, 24, {1, 1, 1, 0.8f}, "Unlit/Transparent Colored", texture.Get());
    struct Rectangle {
        const char* name;
        int32_t x, y, width, height;
    };
    const Rectangle rectangles[] = {
        {"the whole screen", 0, 0, kWidth, kHeight},
        {"a part", 5, 7, 20, 30},
        {"the last row", 0, kHeight - 1, kWidth, 1},
        {"one column", kWidth - 1, 3, 1, 40},
        {"nothing", 3, 3, 0, 0},
        {"no columns", 3, 3, 0, 5},
    };
    for (const bool bands : {true, false}) {
        int64_t reads = 0;
        if (bands) {
            ScreenCapture::Install();
        } else {
            Texture2D::SetFrameSource([&reads] {
                ++reads;
                return ScreenCapture::Capture();
            });
        }
        for (const Rectangle& r : rectangles) {
            for (const int32_t bandRows : {1, 6, 64}) {
                SCOPED_TRACE(std::string(r.name) + (bands ? " from bands of " : " from the frame, bands of ") +
                             std::to_string(bandRows));
                const Ref<Texture2D> expected =
                    Texture2D::FromScreen(r.x, r.y, r.width, r.height, TextureFormat::RGBA32);
                std::vector<uint8_t> joined;
                int32_t next = 0;
                const int64_t before = ScreenCapture::captureCount(), readsBefore = reads;
                ScreenBands::Read(r.x, r.y, r.width, r.height, bandRows, [&](const ScreenBands::Rows& rows) {
                    EXPECT_EQ(rows.width, r.width);
                    EXPECT_EQ(rows.top, next);
                    EXPECT_GE(rows.rows, 1);
                    EXPECT_LE(rows.rows, bands ? bandRows : kHeight);
                    for (int32_t row = 0; row < rows.rows; ++row) {
                        const uint8_t* from = rows.rgba + row * rows.stride;
                        joined.insert(joined.end(), from, from + rows.width * 4);
                    }
                    next += rows.rows;
                });
                EXPECT_EQ(ScreenCapture::captureCount(), before + 1);
                EXPECT_EQ(reads, bands ? readsBefore : readsBefore + 1);
                EXPECT_EQ(next, r.width == 0 ? 0 : r.height);
                EXPECT_TRUE(joined == expected->rgba());
            }
        }
    }
}

// The rectangle's reads fail as a texture made from the screen does (no frame source, a rectangle
// that leaves the screen, a frame short of its size), before any row is handed on; bands that do
// not follow each other down the screen, or whose bytes do not match their rows, fail too.
TEST_F(ScreenCaptureTest, ScreenRowsFailAsAScreenTextureDoesAndOnBandsOutOfPlace) {
    enum class Source { None, Frame, Bands };
    const auto band = [](int32_t top, int32_t rows, int32_t height = kHeight) {
        return ScreenBands::Band{kWidth, height, top, rows, {}};
    };
    struct Case {
        const char* name;
        int32_t x, y, width, height;
        Source source;
        // The bands handed on (their bytes matching their rows); `shortBy` bytes are cut from the
        // frame, or from the last band.
        std::vector<ScreenBands::Band> bands;
        size_t shortBy;
        const char* failure;  // where FromScreen's failure is not the one expected
    };
    const std::string misplaced =
        "System.ArgumentException: ReadPixels: a band of the screen does not match its place or size";
    const std::string uncovered = "System.ArgumentException: ReadPixels: the screen's bands do not cover it";
    const Case cases[] = {
        {"no frame source", 0, 0, kWidth, kHeight, Source::None, {}, 0, nullptr},
        {"past the right edge", kWidth - 4, 0, 8, 8, Source::Frame, {}, 0, nullptr},
        {"above the top", 0, -1, 8, 8, Source::Frame, {}, 0, nullptr},
        {"larger than the screen", 0, 0, kWidth + 1, kHeight, Source::Frame, {}, 0, nullptr},
        {"a frame short of its size", 0, 0, kWidth, kHeight, Source::Frame, {}, 4, nullptr},
        {"past the bottom, from bands", 0, kHeight - 2, 8, 8, Source::Bands, {band(0, 40), band(40, 8)}, 0, nullptr},
        {"a band skipped", 0, 0, 8, 8, Source::Bands, {band(0, 20), band(30, 18)}, 0, misplaced.c_str()},
        {"a band past the screen", 0, 0, 8, 8, Source::Bands, {band(0, 40), band(40, 9)}, 0, misplaced.c_str()},
        {"a band of another screen",
         0,
         0,
         8,
         8,
         Source::Bands,
         {band(0, 40), band(40, 8, kHeight + 1)},
         0,
         misplaced.c_str()},
        {"a band short of its bytes", 0, 0, 8, 8, Source::Bands, {band(0, 40), band(40, 8)}, 4, misplaced.c_str()},
        {"bands short of the screen", 0, 0, 8, 8, Source::Bands, {band(0, 40)}, 0, uncovered.c_str()},
        {"no band", 0, 0, 8, 8, Source::Bands, {}, 0, uncovered.c_str()},
    };
    const std::vector<uint8_t> screen(static_cast<size_t>(kWidth) * (kHeight + 1) * 4, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto frame = [&screen, &c] {
            const size_t bytes =
                static_cast<size_t>(kWidth) * kHeight * 4 - (c.source == Source::Frame ? c.shortBy : 0);
            return Texture2D::Frame{kWidth, kHeight, std::vector<uint8_t>(screen.begin(), screen.begin() + bytes)};
        };
        if (c.source == Source::None) {
            Texture2D::SetFrameSource(nullptr);
        } else if (c.source == Source::Frame) {
            Texture2D::SetFrameSource(frame);
        } else {
            Texture2D::SetFrameSource(frame);
            ScreenBands::SetSource([&screen, &c](int32_t, const ScreenBands::Sink& sink) {
                for (size_t i = 0; i < c.bands.size(); ++i) {
                    ScreenBands::Band b = c.bands[i];
                    size_t size = static_cast<size_t>(b.width) * b.rows * 4;
                    if (i + 1 == c.bands.size()) size -= c.shortBy;
                    b.rgba = std::span<const uint8_t>(screen.data(), size);
                    sink(b);
                }
            });
        }
        const std::string expected = c.failure != nullptr ? std::string(c.failure) : FailureOf([&] {
            Texture2D::FromScreen(c.x, c.y, c.width, c.height, TextureFormat::RGBA32);
        });
        EXPECT_NE(expected, "none");
        int32_t handed = 0;
        EXPECT_EQ(FailureOf([&] {
                      ScreenBands::Read(c.x, c.y, c.width, c.height, 64,
                                        [&](const ScreenBands::Rows& rows) { handed += rows.rows; });
                  }),
                  expected);
        if (c.failure == nullptr) {
            EXPECT_EQ(handed, 0);
        }
    }
}

}  // namespace
}  // namespace EngineTests
