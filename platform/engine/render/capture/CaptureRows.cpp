#include "engine/render/capture/CaptureRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

}  // namespace VornicEngine::capture
