#pragma once
// FxScale: sits on an effect template. When it wakes it scales the start lifetime, start size and
// gravity modifier of every active particle system below it by the x component of its world
// scale, once, so that a scaled effect's particles match its size.
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/ParticleSystem.h"
#include "system/Ref.h"

class FxScale : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(FxScale, VornicEngine::MonoBehaviour, "FxScale")
public:
    // The particle systems it scaled.
    std::vector<Ref<VornicEngine::ParticleSystem>> particleSystems;

    Ref<VornicEngine::Component> CloneComponent() const override { return MakeRef<FxScale>(); }

protected:
    void Awake() override;
};
