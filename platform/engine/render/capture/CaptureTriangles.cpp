#include "engine/render/capture/CaptureTriangles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <immintrin.h>

#include "engine/render/capture/CaptureRows.h"

namespace VornicEngine::capture {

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
    if (batch.clipCount > 0 || batch.form.textureClip || batch.form.base == ShaderForm::Base::Packed) {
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

}  // namespace VornicEngine::capture
