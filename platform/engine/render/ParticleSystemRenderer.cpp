/*
 * Copies mesh lists in and out of the renderer, bounded by the caller's sizes.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include <algorithm>

#include <string>

#include "system/Exception.h"

namespace VornicEngine {

int32_t ParticleSystemRenderer::GetMeshes(std::vector<Ref<Mesh>>& meshes) const {
    const size_t n = std::min(meshes.size(), m_meshes.size());
    // Slots past n keep their old contents: four slots and two meshes leave slots 2 and 3
    // untouched.
    for (size_t i = 0; i < n; ++i) meshes[i] = IsAlive(m_meshes[i]) ? m_meshes[i] : nullptr;
    return static_cast<int32_t>(n);
}

void ParticleSystemRenderer::SetMeshes(std::vector<Ref<Mesh>> meshes, int32_t size) {
    // The negative test comes first, since the cast would turn -1 into a huge size.
    if (size < 0 || static_cast<size_t>(size) > meshes.size()) {
        throw System::ArgumentOutOfRangeException("size " + std::to_string(size) + " is outside 0.." +
                                                  std::to_string(meshes.size()));
    }
    meshes.resize(static_cast<size_t>(size));
    m_meshes = std::move(meshes);
}

}  // namespace VornicEngine
