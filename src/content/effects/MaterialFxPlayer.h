#pragma once
// MaterialFxPlayer: plays material effects on a model. An effect's clip animates the fields of the
// MaterialParameters beside the player; every frame while something plays, the player copies the
// driven fields into working copies of the model's materials (those that have one of the six
// effect properties), and when an effect ends it puts the authored values of its properties back,
// unless another current effect still drives them.

#include <cstdint>
#include <string>
#include <vector>

#include "content/effects/MaterialFx.h"
#include "content/effects/MaterialParameters.h"
#include "engine/animation/Animation.h"
#include "engine/render/Material.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"

class MaterialFxPlayer : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(MaterialFxPlayer, VornicEngine::MonoBehaviour, "MaterialFxPlayer")
    COMPONENT_COPY(MaterialFxPlayer)
public:
    // The properties whose presence makes a material a working one.
    static const std::vector<std::string>& EffectProperties();

    // Copies every saved copy back into its working material; with bRelease also destroys the
    // saved copies, forgets both lists and disables the player.
    void SetMaterialToOris(bool bRelease);
    void Play(MaterialFx* fx);
    // Null stops everything.
    void Stop(MaterialFx* fx);
    // Puts the old model's values back and collects the new model's materials.
    void OnModelChanged();

    // The working materials and their saved authored copies (parallel); what this player holds of
    // the model is its own: a copy collects its model afresh.
    VornicEngine::NotCopied<std::vector<Ref<VornicEngine::Material>>> mats;
    VornicEngine::NotCopied<std::vector<Ref<VornicEngine::Material>>> oriMaterials;
    Ref<VornicEngine::Animation> ani;
    Ref<MaterialParameters> materialParameters;
    std::vector<bool> IsColorProperity;
    VornicEngine::NotCopied<bool> IsPlaying{false};
    VornicEngine::NotCopied<std::vector<Ref<MaterialFx>>> currentFxs;
    VornicEngine::NotCopied<std::vector<std::string>> colorProperities;
    VornicEngine::NotCopied<std::vector<std::string>> floatProperities;
    VornicEngine::NotCopied<int32_t> currentLayer{0};

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CollectMaterials();
    // Both lists cleared, layer 0, no current effects, saved values back.
    void Cleanup();
    void ReleaseProperties(const MaterialFx& fx);
    bool AnimatedByOther(const std::string& property, const MaterialFx& except) const;
    void DestroySavedCopies();

    VornicEngine::NotCopied<bool> m_collected{false};
};
