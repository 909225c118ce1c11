/*
 * Builds a strip of vertex pairs along a ring of points and puts it into a mesh that already
 * exists.
 */
#include "world/geometry/ECFenceingMesh.h"

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

using VornicEngine::Vector2;
using VornicEngine::Vector3;

ECFenceingMesh::Geometry ECFenceingMesh::Build(const std::vector<Vector3>& pts) {
    Geometry g;
    const int32_t n = static_cast<int32_t>(pts.size());
    if (n <= 1) return g;
    float length = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        const Vector3& p = pts[static_cast<size_t>(i)];
        if (i > 0) {
            const Vector3& q = pts[static_cast<size_t>(i - 1)];
            length += Vector3(p.x - q.x, 0, p.z - q.z).magnitude();
        }
        // Point i owns vertex 2i below and 2i + 1 above; the index arithmetic further down relies
        // on this order.
        g.vertices.emplace_back(p.x, p.y - 1.0f, p.z);
        g.vertices.emplace_back(p.x, p.y + 2.0f, p.z);
        g.uv.emplace_back(0.2f * length, 0.0f);
        g.uv.emplace_back(0.2f * length, 1.0f);
    }
    for (int32_t i = 0; i + 1 < n; ++i) {
        g.triangles.insert(g.triangles.end(), {2 * i, 2 * i + 1, 2 * i + 2, 2 * i + 1, 2 * i + 3, 2 * i + 2});
    }
    // Joins the last pair to the first: with four points the indices are 6, 7, 0 and 7, 1, 0.
    g.triangles.insert(g.triangles.end(), {2 * n - 2, 2 * n - 1, 0, 2 * n - 1, 1, 0});
    return g;
}

void ECFenceingMesh::CreateMesh(VornicEngine::GameObject* go, const std::vector<Vector3>& pts) {
    if (pts.size() <= 1 || go == nullptr || !VornicEngine::IsAlive(go)) return;
    auto* filter = go->GetComponent<VornicEngine::MeshFilter>();
    VornicEngine::Mesh* mesh = filter != nullptr ? filter->sharedMesh() : nullptr;
    if (mesh == nullptr) return;
    Geometry g = Build(pts);
    // Emptied first, so that the old indices never point past the end of a shorter new vertex
    // list.
    mesh->Settriangles({});
    mesh->Setvertices(std::move(g.vertices));
    mesh->Setuv(std::move(g.uv));
    mesh->Settriangles(std::move(g.triangles));
}
