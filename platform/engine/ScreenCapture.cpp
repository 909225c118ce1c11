#include "engine/ScreenCapture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string_view>
#include <vector>

#include "engine/Camera.h"
#include "engine/Color32.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Screen.h"
#include "engine/Shader.h"
#include "engine/Transform.h"

namespace VornicEngine {
namespace {

std::string& DrawnType() {
    static std::string type = "UIDrawCall";
    return type;
}

int64_t s_captures = 0;

struct Rgba {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

Rgba operator*(const Rgba& x, const Rgba& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }

float Clamp01(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }  // NaN reads as 0

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

// How a shader name draws. The toolkit names its clipped variants after the plain shader: "Hidden/"
// before, " N" (N clip regions), " (SoftClip)" (the legacy one-region clip) or " (TextureClip)" after.
struct ShaderForm {
    enum class Base { Colored, Premultiplied, Text, Packed } base = Base::Colored;
    int32_t clips = 0;
    bool legacySoftClip = false;
    bool textureClip = false;
};

bool StripSuffix(std::string& name, std::string_view suffix) {
    if (!name.ends_with(suffix)) return false;
    name.resize(name.size() - suffix.size());
    return true;
}

ShaderForm FormOf(const Shader* shader) {
    static std::set<std::string> reported;
    ShaderForm form;
    std::string name = shader != nullptr ? shader->name() : std::string();
    const std::string full = name;
    if (name.starts_with("Hidden/")) name.erase(0, 7);
    if (StripSuffix(name, " (TextureClip)")) {
        form.textureClip = true;
    } else if (StripSuffix(name, " (SoftClip)")) {
        form.legacySoftClip = true;
    } else if (name.size() > 2 && name[name.size() - 2] == ' ' && name.back() >= '1' && name.back() <= '4') {
        form.clips = name.back() - '0';
        name.resize(name.size() - 2);
    }
    if (name.find("Packed") != std::string::npos) {
        form.base = ShaderForm::Base::Packed;
    } else if (name.find("Premultiplied") != std::string::npos) {
        form.base = ShaderForm::Base::Premultiplied;
    } else if (name == "Unlit/Text") {
        form.base = ShaderForm::Base::Text;
    } else if (name != "Unlit/Transparent Colored" && reported.insert(full).second) {
        Debug::Log("ScreenCapture: the shader '" + full + "' is not known; it is drawn as colored");
    }
    return form;
}

// A texture read the way the UI shaders read it: v from the bottom, clamped at the edges.
class Sampler {
public:
    explicit Sampler(const Texture* texture) {
        const auto* t = dynamic_cast<const Texture2D*>(texture);
        if (t == nullptr || !IsAlive(t) || t->width() <= 0 || t->height() <= 0) return;
        if (t->rgba().size() != static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()) * 4) return;
        m_pixels = t->rgba().data();
        m_width = t->width();
        m_height = t->height();
        m_point = t->filterMode() == FilterMode::Point;
    }

    // White without a texture.
    Rgba Sample(float u, float v) const {
        if (m_pixels == nullptr) return {1.0f, 1.0f, 1.0f, 1.0f};
        const float x = u * static_cast<float>(m_width);
        const float y = (1.0f - v) * static_cast<float>(m_height);
        if (m_point) return Texel(Index(x, m_width), Index(y, m_height));
        const float fx = x - 0.5f, fy = y - 0.5f;
        const float x0f = std::isfinite(fx) ? std::floor(fx) : 0.0f;
        const float y0f = std::isfinite(fy) ? std::floor(fy) : 0.0f;
        const float tx = std::isfinite(fx) ? fx - x0f : 0.0f, ty = std::isfinite(fy) ? fy - y0f : 0.0f;
        const int32_t x0 = Clamped(x0f, m_width), x1 = Clamped(x0f + 1.0f, m_width);
        const int32_t y0 = Clamped(y0f, m_height), y1 = Clamped(y0f + 1.0f, m_height);
        const Rgba a = Texel(x0, y0), b = Texel(x1, y0), c = Texel(x0, y1), d = Texel(x1, y1);
        const auto mix = [&](float p, float q, float r, float s) {
            return (p * (1.0f - tx) + q * tx) * (1.0f - ty) + (r * (1.0f - tx) + s * tx) * ty;
        };
        return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)};
    }

private:
    static int32_t Clamped(float at, int32_t size) {
        if (!(at > 0.0f)) return 0;
        return at >= static_cast<float>(size - 1) ? size - 1 : static_cast<int32_t>(at);
    }
    static int32_t Index(float at, int32_t size) { return Clamped(std::isfinite(at) ? std::floor(at) : 0.0f, size); }
    Rgba Texel(int32_t x, int32_t y) const {
        const uint8_t* p = m_pixels + (static_cast<size_t>(y) * static_cast<size_t>(m_width) + x) * 4;
        constexpr float k = 1.0f / 255.0f;
        return {p[0] * k, p[1] * k, p[2] * k, p[3] * k};
    }

    const uint8_t* m_pixels = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
    bool m_point = false;
};

// One soft clip region: the position mapped into -1..1, its distance to the edge times the sharpness.
struct Clip {
    Vector4 range;  // offset (x, y) and scale (z, w)
    Vector4 args;   // sharpness (x, y), sine and cosine of the region's angle (z, w)
    float Factor(float x, float y) const {
        const float rx = x * args.w - y * args.z, ry = x * args.z + y * args.w;
        const float px = rx * range.z + range.x, py = ry * range.w + range.y;
        const float fx = (1.0f - std::fabs(px)) * args.x, fy = (1.0f - std::fabs(py)) * args.y;
        return Clamp01(std::min(fx, fy));
    }
};

// What one batch needs per pixel: its shader form, texture, clip regions and mask.
struct Batch {
    ShaderForm form;
    Sampler texture{nullptr};
    Sampler clipMask{nullptr};
    std::array<Clip, 4> clips{};
    int32_t clipCount = 0;

    Rgba Shade(float u, float v, const Rgba& color, float lx, float ly) const {
        Rgba tex = texture.Sample(u, v);
        Rgba out;
        switch (form.base) {
            case ShaderForm::Base::Text:
                out = {color.r, color.g, color.b, color.a * tex.a};
                break;
            case ShaderForm::Base::Packed: {
                // The vertex colour picks the channel (a component of 1 on, 0 off) and fades by how far
                // it is from its pick.
                const Rgba mixed{std::ceil(Clamp01(color.r - 0.5f)), std::ceil(Clamp01(color.g - 0.5f)),
                                 std::ceil(Clamp01(color.b - 0.5f)), std::ceil(Clamp01(color.a - 0.5f))};
                const auto fade = [](float m, float c) { return Clamp01((m * 0.51f - c) / -0.49f); };
                out = {fade(mixed.r, color.r), fade(mixed.g, color.g), fade(mixed.b, color.b), fade(mixed.a, color.a)};
                tex = tex * mixed;
                out.a *= tex.r + tex.g + tex.b + tex.a;
                break;
            }
            default:
                out = tex * color;
                break;
        }
        float keep = 1.0f;
        for (int32_t i = 0; i < clipCount; ++i) keep *= clips[static_cast<size_t>(i)].Factor(lx, ly);
        if (form.textureClip) {
            const float mu = lx * clips[0].range.z + clips[0].range.x, mv = ly * clips[0].range.w + clips[0].range.y;
            keep *= clipMask.Sample(mu * 0.5f + 0.5f, mv * 0.5f + 0.5f).a;
        }
        if (form.base == ShaderForm::Base::Premultiplied) {
            out.r *= keep;
            out.g *= keep;
            out.b *= keep;
        }
        out.a *= keep;
        return out;
    }
};

Batch BatchOf(const Material& material) {
    Batch batch;
    batch.form = FormOf(material.shader());
    batch.texture = Sampler(material.mainTexture().Get());
    if (batch.form.legacySoftClip) {
        const Vector2 offset = material.mainTextureOffset(), scale = material.mainTextureScale();
        const Vector4 sharpness = material.GetVector("_ClipSharpness");
        batch.clips[0] = {{offset.x, offset.y, scale.x, scale.y}, {sharpness.x, sharpness.y, 0.0f, 1.0f}};
        batch.clipCount = 1;
    } else {
        static const std::array<std::string, 4> kRanges = {"_ClipRange0", "_ClipRange1", "_ClipRange2", "_ClipRange3"};
        static const std::array<std::string, 4> kArgs = {"_ClipArgs0", "_ClipArgs1", "_ClipArgs2", "_ClipArgs3"};
        batch.clipCount = batch.form.clips;
        for (size_t i = 0; i < batch.clips.size(); ++i) {
            batch.clips[i] = {material.GetVector(kRanges[i]), material.GetVector(kArgs[i])};
        }
        if (batch.form.textureClip) batch.clipMask = Sampler(material.GetTexture("_ClipTex").Get());
    }
    return batch;
}

// The screen image being drawn, and the pixel rectangle of the camera drawing into it.
struct Target {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // top-left origin, end exclusive

    void Blend(int32_t x, int32_t y, const Rgba& src, bool premultiplied) {
        uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4];
        constexpr float k = 1.0f / 255.0f;
        const float sa = Clamp01(src.a);
        const float srcWeight = premultiplied ? 1.0f : sa;
        const float keep = 1.0f - sa;
        p[0] = ToByte(src.r * srcWeight + p[0] * k * keep);
        p[1] = ToByte(src.g * srcWeight + p[1] * k * keep);
        p[2] = ToByte(src.b * srcWeight + p[2] * k * keep);
        // The screen's alpha composites "over", so an opaque screen stays opaque.
        p[3] = ToByte(sa + p[3] * k * keep);
    }
};

// A vertex after projection: pixel position (top-left origin), 1/w, and its attributes over w.
struct Projected {
    float x = 0.0f, y = 0.0f, invW = 0.0f;
    float u = 0.0f, v = 0.0f, lx = 0.0f, ly = 0.0f;
    Rgba color;
};

// In double precision, so that a triangle far larger than the screen keeps a finite area.
double Edge(const Projected& a, const Projected& b, double px, double py) {
    return (double{b.x} - a.x) * (py - a.y) - (double{b.y} - a.y) * (px - a.x);
}

// Top and left edges own the pixels whose centres lie exactly on them (for the winding where the
// inside of each edge is positive, with y growing downwards).
bool OwnsTies(const Projected& a, const Projected& b) {
    const float dy = b.y - a.y;
    return dy < 0.0f || (dy == 0.0f && b.x > a.x);
}

void DrawTriangle(Target& target, const Batch& batch, Projected a, Projected b, Projected c) {
    for (const Projected* p : {&a, &b, &c}) {
        if (!std::isfinite(p->x) || !std::isfinite(p->y) || !(p->invW > 0.0f)) return;
    }
    double area = Edge(a, b, c.x, c.y);
    if (area == 0.0 || !std::isfinite(area)) return;
    if (area < 0.0) {
        std::swap(b, c);
        area = -area;
    }
    // The pixels whose centres can lie inside, within the camera's rectangle.
    const auto span = [](float lo, float hi, int32_t from, int32_t to, int32_t& first, int32_t& end) {
        const float f = std::floor(lo), e = std::ceil(hi);
        first = f <= static_cast<float>(from) ? from : (f >= static_cast<float>(to) ? to : static_cast<int32_t>(f));
        end = e >= static_cast<float>(to) ? to : (e <= static_cast<float>(from) ? from : static_cast<int32_t>(e));
    };
    int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
    span(std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x}), target.x0, target.x1, minX, maxX);
    span(std::min({a.y, b.y, c.y}), std::max({a.y, b.y, c.y}), target.y0, target.y1, minY, maxY);
    const bool tieA = OwnsTies(b, c), tieB = OwnsTies(c, a), tieC = OwnsTies(a, b);
    const bool premultiplied = batch.form.base == ShaderForm::Base::Premultiplied;
    const double invArea = 1.0 / area;
    for (int32_t y = minY; y < maxY; ++y) {
        const double py = y + 0.5;
        for (int32_t x = minX; x < maxX; ++x) {
            const double px = x + 0.5;
            const double ea = Edge(b, c, px, py), eb = Edge(c, a, px, py), ec = Edge(a, b, px, py);
            if (ea < 0.0 || eb < 0.0 || ec < 0.0) continue;
            if ((ea == 0.0 && !tieA) || (eb == 0.0 && !tieB) || (ec == 0.0 && !tieC)) continue;
            const auto wa = static_cast<float>(ea * invArea), wb = static_cast<float>(eb * invArea),
                       wc = static_cast<float>(ec * invArea);
            const float invW = wa * a.invW + wb * b.invW + wc * c.invW;
            const float w = 1.0f / invW;
            const auto at = [&](float Projected::*field) {
                return (wa * a.*field + wb * b.*field + wc * c.*field) * w;
            };
            const Rgba color{(wa * a.color.r + wb * b.color.r + wc * c.color.r) * w,
                             (wa * a.color.g + wb * b.color.g + wc * c.color.g) * w,
                             (wa * a.color.b + wb * b.color.b + wc * c.color.b) * w,
                             (wa * a.color.a + wb * b.color.a + wc * c.color.a) * w};
            const Rgba out =
                batch.Shade(at(&Projected::u), at(&Projected::v), color, at(&Projected::lx), at(&Projected::ly));
            target.Blend(x, y, out, premultiplied);
        }
    }
}

struct Drawn {
    MeshRenderer* renderer;
    Mesh* mesh;
    Material* material;
};

void DrawCamera(Target& target, Camera& camera, const std::string& drawnType) {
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
    if (target.x0 >= target.x1 || target.y0 >= target.y1) return;

    if (camera.clearFlags() == CameraClearFlags::SolidColor || camera.clearFlags() == CameraClearFlags::Skybox) {
        const Color& bg = camera.backgroundColor();
        // The screen itself is opaque: its alpha is not the background colour's.
        const std::array<uint8_t, 4> fill = {ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 0xFF};
        for (int32_t y = target.y0; y < target.y1; ++y) {
            for (int32_t x = target.x0; x < target.x1; ++x) {
                std::copy(fill.begin(), fill.end(), &target.rgba[(static_cast<size_t>(y) * target.width + x) * 4]);
            }
        }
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
        const Batch batch = BatchOf(*d.material);
        const Matrix4x4 toClip = viewProjection * d.renderer->transform()->localToWorldMatrix();
        const std::vector<Vector3>& vertices = d.mesh->vertices();
        const std::vector<Vector2>& uv = d.mesh->uv();
        const std::vector<Color>& colors = d.mesh->colors();
        projected.assign(vertices.size(), Projected{});
        for (size_t i = 0; i < vertices.size(); ++i) {
            const Vector3& v = vertices[i];
            const Vector4 clip = toClip * Vector4{v.x, v.y, v.z, 1.0f};
            Projected& p = projected[i];
            p.invW = clip.w != 0.0f ? 1.0f / clip.w : 0.0f;
            p.x = rect.x + (clip.x * p.invW * 0.5f + 0.5f) * rect.width;
            p.y = h - (rect.y + (clip.y * p.invW * 0.5f + 0.5f) * rect.height);
            const Vector2 t = i < uv.size() ? uv[i] : Vector2{};
            const Color c = i < colors.size() ? colors[i] : Color{1.0f, 1.0f, 1.0f, 1.0f};
            p.u = t.x * p.invW;
            p.v = t.y * p.invW;
            p.lx = v.x * p.invW;
            p.ly = v.y * p.invW;
            p.color = {c.r * p.invW, c.g * p.invW, c.b * p.invW, c.a * p.invW};
        }
        const std::vector<int32_t>& triangles = d.mesh->triangles();
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const auto index = [&](size_t k) { return static_cast<size_t>(triangles[i + k]); };
            if (index(0) >= projected.size() || index(1) >= projected.size() || index(2) >= projected.size()) continue;
            DrawTriangle(target, batch, projected[index(0)], projected[index(1)], projected[index(2)]);
        }
    }
}

}  // namespace

void ScreenCapture::Install() { Texture2D::SetFrameSource(&ScreenCapture::Capture); }

void ScreenCapture::Uninstall() { Texture2D::SetFrameSource(nullptr); }

void ScreenCapture::SetDrawnType(std::string typeName) { DrawnType() = std::move(typeName); }

const std::string& ScreenCapture::drawnType() { return DrawnType(); }

int64_t ScreenCapture::captureCount() { return s_captures; }

std::vector<uint8_t> ScreenCapture::EncodeToPNG(const Texture2D::Frame& frame) {
    std::vector<Color32> pixels(frame.rgba.size() / 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = {frame.rgba[i * 4], frame.rgba[i * 4 + 1], frame.rgba[i * 4 + 2], frame.rgba[i * 4 + 3]};
    }
    auto texture = MakeRef<Texture2D>(frame.width, frame.height, TextureFormat::RGBA32, false);
    texture->SetPixels32(pixels);
    std::vector<uint8_t> png = texture->EncodeToPNG();
    Object::DestroyImmediate(texture.Get());
    return png;
}

Texture2D::Frame ScreenCapture::Capture() {
    ++s_captures;
    Texture2D::Frame frame;
    frame.width = std::max(0, Screen::width());
    frame.height = std::max(0, Screen::height());
    Target target;
    target.width = frame.width;
    target.height = frame.height;
    target.rgba.assign(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 4, 0);
    for (size_t i = 3; i < target.rgba.size(); i += 4) target.rgba[i] = 0xFF;

    std::vector<Camera*> cameras = Camera::allCameras();
    std::erase_if(cameras, [](const Camera* c) { return c->targetTexture() != nullptr; });
    // A depth that is not a number sorts as 0.
    const auto depth = [](const Camera* c) { return std::isnan(c->depth()) ? 0.0f : c->depth(); };
    std::stable_sort(cameras.begin(), cameras.end(),
                     [&](const Camera* x, const Camera* y) { return depth(x) < depth(y); });
    const std::string drawnType = DrawnType();
    for (Camera* camera : cameras) {
        if (IsAlive(camera)) DrawCamera(target, *camera, drawnType);
    }
    frame.rgba = std::move(target.rgba);
    return frame;
}

}  // namespace VornicEngine
