/*
 * Lists the existing renderers, gives a renderer private copies of shared materials on demand, and
 * computes its world box. Constructors add the object to a global list and the destructor removes
 * it. material() and materials() go through OwnCopyAt, which puts the copy into the shared slot;
 * Setmaterial and Setmaterials record what they store as already owned, so it is not copied later.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace VornicEngine {
namespace {

// Leaked so it outlives renderers that a static (a script VM's object map, a test's scene) still holds at exit.
std::vector<Renderer*>& All() {
    static auto* renderers = new std::vector<Renderer*>;
    return *renderers;
}

}  // namespace

Renderer::Renderer() { All().push_back(this); }
// m_ownMaterials is not copied: the new renderer shares the materials but owns none, so its first
// material() call makes a separate instance. A new member has to be listed here if copies should
// keep it.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      m_enabled(other.m_enabled),
      m_sharedMaterials(other.m_sharedMaterials),
      m_lightmapIndex(other.m_lightmapIndex),
      m_lightmapScaleOffset(other.m_lightmapScaleOffset),
      m_realtimeLightmapIndex(other.m_realtimeLightmapIndex),
      m_realtimeLightmapScaleOffset(other.m_realtimeLightmapScaleOffset),
      m_motionVectors(other.m_motionVectors),
      m_shadowCastingMode(other.m_shadowCastingMode),
      m_receiveShadows(other.m_receiveShadows),
      m_lightProbeUsage(other.m_lightProbeUsage),
      m_probeVolumeOverride(other.m_probeVolumeOverride),
      m_probeAnchor(other.m_probeAnchor),
      m_reflectionProbeUsage(other.m_reflectionProbeUsage),
      m_sortingLayerID(other.m_sortingLayerID),
      m_sortingOrder(other.m_sortingOrder) {
    All().push_back(this);
}
Renderer::~Renderer() { std::erase(All(), this); }

const std::vector<Renderer*>& Renderer::allRenderers() { return All(); }

Material* Renderer::OwnCopyAt(size_t index) {
    if (index >= m_sharedMaterials.size() || !IsAlive(m_sharedMaterials[index])) return nullptr;
    Ref<Material>& slot = m_sharedMaterials[index];
    std::vector<Ref<Material>>& own = m_ownMaterials.get();
    // An owned material is returned as it is, so repeated calls give the same object. Two slots
    // with one shared material still get two copies, as only the requested slot is replaced.
    if (std::find(own.begin(), own.end(), slot) != own.end()) return slot.Get();
    Ref<Material> copy = MakeRef<Material>(*slot);
    copy->Setname(slot->name() + " (Instance)");
    own.push_back(copy);
    slot = std::move(copy);
    return slot.Get();
}

Material* Renderer::material() { return OwnCopyAt(0); }

void Renderer::Setmaterial(Ref<Material> material) {
    // Recorded first, because the moves below empty the parameter.
    if (material) m_ownMaterials.get().push_back(material);
    if (m_sharedMaterials.empty()) {
        m_sharedMaterials.push_back(std::move(material));
    } else {
        m_sharedMaterials.front() = std::move(material);
    }
}

void Renderer::Setmaterials(std::vector<Ref<Material>> materials) {
    for (const Ref<Material>& m : materials) {
        if (m) m_ownMaterials.get().push_back(m);
    }
    m_sharedMaterials = std::move(materials);
}

Matrix4x4 Renderer::localToWorldMatrix() const {
    const Transform* t = transform();
    return t != nullptr ? t->localToWorldMatrix() : Matrix4x4::identity();
}

Matrix4x4 Renderer::worldToLocalMatrix() const {
    const Transform* t = transform();
    return t != nullptr ? t->worldToLocalMatrix() : Matrix4x4::identity();
}

std::vector<Ref<Material>> Renderer::materials() {
    std::vector<Ref<Material>> result;
    // Null or destroyed entries come back as null, which keeps the indices in step with the slots.
    for (size_t i = 0; i < m_sharedMaterials.size(); ++i) result.push_back(Ref<Material>(OwnCopyAt(i)));
    return result;
}

Bounds Renderer::bounds() const {
    const Transform* t = transform();
    const GameObject* go = gameObject();
    const MeshFilter* filter = go != nullptr ? go->GetComponent<MeshFilter>() : nullptr;
    const Mesh* mesh = filter != nullptr ? filter->sharedMesh() : nullptr;
    // Without a mesh the box is a point at the object's position, or at the origin when there is
    // no transform.
    if (mesh == nullptr || t == nullptr) return Bounds(t != nullptr ? t->position() : Vector3::zero(), Vector3::zero());
    const Bounds& local = mesh->bounds();
    const Matrix4x4& m = t->localToWorldMatrix();
    // Starts from a real corner; starting at the origin would stretch the box to include it.
    Bounds world(m.MultiplyPoint3x4(local.min()), Vector3::zero());
    // Bits 0, 1 and 2 choose max or min for x, y and z: corner 5 (binary 101) is max x, min y, max
    // z. All eight are needed because rotation can push any of them outermost: a cube from -1 to 1
    // turned 45 degrees about z reaches about 1.414 in x and y.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p{(corner & 1) != 0 ? local.max().x : local.min().x,
                        (corner & 2) != 0 ? local.max().y : local.min().y,
                        (corner & 4) != 0 ? local.max().z : local.min().z};
        world.Encapsulate(m.MultiplyPoint3x4(p));
    }
    return world;
}

}  // namespace VornicEngine
