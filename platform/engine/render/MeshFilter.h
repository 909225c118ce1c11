#pragma once
// VornicEngine::MeshFilter: hands its object's renderer the mesh to draw.

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/core/NotCopied.h"
#include "system/Ref.h"

namespace VornicEngine {

class MeshFilter : public Component {
    SYSTEM_TYPE(MeshFilter, Component, "VornicEngine.MeshFilter")
    COMPONENT_COPY(MeshFilter)
public:
    // The mesh when it is set and alive, else null.
    Mesh* sharedMesh() const { return IsAlive(m_sharedMesh) ? m_sharedMesh.Get() : nullptr; }
    void SetsharedMesh(Ref<Mesh> mesh) { m_sharedMesh = std::move(mesh); }
    // The filter's own copy of its shared mesh, made on first use and put in its place (null
    // without a mesh). A copy of the filter shares that copy and makes its own on first use.
    Mesh* mesh() {
        Mesh* shared = sharedMesh();
        if (shared == nullptr || shared == m_ownMesh.get().Get()) return shared;
        m_ownMesh = MakeRef<Mesh>(*shared);
        m_ownMesh.get()->Setname(shared->name() + " Instance");
        m_sharedMesh = m_ownMesh.get();
        return m_sharedMesh.Get();
    }
    // Makes `mesh` the filter's own mesh (null leaves none).
    void Setmesh(Ref<Mesh> mesh) {
        m_ownMesh = mesh;
        m_sharedMesh = std::move(mesh);
    }

private:
    Ref<Mesh> m_sharedMesh;
    NotCopied<Ref<Mesh>> m_ownMesh;
};

}  // namespace VornicEngine
