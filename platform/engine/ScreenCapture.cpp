#include "engine/ScreenCapture.h"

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
#include "system/IO/AtomicFile.h"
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

// A texture read the way the UI shaders read it: v from the bottom, clamped at the edges. Besides
// the whole sample, the parts of one are open to the row loops, which keep what a row shares.
class Sampler {
public:
    enum class Mode { None, Point, Bilinear };

    // One axis of a bilinear sample: the two texel indices (clamped to the image) and the weight of
    // the second.
    struct Axis {
        int32_t i0, i1;
        float t;
    };

    explicit Sampler(const Texture* texture) {
        const auto* t = dynamic_cast<const Texture2D*>(texture);
        if (t == nullptr || !IsAlive(t) || t->width() <= 0 || t->height() <= 0) return;
        if (t->rgba().size() != static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()) * 4) return;
        m_pixels = t->rgba().data();
        m_width = t->width();
        m_height = t->height();
        m_fwidth = static_cast<float>(m_width);
        m_fheight = static_cast<float>(m_height);
        m_mode = t->filterMode() == FilterMode::Point ? Mode::Point : Mode::Bilinear;
    }

    Mode mode() const { return m_mode; }
    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    const uint8_t* pixels() const { return m_pixels; }
    // Whether texel positions along a row are exact binary fractions: a width that is a power of
    // two (and small enough that whole rows of steps stay exact).
    bool StepsExactly() const { return m_width > 0 && m_width <= (1 << 22) && (m_width & (m_width - 1)) == 0; }

    // White without a texture.
    Rgba Sample(float u, float v) const {
        if (m_mode == Mode::None) return Rgba::Splat(1.0f);
        if (m_mode == Mode::Point) return Unpack(Row(CellY(v)) + CellX(u) * 4);
        const Axis ay = AxisY(v);
        return Bilinear(AxisX(u), Row(ay.i0), Row(ay.i1), ay.t);
    }

    [[gnu::always_inline]] Axis AxisX(float u) const { return AxisOf(u * m_fwidth, m_width, m_fwidth); }
    [[gnu::always_inline]] Axis AxisY(float v) const { return AxisOf((1.0f - v) * m_fheight, m_height, m_fheight); }
    [[gnu::always_inline]] int32_t CellX(float u) const { return Cell(u * m_fwidth, m_width); }
    [[gnu::always_inline]] int32_t CellY(float v) const { return Cell((1.0f - v) * m_fheight, m_height); }
    [[gnu::always_inline]] const uint8_t* Row(int32_t y) const {
        return m_pixels + static_cast<size_t>(y) * static_cast<size_t>(m_width) * 4;
    }

    // The four texels around a sample point weighted by their nearness. A weight of exactly 0 on an
    // axis (a sample on a texel centre, as a sprite drawn at its own size is) reads one texel on it:
    // the other's share is an exact zero, so the result is the same.
    static Rgba Bilinear(const Axis& ax, const uint8_t* row0, const uint8_t* row1, float ty) {
        const float tx = ax.t;
        const uint8_t* a = row0 + ax.i0 * 4;
        if (ty == 0.0f) {
            if (tx == 0.0f) return Unpack(a);
            return Unpack(a) * Rgba::Splat(1.0f - tx) + Unpack(row0 + ax.i1 * 4) * Rgba::Splat(tx);
        }
        if (tx == 0.0f) return Unpack(a) * Rgba::Splat(1.0f - ty) + Unpack(row1 + ax.i0 * 4) * Rgba::Splat(ty);
        const float wa = (1.0f - tx) * (1.0f - ty), wb = tx * (1.0f - ty), wc = (1.0f - tx) * ty, wd = tx * ty;
        return Unpack(a) * Rgba::Splat(wa) + Unpack(row0 + ax.i1 * 4) * Rgba::Splat(wb) +
               Unpack(row1 + ax.i0 * 4) * Rgba::Splat(wc) + Unpack(row1 + ax.i1 * 4) * Rgba::Splat(wd);
    }
    // The same for the alpha channel alone (the text shader reads nothing else).
    static float BilinearAlpha(const Axis& ax, const uint8_t* row0, const uint8_t* row1, float ty) {
        const auto alpha = [](const uint8_t* row, int32_t x) {
            return static_cast<float>(row[x * 4 + 3]) * (1.0f / 255.0f);
        };
        const float tx = ax.t;
        if (ty == 0.0f) {
            if (tx == 0.0f) return alpha(row0, ax.i0);
            return alpha(row0, ax.i0) * (1.0f - tx) + alpha(row0, ax.i1) * tx;
        }
        if (tx == 0.0f) return alpha(row0, ax.i0) * (1.0f - ty) + alpha(row1, ax.i0) * ty;
        const float wa = (1.0f - tx) * (1.0f - ty), wb = tx * (1.0f - ty), wc = (1.0f - tx) * ty, wd = tx * ty;
        return alpha(row0, ax.i0) * wa + alpha(row0, ax.i1) * wb + alpha(row1, ax.i0) * wc + alpha(row1, ax.i1) * wd;
    }

private:
    // Within -1 .. size (NaN reads as 0), so the whole part fits an integer.
    static float Bounded(float at, float size) {
        return at >= -1.0f ? (at <= size ? at : size) : (at < -1.0f ? -1.0f : 0.0f);
    }
    // floor for a bounded value, without the library call (and without a branch: along a row or
    // down a quad the rounding direction changes from sample to sample).
    static int32_t Floor(float at) {
        const auto i = static_cast<int32_t>(at);
        return i - static_cast<int32_t>(at < static_cast<float>(i));
    }
    // The texel a point sample falls in, clamped.
    static int32_t Cell(float at, int32_t size) {
        return std::clamp(Floor(Bounded(at, static_cast<float>(size))), 0, size - 1);
    }
    // The texels either side of a texel-space position, each clamped to the image.
    [[gnu::always_inline]] static Axis AxisOf(float at, int32_t size, float fsize) {
        const float f = Bounded(at - 0.5f, fsize);
        const int32_t i = Floor(f);
        return {std::clamp(i, 0, size - 1), std::clamp(i + 1, 0, size - 1), f - static_cast<float>(i)};
    }

    const uint8_t* m_pixels = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
    float m_fwidth = 0.0f;
    float m_fheight = 0.0f;
    Mode m_mode = Mode::None;
};

// A texture's texels as the wide row loops read them: each channel a float of 0..1, the very
// value Unpack makes of its byte, so a loop loads four texels' channels at once instead of widening
// and scaling bytes at every sample. A row is converted the first time it is read, so a large
// texture of which a capture draws a few cells costs only those rows.
class TexelRows {
public:
    explicit TexelRows(const Sampler& texture)
        : m_pixels(texture.pixels()),
          m_width(static_cast<size_t>(texture.width())),
          m_rows(static_cast<size_t>(texture.height())) {}

    const uint8_t* pixels() const { return m_pixels; }
    [[gnu::always_inline]] const float* Row(int32_t y) {
        const std::unique_ptr<float[]>& row = m_rows[static_cast<size_t>(y)];
        return row != nullptr ? row.get() : Convert(y);
    }

private:
    [[gnu::noinline]] const float* Convert(int32_t y) {
        static const std::array<float, 256> kValues = [] {
            std::array<float, 256> values{};
            for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<float>(i) * (1.0f / 255.0f);
            return values;
        }();
        const size_t n = m_width * 4;
        std::unique_ptr<float[]>& row = m_rows[static_cast<size_t>(y)];
        row = std::make_unique_for_overwrite<float[]>(n);
        const uint8_t* from = m_pixels + static_cast<size_t>(y) * n;
        for (size_t i = 0; i < n; ++i) row[i] = kValues[from[i]];
        return row.get();
    }

    const uint8_t* m_pixels;
    size_t m_width;
    std::vector<std::unique_ptr<float[]>> m_rows;
};

// The texel rows of the textures one capture reads, one set per texture.
class TexelCache {
public:
    TexelRows* For(const Sampler& texture) {
        for (const std::unique_ptr<TexelRows>& rows : m_rows) {
            if (rows->pixels() == texture.pixels()) return rows.get();
        }
        return m_rows.emplace_back(std::make_unique<TexelRows>(texture)).get();
    }

private:
    std::vector<std::unique_ptr<TexelRows>> m_rows;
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

class RowColumns;

// What one batch needs per pixel: its shader form, texture, clip regions and mask.
struct Batch {
    ShaderForm form;
    Sampler texture{nullptr};
    TexelRows* texels = nullptr;    // the texture's rows as floats, for the wide bilinear rows
    RowColumns* columns = nullptr;  // their columns, shared by rows that start alike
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

constexpr std::array<uint8_t, 4> kOpaqueBlack = {0, 0, 0, 0xFF};

// The screen image being drawn, and the pixel rectangle of the camera drawing into it. The image is
// made by its first fill, of the whole screen in one colour, so that its bytes are written once
// (not zeroed first and then filled).
struct Target {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // top-left origin, end exclusive

    uint8_t* Row(int32_t y) { return &rgba[static_cast<size_t>(y) * static_cast<size_t>(width) * 4]; }
    // The image made of one RGBA value, row after row.
    void Make(const std::array<uint8_t, 4>& value) {
        std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
        for (size_t at = 0; at < row.size(); at += 4) std::memcpy(&row[at], value.data(), 4);
        rgba.clear();
        rgba.reserve(row.size() * static_cast<size_t>(height));
        for (int32_t y = 0; y < height; ++y) rgba.insert(rgba.end(), row.begin(), row.end());
    }
    // Every pixel of [x0, x1) x [y0, y1) set to one RGBA value. A first fill of less than the whole
    // screen finds the screen opaque black.
    void Fill(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, const std::array<uint8_t, 4>& value) {
        if (fromX >= toX) return;
        if (rgba.empty()) {
            const bool whole = fromX == 0 && fromY == 0 && toX == width && toY == height;
            Make(whole ? value : kOpaqueBlack);
            if (whole) return;
        }
        for (int32_t y = fromY; y < toY; ++y) {
            uint8_t* p = Row(y) + static_cast<size_t>(fromX) * 4;
            std::memcpy(p, value.data(), 4);
            // Each copy doubles the filled part of the row.
            for (size_t done = 4, total = static_cast<size_t>(toX - fromX) * 4; done < total; done *= 2) {
                std::memcpy(p + done, p, std::min(done, total - done));
            }
        }
    }
};

// Colours over by their alpha (premultiplied ones added); the screen's alpha composites "over",
// so an opaque screen stays opaque. Where the source alpha is 1 the pixel's old value has no share;
// where it is 0 and the colour added is an exact zero the pixel keeps its bytes (an 8-bit value
// read as 0..1 and packed again is itself), so neither reads or writes what cannot change.
template <bool kPremultiplied>
[[gnu::always_inline]] inline void BlendPixel(uint8_t* p, const Rgba& src) {
    const float sa = Clamp01(src.A());
    const Rgba weighted = (kPremultiplied ? src : src * Rgba::Splat(sa)).WithAlpha(sa);
    if (sa == 1.0f) {
        Pack(p, weighted);
    } else if (sa == 0.0f && _mm_movemask_ps(_mm_cmpeq_ps(weighted.v, _mm_setzero_ps())) == 0xF) {
        return;
    } else {
        Pack(p, weighted + Unpack(p) * Rgba::Splat(1.0f - sa));
    }
}

// A vertex after projection: its pixel position (top-left origin) and its attributes over w: uv,
// colour, local x and y, and 1 (so kOneOverW is 1/w itself), interpolated linearly in screen space.
enum Attribute { kU, kV, kR, kG, kB, kA, kLocalX, kLocalY, kOneOverW, kAttributes };
struct Projected {
    float x = 0.0f, y = 0.0f;
    std::array<float, kAttributes> q{};
    float localX = 0.0f, localY = 0.0f;  // the mesh's own x and y
};
using Attributes = std::array<float, kAttributes>;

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

// One edge of a triangle: the exact inside test at a pixel centre, and the pixels of a row inside it.
struct TriangleEdge {
    double fromX, fromY;  // where it starts
    bool ownsTies;
    double dx, dy;  // the edge's direction
    double slope;   // dx / dy: only for the guess, so its rounding does not matter

    // Edge(from, to, px, py), from the values kept here: the same operations on the same doubles.
    double Value(double px, double py) const { return dx * (py - fromY) - dy * (px - fromX); }
    bool Inside(double px, double py) const {
        const double e = Value(px, py);
        return e > 0.0 || (e == 0.0 && ownsTies);
    }
    // Narrows [lo, hi) to the pixels of the row whose centres lie inside this edge. Along a row the
    // inside is a run open to one side (the test grows or falls steadily with x), so its end is
    // guessed from where the row crosses the edge and settled by the exact test in both directions:
    // rounding in the guess moves no pixel in or out.
    void Narrow(double py, int32_t& lo, int32_t& hi) const {
        if (lo >= hi) return;
        if (dy == 0.0) {  // the row runs along the edge: all or none
            if (!Inside(lo + 0.5, py)) hi = lo;
            return;
        }
        const double cross = fromX + (py - fromY) * slope - 0.5;  // the centre index on the edge
        const auto guess = [&](double at) {
            if (!(at > lo)) return lo;  // NaN too
            return at < hi ? static_cast<int32_t>(at) : hi;
        };
        if (dy < 0.0) {  // inside to the right: the first pixel inside
            int32_t x = guess(std::floor(cross) + 1.0);
            while (x < hi && !Inside(x + 0.5, py)) ++x;
            while (x > lo && Inside(x - 0.5, py)) --x;
            lo = x;
        } else {  // inside to the left: one past the last pixel inside
            int32_t x = guess(std::ceil(cross));
            while (x > lo && !Inside(x - 0.5, py)) --x;
            while (x < hi && Inside(x + 0.5, py)) ++x;
            hi = x;
        }
    }
};

TriangleEdge MakeEdge(const Projected& from, const Projected& to) {
    const double dx = double{to.x} - from.x, dy = double{to.y} - from.y;
    return {from.x, from.y, OwnsTies(from, to), dx, dy, dy != 0.0 ? dx / dy : 0.0};
}

// What a triangle's rows share: each attribute's step along a row and whether it is the same at
// every corner, and w where it is the same everywhere (an affine triangle, as every orthographic
// one is).
struct Gradients {
    std::array<bool, kAttributes> flat{};
    Attributes stepX{};
    bool affine = false;
    float constantW = 1.0f;
};

// Shades and blends `count` pixels from p on, the first at attribute values `at`. The general form:
// any shader form, clips and perspective, each pixel through the batch's own shading.
void ShadeRowGeneral(uint8_t* p, int32_t count, const Batch& batch, const Gradients& g, const Attributes& first) {
    Attributes at = first;
    const bool premultiplied = batch.form.base == ShaderForm::Base::Premultiplied;
    for (int32_t i = 0; i < count; ++i, p += 4) {
        const float w = g.affine ? g.constantW : 1.0f / at[kOneOverW];
        const Rgba color{at[kR] * w, at[kG] * w, at[kB] * w, at[kA] * w};
        const Rgba out = batch.Shade(at[kU] * w, at[kV] * w, color, at[kLocalX] * w, at[kLocalY] * w);
        if (premultiplied) {
            BlendPixel<true>(p, out);
        } else {
            BlendPixel<false>(p, out);
        }
        for (int k = 0; k < kAttributes; ++k) at[k] += g.stepX[k];
    }
}

// The common case of a UI batch, the same pixels as the general form: an affine triangle with no
// clip, drawn colored, premultiplied or as text. The colour is stepped as one vector; where v does
// not change along the row (a quad upright on the screen) the texture's row and weight are found
// once.
template <ShaderForm::Base kBase, Sampler::Mode kMode, bool kRowV>
void ShadeRowPlain(uint8_t* p, int32_t count, const Batch& batch, const Gradients& g, const Attributes& at) {
    constexpr bool kPremultiplied = kBase == ShaderForm::Base::Premultiplied;
    const Sampler& texture = batch.texture;
    const __m128 w = _mm_set1_ps(g.constantW);
    __m128 color = _mm_setr_ps(at[kR], at[kG], at[kB], at[kA]);
    const __m128 colorStep = _mm_setr_ps(g.stepX[kR], g.stepX[kG], g.stepX[kB], g.stepX[kA]);
    float u = at[kU], v = at[kV];
    const float stepU = g.stepX[kU], stepV = g.stepX[kV];
    Sampler::Axis ay{0, 0, 0.0f};
    const uint8_t* row0 = nullptr;
    const uint8_t* row1 = nullptr;
    if constexpr (kRowV && kMode == Sampler::Mode::Bilinear) {
        ay = texture.AxisY(v * g.constantW);
        row0 = texture.Row(ay.i0);
        row1 = texture.Row(ay.i1);
    } else if constexpr (kRowV && kMode == Sampler::Mode::Point) {
        row0 = texture.Row(texture.CellY(v * g.constantW));
    }
    for (int32_t i = 0; i < count; ++i, p += 4) {
        const Rgba c(_mm_mul_ps(color, w));
        const float su = u * g.constantW;
        Rgba out = c;
        if constexpr (kMode != Sampler::Mode::None) {
            if constexpr (!kRowV && kMode == Sampler::Mode::Bilinear) {
                ay = texture.AxisY(v * g.constantW);
                row0 = texture.Row(ay.i0);
                row1 = texture.Row(ay.i1);
            } else if constexpr (!kRowV) {
                row0 = texture.Row(texture.CellY(v * g.constantW));
            }
            if constexpr (kBase == ShaderForm::Base::Text) {
                const float alpha = kMode == Sampler::Mode::Bilinear
                                        ? Sampler::BilinearAlpha(texture.AxisX(su), row0, row1, ay.t)
                                        : static_cast<float>(row0[texture.CellX(su) * 4 + 3]) * (1.0f / 255.0f);
                out = c.WithAlpha(c.A() * alpha);
            } else {
                const Rgba tex = kMode == Sampler::Mode::Bilinear
                                     ? Sampler::Bilinear(texture.AxisX(su), row0, row1, ay.t)
                                     : Unpack(row0 + texture.CellX(su) * 4);
                out = tex * c;
            }
        }
        BlendPixel<kPremultiplied>(p, out);
        color = _mm_add_ps(color, colorStep);
        u += stepU;
        v += stepV;
    }
}

using RowShader = void (*)(uint8_t*, int32_t, const Batch&, const Gradients&, const Attributes&);

// The same rows four pixels at a time on processors with 512-bit vectors: each pixel's four
// channels fill one 128-bit quarter, every lane doing the very operations the one-pixel form does
// in the same order, so the bytes are the same (this file is built without fused multiply-adds,
// which would round differently). Only rows whose texture row is the same all along (an upright
// quad), as the one-pixel form's kRowV.
#define GC_CAPTURE_WIDE __attribute__((target("avx512f,avx512bw,avx512vl,avx2,sse4.1")))
// GCC 12's 512-bit conversions start from an "undefined" vector it then warns of.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif

GC_CAPTURE_WIDE inline __m512 UnpackFour(__m128i bytes) {
    return _mm512_mul_ps(_mm512_cvtepi32_ps(_mm512_cvtepu8_epi32(bytes)), _mm512_set1_ps(1.0f / 255.0f));
}
// Each pixel's value of a four-lane vector spread over its quarter.
GC_CAPTURE_WIDE inline __m512 Spread(__m128 perPixel) {
    return _mm512_permutexvar_ps(_mm512_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3),
                                 _mm512_castps128_ps512(perPixel));
}
// The texels at four indices of a row: one load where they lie side by side.
GC_CAPTURE_WIDE inline __m128i FetchFour(const uint8_t* row, __m128i index) {
    const int32_t first = _mm_cvtsi128_si32(index);
    const __m128i run = _mm_add_epi32(_mm_set1_epi32(first), _mm_setr_epi32(0, 1, 2, 3));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(index, run)) == 0xFFFF) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + static_cast<ptrdiff_t>(first) * 4));
    }
    return _mm_i32gather_epi32(reinterpret_cast<const int*>(row), index, 4);
}
// Sampler::Bounded and Sampler::Floor on four lanes.
GC_CAPTURE_WIDE inline __m128 BoundedFour(__m128 at, float size) {
    const __m128 minusOne = _mm_set1_ps(-1.0f);
    const __m128 upper = _mm_blendv_ps(_mm_set1_ps(size), at, _mm_cmple_ps(at, _mm_set1_ps(size)));
    const __m128 lower = _mm_and_ps(minusOne, _mm_cmplt_ps(at, minusOne));
    return _mm_blendv_ps(lower, upper, _mm_cmpge_ps(at, minusOne));
}
GC_CAPTURE_WIDE inline __m128i FloorFour(__m128 at) {
    const __m128i i = _mm_cvttps_epi32(at);
    return _mm_add_epi32(i, _mm_castps_si128(_mm_cmplt_ps(at, _mm_cvtepi32_ps(i))));
}
GC_CAPTURE_WIDE inline __m128i ClampFour(__m128i i, int32_t size) {
    return _mm_min_epi32(_mm_max_epi32(i, _mm_setzero_si128()), _mm_set1_epi32(size - 1));
}

// Four pixels' colours from the running one, each stepped from the one before as the one-pixel form
// steps; the running colour moves on past them.
GC_CAPTURE_WIDE inline __m512 NextFourColours(__m128& color, __m128 step, __m512 w) {
    const __m128 c1 = _mm_add_ps(color, step), c2 = _mm_add_ps(c1, step), c3 = _mm_add_ps(c2, step);
    const __m512 four =
        _mm512_insertf32x4(_mm512_insertf32x4(_mm512_insertf32x4(_mm512_castps128_ps512(color), c1, 1), c2, 2), c3, 3);
    color = _mm_add_ps(c3, step);
    return _mm512_mul_ps(four, w);
}

// BlendPixel on the pixels of `bytes` (without its shortcuts, which give the same bytes). With
// kInRange the caller knows each colour channel lies in 0..1 and is not premultiplied (a colour of
// 0..1 times a texel of 0..1): the alpha cannot be below 0, and the blend can pass 1 by a few units
// in the last place only, which rounds to 255 as the clamped 1 does, so those clamps are left out.
template <bool kPremultiplied, bool kInRange = false>
GC_CAPTURE_WIDE inline void BlendFour(uint8_t* p, __m512 out, __mmask16 bytes) {
    static_assert(!(kPremultiplied && kInRange));
    constexpr __mmask16 kAlphaLanes = 0x8888;
    const __m512 zero = _mm512_setzero_ps(), one = _mm512_set1_ps(1.0f);
    const __m512 alpha = _mm512_shuffle_ps(out, out, 0xFF);
    const __m512 sa = _mm512_min_ps(kInRange ? alpha : _mm512_max_ps(alpha, zero), one);
    const __m512 weighted = _mm512_mask_mov_ps(kPremultiplied ? out : _mm512_mul_ps(out, sa), kAlphaLanes, sa);
    const __m512 under = UnpackFour(_mm_maskz_loadu_epi8(bytes, p));
    const __m512 blended = _mm512_add_ps(weighted, _mm512_mul_ps(under, _mm512_sub_ps(one, sa)));
    const __m512 clamped = kInRange ? blended : _mm512_min_ps(_mm512_max_ps(blended, zero), one);
    const __m512i whole =
        _mm512_cvttps_epi32(_mm512_add_ps(_mm512_mul_ps(clamped, _mm512_set1_ps(255.0f)), _mm512_set1_ps(0.5f)));
    // Packed in a register and then stored: the compiler would fuse the two into one narrowing
    // store under a mask, which is slower.
    __m128i packed = _mm512_cvtepi32_epi8(whole);
    asm("" : "+v"(packed));
    _mm_mask_storeu_epi8(p, bytes, packed);
}

// The mask of the bytes of pixels [i, i + 4) that lie before `count`.
inline __mmask16 BytesOf(int32_t i, int32_t count) {
    return count - i >= 4 ? __mmask16{0xFFFF} : static_cast<__mmask16>((1u << ((count - i) * 4)) - 1u);
}

// The first texel of a row of `count` pixels from u on, stepping `stepU`, where the row steps one
// texel a pixel from a texel centre inside the texture (ShadeRowAligned); -1 where it does not.
inline int32_t AlignedFirstTexel(const Sampler& texture, float u, float stepU, float w, int32_t count) {
    const double fw = texture.width();
    const double first = static_cast<double>(u) * fw - 0.5;
    if (w == 1.0f && texture.StepsExactly() && static_cast<double>(stepU) * fw == 1.0 && first == std::floor(first) &&
        first >= 0.0 && first + (count - 1) <= fw - 1) {
        return static_cast<int32_t>(first);
    }
    return -1;
}

// A row whose pixels step one texel each, starting on a texel centre inside the texture (a sprite
// or glyph drawn at its own size on a texture of a power-of-two width, with w = 1): every u of the
// row, every texel position u * width - 0.5 and each sum of steps is then an exact binary fraction,
// so the general loop's texel index would be the first plus the pixel's place, its weight across 0,
// and the texels lie side by side. Only the row weight `ty` is left. The rows are TexelRows'.
template <ShaderForm::Base kBase, bool kInRange>
GC_CAPTURE_WIDE void ShadeRowAligned(uint8_t* p, int32_t count, __m128 color, __m128 colorStep, float w,
                                     const float* row0, const float* row1, float ty) {
    constexpr __mmask16 kAlphaLanes = 0x8888;
    const __m512 wv = _mm512_set1_ps(w);
    const bool flatColour = _mm_movemask_ps(_mm_cmpneq_ps(colorStep, _mm_setzero_ps())) == 0;
    const __m512 constantColour = _mm512_mul_ps(_mm512_broadcast_f32x4(color), wv);
    // (1 - tx) * (1 - ty) and (1 - tx) * ty with tx = 0.
    const __m512 wa = _mm512_set1_ps(1.0f - ty), wc = _mm512_set1_ps(ty);
    for (int32_t i = 0; i < count; i += 4, p += 16, row0 += 16, row1 += 16) {
        const __mmask16 lanes = BytesOf(i, count);  // a byte of the pixel per channel lane
        const __m512 c = flatColour ? constantColour : NextFourColours(color, colorStep, wv);
        // With ty = 0 the weight is 1, which changes nothing.
        __m512 tex = _mm512_maskz_loadu_ps(lanes, row0);
        if (ty != 0.0f)
            tex = _mm512_add_ps(_mm512_mul_ps(tex, wa), _mm512_mul_ps(_mm512_maskz_loadu_ps(lanes, row1), wc));
        const __m512 out = kBase == ShaderForm::Base::Text ? _mm512_mask_mov_ps(c, kAlphaLanes, _mm512_mul_ps(c, tex))
                                                           : _mm512_mul_ps(tex, c);
        BlendFour<kBase == ShaderForm::Base::Premultiplied, kInRange>(p, out, lanes);
    }
}

// Four texels' channels from TexelRows: one load where the indices run side by side.
GC_CAPTURE_WIDE inline __m512 LoadFour(const float* row, __m128i index, bool sideBySide) {
    if (sideBySide) return _mm512_loadu_ps(row + static_cast<ptrdiff_t>(_mm_cvtsi128_si32(index)) * 4);
    const __m512i spread = _mm512_permutexvar_epi32(_mm512_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3),
                                                    _mm512_castsi128_si512(index));
    const __m512i channel = _mm512_setr_epi32(0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3);
    return _mm512_i32gather_ps(_mm512_add_epi32(_mm512_slli_epi32(spread, 2), channel), row, 4);
}

// Whether four indices run side by side from the first.
GC_CAPTURE_WIDE inline bool SideBySide(__m128i index, int32_t first) {
    const __m128i run = _mm_add_epi32(_mm_set1_epi32(first), _mm_setr_epi32(0, 1, 2, 3));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(index, run)) == 0xFFFF;
}

// What a wide bilinear row works out for each four pixels before it reads a texel: the weights
// across (tx and 1 - tx, spread over each pixel's quarter), the two texel indices either side,
// whether each runs side by side and whether any tx is not 0. All of it follows from the row's
// first u, its step, w and the texture's width alone, so rows that share those (the rows of a
// triangle along its left edge, as each upright quad's left triangle has) share their columns:
// a row reuses the blocks the rows before it worked out and works out only those beyond.
struct alignas(64) ColumnBlock {
    std::array<float, 16> tx, oneMinusTx;
    std::array<int32_t, 4> i0, i1;
    bool run0, run1, columnsToo;

    GC_CAPTURE_WIDE __m512 Tx() const { return _mm512_load_ps(tx.data()); }
    GC_CAPTURE_WIDE __m512 OneMinusTx() const { return _mm512_load_ps(oneMinusTx.data()); }
    GC_CAPTURE_WIDE __m128i I0() const { return _mm_load_si128(reinterpret_cast<const __m128i*>(i0.data())); }
    GC_CAPTURE_WIDE __m128i I1() const { return _mm_load_si128(reinterpret_cast<const __m128i*>(i1.data())); }
};

class RowColumns {
public:
    // The blocks of a row of `count` pixels from u on, worked out as far as it reaches.
    GC_CAPTURE_WIDE const ColumnBlock* For(float u, float stepU, float w, int32_t width, int32_t count) {
        const std::array<uint32_t, 4> key = {std::bit_cast<uint32_t>(u), std::bit_cast<uint32_t>(stepU),
                                             std::bit_cast<uint32_t>(w), static_cast<uint32_t>(width)};
        if (key != m_key || m_blocks.empty()) {
            m_key = key;
            m_blocks.clear();
            m_next = u;
        }
        const size_t needed = (static_cast<size_t>(count) + 3) / 4;
        if (m_blocks.size() < needed) {
            m_blocks.reserve(needed);
            const float fw = static_cast<float>(width);
            while (m_blocks.size() < needed) Next(stepU, w, fw, width);
        }
        return m_blocks.data();
    }

private:
    // The next four pixels' u, each stepped from the one before as the one-pixel form steps, and
    // Sampler::AxisOf on them: the position bounded to -1 .. width (not a number as 0, by the
    // mask of ordered lanes), its floor and the weight above it, the indices clamped.
    GC_CAPTURE_WIDE void Next(float stepU, float w, float fw, int32_t width) {
        const float u = m_next, u1 = u + stepU, u2 = u1 + stepU, u3 = u2 + stepU;
        m_next = u3 + stepU;
        const __m128 x = _mm_mul_ps(_mm_mul_ps(_mm_setr_ps(u, u1, u2, u3), _mm_set1_ps(w)), _mm_set1_ps(fw));
        const __m128 at = _mm_sub_ps(x, _mm_set1_ps(0.5f));
        const __m128 f =
            _mm_and_ps(_mm_min_ps(_mm_max_ps(at, _mm_set1_ps(-1.0f)), _mm_set1_ps(fw)), _mm_cmpord_ps(at, at));
        const __m128 whole = _mm_floor_ps(f);
        const __m128i ix = _mm_cvttps_epi32(whole);
        const __m128 tx = _mm_sub_ps(f, whole);
        const __m128i i0 = ClampFour(ix, width), i1 = ClampFour(_mm_add_epi32(ix, _mm_set1_epi32(1)), width);
        const __m512 tx16 = Spread(tx);
        ColumnBlock& block = m_blocks.emplace_back();
        _mm_store_si128(reinterpret_cast<__m128i*>(block.i0.data()), i0);
        _mm_store_si128(reinterpret_cast<__m128i*>(block.i1.data()), i1);
        const int32_t first = _mm_cvtsi128_si32(i0);
        block.run0 = SideBySide(i0, first);
        block.run1 = SideBySide(i1, first + 1);
        block.columnsToo = _mm_movemask_ps(_mm_cmpneq_ps(tx, _mm_setzero_ps())) != 0;
        _mm512_store_ps(block.tx.data(), tx16);
        _mm512_store_ps(block.oneMinusTx.data(), _mm512_sub_ps(_mm512_set1_ps(1.0f), tx16));
    }

    std::array<uint32_t, 4> m_key{};
    float m_next = 0.0f;
    std::vector<ColumnBlock> m_blocks;
};

template <ShaderForm::Base kBase, Sampler::Mode kMode, bool kInRange>
GC_CAPTURE_WIDE void ShadeRowWide(uint8_t* p, int32_t count, const Batch& batch, const Gradients& g,
                                  const Attributes& at) {
    constexpr bool kPremultiplied = kBase == ShaderForm::Base::Premultiplied;
    const Sampler& texture = batch.texture;
    const __m512 w = _mm512_set1_ps(g.constantW);
    __m128 color = _mm_setr_ps(at[kR], at[kG], at[kB], at[kA]);
    const __m128 colorStep = _mm_setr_ps(g.stepX[kR], g.stepX[kG], g.stepX[kB], g.stepX[kA]);
    float u = at[kU];
    const float stepU = g.stepX[kU];
    const float sv = at[kV] * g.constantW;
    Sampler::Axis ay{0, 0, 0.0f};
    const uint8_t* row0 = nullptr;
    const float* texels0 = nullptr;
    const float* texels1 = nullptr;
    if constexpr (kMode == Sampler::Mode::Bilinear) {
        ay = texture.AxisY(sv);
        texels0 = batch.texels->Row(ay.i0);
        texels1 = batch.texels->Row(ay.i1);
    } else if constexpr (kMode == Sampler::Mode::Point) {
        row0 = texture.Row(texture.CellY(sv));
    }
    const float fw = static_cast<float>(texture.width());
    constexpr __mmask16 kAlphaLanes = 0x8888;
    if constexpr (kMode == Sampler::Mode::Bilinear) {
        const int32_t first = AlignedFirstTexel(texture, u, stepU, g.constantW, count);
        if (first >= 0) {
            const size_t x0 = static_cast<size_t>(first) * 4;
            ShadeRowAligned<kBase, kInRange>(p, count, color, colorStep, g.constantW, texels0 + x0, texels1 + x0, ay.t);
            return;
        }
    }
    const bool flatColour = _mm_movemask_ps(_mm_cmpneq_ps(colorStep, _mm_setzero_ps())) == 0;
    const __m512 constantColour = _mm512_mul_ps(_mm512_broadcast_f32x4(color), w);
    if constexpr (kMode == Sampler::Mode::Bilinear) {
        const ColumnBlock* block = batch.columns->For(u, stepU, g.constantW, texture.width(), count);
        // The row weights, the same all along.
        const __m512 ty16 = _mm512_set1_ps(ay.t), oneMinusTy16 = _mm512_set1_ps(1.0f - ay.t);
        const bool rowsToo = ay.t != 0.0f;
        for (int32_t i = 0; i < count; i += 4, p += 16, ++block) {
            // The last pixels of the row are read and written under a mask (the lanes past the end
            // still read texels inside the texture, their indices clamped like any other).
            const __mmask16 bytes = BytesOf(i, count);
            const __m512 c = flatColour ? constantColour : NextFourColours(color, colorStep, w);
            // The weights made on each pixel's quarter (the same products the one-pixel form makes,
            // lane by lane); a weight of exactly 0 adds an exact 0, so its texels are not read (as
            // Sampler::Bilinear). The text shader keeps the alpha lanes.
            const __m512 tx = block->Tx(), oneMinusTx = block->OneMinusTx();
            const __m128i i0 = block->I0(), i1 = block->I1();
            __m512 tex = _mm512_mul_ps(LoadFour(texels0, i0, block->run0), _mm512_mul_ps(oneMinusTx, oneMinusTy16));
            if (block->columnsToo) {
                tex = _mm512_add_ps(tex,
                                    _mm512_mul_ps(LoadFour(texels0, i1, block->run1), _mm512_mul_ps(tx, oneMinusTy16)));
            }
            if (rowsToo) {
                tex = _mm512_add_ps(tex,
                                    _mm512_mul_ps(LoadFour(texels1, i0, block->run0), _mm512_mul_ps(oneMinusTx, ty16)));
            }
            if (block->columnsToo && rowsToo) {
                tex = _mm512_add_ps(tex, _mm512_mul_ps(LoadFour(texels1, i1, block->run1), _mm512_mul_ps(tx, ty16)));
            }
            const __m512 out = kBase == ShaderForm::Base::Text
                                   ? _mm512_mask_mov_ps(c, kAlphaLanes, _mm512_mul_ps(c, tex))
                                   : _mm512_mul_ps(tex, c);
            BlendFour<kPremultiplied, kInRange>(p, out, bytes);
        }
        return;
    }

    for (int32_t i = 0; i < count; i += 4, p += 16) {
        const __mmask16 bytes = BytesOf(i, count);
        // Four pixels' colours and u, each stepped from the one before as the one-pixel form steps.
        const __m512 c = flatColour ? constantColour : NextFourColours(color, colorStep, w);
        const float u1 = u + stepU, u2 = u1 + stepU, u3 = u2 + stepU;
        const __m128 su = _mm_mul_ps(_mm_setr_ps(u, u1, u2, u3), _mm_set1_ps(g.constantW));
        u = u3 + stepU;

        __m512 out = c;
        if constexpr (kMode == Sampler::Mode::Point) {
            const __m128 x = _mm_mul_ps(su, _mm_set1_ps(fw));
            const __m128i cell = ClampFour(FloorFour(BoundedFour(x, fw)), texture.width());
            const __m128i texels = FetchFour(row0, cell);
            if constexpr (kBase == ShaderForm::Base::Text) {
                const __m128 alpha =
                    _mm_mul_ps(_mm_cvtepi32_ps(_mm_srli_epi32(texels, 24)), _mm_set1_ps(1.0f / 255.0f));
                out = _mm512_mask_mov_ps(c, kAlphaLanes, _mm512_mul_ps(c, Spread(alpha)));
            } else {
                out = _mm512_mul_ps(UnpackFour(texels), c);
            }
        }
        BlendFour<kPremultiplied, kInRange>(p, out, bytes);
    }
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// Whether this processor runs the four-pixel rows.
bool WideRows() {
    static const bool wide = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                             __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx2");
    return wide;
}

using AlignedRow = void (*)(uint8_t*, int32_t, __m128, __m128, float, const float*, const float*, float);

// The one-texel-a-pixel row loop for a batch of the plain rows with a bilinear texture; none else.
AlignedRow AlignedRowFor(const Batch& batch, bool inRange) {
    if (!WideRows() || batch.clipCount > 0 || batch.form.textureClip) return nullptr;
    if (batch.texture.mode() != Sampler::Mode::Bilinear) return nullptr;
    switch (batch.form.base) {
        case ShaderForm::Base::Colored:
            return inRange ? &ShadeRowAligned<ShaderForm::Base::Colored, true>
                           : &ShadeRowAligned<ShaderForm::Base::Colored, false>;
        case ShaderForm::Base::Premultiplied:
            return &ShadeRowAligned<ShaderForm::Base::Premultiplied, false>;
        case ShaderForm::Base::Text:
            return inRange ? &ShadeRowAligned<ShaderForm::Base::Text, true>
                           : &ShadeRowAligned<ShaderForm::Base::Text, false>;
        default:
            return nullptr;
    }
}

// Whether a triangle's colour is the same at every corner (so on every row) and each lane of it,
// as the row loops make it (times w), lies within 0..1: the wide rows then leave out the clamps
// such a colour cannot reach (BlendFour). Not a number is not within.
bool ColourInRange(const Gradients& g, const Attributes& corner) {
    bool inRange = true;
    for (int k = kR; k <= kA; ++k) {
        const float c = corner[k] * g.constantW;
        inRange = inRange && g.flat[k] && c >= 0.0f && c <= 1.0f;
    }
    return inRange;
}

template <ShaderForm::Base kBase, Sampler::Mode kMode>
RowShader PlainRow(bool rowV, bool inRange) {
    if (rowV && WideRows()) {
        if constexpr (kBase != ShaderForm::Base::Premultiplied) {
            if (inRange) return &ShadeRowWide<kBase, kMode, true>;
        }
        return &ShadeRowWide<kBase, kMode, false>;
    }
    return rowV ? &ShadeRowPlain<kBase, kMode, true> : &ShadeRowPlain<kBase, kMode, false>;
}
template <ShaderForm::Base kBase>
RowShader PlainRow(Sampler::Mode mode, bool rowV, bool inRange) {
    switch (mode) {
        case Sampler::Mode::None:
            return PlainRow<kBase, Sampler::Mode::None>(true, inRange);
        case Sampler::Mode::Point:
            return PlainRow<kBase, Sampler::Mode::Point>(rowV, inRange);
        default:
            return PlainRow<kBase, Sampler::Mode::Bilinear>(rowV, inRange);
    }
}

// The row loop for a triangle of this batch, one of whose corners' attributes over w are `corner`.
RowShader RowShaderFor(const Batch& batch, const Gradients& g, const Attributes& corner) {
    if (!g.affine || batch.clipCount > 0 || batch.form.textureClip) return &ShadeRowGeneral;
    const bool rowV = g.flat[kV] || g.stepX[kV] == 0.0f;
    const bool inRange = ColourInRange(g, corner);
    switch (batch.form.base) {
        case ShaderForm::Base::Colored:
            return PlainRow<ShaderForm::Base::Colored>(batch.texture.mode(), rowV, inRange);
        case ShaderForm::Base::Premultiplied:
            return PlainRow<ShaderForm::Base::Premultiplied>(batch.texture.mode(), rowV, false);
        case ShaderForm::Base::Text:
            return PlainRow<ShaderForm::Base::Text>(batch.texture.mode(), rowV, inRange);
        default:
            return &ShadeRowGeneral;
    }
}

// Whether a clip region leaves nothing of the triangle: all three corners lie beyond one of its
// sides, by more than the rounding of the stepped positions could carry a pixel back, with a
// positive sharpness on that axis (so the factor is 0 all over). Only for finite colours: a colour
// that is not a number still marks the pixels its zero alpha would leave alone. The rounding grows
// with the steps taken along a row, at most `rowLength`.
bool ClippedAway(const Batch& batch, const Projected& a, const Projected& b, const Projected& c, int32_t rowLength) {
    if (batch.form.textureClip || batch.clipCount == 0) return false;
    for (const Projected* p : {&a, &b, &c}) {
        for (int k = kR; k <= kA; ++k) {
            if (!std::isfinite(p->q[k])) return false;
        }
    }
    for (int32_t i = 0; i < batch.clipCount; ++i) {
        const Clip& clip = batch.clips[static_cast<size_t>(i)];
        std::array<std::array<float, 3>, 2> at{};  // the corners in the region's -1..1 frame, per axis
        float reach = 0.0f;
        for (size_t k = 0; k < 3; ++k) {
            const Projected& p = k == 0 ? a : (k == 1 ? b : c);
            reach = std::max({reach, std::fabs(p.localX), std::fabs(p.localY)});
            const float rx = p.localX * clip.args.w - p.localY * clip.args.z;
            const float ry = p.localX * clip.args.z + p.localY * clip.args.w;
            at[0][k] = rx * clip.range.z + clip.range.x;
            at[1][k] = ry * clip.range.w + clip.range.y;
        }
        const std::array<float, 2> sharpness = {clip.args.x, clip.args.y};
        const std::array<float, 2> scale = {clip.range.z, clip.range.w};
        const std::array<float, 2> offset = {clip.range.x, clip.range.y};
        for (size_t axis = 0; axis < 2; ++axis) {
            const float margin = (1e-3f + 1e-6f * static_cast<float>(rowLength)) *
                                 ((std::fabs(clip.args.z) + std::fabs(clip.args.w)) * std::fabs(scale[axis]) * reach +
                                  std::fabs(offset[axis]) + 1.0f);
            if (!(sharpness[axis] > 0.0f) || !std::isfinite(margin)) continue;
            const auto& v = at[axis];
            if (std::min({v[0], v[1], v[2]}) > 1.0f + margin || std::max({v[0], v[1], v[2]}) < -1.0f - margin) {
                return true;
            }
        }
    }
    return false;
}

// How far ahead the screen rows of a triangle are asked for: about the rows drawn while memory answers.
constexpr int32_t kRowsAhead = 4;

// Asks for the cache lines of the pixels [fromX, toX) of a screen row.
void Prefetch(Target& target, int32_t y, int32_t fromX, int32_t toX) {
    const uint8_t* row = target.Row(y);
    const size_t end = static_cast<size_t>(toX) * 4;
    for (size_t at = static_cast<size_t>(fromX) * 4; at < end; at += 64) {
        _mm_prefetch(reinterpret_cast<const char*>(row + at), _MM_HINT_T0);
    }
    _mm_prefetch(reinterpret_cast<const char*>(row + end - 1), _MM_HINT_T0);
}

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
    if (minX >= maxX || minY >= maxY) return;
    const std::array<TriangleEdge, 3> edges = {MakeEdge(b, c), MakeEdge(c, a), MakeEdge(a, b)};
    // An edge along a column keeps the same pixels of every row (its test does not depend on the
    // row), so it narrows the columns once; a slanted one narrows each row.
    std::array<const TriangleEdge*, 3> rowEdges{};
    size_t rowEdgeCount = 0;
    for (const TriangleEdge& e : edges) {
        if (e.dx == 0.0) {
            e.Narrow(minY + 0.5, minX, maxX);
        } else if (e.dy != 0.0) {
            rowEdges[rowEdgeCount++] = &e;
        }
    }
    if (minX >= maxX) return;
    // An edge along a row keeps the same rows at every column, and they run on to one side.
    for (const TriangleEdge& e : edges) {
        if (e.dy != 0.0) continue;
        while (minY < maxY && !e.Inside(minX + 0.5, minY + 0.5)) ++minY;
        while (maxY > minY && !e.Inside(minX + 0.5, maxY - 0.5)) --maxY;
    }
    if (minY >= maxY || ClippedAway(batch, a, b, c, maxX - minX)) return;

    // Each attribute over w is a plane over the screen: its value at a pixel centre from the
    // barycentric weights, its step along a row; one the same at every corner stays exact.
    const double invArea = 1.0 / area;
    Gradients g;
    for (int k = 0; k < kAttributes; ++k) {
        g.flat[k] = a.q[k] == b.q[k] && b.q[k] == c.q[k];
        if (!g.flat[k]) {
            // d(weight of a)/dx = -(c.y - b.y) / area, and so on round the triangle.
            g.stepX[k] = static_cast<float>(
                (-(double{c.y} - b.y) * a.q[k] - (double{a.y} - c.y) * b.q[k] - (double{b.y} - a.y) * c.q[k]) *
                invArea);
        }
    }
    g.affine = g.flat[kOneOverW];
    g.constantW = 1.0f / a.q[kOneOverW];
    const RowShader shade = RowShaderFor(batch, g, a.q);
    // The attributes each row works out: those not the same at every corner (the others keep a's
    // value on every row), and of them the plain rows read neither the local position nor 1/w.
    struct Wanted {
        int k;
        double a, b, c;  // the corners' values
    };
    std::array<Wanted, kAttributes> wanted{};
    size_t wantedCount = 0;
    for (int k = 0; k < kAttributes; ++k) {
        if (!g.flat[k] && (shade == &ShadeRowGeneral || (k != kLocalX && k != kLocalY && k != kOneOverW))) {
            wanted[wantedCount++] = {k, a.q[k], b.q[k], c.q[k]};
        }
    }
    Attributes at = a.q;

    for (int32_t y = minY; y < std::min(maxY, minY + kRowsAhead); ++y) Prefetch(target, y, minX, maxX);
    for (int32_t y = minY; y < maxY; ++y) {
        const double py = y + 0.5;
        int32_t lo = minX, hi = maxX;
        for (size_t i = 0; i < rowEdgeCount; ++i) rowEdges[i]->Narrow(py, lo, hi);
        if (lo >= hi) continue;

        const double px = lo + 0.5;
        const double wa = edges[0].Value(px, py) * invArea, wb = edges[1].Value(px, py) * invArea,
                     wc = edges[2].Value(px, py) * invArea;
        for (size_t i = 0; i < wantedCount; ++i) {
            const Wanted& w = wanted[i];
            at[static_cast<size_t>(w.k)] = static_cast<float>(wa * w.a + wb * w.b + wc * w.c);
        }
        // The screen rows a few ahead are asked for now, so reading them does not wait on memory.
        if (y + kRowsAhead < maxY) Prefetch(target, y + kRowsAhead, minX, maxX);
        shade(target.Row(y) + static_cast<size_t>(lo) * 4, hi - lo, batch, g, at);
    }
}

// The exponent of the lowest set bit of a finite float: it is a whole multiple of 2 to that power
// (0 is a multiple of any).
int32_t Grain(float x) {
    const auto bits = std::bit_cast<uint32_t>(x);
    const auto exponent = static_cast<int32_t>((bits >> 23) & 0xFF);
    const uint32_t mantissa = (bits & 0x7FFFFF) | (exponent != 0 ? 0x800000u : 0u);
    if (mantissa == 0) return 1000;
    return (exponent == 0 ? 1 : exponent) - 150 + std::countr_zero(mantissa);
}

// One attribute of an upright quad that changes along one screen axis only: its value at a pixel
// centre is `from + (centre - at) * step`. Every such value in the quad is an exact float (the
// values and step are binary fractions fine enough for their size), so each of the quad's two
// triangles, which compute them in double from their own corners and round, gets exactly these.
struct AxisAttribute {
    bool alongX = true;  // else along y
    float from = 0.0f, at = 0.0f, step = 0.0f;

    float ValueAt(double centre) const { return static_cast<float>(from + (centre - at) * step); }

    // From the values at the low and high sides of the axis, the corners on multiples of 2^-gridBits;
    // false where they are not exact.
    static bool Make(bool alongX, float low, float high, float lowAt, float highAt, int32_t gridBits,
                     AxisAttribute& out) {
        const double span = double{highAt} - lowAt, change = double{high} - low;
        const double step = change / span;
        if (!(step * span == change) || static_cast<double>(static_cast<float>(step)) != step) return false;
        // Centres lie on multiples of 2^-gridBits from the corners.
        const int32_t grain = std::min(Grain(low), Grain(static_cast<float>(step)) - gridBits);
        const double largest = std::max(std::fabs(double{low}), std::fabs(double{high})) + std::fabs(step);
        if (grain < -126 || !(largest < std::ldexp(1.0, grain + 23))) return false;
        out = {alongX, low, lowAt, static_cast<float>(step)};
        return true;
    }
};

// Two triangles (v0, v1, v2) and (v2, v3, v0) that make an upright rectangle drawn in one pass, each
// row from its left edge to its right: the same pixels with the same values as the two triangles
// one by one. That holds, and the quad is taken, only where it can be shown: corners on a binary
// grid fine and near enough that every edge test is exact in double (so each centre inside lies in exactly one
// triangle, the shared edge owned by one side by the fill rule), one w, one colour at all corners,
// u and v each changing along one axis in exact steps (AxisAttribute), and a batch drawn by the plain
// rows. Anything else returns false and is drawn triangle by triangle.
bool DrawUprightQuad(Target& target, const Batch& batch, const std::array<const Projected*, 4>& v) {
    if (!WideRows() || batch.clipCount > 0 || batch.form.textureClip || batch.form.base == ShaderForm::Base::Packed) {
        return false;
    }
    for (const Projected* p : v) {
        if (!std::isfinite(p->x) || !std::isfinite(p->y) || !(p->q[kOneOverW] > 0.0f)) return false;
        if (p->q[kOneOverW] != v[0]->q[kOneOverW]) return false;
        for (int k = kR; k <= kA; ++k) {
            if (p->q[k] != v[0]->q[k]) return false;
        }
    }
    // The corners on multiples of 2^-gridBits (centres, on halves, too) and within `reach`: edge
    // tests multiply differences of under 2 * reach * 2^gridBits steps, so under 2^26 steps keeps
    // each product, and the difference of two, whole in a double's 53 bits.
    int32_t gridBits = 1;
    float reach = 1.0f;
    for (const Projected* p : v) {
        gridBits = std::max({gridBits, -Grain(p->x), -Grain(p->y)});
        reach = std::max({reach, std::fabs(p->x) + 1.0f, std::fabs(p->y) + 1.0f});
    }
    if (gridBits > 24 || !(std::ldexp(double{reach}, gridBits + 1) <= std::ldexp(1.0, 26))) return false;
    // Two x and two y values, each corner a different pair.
    const float xLow = std::min({v[0]->x, v[1]->x, v[2]->x}), xHigh = std::max({v[0]->x, v[1]->x, v[2]->x});
    const float yLow = std::min({v[0]->y, v[1]->y, v[2]->y}), yHigh = std::max({v[0]->y, v[1]->y, v[2]->y});
    if (!(xLow < xHigh && yLow < yHigh)) return false;
    std::array<const Projected*, 4> corner{};  // (xLow, yLow), (xHigh, yLow), (xLow, yHigh), (xHigh, yHigh)
    for (const Projected* p : v) {
        const bool right = p->x == xHigh, bottom = p->y == yHigh;
        if ((!right && p->x != xLow) || (!bottom && p->y != yLow)) return false;
        const size_t slot = (right ? 1 : 0) + (bottom ? 2 : 0);
        if (corner[slot] != nullptr) return false;
        corner[slot] = p;
    }
    // The shared edge v0-v2 is a diagonal of the rectangle.
    if (v[0]->x == v[2]->x || v[0]->y == v[2]->y) return false;
    std::array<AxisAttribute, 2> uv;
    for (int k = kU; k <= kV; ++k) {
        const auto value = [&](size_t slot) { return corner[slot]->q[k]; };
        const bool alongX = value(0) == value(2) && value(1) == value(3);
        const bool alongY = value(0) == value(1) && value(2) == value(3);
        const bool made =
            alongX ? AxisAttribute::Make(true, value(0), value(1), xLow, xHigh, gridBits, uv[static_cast<size_t>(k)])
                   : alongY && AxisAttribute::Make(false, value(0), value(2), yLow, yHigh, gridBits,
                                                   uv[static_cast<size_t>(k)]);
        if (!made) return false;
    }

    // The top-left rule on the rectangle: centres from its left and top edges on, short of its
    // right and bottom ones.
    const auto first = [](float edge, int32_t from, int32_t to) {
        return static_cast<int32_t>(std::clamp(std::ceil(double{edge} - 0.5), double(from), double(to)));
    };
    const int32_t minX = first(xLow, target.x0, target.x1), maxX = first(xHigh, target.x0, target.x1);
    const int32_t minY = first(yLow, target.y0, target.y1), maxY = first(yHigh, target.y0, target.y1);
    if (minX >= maxX || minY >= maxY) return true;

    Gradients g;
    g.affine = true;
    g.constantW = 1.0f / v[0]->q[kOneOverW];
    for (int k = 0; k < kAttributes; ++k) g.flat[k] = k != kU && k != kV;
    for (int k = kU; k <= kV; ++k) {
        const AxisAttribute& attribute = uv[static_cast<size_t>(k)];
        g.flat[k] = attribute.step == 0.0f;
        g.stepX[k] = attribute.alongX ? attribute.step : 0.0f;
    }
    const RowShader shade = RowShaderFor(batch, g, v[0]->q);
    Attributes at = v[0]->q;
    const double left = minX + 0.5;
    // Rows that step one texel a pixel (u along x, v along y, bilinear): the same first texel on
    // every row, so the row loop is chosen once and each row only finds its texture rows.
    const AlignedRow aligned = AlignedRowFor(batch, ColourInRange(g, v[0]->q));
    const float u = uv[0].ValueAt(left);
    const int32_t firstTexel = aligned != nullptr && uv[0].alongX && !uv[1].alongX
                                   ? AlignedFirstTexel(batch.texture, u, uv[0].step, g.constantW, maxX - minX)
                                   : -1;
    if (firstTexel >= 0) {
        const __m128 color = _mm_loadu_ps(&v[0]->q[kR]);
        for (int32_t y = minY; y < std::min(maxY, minY + kRowsAhead); ++y) Prefetch(target, y, minX, maxX);
        for (int32_t y = minY; y < maxY; ++y) {
            if (y + kRowsAhead < maxY) Prefetch(target, y + kRowsAhead, minX, maxX);
            const Sampler::Axis ay = batch.texture.AxisY(uv[1].ValueAt(y + 0.5) * g.constantW);
            const size_t x0 = static_cast<size_t>(firstTexel) * 4;
            aligned(target.Row(y) + static_cast<size_t>(minX) * 4, maxX - minX, color, _mm_setzero_ps(), g.constantW,
                    batch.texels->Row(ay.i0) + x0, batch.texels->Row(ay.i1) + x0, ay.t);
        }
        return true;
    }
    for (int32_t y = minY; y < std::min(maxY, minY + kRowsAhead); ++y) Prefetch(target, y, minX, maxX);
    for (int32_t y = minY; y < maxY; ++y) {
        if (y + kRowsAhead < maxY) Prefetch(target, y + kRowsAhead, minX, maxX);
        for (int k = kU; k <= kV; ++k) {
            const AxisAttribute& attribute = uv[static_cast<size_t>(k)];
            at[k] = attribute.ValueAt(attribute.alongX ? left : y + 0.5);
        }
        shade(target.Row(y) + static_cast<size_t>(minX) * 4, maxX - minX, batch, g, at);
    }
    return true;
}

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

    std::vector<Camera*> cameras = Camera::allCameras();
    std::erase_if(cameras, [](const Camera* c) { return c->targetTexture() != nullptr || !IsAlive(c); });
    // A depth that is not a number sorts as 0.
    const auto depth = [](const Camera* c) { return std::isnan(c->depth()) ? 0.0f : c->depth(); };
    std::stable_sort(cameras.begin(), cameras.end(),
                     [&](const Camera* x, const Camera* y) { return depth(x) < depth(y); });
    // The screen starts opaque black, unless the first camera clears all of it anyway (its clear
    // then makes the image).
    if (!cameras.empty() && ClearsItsRect(*cameras.front())) SetCameraRect(target, *cameras.front());
    if (cameras.empty() || !ClearsItsRect(*cameras.front()) || target.x0 != 0 || target.y0 != 0 ||
        target.x1 != frame.width || target.y1 != frame.height) {
        target.Make(kOpaqueBlack);
    }
    const std::string drawnType = DrawnType();
    TexelCache texels;
    RowColumns columns;
    for (Camera* camera : cameras) DrawCamera(target, *camera, drawnType, texels, columns);
    frame.rgba = std::move(target.rgba);
    return frame;
}

void ScreenCapture::WritePNG(const std::filesystem::path& target) {
    const Texture2D::Frame frame = Capture();
    if (frame.width <= 0 || frame.height <= 0) throw System::InvalidOperationException("the screen has no size");
    const std::vector<uint8_t> png = EncodeToPNG(frame);

    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    std::string error;
    if (!System::IO::AtomicFile::TryWrite(target, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                                          error)) {
        throw System::IO::IOException("cannot save the capture: " + error);
    }
}

}  // namespace VornicEngine
