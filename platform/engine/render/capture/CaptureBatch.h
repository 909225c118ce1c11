#pragma once
// What one batch of the capture draws with: the shader form its shader's name gives, its main texture
// as the UI shaders sample it (and the texel rows the wide loops read), its clip regions and mask.

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/capture/CapturePixels.h"

namespace VornicEngine::capture {

// How a shader name draws. The toolkit names its clipped variants after the plain shader: "Hidden/"
// before, " N" (N clip regions), " (SoftClip)" (the legacy one-region clip) or " (TextureClip)" after.
struct ShaderForm {
    enum class Base { Colored, Premultiplied, Text, Packed } base = Base::Colored;
    int32_t clips = 0;
    bool legacySoftClip = false;
    bool textureClip = false;
};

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

// The shader form a shader's name gives (an unknown name is logged once and draws as colored).
ShaderForm FormOf(const Shader* shader);
// The batch a material draws.
Batch BatchOf(const Material& material);

}  // namespace VornicEngine::capture
