#pragma once
// VornicEngine::Renderer: what draws an object: its materials, an enabled flag, and its place in a
// static batch once StaticBatchingUtility has combined it. Every renderer alive is listed
// (`allRenderers`), so the cameras find what they see; `isVisible` says whether a camera saw it in
// the last rendered frame.

#include <cstdint>
#include <vector>

#include "engine/Bounds.h"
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
    Renderer();
    Renderer(const Renderer& other);
    ~Renderer() override;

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
    // Own copies of every material, made on first use and put in the shared ones' places (an own
    // copy already made is kept).
    std::vector<Ref<Material>> materials();

    // The world-space box around the object's mesh (its MeshFilter's), an empty box at the
    // object's position without one.
    Bounds bounds() const;
    // Seen by a camera in the last rendered frame.
    bool isVisible() const { return m_visible; }
    // Every renderer not yet destroyed, in the order they were made.
    static const std::vector<Renderer*>& allRenderers();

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
    friend class Camera;

    // The own copy at index i of the shared materials (null where there is no material).
    Material* OwnCopyAt(size_t index);

    bool m_enabled = true;
    std::vector<Ref<Material>> m_sharedMaterials;
    // A copy is not part of the original's static batch.
    NotCopied<bool> m_partOfStaticBatch{false};
    NotCopied<Ref<Transform>> m_staticBatchRoot;
    NotCopied<int32_t> m_firstVertex{0};
    NotCopied<int32_t> m_firstIndex{0};
    int32_t m_lightmapIndex = -1;
    Vector4 m_lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
    // The copies material() and materials() made. A copy of the renderer shares them as shared
    // materials and makes its own on first use.
    NotCopied<std::vector<Ref<Material>>> m_ownMaterials;
    // Visibility: seen in the last rendered frame, and seen so far in the frame being rendered.
    NotCopied<bool> m_visible{false};
    NotCopied<bool> m_seenThisFrame{false};
};

}  // namespace VornicEngine
