#pragma once
// VornicEngine::MeshFilter: hands its object's renderer the mesh to draw.

#include "engine/Component.h"
#include "engine/Mesh.h"
#include "system/Ref.h"

namespace VornicEngine {

class MeshFilter : public Component {
    SYSTEM_TYPE(MeshFilter, Component, "VornicEngine.MeshFilter")
    COMPONENT_COPY(MeshFilter)
public:
    // The mesh when it is set and alive, else null.
    Mesh* sharedMesh() const { return IsAlive(m_sharedMesh) ? m_sharedMesh.Get() : nullptr; }
    void SetsharedMesh(Ref<Mesh> mesh) { m_sharedMesh = std::move(mesh); }

private:
    Ref<Mesh> m_sharedMesh;
};

}  // namespace VornicEngine
