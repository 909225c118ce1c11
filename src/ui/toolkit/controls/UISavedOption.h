#pragma once
// UISavedOption: keeps the state of the popup list, toggle or progress bar on its object (the first
// there is, in that order), or of the child toggles below it, in the preference store under `key`,
// restoring it when enabled and storing every change.

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"

class UIToggle;
class UIPopupList;
class UIProgressBar;

class UISavedOption : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UISavedOption, VornicEngine::MonoBehaviour, "UISavedOption")
    COMPONENT_COPY(UISavedOption)
public:
    std::string keyName;

    // keyName, or "Fesk State: " and the object's name.
    std::string key() const;

    void SaveSelection();
    void SaveProgress();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The control found when waking, held weakly: it may be destroyed before this component.
    VornicEngine::NotCopied<VornicEngine::WeakObject<UIPopupList>> mList;
    VornicEngine::NotCopied<VornicEngine::WeakObject<UIToggle>> mCheck;
    VornicEngine::NotCopied<VornicEngine::WeakObject<UIProgressBar>> mSlider;
};
