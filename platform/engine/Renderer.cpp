#include "engine/Renderer.h"

namespace VornicEngine {

Material* Renderer::material() {
    Material* shared = sharedMaterial();
    if (shared == nullptr) return nullptr;
    if (shared == m_ownMaterial.Get()) return shared;
    m_ownMaterial = MakeRef<Material>(*shared);
    m_ownMaterial->Setname(shared->name() + " (Instance)");
    m_sharedMaterials.front() = m_ownMaterial;
    return m_ownMaterial.Get();
}

void Renderer::CopyRendererSettingsTo(Renderer& copy) const {
    copy.m_enabled = m_enabled;
    copy.m_sharedMaterials = m_sharedMaterials;
    copy.m_lightmapIndex = m_lightmapIndex;
    copy.m_lightmapScaleOffset = m_lightmapScaleOffset;
}

Ref<Component> Renderer::CloneComponent() const {
    auto copy = MakeRef<Renderer>();
    CopyRendererSettingsTo(*copy);
    return copy;
}

}  // namespace VornicEngine
