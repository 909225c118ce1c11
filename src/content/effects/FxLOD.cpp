/*
 * Measures the particle systems, trails and billboards below the effect object once, then brings
 * trails and billboards back to the measured sizes each time the effect is switched on. Each
 * recorded size shares its index with a reference in a neighbouring vector, so the two are filled
 * together. Switching on runs in a fixed order: hidden renderers return, key objects are chosen by
 * detail level, trails and billboards are rescaled, and last the particle systems restart, because
 * that step looks at which objects are active by then.
 */
#include "content/effects/FxLOD.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/InstantiateMap.h"
#include "system/Exception.h"

// A bundle template may name this component by type alone.
SYSTEM_TYPE_CREATABLE(FxLOD);

using VornicEngine::IsAlive;
using VornicEngine::ParticleSystem;
using VornicEngine::Renderer;
using VornicEngine::TrailRenderer;

namespace {

// The factor that brings `current` to `recorded` × `scale`; 1 (no change) when it is within 0.01
// of 1 or when `current` is 0, which no factor can bring back.
float RescaleFactor(float recorded, float current, float scale) {
    if (current == 0.0f) return 1.0f;
    // Recorded 2, current 4 and scale 1 give 0.5; after the caller halves the size, the same call
    // gives 1, so repeated rescaling does not pile up.
    const float factor = recorded / current * scale;
    // Callers compare the result with exactly 1.0f to skip their writes, so near misses are
    // snapped to it.
    return std::fabs(factor - 1.0f) < 0.01f ? 1.0f : factor;
}

bool IsBillboardShader(const std::string& shaderName) {
    std::string lower = shaderName;
    // Folds ASCII letters by hand, so the match with the lower-case prefix ignores case and does
    // not depend on the locale.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return lower.starts_with(FxLOD::kBillboardShaderPrefix);
}

template <typename T>
void RemapAll(std::vector<Ref<T>>& refs, const VornicEngine::InstantiateMap& map) {
    // Replaced in place, so each list keeps its order and stays parallel to its sizes or
    // priorities.
    for (Ref<T>& r : refs) r = map.Map(r);
}

}  // namespace

void FxLOD::Awake() {
    // Sizes recorded earlier are kept: measuring again on waking could take an already rescaled
    // size for the authored one.
    if (!m_sizeInfoRecorded) RecordSizeInformation();
}

void FxLOD::RecordSizeInformation() {
    VornicEngine::GameObject* go = gameObject();
    // Leaves the recorded flag unset, so a later call can still measure.
    if (go == nullptr) return;
    particleSystems.clear();
    oriParticlesSize.clear();
    for (ParticleSystem* ps : go->GetComponentsInChildren<ParticleSystem>(true)) {
        particleSystems.emplace_back(ps);
        oriParticlesSize.push_back(ps->startSize());
    }
    trailRenderers.clear();
    oriTrailStartSize.clear();
    for (TrailRenderer* trail : go->GetComponentsInChildren<TrailRenderer>(true)) {
        trailRenderers.emplace_back(trail);
        oriTrailStartSize.push_back(trail->startWidth());
    }
    billBoards.clear();
    oriBillBoardsSize.clear();
    for (VornicEngine::MeshRenderer* r : go->GetComponentsInChildren<VornicEngine::MeshRenderer>(true)) {
        const VornicEngine::Material* material = r->sharedMaterial();
        // A skipped renderer enters neither vector, which keeps billBoards and oriBillBoardsSize
        // in step.
        if (material == nullptr || !IsBillboardShader(material->shaderName())) continue;
        billBoards.emplace_back(r);
        oriBillBoardsSize.push_back(material->GetFloat(billboardScaleProperty));
    }
    m_sizeInfoRecorded = true;
}

int32_t FxLOD::PriorityAt(size_t index) const {
    if (index >= priorities.size()) {
        throw System::IndexOutOfRangeException("FxLOD on " + name() + ": key object " + std::to_string(index) +
                                               " has no priority (" + std::to_string(priorities.size()) + " given)");
    }
    return priorities[index];
}

template <typename Select>
void FxLOD::SwitchKeyObjects(Select&& show) {
    for (size_t i = 0; i < allKeyGameObjects.size(); ++i) {
        const Ref<VornicEngine::GameObject>& key = allKeyGameObjects[i];
        // Dead objects are passed over before their priority is asked for, so only a living one
        // without a priority throws. Objects earlier in the list are already switched by then.
        if (!IsAlive(key)) continue;
        key->SetActive(show(PriorityAt(i)));
    }
}

void FxLOD::TurnEnable(bool enable, int32_t threshold, float scale) {
    if (myT == nullptr) myT = transform();
    // Switching off ignores threshold and scale and leaves the sudden-disappear renderers as they
    // are.
    if (!enable) {
        for (const auto& key : allKeyGameObjects) {
            if (IsAlive(key)) key->SetActive(false);
        }
        for (const auto& ps : particleSystems) {
            if (!IsAlive(ps)) continue;
            ps->Stop(false);
            ps->Clear(false);
        }
        return;
    }
    for (const auto& r : suddenDisappearRenderers) {
        if (IsAlive(r) && !r->enabled()) r->Setenabled(true);
    }
    if (!allKeyGameObjects.empty()) {
        if (threshold != 0) {
            // Threshold 2 shows priorities 0, 1 and 2 and hides 3; the -1 substitutes are hidden
            // too, and a negative threshold shows none.
            SwitchKeyObjects([threshold](int32_t p) { return p >= 0 && p <= threshold; });
        } else {
            // Level 0 shows the low-detail substitutes when the effect has any, else its level-0 objects.
            const bool hasLow = std::find(priorities.begin(), priorities.end(), -1) != priorities.end();
            // Priorities {-1, 0, 1} show only the first object here, while {0, 1} show only the
            // one with 0.
            const int32_t wanted = hasLow ? -1 : 0;
            SwitchKeyObjects([wanted](int32_t p) { return p == wanted; });
        }
    }
    for (size_t i = 0; i < trailRenderers.size() && i < oriTrailStartSize.size(); ++i) {
        ScaleTrailRenderer(trailRenderers[i].Get(), scale, oriTrailStartSize[i]);
    }
    for (size_t i = 0; i < billBoards.size() && i < oriBillBoardsSize.size(); ++i) {
        ScaleBillboard(billBoards[i].Get(), scale, oriBillBoardsSize[i]);
    }
    for (const auto& ps : particleSystems) {
        // Must follow the key object switch above: systems under objects just hidden are left
        // alone, and those under objects just shown are restarted.
        if (!IsAlive(ps) || ps->gameObject() == nullptr || !ps->gameObject()->activeInHierarchy()) continue;
        ps->Clear(false);
        ps->Play(false);
    }
}

void FxLOD::Stop() {
    for (const auto& ps : particleSystems) {
        if (IsAlive(ps)) ps->Stop();
    }
    for (const auto& r : suddenDisappearRenderers) {
        if (IsAlive(r)) r->Setenabled(false);
    }
}

float FxLOD::GetParticleSystemsMaxLifeTime() const {
    bool any = false;
    float longest = 0.0f;
    for (const auto& ps : particleSystems) {
        if (!IsAlive(ps)) continue;
        // The first living system sets the value without being compared with the initial 0, so a
        // negative multiplier would not be masked.
        longest = any ? std::max(longest, ps->startLifetimeMultiplier()) : ps->startLifetimeMultiplier();
        any = true;
    }
    return longest;
}

void FxLOD::ScaleParticle(ParticleSystem* particle, float scale, float oriScale) {
    // A size brought to 0 could not be restored, since RescaleFactor has no factor for a current
    // value of 0.
    if (scale == 0.0f) {
        VornicEngine::Debug::LogError("should not scale to 0, skipped.");
        return;
    }
    if (!IsAlive(particle)) return;
    const float factor = RescaleFactor(oriScale, particle->startSize(), scale);
    if (factor == 1.0f) return;
    particle->SetstartSize(particle->startSize() * factor);
    // Speed, rotation and gravity have no recorded values of their own; they follow the factor
    // worked out from the size.
    particle->SetstartSpeed(particle->startSpeed() * factor);
    particle->SetstartRotation(particle->startRotation() * factor);
    particle->SetgravityModifier(particle->gravityModifier() * factor);
}

void FxLOD::ScaleTrailRenderer(TrailRenderer* trail, float scale, float oriScale) {
    if (!IsAlive(trail)) return;
    const float factor = RescaleFactor(oriScale, trail->startWidth(), scale);
    if (factor == 1.0f) return;
    trail->SetstartWidth(trail->startWidth() * factor);
    // The end width takes the start width's factor, which keeps the taper: at 0.5, widths 2 and 1
    // become 1 and 0.5.
    trail->SetendWidth(trail->endWidth() * factor);
}

void FxLOD::ScaleBillboard(Renderer* renderer, float scale, float oriScale) {
    if (!IsAlive(renderer)) return;
    VornicEngine::Material* material = renderer->material();
    if (material == nullptr) return;
    const float current = material->GetFloat(billboardScaleProperty);
    const float factor = RescaleFactor(oriScale, current, scale);
    if (factor == 1.0f) return;
    // Fetched here as well, because this method can be called before TurnEnable has cached the
    // transform.
    if (myT == nullptr) myT = transform();
    const float worldX = myT != nullptr ? myT->lossyScale().x : 1.0f;
    // A zero world scale cannot be undone; the renderer keeps its local scale then.
    if (worldX != 0.0f && renderer->transform() != nullptr) {
        // A world x scale of 2 gives a local scale of 0.5 on all three axes.
        const float s = 1.0f / worldX;
        renderer->transform()->SetlocalScale({s, s, s});
    }
    material->SetFloat(billboardScaleProperty, current * factor);
}

void FxLOD::RemapReferences(const VornicEngine::InstantiateMap& map) {
    RemapAll(allKeyGameObjects, map);
    RemapAll(particleSystems, map);
    RemapAll(trailRenderers, map);
    RemapAll(billBoards, map);
    RemapAll(suddenDisappearRenderers, map);
    // A cached pointer carried over from the source object would make ScaleBillboard read the
    // source's world scale.
    myT = map.Map(myT);
}
