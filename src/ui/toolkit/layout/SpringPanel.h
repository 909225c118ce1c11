#pragma once
// SpringPanel: springs a clipped panel's object (and with it the panel's content) to a local
// position while shifting the clip offset back, so that the clip window stays in place; a
// scroll view on the object refreshes its bars at each step. It snaps and disables itself within
// 0.1 units of the goal. `onFinished` runs on arrival; `onFinishedEx` hears the start (type 0),
// every step (1) and the arrival (2) with the position.

#include <cstdint>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/math/Vector3.h"

class SpringPanel : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(SpringPanel, VornicEngine::MonoBehaviour, "SpringPanel")
    COMPONENT_COPY(SpringPanel)
public:
    using OnFinishedEx = std::function<void(int32_t type, const VornicEngine::Vector3& pos)>;

    SpringPanel() = default;
    SpringPanel(const SpringPanel&) = default;
    // The scripts can make any spring the current one: a spring that goes away stops being it.
    ~SpringPanel() override {
        if (current == this) current = nullptr;
    }

    VornicEngine::Vector3 target;
    float strength = 10.0f;
    // Handlers serve the original.
    VornicEngine::NotCopied<std::function<void()>> onFinished;
    VornicEngine::NotCopied<OnFinishedEx> onFinishedEx;

    // The spring panel whose callbacks are running.
    static inline SpringPanel* current = nullptr;

    // Takes the object's spring panel or adds one, sets target and strength, clears onFinished,
    // enables it and reports the start.
    static SpringPanel* Begin(VornicEngine::GameObject* go, const VornicEngine::Vector3& pos, float strength);

protected:
    void Update() override { AdvanceTowardsPosition(); }
    virtual void AdvanceTowardsPosition();

private:
    void Report(int32_t type, const VornicEngine::Vector3& pos);
};
