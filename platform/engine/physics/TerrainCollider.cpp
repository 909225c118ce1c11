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
    if (!(size.x > 0) || !(size.z > 0) || !std::isfinite(size.x) || !std::isfinite(size.z) ||
        !std::isfinite(size.y) || n < 1 || !G::Finite(G::Vec(base)))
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
    const auto at = [&](int32_t i, int32_t j) {
        return G::Vec(base.x + sx * i, static_cast<double>(base.y) + data->GetHeight(i, j), base.z + sz * j);
    };
    for (int32_t j = z0; j <= z1; ++j) {
        for (int32_t i = x0; i <= x1; ++i) {
            const G::Vec p00 = at(i, j), p10 = at(i + 1, j), p01 = at(i, j + 1), p11 = at(i + 1, j + 1);
            const double top = std::max({p00.y, p10.y, p01.y, p11.y});
            const double bottom = std::min({p00.y, p10.y, p01.y, p11.y});
            if (bottom > hi.y || top < lo.y) continue;
            const int32_t cell = (j * n + i) * 2;
            out.push_back(G::Convex::Triangle(p00, p10, p11, cell));
            out.push_back(G::Convex::Triangle(p00, p11, p01, cell + 1));
        }
    }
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
