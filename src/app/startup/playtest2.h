#pragma once
// playtest2: an editor aid for timing effects against an animation. It drives the animation state
// `AnimationName` of its object's Animation (or its own clock `AniTime` when there is none) and
// fires each effect of `DelayEffects` once the time passes the effect's delay, at the pose of an
// invisible marker object that the designer moves around; the marker's pose is written to the text
// file "特效偏移角度配置.txt" in the working directory whenever an effect fires, so that it can be
// copied into the effect tables. The space bar ("Jump") restarts the animation; `UseTime` pins the
// animation to `AniTime`. The last fired effect flies forward at `flyspeed`.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "system/Ref.h"

class playtest2 : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(playtest2, VornicEngine::MonoBehaviour, "playtest2")
    COMPONENT_COPY(playtest2)

public:
    // One effect to fire during the animation.
    struct EffectDelay {
        Ref<VornicEngine::Transform> effect;    // the effect template
        float delayTime = 0.0f;                 // milliseconds into the animation
        std::string bindname;                   // kept for the designer; not used
        Ref<VornicEngine::Transform> bindbone;  // attach the instance here when set
        bool played = false;
        VornicEngine::Vector3 fxpos;
        VornicEngine::Vector3 fxrot;  // Euler angles in degrees
        Ref<VornicEngine::Transform> effectInstance;
    };

    // The file the marker's pose goes to, in the working directory.
    static inline const char* const PoseFileName = "特效偏移角度配置.txt";

    std::vector<EffectDelay> DelayEffects;
    std::string AnimationName;
    VornicEngine::Vector3 pos;
    VornicEngine::Quaternion rot;
    bool UseTime = false;
    float AniTime = 0.0f;
    Ref<VornicEngine::GameObject> GfxPos_obj;
    float flyspeed = 0.0f;
    Ref<VornicEngine::Transform> flyobj;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    // Fires the effects whose delay has passed and re-arms those whose delay lies ahead.
    void UpdateEffects(float currentTime);
    void Fire(EffectDelay& fx);
    void WritePoseFile() const;
};
