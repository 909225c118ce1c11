#pragma once
// VornicEngine::Renderer: what draws an object: its materials, an enabled flag, and its place in a
// static batch once StaticBatchingUtility has combined it. Every renderer alive is listed
// (`allRenderers`), so the cameras find what they see; `isVisible` says whether a camera saw it in
// the last rendered frame.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/math/Matrix4x4.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector4.h"
#include "system/Ref.h"

namespace VornicEngine {

// How a renderer casts shadows (engine codes).
enum class ShadowCastingMode : int32_t { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };
// When a renderer writes motion vectors.
enum class MotionVectorGenerationMode : int32_t { Camera = 0, Object = 1, ForceNoMotion = 2 };
// How light probes light a renderer.
enum class LightProbeUsage : int32_t { Off = 0, BlendProbes = 1, UseProxyVolume = 2 };
// How reflection probes affect a renderer.
enum class ReflectionProbeUsage : int32_t { Off = 0, BlendProbes = 1, BlendProbesAndSkybox = 2, Simple = 3 };

class Renderer : public Component {
    SYSTEM_TYPE(Renderer, Component, "VornicEngine.Renderer")
    COMPONENT_BASE_COPY(Renderer)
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
    // Makes `material` the first material and counts it as this renderer's own (null empties the
    // first slot; the other slots stay).
    void Setmaterial(Ref<Material> material);
    // Own copies of every material, made on first use and put in the shared ones' places (an own
    // copy already made is kept); null where a slot is empty.
    std::vector<Ref<Material>> materials();
    // Replaces every material and counts them as this renderer's own; null slots stay empty.
    void Setmaterials(std::vector<Ref<Material>> materials);

    // Shadows: the casting mode (no range check: any code is kept), and the older on/off form of
    // it (on is any mode but Off; setting it gives On or Off).
    ShadowCastingMode shadowCastingMode() const { return m_shadowCastingMode; }
    void SetshadowCastingMode(ShadowCastingMode mode) { m_shadowCastingMode = mode; }
    bool castShadows() const { return m_shadowCastingMode != ShadowCastingMode::Off; }
    void SetcastShadows(bool on) { m_shadowCastingMode = on ? ShadowCastingMode::On : ShadowCastingMode::Off; }
    bool receiveShadows() const { return m_receiveShadows; }
    void SetreceiveShadows(bool on) { m_receiveShadows = on; }

    // The matrices between the object's space and world space (the transform's; identity without one).
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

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
    // Real-time lighting: the same two, for the real-time lightmap (-1: none).
    int32_t realtimeLightmapIndex() const { return m_realtimeLightmapIndex; }
    void SetrealtimeLightmapIndex(int32_t index) { m_realtimeLightmapIndex = index; }
    const Vector4& realtimeLightmapScaleOffset() const { return m_realtimeLightmapScaleOffset; }
    void SetrealtimeLightmapScaleOffset(const Vector4& scaleOffset) { m_realtimeLightmapScaleOffset = scaleOffset; }
    MotionVectorGenerationMode motionVectorGenerationMode() const { return m_motionVectors; }
    void SetmotionVectorGenerationMode(MotionVectorGenerationMode mode) { m_motionVectors = mode; }

    // Probes: how light probes light the renderer, and the older on/off form of it (on is any
    // usage but Off; setting it gives BlendProbes or Off); a scene object whose probe volume
    // replaces the renderer's own and the transform probes are sampled at (null once destroyed);
    // how reflection probes affect it. Codes are kept as given.
    LightProbeUsage lightProbeUsage() const { return m_lightProbeUsage; }
    void SetlightProbeUsage(LightProbeUsage usage) { m_lightProbeUsage = usage; }
    bool useLightProbes() const { return m_lightProbeUsage != LightProbeUsage::Off; }
    void SetuseLightProbes(bool on) { m_lightProbeUsage = on ? LightProbeUsage::BlendProbes : LightProbeUsage::Off; }
    GameObject* lightProbeProxyVolumeOverride() const {
        return IsAlive(m_probeVolumeOverride) ? m_probeVolumeOverride.Get() : nullptr;
    }
    void SetlightProbeProxyVolumeOverride(Ref<GameObject> go) { m_probeVolumeOverride = std::move(go); }
    Transform* probeAnchor() const { return IsAlive(m_probeAnchor) ? m_probeAnchor.Get() : nullptr; }
    void SetprobeAnchor(Ref<Transform> anchor) { m_probeAnchor = std::move(anchor); }
    ReflectionProbeUsage reflectionProbeUsage() const { return m_reflectionProbeUsage; }
    void SetreflectionProbeUsage(ReflectionProbeUsage usage) { m_reflectionProbeUsage = usage; }

    // Sorting: the layer by id and by name (the engine's one layer is "Default", id 0; a name it
    // does not know selects it, an id it does not know is kept and reads the empty name), and the
    // order within the layer.
    std::string sortingLayerName() const { return m_sortingLayerID == 0 ? "Default" : std::string(); }
    void SetsortingLayerName(const std::string&) { m_sortingLayerID = 0; }
    int32_t sortingLayerID() const { return m_sortingLayerID; }
    void SetsortingLayerID(int32_t id) { m_sortingLayerID = id; }
    int32_t sortingOrder() const { return m_sortingOrder; }
    void SetsortingOrder(int32_t order) { m_sortingOrder = order; }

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
    int32_t m_realtimeLightmapIndex = -1;
    Vector4 m_realtimeLightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
    MotionVectorGenerationMode m_motionVectors = MotionVectorGenerationMode::Object;
    ShadowCastingMode m_shadowCastingMode = ShadowCastingMode::On;
    bool m_receiveShadows = true;
    LightProbeUsage m_lightProbeUsage = LightProbeUsage::BlendProbes;
    Ref<GameObject> m_probeVolumeOverride;
    Ref<Transform> m_probeAnchor;
    ReflectionProbeUsage m_reflectionProbeUsage = ReflectionProbeUsage::BlendProbes;
    int32_t m_sortingLayerID = 0;
    int32_t m_sortingOrder = 0;
    // The copies material() and materials() made. A copy of the renderer shares them as shared
    // materials and makes its own on first use.
    NotCopied<std::vector<Ref<Material>>> m_ownMaterials;
    // Visibility: seen in the last rendered frame, and seen so far in the frame being rendered.
    NotCopied<bool> m_visible{false};
    NotCopied<bool> m_seenThisFrame{false};
};

}  // namespace VornicEngine
