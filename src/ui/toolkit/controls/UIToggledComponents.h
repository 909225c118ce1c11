#pragma once
// UIToggledComponents: enables the components of `activate` while the toggle on the same object is
// on and those of `deactivate` while it is off. A legacy `target` (with `inverse`) moves into one of
// the lists on wake.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "system/Ref.h"

class UIToggle;

class UIToggledComponents : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIToggledComponents, VornicEngine::MonoBehaviour, "UIToggledComponents")
    COMPONENT_COPY(UIToggledComponents)
public:
    std::vector<Ref<VornicEngine::Behaviour>> activate;
    std::vector<Ref<VornicEngine::Behaviour>> deactivate;
    Ref<VornicEngine::Behaviour> target;
    bool inverse = false;

    // Reads the reporting toggle's value.
    void Toggle();

protected:
    void Awake() override;
    // Takes its entry off the toggle's list.
    void OnDestroy() override;

private:
    VornicEngine::NotCopied<VornicEngine::WeakObject<UIToggle>>
        mToggle;  // the toggle whose list holds this component's entry
};
