#pragma once
// UIGameObjectAnimation: a flip-book that shows one of its frame objects at a time, stepping
// `framerate` frames a second (backwards for a negative rate; a rate of 0 or no number stands
// still), in real time with ignoreTimeScale, else in game time.

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"

class UIGameObjectAnimation : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIGameObjectAnimation, VornicEngine::MonoBehaviour, "UIGameObjectAnimation")
    COMPONENT_COPY(UIGameObjectAnimation)
public:
    float framerate = 1.0f;
    bool ignoreTimeScale = true;
    std::vector<Ref<VornicEngine::GameObject>> frames;

    int32_t index() const { return mIndex; }
    // References into a copied tree point at the copies.
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;

protected:
    void Start() override;
    void Update() override;

private:
    float Now() const;

    VornicEngine::NotCopied<int32_t> mIndex = 0;
    VornicEngine::NotCopied<float> mUpdate = 0.0f;
};
