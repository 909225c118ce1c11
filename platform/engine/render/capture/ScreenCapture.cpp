#include "engine/render/capture/ScreenCapture.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include <immintrin.h>
#include <png.h>

#include "engine/render/Camera.h"
#include "engine/render/PngEncode.h"
#include "engine/math/Color32.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/core/Transform.h"

#include "system/Exception.h"
#include "system/IO/AtomicFile.h"
#include "engine/render/capture/CaptureBatch.h"
#include "engine/render/capture/CaptureRaster.h"
#include "engine/render/capture/CaptureRows.h"
#include "engine/render/capture/CaptureTriangles.h"

namespace VornicEngine {
namespace {

using namespace capture;

std::string& DrawnType() {
    static std::string type = "UIDrawCall";
    return type;
}

int64_t s_captures = 0;

struct Drawn {
    MeshRenderer* renderer;
    Mesh* mesh;
    Material* material;
};

// The camera's pixel rectangle on the screen (top-left origin, end exclusive) into the target.
void SetCameraRect(Target& target, const Camera& camera) {
    const Rect rect = camera.pixelRect();
    const float h = static_cast<float>(target.height);
    const auto pixel = [](float v, int32_t limit) {
        if (!std::isfinite(v)) return v > 0.0f ? limit : 0;
        return static_cast<int32_t>(std::lround(std::clamp(v, 0.0f, static_cast<float>(limit))));
    };
    target.x0 = pixel(rect.x, target.width);
    target.x1 = pixel(rect.x + rect.width, target.width);
    target.y0 = pixel(h - (rect.y + rect.height), target.height);
    target.y1 = pixel(h - rect.y, target.height);
    // Cut to the band being drawn.
    target.y0 = std::clamp(target.y0, target.top, target.top + target.rows);
    target.y1 = std::clamp(target.y1, target.top, target.top + target.rows);
}

bool ClearsItsRect(const Camera& camera) {
    return camera.clearFlags() == CameraClearFlags::SolidColor || camera.clearFlags() == CameraClearFlags::Skybox;
}

void DrawCamera(Target& target, Camera& camera, const std::string& drawnType, TexelCache& texels, RowColumns& columns) {
    const Rect rect = camera.pixelRect();
    const float h = static_cast<float>(target.height);
    SetCameraRect(target, camera);
    if (target.x0 >= target.x1 || target.y0 >= target.y1) return;

    if (ClearsItsRect(camera)) {
        const Color& bg = camera.backgroundColor();
        // The screen itself is opaque: its alpha is not the background colour's.
        const std::array<uint8_t, 4> fill = {ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 0xFF};
        target.Fill(target.x0, target.y0, target.x1, target.y1, fill);
    }

    std::vector<Drawn> drawn;
    for (Renderer* r : Renderer::allRenderers()) {
        auto* renderer = dynamic_cast<MeshRenderer*>(r);
        if (renderer == nullptr || !IsAlive(renderer) || !renderer->enabled()) continue;
        GameObject* go = renderer->gameObject();
        if (go == nullptr || !go->activeInHierarchy()) continue;
        if ((camera.cullingMask() & (1 << (go->layer() & 31))) == 0) continue;
        if (go->GetComponent(drawnType) == nullptr) continue;
        auto* filter = go->GetComponent<MeshFilter>();
        Mesh* mesh = filter != nullptr ? filter->sharedMesh() : nullptr;
        Material* material = renderer->sharedMaterial();
        if (mesh == nullptr || material == nullptr) continue;
        drawn.push_back({renderer, mesh, material});
    }
    std::stable_sort(drawn.begin(), drawn.end(), [](const Drawn& x, const Drawn& y) {
        return x.material->renderQueue() < y.material->renderQueue();
    });

    const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    std::vector<Projected> projected;
    for (const Drawn& d : drawn) {
        Batch batch = BatchOf(*d.material);
        if (WideRows() && batch.texture.mode() == Sampler::Mode::Bilinear) {
            batch.texels = texels.For(batch.texture);
            batch.columns = &columns;
        }
        const Matrix4x4 toClip = viewProjection * d.renderer->transform()->localToWorldMatrix();
        const std::vector<Vector3>& vertices = d.mesh->vertices();
        const std::vector<Vector2>& uv = d.mesh->uv();
        const std::vector<Color>& colors = d.mesh->colors();
        projected.assign(vertices.size(), Projected{});
        for (size_t i = 0; i < vertices.size(); ++i) {
            const Vector3& v = vertices[i];
            const Vector4 clip = toClip * Vector4{v.x, v.y, v.z, 1.0f};
            Projected& p = projected[i];
            const float invW = clip.w != 0.0f ? 1.0f / clip.w : 0.0f;
            p.x = rect.x + (clip.x * invW * 0.5f + 0.5f) * rect.width;
            p.y = h - (rect.y + (clip.y * invW * 0.5f + 0.5f) * rect.height);
            const Vector2 t = i < uv.size() ? uv[i] : Vector2{};
            const Color c = i < colors.size() ? colors[i] : Color{1.0f, 1.0f, 1.0f, 1.0f};
            p.q = {t.x * invW, t.y * invW, c.r * invW, c.g * invW, c.b * invW,
                   c.a * invW, v.x * invW, v.y * invW, invW};
            p.localX = v.x;
            p.localY = v.y;
        }
        const std::vector<int32_t>& triangles = d.mesh->triangles();
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const auto index = [&](size_t k) { return static_cast<size_t>(triangles[i + k]); };
            if (index(0) >= projected.size() || index(1) >= projected.size() || index(2) >= projected.size()) continue;
            // A quad as the toolkit writes it, (v0, v1, v2) then (v2, v3, v0), may go in one pass.
            if (i + 5 < triangles.size() && index(3) == index(2) && index(5) == index(0) &&
                index(4) < projected.size() &&
                DrawUprightQuad(
                    target, batch,
                    {&projected[index(0)], &projected[index(1)], &projected[index(2)], &projected[index(4)]})) {
                i += 3;
                continue;
            }
            DrawTriangle(target, batch, projected[index(0)], projected[index(1)], projected[index(2)]);
        }
    }
}

}  // namespace

void ScreenCapture::Install() {
    Texture2D::SetFrameSource(&ScreenCapture::Capture);
    ScreenBands::SetSource(&ScreenCapture::CaptureBands);
}

void ScreenCapture::Uninstall() { Texture2D::SetFrameSource(nullptr); }

void ScreenCapture::SetDrawnType(std::string typeName) { DrawnType() = std::move(typeName); }

const std::string& ScreenCapture::drawnType() { return DrawnType(); }

int64_t ScreenCapture::captureCount() { return s_captures; }

namespace {

// The frame's PNG description, straight over its bytes (RGBA, top row first, as a texture's PNG form
// reads its own): a screen-sized image is not copied on its way to the file.
png_image ImageOf(const Texture2D::Frame& frame) {
    if (frame.width < 0 || frame.height < 0 || frame.rgba.size() != size_t(frame.width) * size_t(frame.height) * 4) {
        throw System::ArgumentException("the screen capture: " + std::to_string(frame.rgba.size()) +
                                        " bytes given for " + std::to_string(frame.width) + "x" +
                                        std::to_string(frame.height) + " RGBA pixels");
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame.width);
    image.height = static_cast<png_uint_32>(frame.height);
    image.format = PNG_FORMAT_RGBA;
    return image;
}

[[noreturn]] void ThrowEncodingFailed(const png_image& image) {
    throw System::InvalidOperationException(std::string("the screen capture: PNG encoding failed: ") + image.message);
}

}  // namespace

std::vector<uint8_t> ScreenCapture::EncodeToPNG(const Texture2D::Frame& frame) {
    png_image image = ImageOf(frame);
    std::vector<uint8_t> png;
    if (!EncodePng(image, frame.rgba.data(), frame.rgba.size(), png)) ThrowEncodingFailed(image);
    return png;
}

void ScreenCapture::EncodeToPNG(const Texture2D::Frame& frame, const PngSink& sink) {
    png_image image = ImageOf(frame);
    if (!EncodePng(image, frame.rgba.data(), frame.rgba.size(), sink)) ThrowEncodingFailed(image);
}

namespace {

// Draws the screen (`width` x `height`) in bands of `bandRows` rows, top first, and hands each band
// to `band` (its first row, its rows and their RGBA bytes), which returns whether to go on: the
// bands below one it refuses are not drawn. A pixel comes out the same whatever the band, as every
// row is worked out on its own. The cameras and their order are taken once.
template <typename Band>
void DrawBands(int32_t width, int32_t height, int32_t bandRows, Band&& band) {
    std::vector<Camera*> cameras = Camera::allCameras();
    std::erase_if(cameras, [](const Camera* c) { return c->targetTexture() != nullptr || !IsAlive(c); });
    // A depth that is not a number sorts as 0.
    const auto depth = [](const Camera* c) { return std::isnan(c->depth()) ? 0.0f : c->depth(); };
    std::stable_sort(cameras.begin(), cameras.end(),
                     [&](const Camera* x, const Camera* y) { return depth(x) < depth(y); });
    const std::string drawnType = DrawnType();
    TexelCache texels;
    RowColumns columns;
    Target target;
    target.width = width;
    target.height = height;
    for (int32_t top = 0; top < height || (top == 0 && height == 0); top += bandRows) {
        target.top = top;
        target.rows = std::min(bandRows, height - top);
        target.rgba.clear();
        // The band starts opaque black, unless the first camera clears all of it anyway (its clear
        // then makes the image).
        if (!cameras.empty() && ClearsItsRect(*cameras.front())) SetCameraRect(target, *cameras.front());
        if (cameras.empty() || !ClearsItsRect(*cameras.front()) || target.x0 != 0 || target.y0 != top ||
            target.x1 != width || target.y1 != top + target.rows) {
            target.Make(kOpaqueBlack);
        }
        for (Camera* camera : cameras) DrawCamera(target, *camera, drawnType, texels, columns);
        if (!band(target) || height == 0) break;
    }
}

// The rows a capture written to a file draws at a time: a band of 1280-pixel rows is 320 KiB where
// the whole screen is 3.5 MiB.
constexpr int32_t kFileBandRows = 64;

}  // namespace

Texture2D::Frame ScreenCapture::Capture() {
    ++s_captures;
    Texture2D::Frame frame;
    frame.width = std::max(0, Screen::width());
    frame.height = std::max(0, Screen::height());
    DrawBands(frame.width, frame.height, std::max(frame.height, 1), [&frame](Target& target) {
        frame.rgba = std::move(target.rgba);
        return true;
    });
    return frame;
}

void ScreenCapture::CaptureBands(int32_t bandRows, const ScreenBands::Sink& band) {
    ++s_captures;
    const int32_t width = std::max(0, Screen::width()), height = std::max(0, Screen::height());
    DrawBands(width, height, std::max(bandRows, 1), [&](const Target& target) {
        band(ScreenBands::Band{width, height, target.top, target.rows, target.rgba});
        return true;
    });
}

void ScreenCapture::WritePNG(const std::filesystem::path& target) {
    const int32_t width = Screen::width(), height = Screen::height();
    if (width <= 0 || height <= 0) throw System::InvalidOperationException("the screen has no size");
    ++s_captures;

    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // The screen is drawn a band of rows at a time and each band encoded at once, the file's bytes
    // going to the atomic writer as the encoder makes them: neither the whole image nor the whole file
    // is held. A failure leaves the target as it was (the aside file goes with the writer).
    System::IO::AtomicFile file(target);
    std::string error;
    PngRowWriter png(static_cast<uint32_t>(width), static_cast<uint32_t>(height), PNG_FORMAT_RGBA,
                     [&](std::span<const uint8_t> bytes) {
                         return file.Write(reinterpret_cast<const char*>(bytes.data()), bytes.size(), error);
                     });
    // Once a band cannot be written the rest are not drawn: the file is lost anyway.
    bool encoded = true;
    DrawBands(width, height, kFileBandRows, [&](Target& band) {
        encoded = png.Write(band.rgba.data(), static_cast<uint32_t>(band.rows));
        return encoded;
    });
    encoded = encoded && png.Finish();
    if (!encoded && error.empty()) {
        throw System::InvalidOperationException("the screen capture: PNG encoding failed: " + png.message());
    }
    if (!encoded || !file.Commit(error)) throw System::IO::IOException("cannot save the capture: " + error);
}

}  // namespace VornicEngine
