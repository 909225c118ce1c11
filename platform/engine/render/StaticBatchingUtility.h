#pragma once
// VornicEngine::StaticBatchingUtility: combines the meshes under a root into one static batch.

#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "system/Ref.h"

namespace VornicEngine {

class MeshRenderer;

class StaticBatchingUtility {
public:
    // Takes the mesh renderers of `root` and its active children (hierarchy order) that have a mesh
    // and are not batched yet, and merges their meshes into one mesh in root's space: each vertex
    // goes through its renderer's localToWorld, then root's worldToLocal; triangle indices are
    // shifted to the merged vertex list. Every such renderer is marked as part of the batch with
    // its ranges, and its MeshFilter draws the merged mesh from then on. Returns the merged mesh,
    // or null when there was nothing to combine (or root is null).
    static Ref<Mesh> Combine(GameObject* root);
    // The same for the mesh renderers on the given objects themselves (null and destroyed entries
    // skipped), merged into `staticBatchRoot`'s space, or world space without a root.
    static Ref<Mesh> Combine(std::span<GameObject* const> gos, GameObject* staticBatchRoot);

private:
    static Ref<Mesh> CombineRenderers(const std::vector<MeshRenderer*>& renderers, GameObject* root);
};

}  // namespace VornicEngine
