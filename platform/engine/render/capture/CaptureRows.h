#pragma once
// The capture's row loops: a row of pixels of one triangle shaded and blended, in the general form
// (clips, packed fonts, perspective) or in forms made per shader and texture filter, four pixels at
// once in 512-bit vectors, eight in 256-bit ones or four in the baseline's 128-bit ones, as the
// processor has them. The capture is built without fused multiply-adds, so every form gives the
// same bytes.

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include <immintrin.h>

#include "engine/render/capture/CaptureBatch.h"
#include "engine/render/capture/CaptureRaster.h"

namespace VornicEngine::capture {

using RowShader = void (*)(uint8_t*, int32_t, const Batch&, const Gradients&, const Attributes&);

// Shades and blends `count` pixels from p on, the first at attribute values `first`: any shader form,
// clips and perspective, each pixel through the batch's own shading.
void ShadeRowGeneral(uint8_t* p, int32_t count, const Batch& batch, const Gradients& g, const Attributes& first);
// The row loop for a triangle of this batch, one of whose corners' attributes over w are `corner`.
RowShader RowShaderFor(const Batch& batch, const Gradients& g, const Attributes& corner);
// The vectors the plain row loops are built for: the baseline's 128-bit ones, 256-bit (AVX2) or
// 512-bit (AVX-512) ones; and the widest this processor runs.
enum class RowVectors { Baseline, Avx2, Avx512 };
RowVectors ProcessorRowVectors();
// The same loop as built for those vectors (the tests hold each form this processor runs to the
// general form).
RowShader RowShaderFor(const Batch& batch, const Gradients& g, const Attributes& corner, RowVectors vectors);
// Whether this processor runs the four-pixel rows.
bool WideRows();

using AlignedRow = void (*)(uint8_t*, int32_t, __m128, __m128, float, const float*, const float*, float);
// The one-texel-a-pixel row loop for a batch of the plain rows with a bilinear texture; none else.
AlignedRow AlignedRowFor(const Batch& batch, bool inRange);
// Whether a triangle's colour is the same at every corner and each lane of it lies within 0..1.
bool ColourInRange(const Gradients& g, const Attributes& corner);

// The first texel of a row of `count` pixels from u on, stepping `stepU`, where the row steps one
// texel a pixel from a texel centre inside the texture (ShadeRowAligned); -1 where it does not.
inline int32_t AlignedFirstTexel(const Sampler& texture, float u, float stepU, float w, int32_t count) {
    const double fw = texture.width();
    const double first = static_cast<double>(u) * fw - 0.5;
    if (w == 1.0f && texture.StepsExactly() && static_cast<double>(stepU) * fw == 1.0 && first >= 0.0 &&
        first + (count - 1) <= fw - 1) {
        // Within the texture's width (at most 2^22), so the whole part fits.
        const auto whole = static_cast<int32_t>(first);
        if (static_cast<double>(whole) == first) return whole;
    }
    return -1;
}

#define GC_CAPTURE_WIDE __attribute__((target("avx512f,avx512bw,avx512vl,avx2,sse4.1")))
// GCC 12's 512-bit conversions start from an "undefined" vector it then warns of.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif

// Each pixel's value of a four-lane vector spread over its quarter.
GC_CAPTURE_WIDE inline __m512 Spread(__m128 perPixel) {
    return _mm512_permutexvar_ps(_mm512_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3),
                                 _mm512_castps128_ps512(perPixel));
}

GC_CAPTURE_WIDE inline __m128i ClampFour(__m128i i, int32_t size) {
    return _mm_min_epi32(_mm_max_epi32(i, _mm_setzero_si128()), _mm_set1_epi32(size - 1));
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

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

}  // namespace VornicEngine::capture
