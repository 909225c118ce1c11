#pragma once
// UIActivator: switches its targets on or off by whether its watched objects are active: all of
// them, or any with anyOf; each value inverted with whenHidden; without watched objects, its own
// object's state. A watched object that carries an activator counts with that activator's result,
// brought up to date for the frame on demand, so a chain settles in one frame whatever the update
// order. Each activator evaluates at most once a frame (which also ends a chain that loops).

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"

class UIActivator : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIActivator, VornicEngine::MonoBehaviour, "UIActivator")
    COMPONENT_COPY(UIActivator)
public:
    bool anyOf = false;
    std::vector<Ref<VornicEngine::GameObject>> objects;
    bool whenHidden = false;
    std::vector<Ref<VornicEngine::GameObject>> targets;

    bool State() const { return mLastState; }
    // With an activator, its result for this frame; else whether the object is active.
    static bool GetObjectValue(VornicEngine::GameObject* obj, UIActivator* objActivator);
    // References into a copied tree point at the copies.
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;

protected:
    void OnEnable() override { mUpdateFrame = -1; }
    void Update() override { Evaluate(); }

private:
    void Evaluate();

    // For each watched object, the activator on it (filled once).
    VornicEngine::NotCopied<std::vector<Ref<UIActivator>>> objectActivators;
    VornicEngine::NotCopied<int32_t> mUpdateFrame = -1;
    VornicEngine::NotCopied<bool> mLastState = false;
    VornicEngine::NotCopied<bool> mInited = false;
};
