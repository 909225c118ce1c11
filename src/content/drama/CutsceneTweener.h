#pragma once
// CutsceneTweener: the one place where the cutscene's UI-tween event reaches the toolkit's tweens.
// It uses only what the event needs of a tweener: finding the tweener on a scene object, reading and
// writing its progress per second (`amountPerDelta`; 0 holds it still), its enabled flag (a tweener
// is a behaviour: enabling plays it, and it disables itself when a one-shot tween ends), and
// pointing a position, rotation or scale tween at another scene node (`cachedTransform`).
//
// The tween classes are built beside this folder's work, so the tween side is reached through the
// operations below, which the tween library (or a test) installs with Install; until then no tweener
// is found and the operations do nothing.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

class CutsceneTweener {
public:
    struct Operations {
        // The tweener on the object, or null.
        std::function<VornicEngine::Behaviour*(VornicEngine::GameObject&)> find;
        std::function<float(const VornicEngine::Behaviour&)> getAmountPerDelta;
        std::function<void(VornicEngine::Behaviour&, float)> setAmountPerDelta;
        // Sets the cached node of a position, rotation (360 included) or scale tween; false, and
        // nothing changed, for any other tweener.
        std::function<bool(VornicEngine::Behaviour&, VornicEngine::Transform*)> setCachedTransform;
    };
    static void Install(Operations operations);
    static void Uninstall();

    static VornicEngine::Behaviour* Find(VornicEngine::GameObject& go);
    static float GetAmountPerDelta(const VornicEngine::Behaviour& tweener);
    static void SetAmountPerDelta(VornicEngine::Behaviour& tweener, float amount);
    static bool SetCachedTransform(VornicEngine::Behaviour& tweener, VornicEngine::Transform* node);

private:
    static Operations& Installed();
};
