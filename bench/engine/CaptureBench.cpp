// The headless screen capture of a busy UI beside its anchor: a 1280 x 720 screen with 300 textured
// sprite quads (64 x 64) and 3,000 glyph quads (12 x 16, Alpha8 text) in 20 batches, against writing
// each pixel those quads cover once (and clearing the screen, as the capture does); and that screen's
// image encoded as the PNG a capture writes, against libpng's own writer over the same RGBA buffer at
// the same (default) compression level.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/render/capture/ScreenCapture.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "support/RatioReporter.h"

namespace {

using namespace VornicEngine;

constexpr int32_t kWidth = 1280;
constexpr int32_t kHeight = 720;

class BenchBatch : public MonoBehaviour {
    SYSTEM_TYPE(BenchBatch, MonoBehaviour, "BenchBatch")
    COMPONENT_COPY(BenchBatch)
};

struct Quad {
    float x, y, w, h;  // pixels, top-left origin
};

// The scene's quads: sprites first, then glyphs, at fixed pseudo-random places on the screen.
std::vector<Quad> Quads(int count, float w, float h, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> x(0.0f, kWidth - w), y(0.0f, kHeight - h);
    std::vector<Quad> quads;
    for (int i = 0; i < count; ++i) quads.push_back({std::floor(x(rng)), std::floor(y(rng)), w, h});
    return quads;
}

const std::vector<Quad>& Sprites() {
    static const std::vector<Quad> quads = Quads(300, 64, 64, 1);
    return quads;
}
const std::vector<Quad>& Glyphs() {
    static const std::vector<Quad> quads = Quads(3000, 12, 16, 2);
    return quads;
}

// A camera of half-height 360 at z = -10, so a world unit is a pixel; world (x, y) = (px - 640, 360 - py).
struct Scene {
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Texture2D>> textures;

    Scene() {
        Screen::SetResolution(kWidth, kHeight, false);
        ScreenCapture::SetDrawnType("BenchBatch");
        auto cameraObject = MakeRef<GameObject>("camera");
        cameraObject->transform()->Setposition({0, 0, -10});
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->Setorthographic(true);
        camera->SetorthographicSize(360.0f);
        camera->SetclearFlags(CameraClearFlags::SolidColor);
        objects.push_back(cameraObject);

        auto sprite = MakeRef<Texture2D>(64, 64, TextureFormat::RGBA32, false);
        std::vector<Color32> pixels(64 * 64);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = {uint8_t(i), uint8_t(i >> 4), 200, 255};
        sprite->SetPixels32(pixels);
        auto glyphs = MakeRef<Texture2D>(256, 256, TextureFormat::Alpha8, false);
        std::vector<Color32> alpha(256 * 256);
        for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = {255, 255, 255, uint8_t((i * 7) & 0xFF)};
        glyphs->SetPixels32(alpha);
        textures = {sprite, glyphs};
        Add(Sprites(), sprite.Get(), Shader::Add("Unlit/Transparent Colored"), 64.0f / 64.0f);
        Add(Glyphs(), glyphs.Get(), Shader::Add("Unlit/Text"), 12.0f / 256.0f);
    }
    ~Scene() {
        for (const Ref<GameObject>& go : objects) Object::DestroyImmediate(go.Get());
        ScreenCapture::SetDrawnType("UIDrawCall");
        Shader::ResetRegistry();
    }

    // Ten batches of the quads, each quad's uv a cell of `cell` of the texture.
    void Add(const std::vector<Quad>& quads, Texture2D* texture, Shader* shader, float cell) {
        const size_t per = quads.size() / 10;
        for (size_t b = 0; b < 10; ++b) {
            std::vector<Vector3> v;
            std::vector<Vector2> uv;
            std::vector<Color> colors;
            std::vector<int32_t> tris;
            for (size_t i = b * per; i < (b + 1) * per; ++i) {
                const Quad& q = quads[i];
                const float x0 = q.x - kWidth / 2.0f, x1 = x0 + q.w;
                const float y1 = kHeight / 2.0f - q.y, y0 = y1 - q.h;
                const auto base = static_cast<int32_t>(v.size());
                v.insert(v.end(), {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
                uv.insert(uv.end(), {{0, 0}, {0, cell}, {cell, cell}, {cell, 0}});
                colors.insert(colors.end(), 4, Color{1, 1, 1, 0.9f});
                tris.insert(tris.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
            }
            auto go = MakeRef<GameObject>("batch");
            auto mesh = MakeRef<Mesh>("batch");
            mesh->Setvertices(std::move(v));
            mesh->Setuv(std::move(uv));
            mesh->Setcolors(std::move(colors));
            mesh->Settriangles(std::move(tris));
            go->AddComponent<MeshFilter>()->SetsharedMesh(mesh);
            auto material = MakeRef<Material>(shader);
            material->SetmainTexture(Ref<Texture>(texture));
            go->AddComponent<MeshRenderer>()->SetsharedMaterial(material);
            go->AddComponent<BenchBatch>();
            objects.push_back(go);
        }
    }
};

void BM_CaptureScreen(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        Texture2D::Frame frame = ScreenCapture::Capture();
        benchmark::DoNotOptimize(frame.rgba.data());
    }
}
BENCHMARK(BM_CaptureScreen)->Repetitions(15);

// The anchor: clear the screen, then write each covered pixel once.
void BM_WriteCoveredPixels(benchmark::State& state) {
    std::vector<uint8_t> rgba;
    for (auto _ : state) {
        rgba.assign(static_cast<size_t>(kWidth) * kHeight * 4, 0);
        for (const std::vector<Quad>* quads : {&Sprites(), &Glyphs()}) {
            for (const Quad& q : *quads) {
                for (int32_t y = static_cast<int32_t>(q.y); y < static_cast<int32_t>(q.y + q.h); ++y) {
                    uint8_t* row = &rgba[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(q.x)) * 4];
                    for (int32_t x = 0; x < static_cast<int32_t>(q.w); ++x) {
                        row[x * 4] = 200;
                        row[x * 4 + 1] = 100;
                        row[x * 4 + 2] = 50;
                        row[x * 4 + 3] = 255;
                    }
                }
            }
        }
        benchmark::DoNotOptimize(rgba.data());
    }
}
BENCHMARK(BM_WriteCoveredPixels)->Repetitions(15);

// The busy screen's image, captured once.
const Texture2D::Frame& BusyFrame() {
    static const Texture2D::Frame frame = [] {
        Scene scene;
        return ScreenCapture::Capture();
    }();
    return frame;
}

void BM_CapturePng(benchmark::State& state) {
    const Texture2D::Frame& frame = BusyFrame();
    size_t size = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> png = ScreenCapture::EncodeToPNG(frame);
        size = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_CapturePng)->Repetitions(15);

// libpng's writer over `rows` (its default filters and compression level), the file's bytes appended
// to `out`; false when it failed. Only plain C state lives between the setjmp and a jump.
bool LibpngWrite(int32_t width, int32_t height, png_bytep* rows, std::vector<uint8_t>* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(
        png, out,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The anchor: libpng's own writer over the same RGBA rows, handed over as they are.
void BM_Anchor_LibpngWrite(benchmark::State& state) {
    const Texture2D::Frame& frame = BusyFrame();
    std::vector<png_bytep> rows(static_cast<size_t>(frame.height));
    for (int32_t y = 0; y < frame.height; ++y) {
        rows[static_cast<size_t>(y)] =
            const_cast<png_bytep>(frame.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(frame.width) * 4);
    }
    size_t size = 0;
    for (auto _ : state) {
        std::vector<uint8_t> out;
        if (!LibpngWrite(frame.width, frame.height, rows.data(), &out)) {
            state.SkipWithError("libpng failed");
            return;
        }
        size = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_Anchor_LibpngWrite)->Repetitions(15);

}  // namespace

// The fastest of 15 repetitions stands for each, interleaved with the binary's other benchmarks.
BENCH_RATIO("BM_CaptureScreen", "BM_WriteCoveredPixels", "(goal: at most 8x)",
            "clearing a 1280 x 720 RGBA screen and writing each pixel the 3,300 quads cover once");
BENCH_RATIO("BM_CapturePng", "BM_Anchor_LibpngWrite", "(goal: at most 1.2x)",
            "libpng's writer over the same 1280 x 720 RGBA buffer, its default filters and compression level, "
            "into memory");
