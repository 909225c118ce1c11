#include "engine/physics/TerrainCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsShapes.h"
#include "engine/physics/RaycastHit.h"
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

bool TerrainCollider::Cast(const Vector3& origin, const Vector3& direction, float radius, float maxDistance,
                           RaycastHit& hit) const {
    const TerrainData* data = terrainData();
    if (data == nullptr) return false;
    // Clip the cast to the footprint's box (grown by the radius) and step through it.
    const Bounds box = bounds();
    const Vector3 grow(radius, radius, radius);
    float tEnter = 0.0f;
    const Vector3 lo = box.min() - grow, hi = box.max() + grow;
    const bool inside = origin.x >= lo.x && origin.x <= hi.x && origin.y >= lo.y && origin.y <= hi.y &&
                        origin.z >= lo.z && origin.z <= hi.z;
    if (!inside && !PhysicsShapes::RayBox(origin, direction, lo, hi, tEnter)) return false;
    const float cell = std::min(data->size().x, data->size().z) / static_cast<float>(data->heightmapResolution() - 1);
    const float step = std::max(cell * 0.25f, 0.01f);
    const auto below = [&](float t, bool& known) {
        const Vector3 p = origin + direction * t;
        float h = 0.0f;
        known = SampleHeight(p.x, p.z, h);
        return known && p.y - radius <= h;
    };
    bool known = false;
    if (below(tEnter, known) && tEnter == 0.0f) return false;  // starts under the surface
    const float limit = std::min(maxDistance, tEnter + (hi - lo).magnitude() + step);
    float prev = tEnter;
    for (float t = tEnter; t <= limit + step; t += step) {
        const float tc = std::min(t, maxDistance);
        if (below(tc, known)) {
            float a = prev, b = tc;
            for (int i = 0; i < 24; ++i) {
                const float mid = 0.5f * (a + b);
                bool k = false;
                (below(mid, k) ? b : a) = mid;
            }
            const Vector3 centre = origin + direction * b;
            // The normal from the height field's slope around the contact.
            const float e = cell * 0.5f;
            float hx0 = 0, hx1 = 0, hz0 = 0, hz1 = 0, h = 0;
            SampleHeight(centre.x, centre.z, h);
            if (!SampleHeight(centre.x - e, centre.z, hx0)) hx0 = h;
            if (!SampleHeight(centre.x + e, centre.z, hx1)) hx1 = h;
            if (!SampleHeight(centre.x, centre.z - e, hz0)) hz0 = h;
            if (!SampleHeight(centre.x, centre.z + e, hz1)) hz1 = h;
            const Vector3 n = Vector3((hx0 - hx1) / (2 * e), 1.0f, (hz0 - hz1) / (2 * e)).normalized();
            return FillHit(origin, direction, radius, b, Vector3(centre.x, h, centre.z), n, hit);
        }
        if (tc >= maxDistance) break;
        prev = tc;
    }
    return false;
}

}  // namespace VornicEngine
