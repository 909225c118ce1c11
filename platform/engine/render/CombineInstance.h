#pragma once
// VornicEngine::CombineInstance: one input of Mesh::CombineMeshes: a source mesh, which of its
// sub-meshes, where to place it and its lightmap scale-offsets. Every field is zero by default
// (the zero matrix, not the identity).

#include <cstdint>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/math/Vector4.h"
#include "system/Boxed.h"
#include "system/Ref.h"

namespace VornicEngine {

struct CombineInstance {
    Ref<Mesh> m_mesh;
    int32_t subMeshIndex = 0;
    Matrix4x4 transform;
    Vector4 lightmapScaleOffset;
    Vector4 realtimeLightmapScaleOffset;

    // Null when none is set or it was destroyed.
    Mesh* mesh() const { return IsAlive(m_mesh) ? m_mesh.Get() : nullptr; }
};

}  // namespace VornicEngine

SYSTEM_VALUE_TYPE(VornicEngine::CombineInstance, "VornicEngine.CombineInstance");
