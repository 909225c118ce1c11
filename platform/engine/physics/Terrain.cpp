/*
 * Keeps a process-wide list of terrains and answers queries about heights, neighbours and nearby
 * reflection probes. Constructors add a terrain to the list and the destructor removes it, while
 * the active lookups filter that list at call time. Height and tree calls are passed on to the
 * terrain data.
 */
#include "engine/physics/Terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ReflectionProbe.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/core/Transform.h"
#include "system/Exception.h"

namespace VornicEngine {
namespace {

// Never destroyed: a terrain released during the process's exit (by the scene, made before this
// list, or by another static) still takes itself out.
std::vector<Terrain*>& All() {
    static auto& terrains = *new std::vector<Terrain*>();
    return terrains;
}

}  // namespace

Terrain::Terrain() { All().push_back(this); }
// The property block is cloned, so changing it on one terrain does not alter the other. The copy
// must also register itself, as the default constructor does not run for it.
Terrain::Terrain(const Terrain& other) : Behaviour(other), m_s(other.m_s) {
    if (m_s.splat) m_s.splat = MakeRef<MaterialPropertyBlock>(*m_s.splat);
    All().push_back(this);
}
Terrain::~Terrain() { std::erase(All(), this); }

// The earliest constructed terrain that is active and enabled wins.
Terrain* Terrain::activeTerrain() {
    for (Terrain* terrain : All()) {
        if (terrain->isActiveAndEnabled()) return terrain;
    }
    return nullptr;
}

std::vector<Terrain*> Terrain::activeTerrains() {
    std::vector<Terrain*> out;
    for (Terrain* terrain : All()) {
        if (terrain->isActiveAndEnabled()) out.push_back(terrain);
    }
    return out;
}

Ref<GameObject> Terrain::CreateTerrainGameObject(TerrainData* assignTerrain) {
    auto go = MakeRef<GameObject>("Terrain");
    // Both components get the same data, so the drawn ground and the collision ground match.
    go->AddComponent<Terrain>()->SetterrainData(Ref<TerrainData>(assignTerrain));
    go->AddComponent<TerrainCollider>()->SetterrainData(Ref<TerrainData>(assignTerrain));
    return go;
}

Vector3 Terrain::GetPosition() const { return gameObject() != nullptr ? transform()->position() : Vector3::zero(); }

float Terrain::SampleHeight(const Vector3& worldPosition) const {
    const TerrainData* data = terrainData();
    if (data == nullptr) return 0.0f;
    const Vector3 corner = GetPosition();
    const Vector3& size = data->size();
    // A footprint of no width (or a NaN one) has only its corner to sample.
    const float x01 = size.x > 0.0f ? (worldPosition.x - corner.x) / size.x : 0.0f;
    // Positions become fractions of the footprint: corner 100, size 200 and world 150 give 0.25.
    // Nothing is clamped here, and the terrain's own y is not added to the result.
    const float z01 = size.z > 0.0f ? (worldPosition.z - corner.z) / size.z : 0.0f;
    return data->GetInterpolatedHeight(x01, z01);
}

void Terrain::AddTreeInstance(const TreeInstance& instance) {
    TerrainData* data = terrainData();
    if (data == nullptr) throw System::InvalidOperationException("the terrain has no terrain data to add a tree to");
    data->AddTreeInstance(instance);
}

// Only this terrain's links change; the neighbours must be told separately.
void Terrain::SetNeighbors(Terrain* left, Terrain* top, Terrain* right, Terrain* bottom) {
    m_s.left = Ref<Terrain>(left);
    m_s.top = Ref<Terrain>(top);
    m_s.right = Ref<Terrain>(right);
    m_s.bottom = Ref<Terrain>(bottom);
}

void Terrain::SetSplatMaterialPropertyBlock(const MaterialPropertyBlock* properties) {
    // Stores a copy, so later edits to the caller's block have no effect here; null removes the
    // block.
    m_s.splat = properties != nullptr ? MakeRef<MaterialPropertyBlock>(*properties) : nullptr;
}

void Terrain::GetSplatMaterialPropertyBlock(MaterialPropertyBlock* dest) const {
    if (dest == nullptr) return;
    if (m_s.splat) {
        *dest = *m_s.splat;
    } else {
        // Clearing keeps values from an earlier use of dest from passing as this terrain's.
        dest->Clear();
    }
}

// Collects active probes from every loaded scene whose bounds meet the terrain's box, nearest
// centre first. Distance decides the order but not the weight: four probes get 0.25 each.
void Terrain::GetClosestReflectionProbes(std::vector<ReflectionProbeBlendInfo>& result) const {
    result.clear();
    const Vector3 corner = GetPosition();
    const TerrainData* data = terrainData();
    Bounds box;
    box.SetMinMax(corner, data != nullptr ? corner + data->size() : corner);
    std::vector<ReflectionProbe*> found;
    for (int32_t s = 0; s < SceneManager::sceneCount(); ++s) {
        Scene* scene = SceneManager::GetSceneAt(s);
        if (scene == nullptr) continue;
        for (GameObject* root : scene->GetRootGameObjects()) {
            for (ReflectionProbe* probe : root->GetComponentsInChildren<ReflectionProbe>()) {
                if (probe->isActiveAndEnabled() && probe->bounds().Intersects(box)) found.push_back(probe);
            }
        }
    }
    const Vector3 centre = box.center;
    // A stable sort keeps equally distant probes in the order they were found.
    std::stable_sort(found.begin(), found.end(), [&](const ReflectionProbe* a, const ReflectionProbe* b) {
        return (a->bounds().center - centre).sqrMagnitude() < (b->bounds().center - centre).sqrMagnitude();
    });
    for (ReflectionProbe* probe : found)
        result.push_back({Ref<ReflectionProbe>(probe), 1.0f / static_cast<float>(found.size())});
}

}  // namespace VornicEngine
