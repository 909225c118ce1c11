#pragma once
// VornicEngine::Renderer: what draws an object: its materials, an enabled flag, and its place in a
// static batch once StaticBatchingUtility has combined it.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/NotCopied.h"
#include "engine/Transform.h"
#include "engine/Vector4.h"
#include "system/Ref.h"

namespace VornicEngine {

class Renderer : public Component {
    SYSTEM_TYPE(Renderer, Component, "VornicEngine.Renderer")
    COMPONENT_COPY(Renderer)
public:
    bool enabled() const { return m_enabled; }
    void Setenabled(bool enabled) { m_enabled = enabled; }

    // The first material when it is set and alive, else null.
    Material* sharedMaterial() const {
        return !m_sharedMaterials.empty() && IsAlive(m_sharedMaterials.front()) ? m_sharedMaterials.front().Get()
                                                                                : nullptr;
    }
    // Makes `material` the only material (null leaves the renderer with none).
    void SetsharedMaterial(Ref<Material> material) {
        m_sharedMaterials.clear();
        if (material) m_sharedMaterials.push_back(std::move(material));
    }
    const std::vector<Ref<Material>>& sharedMaterials() const { return m_sharedMaterials; }
    void SetsharedMaterials(std::vector<Ref<Material>> materials) { m_sharedMaterials = std::move(materials); }
    // The renderer's own copy of its first material, made on first use and put in the shared one's
    // place, so later calls (and sharedMaterial) give that copy; null without a material.
    Material* material();

    // Static batch membership, set by StaticBatchingUtility::Combine: the root whose space the
    // combined mesh is in, and this renderer's vertex and index ranges inside it.
    bool isPartOfStaticBatch() const { return m_partOfStaticBatch; }
    // Null once that root is destroyed.
    Transform* staticBatchRootTransform() const {
        return IsAlive(m_staticBatchRoot) ? m_staticBatchRoot.Get() : nullptr;
    }
    int32_t staticBatchFirstVertex() const { return m_firstVertex; }
    int32_t staticBatchFirstIndex() const { return m_firstIndex; }

    // Baked lighting: the index of this renderer's lightmap in LightmapSettings (-1, the engine's
    // default: none) and the scale-offset of its lightmap coordinates (x, y scale; z, w offset).
    int32_t lightmapIndex() const { return m_lightmapIndex; }
    void SetlightmapIndex(int32_t index) { m_lightmapIndex = index; }
    const Vector4& lightmapScaleOffset() const { return m_lightmapScaleOffset; }
    void SetlightmapScaleOffset(const Vector4& scaleOffset) { m_lightmapScaleOffset = scaleOffset; }

private:
    friend class StaticBatchingUtility;

    bool m_enabled = true;
    std::vector<Ref<Material>> m_sharedMaterials;
    // A copy is not part of the original's static batch.
    NotCopied<bool> m_partOfStaticBatch{false};
    NotCopied<Ref<Transform>> m_staticBatchRoot;
    NotCopied<int32_t> m_firstVertex{0};
    NotCopied<int32_t> m_firstIndex{0};
    int32_t m_lightmapIndex = -1;
    Vector4 m_lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
    // The copy material() made, while it is still the first material. A copy of the renderer
    // shares it as a shared material and makes its own on first use.
    NotCopied<Ref<Material>> m_ownMaterial;
};

}  // namespace VornicEngine
