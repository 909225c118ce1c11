#pragma once
// SpringPosition: springs its transform to a local (or world) position with a frame-rate
// independent spring, snaps on arrival, notifies its listeners and disables itself. Enabling it
// again continues towards the current target. Begin starts (or restarts) a spring on an object.

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/math/Vector3.h"

class SpringPosition : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(SpringPosition, VornicEngine::MonoBehaviour, "SpringPosition")
    COMPONENT_COPY(SpringPosition)
public:
    VornicEngine::Vector3 target;
    float strength = 10.0f;
    bool worldSpace = false;
    bool ignoreTimeScale = false;
    bool updateScrollView = false;
    VornicEngine::NotCopied<std::function<void()>> onFinished;
    Ref<VornicEngine::GameObject> eventReceiver;
    std::string callWhenFinished;

    // The spring whose callbacks are running.
    static inline SpringPosition* current = nullptr;

    // Takes the object's spring or adds one, sets target and strength, clears onFinished; a
    // disabled spring starts over (its snap threshold is computed again) and is enabled.
    static SpringPosition* Begin(VornicEngine::GameObject* go, const VornicEngine::Vector3& pos, float strength);

protected:
    void Update() override;

private:
    void NotifyListeners();

    float mThreshold = 0.0f;
};
