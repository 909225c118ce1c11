#pragma once
// VornicEngine::MeshCollider: the triangles of a mesh (`sharedMesh`, in the object's local space)
// as a collider. Rays hit the nearest triangle, from either side, and the hit carries the
// triangle's index and the texture coordinate interpolated there from the mesh's first uv channel.
// Sphere casts (radius above 0) are not offered here and never hit a mesh collider.

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "system/Ref.h"

namespace VornicEngine {

class MeshCollider : public Collider {
    SYSTEM_TYPE(MeshCollider, Collider, "VornicEngine.MeshCollider")
    COMPONENT_COPY(MeshCollider)
public:
    Mesh* sharedMesh() const { return IsAlive(m_mesh) ? m_mesh.Get() : nullptr; }
    void SetsharedMesh(Ref<Mesh> mesh) { m_mesh = std::move(mesh); }

    Bounds bounds() const override;
    bool Cast(const Vector3& origin, const Vector3& direction, float radius, float maxDistance,
              RaycastHit& hit) const override;

private:
    Ref<Mesh> m_mesh;
};

}  // namespace VornicEngine
