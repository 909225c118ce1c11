#include "engine/ScreenCapture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <string_view>
#include <vector>

#include <emmintrin.h>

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

#include "system/Exception.h"
namespace VornicEngine {
namespace {

std::string& DrawnType() {
    static std::string type = "UIDrawCall";
    return type;
}

int64_t s_captures = 0;

// A colour, its four lanes (r, g, b, a) in one SSE register: a pixel's work is done on all four at once.
struct Rgba {
    __m128 v;
    Rgba() : v(_mm_setzero_ps()) {}
    explicit Rgba(__m128 lanes) : v(lanes) {}
    Rgba(float r, float g, float b, float a) : v(_mm_setr_ps(r, g, b, a)) {}
    static Rgba Splat(float x) { return Rgba(_mm_set1_ps(x)); }
    float A() const { return _mm_cvtss_f32(_mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3))); }
    std::array<float, 4> Lanes() const {
        std::array<float, 4> lanes;
        _mm_storeu_ps(lanes.data(), v);
        return lanes;
    }
    // The same with the alpha lane replaced.
    Rgba WithAlpha(float a) const {
        const __m128 mask = _mm_castsi128_ps(_mm_setr_epi32(0, 0, 0, -1));
        return Rgba(_mm_or_ps(_mm_andnot_ps(mask, v), _mm_and_ps(mask, _mm_set1_ps(a))));
    }
};

Rgba operator*(const Rgba& x, const Rgba& y) { return Rgba(_mm_mul_ps(x.v, y.v)); }
Rgba operator+(const Rgba& x, const Rgba& y) { return Rgba(_mm_add_ps(x.v, y.v)); }

// Four bytes as a colour of 0..1.
Rgba Unpack(const uint8_t* p) {
    int32_t bytes;
    std::memcpy(&bytes, p, 4);
    const __m128i zero = _mm_setzero_si128();
    const __m128i wide = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), zero), zero);
    return Rgba(_mm_mul_ps(_mm_cvtepi32_ps(wide), _mm_set1_ps(1.0f / 255.0f)));
}

// A colour clamped to 0..1 (NaN as 0), rounded to bytes, halves up.
void Pack(uint8_t* p, const Rgba& c) {
    const __m128 clamped = _mm_min_ps(_mm_max_ps(c.v, _mm_setzero_ps()), _mm_set1_ps(1.0f));
    const __m128i whole = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(clamped, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(whole, whole), whole);
    const int32_t packed = _mm_cvtsi128_si32(bytes);
    std::memcpy(p, &packed, 4);
}

float Clamp01(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }  // NaN reads as 0

// Rounded to the nearest step, halves up.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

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
        m_fwidth = static_cast<float>(m_width);
        m_fheight = static_cast<float>(m_height);
        m_point = t->filterMode() == FilterMode::Point;
    }

    // White without a texture.
    Rgba Sample(float u, float v) const {
        if (m_pixels == nullptr) return Rgba::Splat(1.0f);
        const float x = u * m_fwidth;
        const float y = (1.0f - v) * m_fheight;
        if (m_point) return Texel(Cell(x, m_width), Cell(y, m_height));
        // The four texels around the sample point, each index clamped to the image.
        float fx = Bounded(x - 0.5f, m_fwidth), fy = Bounded(y - 0.5f, m_fheight);
        const int32_t ix = Floor(fx), iy = Floor(fy);
        const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
        const int32_t x0 = std::clamp(ix, 0, m_width - 1), x1 = std::clamp(ix + 1, 0, m_width - 1);
        const int32_t y0 = std::clamp(iy, 0, m_height - 1), y1 = std::clamp(iy + 1, 0, m_height - 1);
        const float wa = (1.0f - tx) * (1.0f - ty), wb = tx * (1.0f - ty), wc = (1.0f - tx) * ty, wd = tx * ty;
        return Texel(x0, y0) * Rgba::Splat(wa) + Texel(x1, y0) * Rgba::Splat(wb) + Texel(x0, y1) * Rgba::Splat(wc) +
               Texel(x1, y1) * Rgba::Splat(wd);
    }

private:
    // Within -1 .. size (NaN reads as 0), so the whole part fits an integer.
    static float Bounded(float at, float size) {
        return at >= -1.0f ? (at <= size ? at : size) : (at < -1.0f ? -1.0f : 0.0f);
    }
    // floor for a bounded value, without the library call.
    static int32_t Floor(float at) {
        const auto i = static_cast<int32_t>(at);
        return at < static_cast<float>(i) ? i - 1 : i;
    }
    // The texel a point sample falls in, clamped.
    static int32_t Cell(float at, int32_t size) {
        return std::clamp(Floor(Bounded(at, static_cast<float>(size))), 0, size - 1);
    }
    Rgba Texel(int32_t x, int32_t y) const {
        return Unpack(m_pixels + (static_cast<size_t>(y) * static_cast<size_t>(m_width) + x) * 4);
    }

    const uint8_t* m_pixels = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
    float m_fwidth = 0.0f;
    float m_fheight = 0.0f;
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
        const Rgba tex = texture.Sample(u, v);
        Rgba out;
        switch (form.base) {
            case ShaderForm::Base::Text:
                out = color * Rgba(1.0f, 1.0f, 1.0f, tex.A());
                break;
            case ShaderForm::Base::Packed: {
                // The vertex colour picks the channel (a component of 1 on, 0 off) and fades by how far
                // it is from its pick.
                const std::array<float, 4> c = color.Lanes(), t = tex.Lanes();
                std::array<float, 4> faded;
                float coverage = 0.0f;
                for (size_t i = 0; i < 4; ++i) {
                    const float picked = std::ceil(Clamp01(c[i] - 0.5f));
                    faded[i] = Clamp01((picked * 0.51f - c[i]) / -0.49f);
                    coverage += t[i] * picked;
                }
                out = Rgba(faded[0], faded[1], faded[2], faded[3] * coverage);
                break;
            }
            default:
                out = tex * color;
                break;
        }
        if (clipCount == 0 && !form.textureClip) return out;
        float keep = 1.0f;
        for (int32_t i = 0; i < clipCount; ++i) keep *= clips[static_cast<size_t>(i)].Factor(lx, ly);
        if (form.textureClip) {
            const float mu = lx * clips[0].range.z + clips[0].range.x, mv = ly * clips[0].range.w + clips[0].range.y;
            keep *= clipMask.Sample(mu * 0.5f + 0.5f, mv * 0.5f + 0.5f).A();
        }
        return out * (form.base == ShaderForm::Base::Premultiplied ? Rgba::Splat(keep) : Rgba(1.0f, 1.0f, 1.0f, keep));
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

    // Colours over by their alpha (premultiplied ones added); the screen's alpha composites "over",
    // so an opaque screen stays opaque.
    void Blend(int32_t x, int32_t y, const Rgba& src, bool premultiplied) {
        uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4];
        const float sa = Clamp01(src.A());
        const Rgba weighted = (premultiplied ? src : src * Rgba::Splat(sa)).WithAlpha(sa);
        Pack(p, weighted + Unpack(p) * Rgba::Splat(1.0f - sa));
    }
};

// A vertex after projection: its pixel position (top-left origin) and its attributes over w: uv,
// colour, local x and y, and 1 (so kOneOverW is 1/w itself), interpolated linearly in screen space.
enum Attribute { kU, kV, kR, kG, kB, kA, kLocalX, kLocalY, kOneOverW, kAttributes };
struct Projected {
    float x = 0.0f, y = 0.0f;
    std::array<float, kAttributes> q{};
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

// One edge of a triangle: the exact inside test at a pixel centre, and where a row crosses it.
struct TriangleEdge {
    const Projected* from;
    const Projected* to;
    bool ownsTies;
    double dx, dy;  // the edge's direction

    bool Inside(double px, double py) const {
        const double e = Edge(*from, *to, px, py);
        return e > 0.0 || (e == 0.0 && ownsTies);
    }
    // Narrows [lo, hi) to the pixels of the row whose centres may lie inside this edge; a little
    // wide where the division rounds (the exact test settles the ends).
    bool Narrow(double py, int32_t& lo, int32_t& hi) const {
        if (dy == 0.0) return Inside(lo + 0.5, py);                     // the row runs along the edge: all or none
        const double cross = from->x + dx * (py - from->y) / dy - 0.5;  // the centre index on the edge
        if (!std::isfinite(cross)) return true;
        if (dy < 0.0) {  // inside to the right
            if (cross > static_cast<double>(hi)) return false;
            lo = std::max(lo, static_cast<int32_t>(std::floor(std::max(cross, static_cast<double>(lo)))) - 1);
        } else {  // inside to the left
            if (cross < static_cast<double>(lo)) return false;
            hi = std::min(hi, static_cast<int32_t>(std::ceil(std::min(cross, static_cast<double>(hi)))) + 2);
        }
        return true;
    }
};

void DrawTriangle(Target& target, const Batch& batch, Projected a, Projected b, Projected c) {
    for (const Projected* p : {&a, &b, &c}) {
        if (!std::isfinite(p->x) || !std::isfinite(p->y) || !(p->q[kOneOverW] > 0.0f)) return;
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
    const std::array<TriangleEdge, 3> edges = {
        TriangleEdge{&b, &c, OwnsTies(b, c), double{c.x} - b.x, double{c.y} - b.y},
        TriangleEdge{&c, &a, OwnsTies(c, a), double{a.x} - c.x, double{a.y} - c.y},
        TriangleEdge{&a, &b, OwnsTies(a, b), double{b.x} - a.x, double{b.y} - a.y}};
    const auto inside = [&](double px, double py) {
        return edges[0].Inside(px, py) && edges[1].Inside(px, py) && edges[2].Inside(px, py);
    };

    // Each attribute over w is a plane over the screen: its value at a pixel centre from the
    // barycentric weights, its step along a row; one the same at every corner stays exact.
    const double invArea = 1.0 / area;
    std::array<bool, kAttributes> flat{};
    std::array<float, kAttributes> stepX{};
    for (int k = 0; k < kAttributes; ++k) {
        flat[k] = a.q[k] == b.q[k] && b.q[k] == c.q[k];
        if (!flat[k]) {
            // d(weight of a)/dx = -(c.y - b.y) / area, and so on round the triangle.
            stepX[k] = static_cast<float>(
                (-(double{c.y} - b.y) * a.q[k] - (double{a.y} - c.y) * b.q[k] - (double{b.y} - a.y) * c.q[k]) *
                invArea);
        }
    }
    const bool affine = flat[kOneOverW];
    const float constantW = 1.0f / a.q[kOneOverW];
    const bool premultiplied = batch.form.base == ShaderForm::Base::Premultiplied;

    for (int32_t y = minY; y < maxY; ++y) {
        const double py = y + 0.5;
        int32_t lo = minX, hi = maxX;
        if (!edges[0].Narrow(py, lo, hi) || !edges[1].Narrow(py, lo, hi) || !edges[2].Narrow(py, lo, hi)) continue;
        lo = std::max(lo, minX);
        hi = std::min(hi, maxX);
        while (lo < hi && !inside(lo + 0.5, py)) ++lo;
        while (hi > lo && !inside(hi - 0.5, py)) --hi;
        if (lo >= hi) continue;

        const double px = lo + 0.5;
        const double wa = Edge(b, c, px, py) * invArea, wb = Edge(c, a, px, py) * invArea,
                     wc = Edge(a, b, px, py) * invArea;
        std::array<float, kAttributes> at;
        for (int k = 0; k < kAttributes; ++k) {
            at[k] = flat[k] ? a.q[k] : static_cast<float>(wa * a.q[k] + wb * b.q[k] + wc * c.q[k]);
        }
        for (int32_t x = lo; x < hi; ++x) {
            const float w = affine ? constantW : 1.0f / at[kOneOverW];
            const Rgba color{at[kR] * w, at[kG] * w, at[kB] * w, at[kA] * w};
            const Rgba out = batch.Shade(at[kU] * w, at[kV] * w, color, at[kLocalX] * w, at[kLocalY] * w);
            target.Blend(x, y, out, premultiplied);
            for (int k = 0; k < kAttributes; ++k) at[k] += stepX[k];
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
            const float invW = clip.w != 0.0f ? 1.0f / clip.w : 0.0f;
            p.x = rect.x + (clip.x * invW * 0.5f + 0.5f) * rect.width;
            p.y = h - (rect.y + (clip.y * invW * 0.5f + 0.5f) * rect.height);
            const Vector2 t = i < uv.size() ? uv[i] : Vector2{};
            const Color c = i < colors.size() ? colors[i] : Color{1.0f, 1.0f, 1.0f, 1.0f};
            p.q = {t.x * invW, t.y * invW, c.r * invW, c.g * invW, c.b * invW,
                   c.a * invW, v.x * invW, v.y * invW, invW};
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

void ScreenCapture::WritePNG(const std::filesystem::path& target) {
    const Texture2D::Frame frame = Capture();
    if (frame.width <= 0 || frame.height <= 0) throw System::InvalidOperationException("the screen has no size");
    const std::vector<uint8_t> png = EncodeToPNG(frame);

    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const std::filesystem::path aside = target.string() + ".part";
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(aside, ec);
            throw System::IO::IOException("cannot write " + aside.string());
        }
    }
    std::filesystem::rename(aside, target, ec);
    if (ec) {
        std::filesystem::remove(aside, ec);
        throw System::IO::IOException("cannot move the capture into place at " + target.string());
    }
}

}  // namespace VornicEngine
