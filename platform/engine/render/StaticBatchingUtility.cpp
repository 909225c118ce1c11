/*
 * Merges the meshes of many renderers into one vertex and index list and points their filters at
 * the result. Both public overloads only gather renderers; the shared routine then filters them,
 * checks the totals, copies the geometry and finally marks the renderers. The size check comes
 * before the first write to a renderer, so a batch refused as too large leaves them all unchanged.
 */
#include "engine/render/StaticBatchingUtility.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Transform.h"
#include "system/Exception.h"

namespace VornicEngine {

Ref<Mesh> StaticBatchingUtility::Combine(GameObject* root) {
    if (!IsAlive(root)) return {};
    return CombineRenderers(root->GetComponentsInChildren<MeshRenderer>(), root);
}

Ref<Mesh> StaticBatchingUtility::Combine(std::span<GameObject* const> gos, GameObject* staticBatchRoot) {
    // A destroyed root counts as no root, so the vertices end up in world space.
    if (staticBatchRoot != nullptr && !IsAlive(staticBatchRoot)) staticBatchRoot = nullptr;
    std::vector<MeshRenderer*> renderers;
    for (GameObject* go : gos) {
        if (!IsAlive(go)) continue;
        if (auto* renderer = go->GetComponent<MeshRenderer>()) renderers.push_back(renderer);
    }
    return CombineRenderers(renderers, staticBatchRoot);
}

Ref<Mesh> StaticBatchingUtility::CombineRenderers(const std::vector<MeshRenderer*>& renderers, GameObject* root) {
    struct Part {
        MeshRenderer* renderer;
        MeshFilter* filter;
        Mesh* mesh;
    };
    std::vector<Part> parts;
    size_t vertexTotal = 0;
    size_t indexTotal = 0;
    for (MeshRenderer* renderer : renderers) {
        // The filter of a batched renderer already holds a merged mesh, and taking it again would
        // copy the whole batch.
        if (renderer->isPartOfStaticBatch()) continue;
        MeshFilter* filter = renderer->GetComponent<MeshFilter>();
        Mesh* mesh = filter != nullptr ? filter->sharedMesh() : nullptr;
        if (mesh == nullptr) continue;
        parts.push_back({renderer, filter, mesh});
        vertexTotal += mesh->vertices().size();
        indexTotal += mesh->triangles().size();
    }
    if (parts.empty()) return {};
    // Vertex and index positions are stored as int32_t, so both totals must fit before the casts
    // below.
    if (vertexTotal > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ||
        indexTotal > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        throw System::InvalidOperationException("static batch under " + (root ? root->name() : "the scene") +
                                                " is too large");
    }

    const Matrix4x4 toRoot = root != nullptr ? root->transform()->worldToLocalMatrix() : Matrix4x4::identity();
    std::vector<Vector3> vertices;
    std::vector<int32_t> triangles;
    vertices.reserve(vertexTotal);
    triangles.reserve(indexTotal);
    for (const Part& part : parts) {
        const int32_t firstVertex = static_cast<int32_t>(vertices.size());
        const int32_t firstIndex = static_cast<int32_t>(triangles.size());
        // The right-hand matrix acts first: local to world, then world to root.
        const Matrix4x4 toRootSpace = toRoot * part.renderer->transform()->localToWorldMatrix();
        for (const Vector3& v : part.mesh->vertices()) vertices.push_back(toRootSpace.MultiplyPoint3x4(v));
        // Indices count from the start of their own mesh: after a first part of 4 vertices, index
        // 2 of the second part becomes 6.
        for (int32_t i : part.mesh->triangles()) triangles.push_back(firstVertex + i);
        part.renderer->m_firstVertex = firstVertex;
        part.renderer->m_firstIndex = firstIndex;
    }

    Ref<Mesh> combined = MakeRef<Mesh>("Combined Mesh (root: " + (root ? root->name() : "scene") + ")");
    combined->Setvertices(std::move(vertices));
    combined->Settriangles(std::move(triangles));
    // Filters are switched only once the merged mesh is complete, since the copying above still
    // reads the source meshes.
    for (const Part& part : parts) {
        part.renderer->m_partOfStaticBatch = true;
        part.renderer->m_staticBatchRoot = Ref<Transform>(root != nullptr ? root->transform() : nullptr);
        part.filter->SetsharedMesh(combined);
    }
    return combined;
}

}  // namespace VornicEngine
