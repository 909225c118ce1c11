#pragma once
// FxScale: sits on an effect template. When it wakes it scales the start lifetime, start size and
// gravity modifier of every active particle system below it by the x component of its world
// scale, once, so that a scaled effect's particles match its size.
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/render/ParticleSystem.h"
#include "system/Ref.h"

class FxScale : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(FxScale, VornicEngine::MonoBehaviour, "FxScale")
    COMPONENT_COPY(FxScale)
public:
    // The particle systems it scaled; a copy scales its own when it wakes.
    VornicEngine::NotCopied<std::vector<Ref<VornicEngine::ParticleSystem>>> particleSystems;

protected:
    void Awake() override;
};
