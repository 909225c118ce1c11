/*
 * Keeps a process-wide list of renderers, which constructors join and the destructor leaves, so it
 * holds raw pointers without owning them. Asking for a material swaps the shared one in that slot
 * for a private copy, which later calls return. World bounds are worked out afresh from the mesh
 * and transform on each call.
 */
#include "engine/Renderer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/MeshFilter.h"

namespace VornicEngine {
namespace {

std::vector<Renderer*>& All() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

}  // namespace

Renderer::Renderer() { All().push_back(this); }
// The default constructor does not run for a copy, so the copy has to list itself.
Renderer::Renderer(const Renderer& other) : Component(other),
      m_enabled(other.m_enabled),
      m_sharedMaterials(other.m_sharedMaterials),
      m_lightmapIndex(other.m_lightmapIndex),
      m_lightmapScaleOffset(other.m_lightmapScaleOffset) {
    All().push_back(this);
}
Renderer::~Renderer() { std::erase(All(), this); }

const std::vector<Renderer*>& Renderer::allRenderers() { return All(); }

Material* Renderer::OwnCopyAt(size_t index) {
    if (index >= m_sharedMaterials.size() || !IsAlive(m_sharedMaterials[index])) return nullptr;
    Ref<Material>& slot = m_sharedMaterials[index];
    std::vector<Ref<Material>>& own = m_ownMaterials.get();
    // A slot already holding an own copy is returned as is; otherwise each call would clone again
    // and "Wood (Instance)" would gain a second suffix.
    if (std::find(own.begin(), own.end(), slot) != own.end()) return slot.Get();
    Ref<Material> copy = MakeRef<Material>(*slot);
    copy->Setname(slot->name() + " (Instance)");
    own.push_back(copy);
    slot = std::move(copy);
    return slot.Get();
}

Material* Renderer::material() { return OwnCopyAt(0); }

std::vector<Ref<Material>> Renderer::materials() {
    std::vector<Ref<Material>> result;
    for (size_t i = 0; i < m_sharedMaterials.size(); ++i) result.push_back(Ref<Material>(OwnCopyAt(i)));
    return result;
}

Bounds Renderer::bounds() const {
    const Transform* t = transform();
    const GameObject* go = gameObject();
    const MeshFilter* filter = go != nullptr ? go->GetComponent<MeshFilter>() : nullptr;
    const Mesh* mesh = filter != nullptr ? filter->sharedMesh() : nullptr;
    if (mesh == nullptr || t == nullptr) return Bounds(t != nullptr ? t->position() : Vector3::zero(), Vector3::zero());
    const Bounds& local = mesh->bounds();
    const Matrix4x4& m = t->localToWorldMatrix();
    Bounds world(m.MultiplyPoint3x4(local.min()), Vector3::zero());
    // Rotation can make any corner the outermost, so all eight are transformed. Bits 0, 1 and 2
    // pick max over min for x, y and z: corner 5 (binary 101) is max x, min y, max z.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p{(corner & 1) != 0 ? local.max().x : local.min().x,
                        (corner & 2) != 0 ? local.max().y : local.min().y,
                        (corner & 4) != 0 ? local.max().z : local.min().z};
        world.Encapsulate(m.MultiplyPoint3x4(p));
    }
    return world;
}

}  // namespace VornicEngine
