/*
 * Maps positions on a grass patch to blade numbers and queues shakes for those blades. The ShakeAt
 * calls convert a world position to local space, pick the blades and pass them to Shake;
 * LateUpdate then writes the whole queue into the mesh's second UV channel and empties it. Awake
 * has to find the mesh first, and it also registers the patch with the manager, which OnDestroy
 * undoes.
 */
#include "content/render/InteractiveGrass.h"

#include <algorithm>
#include <random>

#include "content/render/InteractiveGrassManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace VornicEngine;

namespace {

float DefaultRandomFactor() {
    // The generator is static, so it is seeded once and later calls continue its sequence.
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
    // The hook may be unset, and calling an empty std::function throws.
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
    const auto row = static_cast<int32_t>(p.z / size + 0.5f);
    int32_t column = 0;
    if (row % 2 != 0) {
        // Odd rows are shifted by half a spacing. With size 1 and xCount 10, local (2.2, 1.1)
        // falls in row 1, column 3, blade 13; at z = 0.1 the same x gives row 0, blade 2. The
        // clamp keeps the shifted column inside its row.
        column = std::clamp(static_cast<int32_t>(p.x / size + 1.0f), 0, std::max(xCount - 1, 0));
    } else {
        column = static_cast<int32_t>(p.x / size + 0.5f);
    }
    return column + row * xCount;
}

bool InteractiveGrass::IsLocalPosInRange(const Vector3& p) const {
    // The range starts half a spacing before the origin because positions are rounded to blades:
    // with size 1 and 10 columns, x runs from -0.5 to 9.5.
    const float qx = p.x + size / 2.0f;
    const float qz = p.z + size / 2.0f;
    return qx >= 0.0f && qz >= 0.0f && qx <= size * static_cast<float>(xCount) &&
           qz <= size * static_cast<float>(zCount);
}

std::vector<int32_t> InteractiveGrass::GetIDsByLocalPos(const Vector3& p, float influencedSize) const {
    std::vector<int32_t> ids;
    const auto add = [&ids](int32_t id) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    };
    if (influencedSize == 0.0f) {
        if (IsLocalPosInRange(p)) add(GetIDByLocalPos(p));
        return ids;
    }
    // One more sample than whole spacings keeps the samples closer together than the blades. An
    // influence of 2.5 at size 1 gives n = 3 and a step of about 0.83; blades hit twice are added
    // once.
    const int32_t n = static_cast<int32_t>(influencedSize / size) + 1;
    const float step = influencedSize / static_cast<float>(n);
    const Vector3 start = p - Vector3{influencedSize / 2.0f, 0.0f, influencedSize / 2.0f};
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = 0; j < n; ++j) {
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
    // Each blade draws its own factor, so neighbours do not bend by exactly the same amount.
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
            // Blades lie one after another in the vertex array: with 8 vertices each, blade 3 and
            // top vertex 2 give index 26. The 64-bit product cannot overflow, and indices outside
            // the channel are skipped.
            const int64_t v = static_cast<int64_t>(eachGrassVerticeCount) * entry.grassID + top;
            if (v < 0 || v >= static_cast<int64_t>(_uv2.size())) continue;
            _uv2[static_cast<size_t>(v)] = {now + entry.amount, now + entry.amount};
        }
    }
    _mesh->Setuv2(_uv2);
    _mesh->UploadMeshData(false);
    // Emptied only after the write, so shakes stay queued while the mesh or its channel is not
    // there yet.
    _shakedIDs.clear();
}
