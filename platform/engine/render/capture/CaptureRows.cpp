#include "engine/render/capture/CaptureRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The generic-vector row helpers below take and return 256-bit vectors by value; they are always
// inlined, so no call with that convention is made (the compilers would warn of each).
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace VornicEngine::capture {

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

// The plain rows (ShadeRowPlain's, where the texture row is the same all along) several pixels at a
// time, for processors without the 512-bit vectors: 4 in the baseline's 128-bit vectors, 8 in
// 256-bit ones where the processor has them. Each vector holds one channel of N pixels (where the
// one-pixel form holds one pixel's four channels), and every lane does the very operations the
// one-pixel form does on that channel in the same order, so the bytes are the same. The code is
// written once in the compiler's generic vectors; each row function built for its processor turns
// it into that processor's instructions. Its minimum and maximum are written as the SSE
// instructions behave (the second operand where either is not a number), as the one-pixel form's are.
namespace {

template <int N>
struct Lanes {
    typedef float F __attribute__((vector_size(N * 4)));
    typedef int32_t I __attribute__((vector_size(N * 4)));
    typedef uint32_t U __attribute__((vector_size(N * 4)));
};

// N pixels' four channels, a vector each.
template <int N>
struct Channels {
    typename Lanes<N>::F r{}, g{}, b{}, a{};
};

#define GC_LANES [[gnu::always_inline]] inline
// The same for the lambdas of those helpers: inlined into the row function built for its vectors,
// never compiled on their own for the baseline's.
#define GC_LANES_LAMBDA __attribute__((always_inline))

// x in every lane (-0 as +0, which no byte these rows make can tell apart).
template <int N>
GC_LANES typename Lanes<N>::F Splat(float x) {
    typename Lanes<N>::F v{};
    return v + x;
}
// x > y ? x : y and x < y ? x : y on each lane, as the processor's own maximum and minimum (which
// give the second operand where either is not a number): written as a comparison and a select, the
// compilers make three or four instructions of each. The 256-bit form is written out, as its
// instruction cannot be named in a helper not built for those vectors (it is only ever inlined
// into the rows built for them).
template <int N>
GC_LANES typename Lanes<N>::F Max(typename Lanes<N>::F x, typename Lanes<N>::F y) {
    if constexpr (N == 4) {
        return reinterpret_cast<typename Lanes<N>::F>(
            _mm_max_ps(reinterpret_cast<__m128>(x), reinterpret_cast<__m128>(y)));
    } else {
        typename Lanes<N>::F r;
        asm("vmaxps %2, %1, %0" : "=x"(r) : "x"(x), "x"(y));
        return r;
    }
}
template <int N>
GC_LANES typename Lanes<N>::F Min(typename Lanes<N>::F x, typename Lanes<N>::F y) {
    if constexpr (N == 4) {
        return reinterpret_cast<typename Lanes<N>::F>(
            _mm_min_ps(reinterpret_cast<__m128>(x), reinterpret_cast<__m128>(y)));
    } else {
        typename Lanes<N>::F r;
        asm("vminps %2, %1, %0" : "=x"(r) : "x"(x), "x"(y));
        return r;
    }
}
template <int N>
GC_LANES typename Lanes<N>::F Clamp01(typename Lanes<N>::F v) {
    return Min<N>(Max<N>(v, Splat<N>(0.0f)), Splat<N>(1.0f));
}

// Four pixels (or n < 4 of them, the lanes past them 0) from p, and stored at p: loaded and stored
// as they are, not through a copy the vector is then read from (which waits for the copy).
inline __m128i LoadQuarter(const uint8_t* p, int32_t n) {
    if (n >= 4) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    int32_t last = 0;
    if (n <= 1) {
        if (n == 1) std::memcpy(&last, p, 4);
        return _mm_cvtsi32_si128(last);
    }
    const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    if (n == 2) return two;
    std::memcpy(&last, p + 8, 4);
    return _mm_unpacklo_epi64(two, _mm_cvtsi32_si128(last));
}
inline void StoreQuarter(uint8_t* p, __m128i pixels, int32_t n) {
    if (n >= 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), pixels);
        return;
    }
    if (n <= 1) {
        const int32_t one = _mm_cvtsi128_si32(pixels);
        if (n == 1) std::memcpy(p, &one, 4);
        return;
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), pixels);
    if (n == 3) {
        const int32_t third = _mm_cvtsi128_si32(_mm_unpackhi_epi64(pixels, pixels));
        std::memcpy(p + 8, &third, 4);
    }
}

typedef int32_t Int4 __attribute__((vector_size(16)));

// N pixels (or n < N of them, the lanes past them 0) from p, and stored at p.
template <int N>
GC_LANES typename Lanes<N>::I LoadPixels(const uint8_t* p, int32_t n = N) {
    if constexpr (N == 4) {
        return reinterpret_cast<typename Lanes<N>::I>(LoadQuarter(p, n));
    } else {
        static_assert(N == 8);
        typename Lanes<N>::I v;
        if (n >= N) {
            std::memcpy(&v, p, sizeof v);
            return v;
        }
        const auto lo = reinterpret_cast<Int4>(LoadQuarter(p, n));
        const auto hi = reinterpret_cast<Int4>(n > 4 ? LoadQuarter(p + 16, n - 4) : _mm_setzero_si128());
        return __builtin_shufflevector(lo, hi, 0, 1, 2, 3, 4, 5, 6, 7);
    }
}
template <int N>
GC_LANES void StorePixels(uint8_t* p, typename Lanes<N>::I v, int32_t n = N) {
    if constexpr (N == 4) {
        StoreQuarter(p, reinterpret_cast<__m128i>(v), n);
    } else {
        if (n >= N) {
            std::memcpy(p, &v, sizeof v);
            return;
        }
        StoreQuarter(p, reinterpret_cast<__m128i>(__builtin_shufflevector(v, v, 0, 1, 2, 3)), n);
        if (n > 4) StoreQuarter(p + 16, reinterpret_cast<__m128i>(__builtin_shufflevector(v, v, 4, 5, 6, 7)), n - 4);
    }
}
// Whether any lane of a comparison is true, and whether all are.
template <int N>
GC_LANES int32_t MaskBits(typename Lanes<N>::I mask) {
    if constexpr (N == 4) {
        return _mm_movemask_ps(reinterpret_cast<__m128>(mask));
    } else {
        return _mm_movemask_ps(reinterpret_cast<__m128>(__builtin_shufflevector(mask, mask, 0, 1, 2, 3))) |
               (_mm_movemask_ps(reinterpret_cast<__m128>(__builtin_shufflevector(mask, mask, 4, 5, 6, 7))) << 4);
    }
}

// One byte of each pixel as a channel of 0..1: the value Unpack makes of it.
template <int N, int kByte>
GC_LANES typename Lanes<N>::F Channel(typename Lanes<N>::I pixels) {
    return __builtin_convertvector((pixels >> (8 * kByte)) & 0xFF, typename Lanes<N>::F) * (1.0f / 255.0f);
}
template <int N>
GC_LANES Channels<N> Unpack(typename Lanes<N>::I pixels) {
    return {Channel<N, 0>(pixels), Channel<N, 1>(pixels), Channel<N, 2>(pixels), Channel<N, 3>(pixels)};
}

// Pack on each pixel: each channel clamped to 0..1 (not a number as 0), rounded to bytes, halves up.
// With kInRange the caller knows no channel is below 0 or not a number and none above 1 by more
// than a few units in the last place (which round to 255 as the clamped 1 does): no clamp.
template <int N, bool kInRange = false>
GC_LANES typename Lanes<N>::I PackPixels(const Channels<N>& c) {
    using I = typename Lanes<N>::I;
    using U = typename Lanes<N>::U;
    const auto whole = [](typename Lanes<N>::F v) GC_LANES_LAMBDA {
        return (U) __builtin_convertvector((kInRange ? v : Clamp01<N>(v)) * 255.0f + 0.5f, I);
    };
    return (I)(whole(c.r) | (whole(c.g) << 8) | (whole(c.b) << 16) | (whole(c.a) << 24));
}

// BlendPixel on each pixel, without its shortcuts (an alpha of 1 or of 0 with nothing to add
// gives the same bytes through the whole blend: the old value times 0, or the old value itself).
// With kInRange the caller knows each colour channel lies in 0..1 and is not premultiplied (a
// colour of 0..1 times texels of 0..1, their weights summed): the alpha cannot be below 0 (only
// above 1 by a unit in the last place, so its upper clamp stays), and the blend can pass 1 by a few
// units in the last place only, which rounds to 255 as the clamped 1 does, so those clamps are
// left out (as BlendFour's).
template <int N, bool kPremultiplied, bool kInRange = false>
GC_LANES typename Lanes<N>::I Blend(const Channels<N>& out, typename Lanes<N>::I under) {
    static_assert(!(kPremultiplied && kInRange));
    const typename Lanes<N>::F sa = kInRange ? Min<N>(out.a, Splat<N>(1.0f)) : Clamp01<N>(out.a), keep = 1.0f - sa;
    const Channels<N> old = Unpack<N>(under);
    const auto over = [&](typename Lanes<N>::F src, typename Lanes<N>::F dst)
                          GC_LANES_LAMBDA { return (kPremultiplied ? src : src * sa) + dst * keep; };
    return PackPixels<N, kInRange>({over(out.r, old.r), over(out.g, old.g), over(out.b, old.b), sa + old.a * keep});
}

// Sampler::Bounded (not a number as 0) and Sampler::Floor on each lane.
template <int N>
GC_LANES typename Lanes<N>::F Bounded(typename Lanes<N>::F at, float size) {
    return at == at ? Min<N>(Max<N>(at, Splat<N>(-1.0f)), Splat<N>(size)) : Splat<N>(0.0f);
}
template <int N>
GC_LANES typename Lanes<N>::I Floor(typename Lanes<N>::F at) {
    const typename Lanes<N>::I i = __builtin_convertvector(at, typename Lanes<N>::I);
    return i + (at < __builtin_convertvector(i, typename Lanes<N>::F));  // a true comparison is -1
}
template <int N>
GC_LANES typename Lanes<N>::I Clamp(typename Lanes<N>::I i, int32_t last) {
    const typename Lanes<N>::I zero{}, top = zero + last;
    const typename Lanes<N>::I low = i < zero ? zero : i;
    return low > top ? top : low;
}

// The texels of a row at N indices (clamped to the row): one load where they lie side by side.
template <int N>
GC_LANES typename Lanes<N>::I Fetch(const uint8_t* row, typename Lanes<N>::I index) {
    typename Lanes<N>::I run;
    for (int k = 0; k < N; ++k) run[k] = k;
    if (MaskBits<N>(index == run + index[0]) == (1 << N) - 1) {
        return LoadPixels<N>(row + static_cast<ptrdiff_t>(index[0]) * 4);
    }
    typename Lanes<N>::I texels{};
    for (int k = 0; k < N; ++k) {
        int32_t texel = 0;
        std::memcpy(&texel, row + static_cast<ptrdiff_t>(index[k]) * 4, 4);
        texels[k] = texel;
    }
    return texels;
}

// What N pixels read of their texture (each channel, or for the text shader the alpha alone), times
// a weight, and added to a sum.
template <int N, bool kAlphaOnly>
GC_LANES Channels<N> Texels(typename Lanes<N>::I pixels) {
    if constexpr (kAlphaOnly) {
        Channels<N> alpha;
        alpha.a = Channel<N, 3>(pixels);
        return alpha;
    } else {
        return Unpack<N>(pixels);
    }
}
template <int N, bool kAlphaOnly>
GC_LANES Channels<N> Weighted(const Channels<N>& x, typename Lanes<N>::F weight) {
    Channels<N> out;
    out.a = x.a * weight;
    if constexpr (!kAlphaOnly) out.r = x.r * weight, out.g = x.g * weight, out.b = x.b * weight;
    return out;
}
template <int N, bool kAlphaOnly>
GC_LANES Channels<N> AddWeighted(const Channels<N>& sum, const Channels<N>& x, typename Lanes<N>::F weight) {
    Channels<N> out;
    out.a = sum.a + x.a * weight;
    if constexpr (!kAlphaOnly) {
        out.r = sum.r + x.r * weight, out.g = sum.g + x.g * weight, out.b = sum.b + x.b * weight;
    }
    return out;
}

// The next N pixels' colours (times w), each stepped from the one before as the one-pixel form
// steps; the running colour moves on past them.
template <int N>
GC_LANES Channels<N> NextColours(std::array<float, 4>& color, const std::array<float, 4>& step, float w) {
    Channels<N> c;
    for (int k = 0; k < N; ++k) {
        c.r[k] = color[0] * w, c.g[k] = color[1] * w, c.b[k] = color[2] * w, c.a[k] = color[3] * w;
        for (size_t j = 0; j < 4; ++j) color[j] += step[j];
    }
    return c;
}

// The row of `count` pixels from p, N at a time (of the last fewer than N, nothing past the row is
// read or written). A row stepping one texel a pixel reads its texels side by side; any other works
// out each pixel's texel positions as Sampler::AxisX and CellX do and fetches its texels. The
// bilinear sum is the four-texel one, left out only where a weight is 0 in every lane: a weight of
// exactly 0 adds an exact 0, so where Sampler takes a shorter sum the result is the same.
template <int N, ShaderForm::Base kBase, Sampler::Mode kMode, bool kInRange>
GC_LANES void ShadeRowLanes(uint8_t* p, int32_t count, const Batch& batch, const Gradients& g, const Attributes& at) {
    using F = typename Lanes<N>::F;
    using I = typename Lanes<N>::I;
    constexpr bool kPremultiplied = kBase == ShaderForm::Base::Premultiplied;
    constexpr bool kTextured = kMode != Sampler::Mode::None;
    constexpr bool kAlphaOnly = kBase == ShaderForm::Base::Text;
    const Sampler& texture = batch.texture;
    const float w = g.constantW;
    std::array<float, 4> color = {at[kR], at[kG], at[kB], at[kA]};
    const std::array<float, 4> colorStep = {g.stepX[kR], g.stepX[kG], g.stepX[kB], g.stepX[kA]};
    const bool flatColour =
        colorStep[0] == 0.0f && colorStep[1] == 0.0f && colorStep[2] == 0.0f && colorStep[3] == 0.0f;
    const Channels<N> constantColour = {Splat<N>(color[0] * w), Splat<N>(color[1] * w), Splat<N>(color[2] * w),
                                        Splat<N>(color[3] * w)};
    const auto colours = [&]() GC_LANES_LAMBDA {
        return flatColour ? constantColour : NextColours<N>(color, colorStep, w);
    };
    // N pixels of colour c and texture share `tex` blended over what lies under them.
    const auto finish = [&](int32_t i, const Channels<N>& c, const Channels<N>& tex) GC_LANES_LAMBDA {
        const int32_t n = std::min(count - i, N);
        uint8_t* to = p + static_cast<size_t>(i) * 4;
        Channels<N> out = c;
        if constexpr (kTextured && kAlphaOnly) {
            out.a = c.a * tex.a;
        } else if constexpr (kTextured) {
            out = {tex.r * c.r, tex.g * c.g, tex.b * c.b, tex.a * c.a};
        }
        StorePixels<N>(to, Blend<N, kPremultiplied, kInRange>(out, LoadPixels<N>(to, n)), n);
    };

    if constexpr (!kTextured) {
        if (flatColour) {
            // One colour on every pixel: where it covers (alpha 1) each pixel gets the same bytes,
            // and where it adds nothing (alpha 0, nothing to add) none changes.
            const Rgba c(_mm_mul_ps(_mm_setr_ps(color[0], color[1], color[2], color[3]), _mm_set1_ps(w)));
            const float sa = capture::Clamp01(c.A());
            const Rgba weighted = (kPremultiplied ? c : c * Rgba::Splat(sa)).WithAlpha(sa);
            if (sa == 1.0f) {
                std::array<uint8_t, 4> value{};
                Pack(value.data(), weighted);
                for (int32_t i = 0; i < count; ++i) std::memcpy(p + static_cast<size_t>(i) * 4, value.data(), 4);
                return;
            }
            if (sa == 0.0f && _mm_movemask_ps(_mm_cmpeq_ps(weighted.v, _mm_setzero_ps())) == 0xF) return;
        }
        for (int32_t i = 0; i < count; i += N) finish(i, colours(), Channels<N>{});
    } else {
        // The texture rows of the row (its v is the same all along) and the weight of the second.
        const uint8_t* row0 = nullptr;
        const uint8_t* row1 = nullptr;
        float ty = 0.0f;
        if constexpr (kMode == Sampler::Mode::Bilinear) {
            const Sampler::Axis ay = texture.AxisY(at[kV] * w);
            row0 = texture.Row(ay.i0);
            row1 = texture.Row(ay.i1);
            ty = ay.t;
        } else {
            row0 = texture.Row(texture.CellY(at[kV] * w));
        }
        const bool rowsToo = kMode == Sampler::Mode::Bilinear && ty != 0.0f;
        const F oneMinusTy = Splat<N>(1.0f - ty), tyLanes = Splat<N>(ty);

        const int32_t first = AlignedFirstTexel(texture, at[kU], g.stepX[kU], w, count);
        if (first >= 0) {
            // Every pixel's texel is the first plus its place, its weight across 0 (a point sample
            // falls on that texel too): the texels lie side by side.
            const uint8_t* texels0 = row0 + static_cast<size_t>(first) * 4;
            const uint8_t* texels1 = row1 + static_cast<size_t>(first) * 4;
            for (int32_t i = 0; i < count; i += N) {
                const int32_t n = std::min(count - i, N);
                const size_t from = static_cast<size_t>(i) * 4;
                Channels<N> tex = Texels<N, kAlphaOnly>(LoadPixels<N>(texels0 + from, n));
                if (rowsToo) {
                    tex = AddWeighted<N, kAlphaOnly>(Weighted<N, kAlphaOnly>(tex, oneMinusTy),
                                                     Texels<N, kAlphaOnly>(LoadPixels<N>(texels1 + from, n)), tyLanes);
                }
                finish(i, colours(), tex);
            }
            return;
        }

        float u = at[kU];
        const float stepU = g.stepX[kU];
        const float fw = static_cast<float>(texture.width());
        const int32_t last = texture.width() - 1;
        // The lanes past the row's end sample too (inside the texture, their indices clamped).
        for (int32_t i = 0; i < count; i += N) {
            // N pixels' u, each stepped from the one before as the one-pixel form steps.
            F su;
            for (int k = 0; k < N; ++k) {
                su[k] = u;
                u += stepU;
            }
            su *= w;
            Channels<N> tex;
            if constexpr (kMode == Sampler::Mode::Point) {
                tex = Texels<N, kAlphaOnly>(Fetch<N>(row0, Clamp<N>(Floor<N>(Bounded<N>(su * fw, fw)), last)));
            } else {
                const F f = Bounded<N>(su * fw - 0.5f, fw);
                const I whole = Floor<N>(f);
                const F tx = f - __builtin_convertvector(whole, F);
                const F oneMinusTx = 1.0f - tx;
                const I i0 = Clamp<N>(whole, last), i1 = Clamp<N>(whole + 1, last);
                const bool columnsToo = MaskBits<N>(tx != 0.0f) != 0;
                // (1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty, summed in that order.
                tex = Weighted<N, kAlphaOnly>(Texels<N, kAlphaOnly>(Fetch<N>(row0, i0)), oneMinusTx * oneMinusTy);
                if (columnsToo) {
                    tex = AddWeighted<N, kAlphaOnly>(tex, Texels<N, kAlphaOnly>(Fetch<N>(row0, i1)), tx * oneMinusTy);
                }
                if (rowsToo) {
                    tex = AddWeighted<N, kAlphaOnly>(tex, Texels<N, kAlphaOnly>(Fetch<N>(row1, i0)),
                                                     oneMinusTx * tyLanes);
                }
                if (columnsToo && rowsToo) {
                    tex = AddWeighted<N, kAlphaOnly>(tex, Texels<N, kAlphaOnly>(Fetch<N>(row1, i1)), tx * tyLanes);
                }
            }
            finish(i, colours(), tex);
        }
    }
}

#undef GC_LANES
#undef GC_LANES_LAMBDA

}  // namespace

template <ShaderForm::Base kBase, Sampler::Mode kMode, bool kInRange>
void ShadeRowFour(uint8_t* p, int32_t count, const Batch& batch, const Gradients& g, const Attributes& at) {
    ShadeRowLanes<4, kBase, kMode, kInRange>(p, count, batch, g, at);
}
template <ShaderForm::Base kBase, Sampler::Mode kMode, bool kInRange>
__attribute__((target("avx2"))) void ShadeRowEight(uint8_t* p, int32_t count, const Batch& batch, const Gradients& g,
                                                   const Attributes& at) {
    ShadeRowLanes<8, kBase, kMode, kInRange>(p, count, batch, g, at);
}

// The same rows four pixels at a time on processors with 512-bit vectors: each pixel's four
// channels fill one 128-bit quarter, every lane doing the very operations the one-pixel form does
// in the same order, so the bytes are the same (this file is built without fused multiply-adds,
// which would round differently). Only rows whose texture row is the same all along (an upright
// quad), as the one-pixel form's kRowV.
// GCC 12's 512-bit conversions start from an "undefined" vector it then warns of.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif

GC_CAPTURE_WIDE inline __m512 UnpackFour(__m128i bytes) {
    return _mm512_mul_ps(_mm512_cvtepi32_ps(_mm512_cvtepu8_epi32(bytes)), _mm512_set1_ps(1.0f / 255.0f));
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

RowVectors ProcessorRowVectors() {
    static const RowVectors vectors = WideRows()                       ? RowVectors::Avx512
                                      : __builtin_cpu_supports("avx2") ? RowVectors::Avx2
                                                                       : RowVectors::Baseline;
    return vectors;
}

template <ShaderForm::Base kBase, Sampler::Mode kMode>
RowShader PlainRow(bool rowV, bool inRange, RowVectors vectors) {
    if (!rowV) return &ShadeRowPlain<kBase, kMode, false>;
    switch (vectors) {
        case RowVectors::Avx512:
            if constexpr (kBase != ShaderForm::Base::Premultiplied) {
                if (inRange) return &ShadeRowWide<kBase, kMode, true>;
            }
            return &ShadeRowWide<kBase, kMode, false>;
        case RowVectors::Avx2:
            if constexpr (kBase != ShaderForm::Base::Premultiplied) {
                if (inRange) return &ShadeRowEight<kBase, kMode, true>;
            }
            return &ShadeRowEight<kBase, kMode, false>;
        default:
            if constexpr (kBase != ShaderForm::Base::Premultiplied) {
                if (inRange) return &ShadeRowFour<kBase, kMode, true>;
            }
            return &ShadeRowFour<kBase, kMode, false>;
    }
}
template <ShaderForm::Base kBase>
RowShader PlainRow(Sampler::Mode mode, bool rowV, bool inRange, RowVectors vectors) {
    switch (mode) {
        case Sampler::Mode::None:
            return PlainRow<kBase, Sampler::Mode::None>(true, inRange, vectors);
        case Sampler::Mode::Point:
            return PlainRow<kBase, Sampler::Mode::Point>(rowV, inRange, vectors);
        default:
            return PlainRow<kBase, Sampler::Mode::Bilinear>(rowV, inRange, vectors);
    }
}

RowShader RowShaderFor(const Batch& batch, const Gradients& g, const Attributes& corner, RowVectors vectors) {
    if (!g.affine || batch.clipCount > 0 || batch.form.textureClip) return &ShadeRowGeneral;
    const bool rowV = g.flat[kV] || g.stepX[kV] == 0.0f;
    const bool inRange = ColourInRange(g, corner);
    switch (batch.form.base) {
        case ShaderForm::Base::Colored:
            return PlainRow<ShaderForm::Base::Colored>(batch.texture.mode(), rowV, inRange, vectors);
        case ShaderForm::Base::Premultiplied:
            return PlainRow<ShaderForm::Base::Premultiplied>(batch.texture.mode(), rowV, false, vectors);
        case ShaderForm::Base::Text:
            return PlainRow<ShaderForm::Base::Text>(batch.texture.mode(), rowV, inRange, vectors);
        default:
            return &ShadeRowGeneral;
    }
}

// The row loop for a triangle of this batch, one of whose corners' attributes over w are `corner`.
RowShader RowShaderFor(const Batch& batch, const Gradients& g, const Attributes& corner) {
    return RowShaderFor(batch, g, corner, ProcessorRowVectors());
}

}  // namespace VornicEngine::capture
