#include "engine/physics/TerrainCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsGeometry.h"
#include "engine/core/Transform.h"

namespace VornicEngine {

bool TerrainCollider::SampleHeight(float x, float z, float& height) const {
    const TerrainData* data = terrainData();
    if (data == nullptr || data->size().x <= 0.0f || data->size().z <= 0.0f) return false;
    const Vector3 base = transform()->position();
    const float u = (x - base.x) / data->size().x;
    const float v = (z - base.z) / data->size().z;
    if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) return false;
    height = base.y + data->GetInterpolatedHeight(u, v);
    return true;
}

Bounds TerrainCollider::bounds() const {
    const Vector3 base = transform()->position();
    const TerrainData* data = terrainData();
    Bounds b;
    b.SetMinMax(base, data != nullptr ? base + data->size() : base);
    return b;
}

namespace {

namespace G = PhysicsGeometry;

// The footprint's cell size, or false when the data gives no usable field.
bool Cells(const TerrainData* data, const Vector3& base, double& sx, double& sz) {
    if (data == nullptr) return false;
    const Vector3 size = data->size();
    const int32_t n = data->heightmapResolution() - 1;
    if (!(size.x > 0) || !(size.z > 0) || !std::isfinite(size.x) || !std::isfinite(size.z) || !std::isfinite(size.y) ||
        n < 1 || !G::Finite(G::Vec(base)))
        return false;
    sx = static_cast<double>(size.x) / n;
    sz = static_cast<double>(size.z) / n;
    return true;
}

// The cells from the one holding `from` to the one holding `to` along an axis, clamped.
void CellRange(double from, double to, double origin, double cell, int32_t n, int32_t& first, int32_t& last) {
    const double a = std::clamp(std::floor((from - origin) / cell), 0.0, static_cast<double>(n - 1));
    const double b = std::clamp(std::floor((to - origin) / cell), 0.0, static_cast<double>(n - 1));
    first = static_cast<int32_t>(a);
    last = static_cast<int32_t>(b);
}

// The two triangles of cell (i, j), unless the cell lies wholly above or below lo.y..hi.y.
void AddCell(const TerrainData* data, const Vector3& base, double sx, double sz, int32_t n, int32_t i, int32_t j,
             double loY, double hiY, std::vector<G::Convex>& out) {
    const auto at = [&](int32_t x, int32_t z) {
        return G::Vec(base.x + sx * x, static_cast<double>(base.y) + data->GetHeight(x, z), base.z + sz * z);
    };
    const G::Vec p00 = at(i, j), p10 = at(i + 1, j), p01 = at(i, j + 1), p11 = at(i + 1, j + 1);
    const double top = std::max({p00.y, p10.y, p01.y, p11.y});
    const double bottom = std::min({p00.y, p10.y, p01.y, p11.y});
    if (bottom > hiY || top < loY) return;
    const int32_t cell = (j * n + i) * 2;
    out.push_back(G::Convex::Triangle(p00, p10, p11, cell));
    out.push_back(G::Convex::Triangle(p00, p11, p01, cell + 1));
}

// The part [t0, t1] of 0..length over which lo..hi moved along d stays within from..to on one axis;
// false when it never does.
bool Clip(double lo, double hi, double d, double from, double to, double& t0, double& t1) {
    if (d == 0) return hi >= from && lo <= to;
    // lo + d t <= to and hi + d t >= from.
    double a = (from - hi) / d, b = (to - lo) / d;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    return t0 <= t1;
}

}  // namespace

void TerrainCollider::Pieces(const Vector3& lo, const Vector3& hi, std::vector<G::Convex>& out) const {
    const TerrainData* data = terrainData();
    const Vector3 base = transform()->position();
    double sx = 0, sz = 0;
    if (!Cells(data, base, sx, sz)) return;
    const int32_t n = data->heightmapResolution() - 1;
    if (std::isnan(lo.x) || std::isnan(hi.x) || std::isnan(lo.z) || std::isnan(hi.z)) return;
    if (hi.x < base.x || hi.z < base.z || lo.x > base.x + data->size().x || lo.z > base.z + data->size().z) return;
    int32_t x0, x1, z0, z1;
    CellRange(lo.x, hi.x, base.x, sx, n, x0, x1);
    CellRange(lo.z, hi.z, base.z, sz, n, z0, z1);
    for (int32_t j = z0; j <= z1; ++j)
        for (int32_t i = x0; i <= x1; ++i) AddCell(data, base, sx, sz, n, i, j, lo.y, hi.y, out);
}

bool TerrainCollider::PiecesAlong(const std::vector<G::Convex>& shape, const Vector3& direction, double length,
                                  std::vector<G::Convex>& out) const {
    const TerrainData* data = terrainData();
    const Vector3 base = transform()->position();
    double sx = 0, sz = 0;
    if (!Cells(data, base, sx, sz)) return true;  // no field: nothing to meet
    const G::Vec d(direction);
    if (shape.empty() || !G::Finite(d) || std::isnan(length) || !(length > 0)) return false;
    // The shape's box at the start, with the room the swept box has.
    G::Vec lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
    for (const G::Convex& s : shape) {
        G::Vec a, b;
        s.Box(a, b);
        lo = {std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z)};
        hi = {std::max(hi.x, b.x), std::max(hi.y, b.y), std::max(hi.z, b.z)};
    }
    if (!G::Finite(lo) || !G::Finite(hi)) return false;
    const double pad = 1e-5 * (1 + std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(lo.z), std::fabs(hi.x),
                                             std::fabs(hi.y), std::fabs(hi.z)})) +
                       1e-6 * std::max(sx, sz);
    lo = lo - G::Vec(pad, pad, pad);
    hi = hi + G::Vec(pad, pad, pad);
    // The part of the way over the field's box (its heights lie between the base and base + size.y).
    const Vector3 size = data->size();
    const double y0 = std::min(base.y, base.y + size.y), y1 = std::max(base.y, base.y + size.y);
    double t0 = 0, t1 = length;
    if (!Clip(lo.x, hi.x, d.x, base.x, base.x + static_cast<double>(size.x), t0, t1) ||
        !Clip(lo.z, hi.z, d.z, base.z, base.z + static_cast<double>(size.z), t0, t1) ||
        !Clip(lo.y, hi.y, d.y, y0 - pad, y1 + pad, t0, t1))
        return true;
    if (!std::isfinite(t1)) return false;  // a way along no axis of the footprint that never leaves it
    const int32_t n = data->heightmapResolution() - 1;
    const double way = t1 - t0;
    const double loY = std::min(lo.y + d.y * t0, lo.y + d.y * t1), hiY = std::max(hi.y + d.y * t0, hi.y + d.y * t1);
    // Steps of at most a cell along x and z; each takes the cells under the box it sweeps that the
    // step before did not take (the cells' ranges only move forward, so a cell is taken once).
    const double cells = std::max(std::fabs(d.x) * way / sx, std::fabs(d.z) * way / sz);
    const int64_t steps = std::clamp<int64_t>(static_cast<int64_t>(std::ceil(cells)), 1, 4 * int64_t{n} + 4);
    int32_t px0 = 0, px1 = -1, pz0 = 0, pz1 = -1;
    for (int64_t k = 0; k < steps; ++k) {
        const double ta = t0 + way * static_cast<double>(k) / static_cast<double>(steps);
        const double tb = k + 1 == steps ? t1 : t0 + way * static_cast<double>(k + 1) / static_cast<double>(steps);
        const double ax = std::min(lo.x + d.x * ta, lo.x + d.x * tb), bx = std::max(hi.x + d.x * ta, hi.x + d.x * tb);
        const double az = std::min(lo.z + d.z * ta, lo.z + d.z * tb), bz = std::max(hi.z + d.z * ta, hi.z + d.z * tb);
        int32_t x0, x1, z0, z1;
        CellRange(ax, bx, base.x, sx, n, x0, x1);
        CellRange(az, bz, base.z, sz, n, z0, z1);
        for (int32_t j = z0; j <= z1; ++j)
            for (int32_t i = x0; i <= x1; ++i)
                if (i < px0 || i > px1 || j < pz0 || j > pz1) AddCell(data, base, sx, sz, n, i, j, loY, hiY, out);
        px0 = x0, px1 = x1, pz0 = z0, pz1 = z1;
    }
    return true;
}

bool TerrainCollider::Below(const Vector3& point) const {
    const TerrainData* data = terrainData();
    const Vector3 base = transform()->position();
    double sx = 0, sz = 0;
    if (!Cells(data, base, sx, sz)) return false;
    const int32_t n = data->heightmapResolution() - 1;
    const double fx = (point.x - base.x) / sx, fz = (point.z - base.z) / sz;
    if (!(fx >= 0) || !(fz >= 0) || fx > n || fz > n) return false;
    const int32_t i = std::min(static_cast<int32_t>(fx), n - 1), j = std::min(static_cast<int32_t>(fz), n - 1);
    const double ax = fx - i, az = fz - j;
    const double h00 = data->GetHeight(i, j), h10 = data->GetHeight(i + 1, j);
    const double h01 = data->GetHeight(i, j + 1), h11 = data->GetHeight(i + 1, j + 1);
    const double h = ax >= az ? h00 + ax * (h10 - h00) + az * (h11 - h10) : h00 + az * (h01 - h00) + ax * (h11 - h01);
    return point.y < base.y + h;
}

}  // namespace VornicEngine
