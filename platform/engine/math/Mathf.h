/*
 * Collects stateless scalar helpers: thin wrappers over the standard math functions, then
 * clamping, interpolation, wrapping and stepping built on them. Repeat carries the periodic
 * functions: PingPong folds its result and DeltaAngle turns it into a signed turn, which LerpAngle
 * and MoveTowardsAngle then follow. Trigonometric wrappers take and return radians, while the
 * functions with Angle in their name use degrees.
 */
#pragma once
// VornicEngine::Mathf: the float helpers of the engine, in degrees where angles are concerned.

#include <cmath>
#include <cstdint>
#include <limits>

namespace VornicEngine {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // The smallest positive float (denormal), as the engine defines it.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static float Abs(float v) { return std::fabs(v); }
    static int32_t Abs(int32_t v) { return v < 0 ? -v : v; }
    // A comparison with NaN is false, so the second argument comes back: Min(NaN, 1) is 1, but
    // Min(1, NaN) is NaN. Max behaves likewise.
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float v, float p) { return std::pow(v, p); }
    static float Exp(float v) { return std::exp(v); }
    static float Log(float v) { return std::log(v); }
    static float Log10(float v) { return std::log10(v); }
    static float Sin(float v) { return std::sin(v); }
    static float Cos(float v) { return std::cos(v); }
    static float Tan(float v) { return std::tan(v); }
    static float Asin(float v) { return std::asin(v); }
    static float Acos(float v) { return std::acos(v); }
    static float Atan(float v) { return std::atan(v); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    // Rounds half to even, as the engine does.
    static float Round(float v) { return std::nearbyint(v); }
    // Floors before the cast, which alone would truncate towards zero: -0.5 gives -1, not 0.
    static int32_t FloorToInt(float v) { return static_cast<int32_t>(std::floor(v)); }
    static int32_t CeilToInt(float v) { return static_cast<int32_t>(std::ceil(v)); }
    // Under the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    static int32_t RoundToInt(float v) { return static_cast<int32_t>(std::nearbyint(v)); }
    // Zero counts as positive, so the result is never 0.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

    // NaN fails both comparisons and passes through unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends return 0 instead of dividing by zero. Reversed ends work too: from 20 to 10, the
    // value 15 gives 0.5.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Returning the target itself prevents overshoot and makes the last step land exactly.
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // Eases in and out with 3t² - 2t³: t = 0.25 becomes 0.15625, so going from 0 to 10 gives
        // 1.5625.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    static bool Approximately(float a, float b) {
        // The tolerance grows with the larger magnitude, about 0.001 near 1000. The Epsilon term
        // keeps it above zero, so that 0 and 0 pass the strict comparison.
        return Abs(b - a) < Max(1e-06f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }
    // t wrapped into [0, length).
    static float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }
    // Folds a cycle of twice the length: with length 3, t = 4 lies one past the peak and gives 2.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    // The shortest difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which the next
        // line turns into -20.
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    // The result is not wrapped: halfway from 350 to 10 is 360.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        // Aims at current + delta rather than target to take the short way round: from 350 towards
        // 10 with a step of 5 it gives 355.
        return MoveTowards(current, current + delta, maxDelta);
    }
    // v & (v - 1) clears the lowest set bit, so only a single-bit value leaves 0: 8 & 7 is 0, but
    // 6 & 5 is 4.
    static bool IsPowerOfTwo(int32_t v) { return v > 0 && (v & (v - 1)) == 0; }
    static int32_t NextPowerOfTwo(int32_t v) {
        if (v <= 0) return 0;
        // Subtracting 1 first lets a power of two map to itself. The shifts then copy the top bit
        // into every lower one, and adding 1 carries to the next power: 5 becomes 4, then 7, then
        // 8.
        uint32_t u = static_cast<uint32_t>(v) - 1;
        u |= u >> 1;
        u |= u >> 2;
        u |= u >> 4;
        u |= u >> 8;
        u |= u >> 16;
        return static_cast<int32_t>(u + 1);
    }
};

}  // namespace VornicEngine
