#pragma once
// VornicEngine::MeshCollider: the triangles of a mesh (`sharedMesh`, in the object's local space)
// as a collider. Rays hit the nearest triangle, from either side, and the hit carries the
// triangle's index and the texture coordinate interpolated there from the mesh's first uv channel.
// Every other query meets its triangles as they are (a surface, not a solid: a shape that starts
// touching one triangle passes it and may meet the others).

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
    void Pieces(const Vector3& lo, const Vector3& hi, std::vector<PhysicsGeometry::Convex>& out) const override;
    bool Solid() const override { return false; }

private:
    Ref<Mesh> m_mesh;
};

}  // namespace VornicEngine
