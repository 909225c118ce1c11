#pragma once
// UIToggledObjects: activates the objects of `activate` while the toggle on the same object is on
// and those of `deactivate` while it is off. A legacy `target` (with `inverse`) moves into one of
// the lists on wake.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "system/Ref.h"

class UIToggle;

class UIToggledObjects : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIToggledObjects, VornicEngine::MonoBehaviour, "UIToggledObjects")
    COMPONENT_COPY(UIToggledObjects)
public:
    std::vector<Ref<VornicEngine::GameObject>> activate;
    std::vector<Ref<VornicEngine::GameObject>> deactivate;
    Ref<VornicEngine::GameObject> target;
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
