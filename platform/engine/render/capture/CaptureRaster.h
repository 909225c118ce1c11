#pragma once
// The capture's screen image and its triangles' geometry: the target being drawn (and the camera's
// rectangle in it), the blend of one pixel, projected vertices and their attributes, the exact edge
// tests with the top-left fill rule, and the per-row steps a triangle's rows share.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/capture/CapturePixels.h"

namespace VornicEngine::capture {

inline constexpr std::array<uint8_t, 4> kOpaqueBlack = {0, 0, 0, 0xFF};

// The screen image being drawn, or a band of its rows (`top` and `rows`: the capture that writes a
// file draws the screen a band at a time), and the pixel rectangle of the camera drawing into it,
// cut to the band. The image is made by its first fill, of the whole band in one colour, so that its
// bytes are written once (not zeroed first and then filled).
struct Target {
    int32_t width = 0;
    int32_t height = 0;
    int32_t top = 0;   // the band's first screen row
    int32_t rows = 0;  // the band's rows (the screen's height for the whole screen)
    std::vector<uint8_t> rgba;
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen pixels, top-left origin, end exclusive

    uint8_t* Row(int32_t y) { return &rgba[static_cast<size_t>(y - top) * static_cast<size_t>(width) * 4]; }
    // The band made of one RGBA value, row after row.
    void Make(const std::array<uint8_t, 4>& value) {
        std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
        for (size_t at = 0; at < row.size(); at += 4) std::memcpy(&row[at], value.data(), 4);
        rgba.clear();
        rgba.reserve(row.size() * static_cast<size_t>(rows));
        for (int32_t y = 0; y < rows; ++y) rgba.insert(rgba.end(), row.begin(), row.end());
    }
    // Every pixel of [x0, x1) x [y0, y1) (inside the band) set to one RGBA value. A first fill of
    // less than the whole band finds the band opaque black.
    void Fill(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, const std::array<uint8_t, 4>& value) {
        if (fromX >= toX) return;
        if (rgba.empty()) {
            const bool whole = fromX == 0 && fromY == top && toX == width && toY == top + rows;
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
inline double Edge(const Projected& a, const Projected& b, double px, double py) {
    return (double{b.x} - a.x) * (py - a.y) - (double{b.y} - a.y) * (px - a.x);
}

// Top and left edges own the pixels whose centres lie exactly on them (for the winding where the
// inside of each edge is positive, with y growing downwards).
inline bool OwnsTies(const Projected& a, const Projected& b) {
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

inline TriangleEdge MakeEdge(const Projected& from, const Projected& to) {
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

}  // namespace VornicEngine::capture
