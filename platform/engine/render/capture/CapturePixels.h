#pragma once
// The capture's colour arithmetic: a colour's four channels in one SSE register, bytes to colours and
// back (clamped, rounded halves up). The capture's parts (render/capture) share the
// `VornicEngine::capture` namespace; nothing outside this folder uses it.

#include <array>
#include <cstdint>
#include <cstring>

#include <immintrin.h>

namespace VornicEngine::capture {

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

inline Rgba operator*(const Rgba& x, const Rgba& y) { return Rgba(_mm_mul_ps(x.v, y.v)); }
inline Rgba operator+(const Rgba& x, const Rgba& y) { return Rgba(_mm_add_ps(x.v, y.v)); }

// Four bytes as a colour of 0..1.
inline Rgba Unpack(const uint8_t* p) {
    int32_t bytes;
    std::memcpy(&bytes, p, 4);
    const __m128i zero = _mm_setzero_si128();
    const __m128i wide = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), zero), zero);
    return Rgba(_mm_mul_ps(_mm_cvtepi32_ps(wide), _mm_set1_ps(1.0f / 255.0f)));
}

// A colour clamped to 0..1 (NaN as 0), rounded to bytes, halves up.
inline void Pack(uint8_t* p, const Rgba& c) {
    const __m128 clamped = _mm_min_ps(_mm_max_ps(c.v, _mm_setzero_ps()), _mm_set1_ps(1.0f));
    const __m128i whole = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(clamped, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(whole, whole), whole);
    const int32_t packed = _mm_cvtsi128_si32(bytes);
    std::memcpy(p, &packed, 4);
}

inline float Clamp01(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }  // NaN reads as 0

// Rounded to the nearest step, halves up.
inline uint8_t ToByte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

}  // namespace VornicEngine::capture
