/*
 * Bakes a renderer's shared mesh into a caller's mesh and keeps blend-shape weights in a sparse
 * map, where both accessors pass the same index check first.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <string>

#include "system/Exception.h"

namespace VornicEngine {

void SkinnedMeshRenderer::BakeMesh(Mesh* mesh) const {
    if (mesh == nullptr) throw System::ArgumentNullException("Value cannot be null.\nParameter name: mesh");
    const Mesh* source = sharedMesh();
    // The old indices go before the vertices change, so no triangle is left pointing past a
    // shorter vertex list.
    mesh->Settriangles({});
    mesh->Setvertices(source != nullptr ? source->vertices() : std::vector<Vector3>());
    if (source != nullptr) mesh->Settriangles(source->triangles());
}

namespace {
void CheckIndex(int32_t index) {
    if (index < 0)
        throw System::ArgumentOutOfRangeException("blend shape index " + std::to_string(index) + " is negative");
}
}  // namespace

float SkinnedMeshRenderer::GetBlendShapeWeight(int32_t index) const {
    CheckIndex(index);
    // Looking up with find leaves no entry behind for an index that was never set.
    const auto it = m_blendShapeWeights.find(index);
    return it != m_blendShapeWeights.end() ? it->second : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int32_t index, float value) {
    CheckIndex(index);
    m_blendShapeWeights[index] = value;
}

}  // namespace VornicEngine
