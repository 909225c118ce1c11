#pragma once
// FxLOD: sits on an effect template. It switches the effect's key objects by detail level and keeps
// the effect's trails and billboards at the sizes they were authored with (recorded once when the
// component wakes), and stops, clears and restarts its particle systems as the effect is switched
// off and on. The effect instance (FxOne) calls TurnEnable with the detail level its budget allows.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/core/Transform.h"
#include "system/Ref.h"

class FxLOD : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(FxLOD, VornicEngine::MonoBehaviour, "FxLOD")
    COMPONENT_COPY(FxLOD)
public:
    // Authored on the template.
    std::vector<Ref<VornicEngine::GameObject>> allKeyGameObjects;
    std::vector<int32_t> generation;
    // Detail level of each key object (parallel to allKeyGameObjects); -1 marks a low-detail substitute.
    std::vector<int32_t> priorities;
    // 1..3 selects a column of the effect pool's budget; any other value means no budget.
    int32_t costLevel = 0;

    // Recorded by RecordSizeInformation.
    std::vector<Ref<VornicEngine::ParticleSystem>> particleSystems;
    std::vector<float> oriParticlesSize;
    std::vector<Ref<VornicEngine::TrailRenderer>> trailRenderers;
    std::vector<float> oriTrailStartSize;
    std::vector<Ref<VornicEngine::MeshRenderer>> billBoards;
    std::vector<float> oriBillBoardsSize;
    bool m_sizeInfoRecorded = false;
    VornicEngine::Transform* myT = nullptr;
    std::string billboardScaleProperty = "_Scale";
    std::string billboardOffsetProperty = "_DistanceOffset";

    // Authored: hidden at once by Stop, shown again when the effect is enabled.
    std::vector<Ref<VornicEngine::Renderer>> suddenDisappearRenderers;

    // The shader-name prefix (lower case) that marks a billboard renderer.
    static constexpr std::string_view kBillboardShaderPrefix = "* billboard/vertexcolor/";

    // Collects the particle systems, trails and billboards below the object (inactive ones
    // included) with their current sizes.
    void RecordSizeInformation();
    bool IsSizeRecorded() const { return m_sizeInfoRecorded; }

    // Enabling shows the key objects whose detail level fits `threshold` (see the .cpp), rescales
    // trails and billboards toward their recorded sizes times `scale`, and restarts the particle
    // systems of active objects. Disabling hides every key object and stops and clears every
    // particle system at once. A priority missing for a key object throws
    // System::IndexOutOfRangeException.
    void TurnEnable(bool enable, int32_t threshold, float scale);
    // Stops emission of every particle system (live particles finish) and hides the
    // sudden-disappear renderers.
    void Stop();
    // The largest start-lifetime multiplier of the particle systems; 0 without any.
    float GetParticleSystemsMaxLifeTime() const;

    // Each multiplies the sizes by factor = oriScale / current × scale, unless the factor is within
    // 0.01 of 1 (or the current size is 0, which cannot be scaled back).
    void ScaleParticle(VornicEngine::ParticleSystem* particle, float scale, float oriScale);
    void ScaleTrailRenderer(VornicEngine::TrailRenderer* trail, float scale, float oriScale);
    // Works on the renderer's own material copy: "_Scale" is rescaled and the renderer's object gets
    // a local scale that undoes this object's world scale.
    void ScaleBillboard(VornicEngine::Renderer* renderer, float scale, float oriScale);

    void RemapReferences(const VornicEngine::InstantiateMap& map) override;

protected:
    void Awake() override;

private:
    // Shows exactly the key objects that `show(priority)` selects.
    template <typename Select>
    void SwitchKeyObjects(Select&& show);
    int32_t PriorityAt(size_t index) const;
};
