#include "content/render/InteractiveGrass.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <unordered_set>
#include <utility>

#include "content/render/InteractiveGrassManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace VornicEngine;

namespace {

float DefaultRandomFactor() {
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<float>(0.9f, 1.1f)(engine);
}

}  // namespace

void InteractiveGrass::Awake() {
    _myT = transform();
    if (auto* filter = gameObject()->GetComponent<MeshFilter>()) {
        _mesh = Ref<Mesh>(filter->mesh());
        if (_mesh) _mesh->MarkDynamic();
    }
    InteractiveGrassManager::AddInteractiveGrass(this);
}

void InteractiveGrass::OnDestroy() { InteractiveGrassManager::RemoveInteractiveGrass(this); }

void InteractiveGrass::OnBecameVisible() {
    shakeDisabled = false;
    if (RegisteInGrassManage) RegisteInGrassManage(this);
}

void InteractiveGrass::OnBecameInvisible() {
    shakeDisabled = true;
    if (UnRegisteInGrassManage) UnRegisteInGrassManage(this);
}

void InteractiveGrass::SetGrassParameters(int32_t xCount_, int32_t zCount_, float spacingDistance,
                                          int32_t eachGrassVerticesCount, std::vector<int32_t> topGrassIDs_) {
    xCount = xCount_;
    zCount = zCount_;
    size = spacingDistance;
    eachGrassVerticeCount = eachGrassVerticesCount;
    topGrassIDs = std::move(topGrassIDs_);
}

int32_t InteractiveGrass::GetIDByLocalPos(const Vector3& p) const {
    // The truncations saturate (no number gives 0) and the id is formed in 64 bits: a position far off
    // the patch, or a spacing of 0, gives an id past the int range, which names no blade (-1).
    const int64_t row = Truncate(p.z / size + 0.5f);
    int64_t column = 0;
    if (row % 2 != 0) {
        column = std::clamp<int64_t>(Truncate(p.x / size + 1.0f), 0, std::max(xCount - 1, 0));
    } else {
        column = Truncate(p.x / size + 0.5f);
    }
    const int64_t id = column + row * static_cast<int64_t>(xCount);
    if (id < std::numeric_limits<int32_t>::min() || id > std::numeric_limits<int32_t>::max()) return -1;
    return static_cast<int32_t>(id);
}

int64_t InteractiveGrass::Truncate(float v) {
    if (std::isnan(v)) return 0;
    constexpr float kLimit = 2147483648.0f;  // 2^31: the int range's ends, and past them
    return static_cast<int64_t>(std::clamp(v, -kLimit, kLimit));
}

bool InteractiveGrass::IsLocalPosInRange(const Vector3& p) const {
    const float qx = p.x + size / 2.0f;
    const float qz = p.z + size / 2.0f;
    return qx >= 0.0f && qz >= 0.0f && qx <= size * static_cast<float>(xCount) &&
           qz <= size * static_cast<float>(zCount);
}

std::vector<int32_t> InteractiveGrass::GetIDsByLocalPos(const Vector3& p, float influencedSize) const {
    std::vector<int32_t> ids;
    std::unordered_set<int32_t> seen;
    const auto add = [&](int32_t id) {
        if (seen.insert(id).second) ids.push_back(id);
    };
    if (influencedSize == 0.0f) {
        if (IsLocalPosInRange(p)) add(GetIDByLocalPos(p));
        return ids;
    }
    // n x n samples, n = truncate(influencedSize / size) + 1 (at most the int range's end). Only the
    // samples that can lie on the patch are visited, so the cost is bounded by the patch's own grid,
    // not by the square of the influenced size.
    const double quotient = std::trunc(static_cast<double>(influencedSize) / static_cast<double>(size));
    if (!(quotient >= 0.0)) return ids;  // no number, or a count of 0 or less: no samples
    const int64_t n = static_cast<int64_t>(std::min(quotient, 2147483646.0)) + 1;
    const float step = influencedSize / static_cast<float>(n);
    if (!std::isfinite(step) || step == 0.0f) return ids;
    const Vector3 start = p - Vector3{influencedSize / 2.0f, 0.0f, influencedSize / 2.0f};
    // The sample indices along one axis whose position can be in range, widened by two for rounding.
    const auto window = [&](float from, float length) {
        const double lo = (-static_cast<double>(size) / 2.0 - from) / step;
        const double hi = (static_cast<double>(length) - static_cast<double>(size) / 2.0 - from) / step;
        const double first = std::max(std::floor(std::min(lo, hi)) - 2.0, 0.0);
        const double last = std::min(std::ceil(std::max(lo, hi)) + 2.0, static_cast<double>(n - 1));
        if (!(first <= last)) return std::pair<int64_t, int64_t>{0, -1};
        return std::pair<int64_t, int64_t>{static_cast<int64_t>(first), static_cast<int64_t>(last)};
    };
    const auto [i0, i1] = window(start.x, size * static_cast<float>(xCount));
    const auto [j0, j1] = window(start.z, size * static_cast<float>(zCount));
    for (int64_t i = i0; i <= i1; ++i) {
        for (int64_t j = j0; j <= j1; ++j) {
            const Vector3 sample = start + Vector3{step * static_cast<float>(i), 0.0f, step * static_cast<float>(j)};
            if (IsLocalPosInRange(sample)) add(GetIDByLocalPos(sample));
        }
    }
    return ids;
}

bool InteractiveGrass::ShakeAt(const Vector3& worldPos, float amount) {
    if (shakeDisabled) return false;
    const Vector3 local = transform()->InverseTransformPoint(worldPos);
    if (!IsLocalPosInRange(local)) return false;
    const int32_t id = GetIDByLocalPos(local);
    if (id >= 0) Shake(id, amount);
    return true;
}

bool InteractiveGrass::ShakeAt(const Vector3& worldPos, float amount, float influencedSize) {
    if (shakeDisabled) return false;
    const std::vector<int32_t> ids = GetIDsByLocalPos(transform()->InverseTransformPoint(worldPos), influencedSize);
    for (int32_t id : ids) Shake(id, amount * (randomFactor ? randomFactor() : DefaultRandomFactor()));
    return !ids.empty();
}

void InteractiveGrass::ShakeAtlocal(const Vector3& localPos, float amount) {
    const int32_t id = GetIDByLocalPos(localPos);
    if (id >= 0) Shake(id, amount);
}

void InteractiveGrass::Shake(int32_t id, float amount) {
    for (ShakedID& entry : _shakedIDs) {
        if (entry.grassID != id) continue;
        if (amount > entry.amount) {
            entry.amount = amount;
        } else {
            _shakedIDs.push_back({id, amount});
        }
        return;
    }
    _shakedIDs.push_back({id, amount});
}

void InteractiveGrass::LateUpdate() {
    if (_shakedIDs.empty() || !IsAlive(_mesh)) return;
    _uv2 = _mesh->uv2();
    if (_uv2.empty()) return;
    const float now = useTimeSinceLevelLoaded ? Time::timeSinceLevelLoad() : Time::time();
    for (const ShakedID& entry : _shakedIDs) {
        for (int32_t top : topGrassIDs) {
            const int64_t v = static_cast<int64_t>(eachGrassVerticeCount) * entry.grassID + top;
            if (v < 0 || v >= static_cast<int64_t>(_uv2.size())) continue;
            _uv2[static_cast<size_t>(v)] = {now + entry.amount, now + entry.amount};
        }
    }
    _mesh->Setuv2(_uv2);
    _mesh->UploadMeshData(false);
    _shakedIDs.clear();
}
