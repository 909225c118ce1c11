#pragma once
// Fx_Bonus: a stand-alone showcase of the reward effect. A background effect shows until the start
// key runs the show: the main effect, then after `delay` the five directional sub-effects one after
// another (each with a random quality, waiting eachDirectionDelay[i] after the i-th). The reset key
// puts everything back.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "content/effects/SubFxDirection.h"
#include "content/effects/SubFxQuality.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeyCode.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "system/Ref.h"

class Fx_Bonus : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(Fx_Bonus, VornicEngine::MonoBehaviour, "Fx_Bonus")
    COMPONENT_COPY(Fx_Bonus)
public:
    VornicEngine::KeyCode startKey = VornicEngine::KeyCode::T;
    VornicEngine::KeyCode resetKey = VornicEngine::KeyCode::R;
    Ref<VornicEngine::GameObject> backGroundFx;
    Ref<VornicEngine::GameObject> fx1;
    float delay = 0.6f;
    std::vector<float> eachDirectionDelay{0.4f, 0.3f, 0.1f, 0.1f};
    // One object per direction, indexed by SubFxDirection.
    std::vector<Ref<VornicEngine::GameObject>> directionObjs;
    // The direction objects' places, recorded by Start; a copy records its own.
    VornicEngine::NotCopied<std::vector<VornicEngine::Vector3>> oriPositions;
    std::vector<SubFxDirection> order{SubFxDirection::Left, SubFxDirection::TopLeft, SubFxDirection::TopRight,
                                      SubFxDirection::Right, SubFxDirection::Bottom};
    // Child names per quality, indexed by SubFxQuality.
    std::array<std::string, 5> missleObjectName{"white_missile", "blue_missile", "yellow_missile", "green_missile",
                                                "purple_missile"};
    std::array<std::string, 5> fxObjectName{"white", "blue", "yellow", "green", "purple"};

    // A uniform quality 0..4.
    static int32_t RandomQuality();
    // The show, step by step.
    VornicEngine::Routine Show();
    // Shows the direction's object and its two children of that quality; a missing child is a warning.
    void PlaySubFx(SubFxDirection direction, SubFxQuality quality);
    // Hides every sub-effect and puts the direction objects back; the background shows again.
    void Reset();

    void RemapReferences(const VornicEngine::InstantiateMap& map) override;

protected:
    void Start() override;
    void Update() override;

private:
    VornicEngine::GameObject* DirectionObject(SubFxDirection direction) const;
};
