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

}  // namespace VornicEngine
