#pragma once
// LanguageSelection: turns the popup list on its object into a language chooser: it lists the
// known languages with the current one as its value, and a choice selects that language.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"

class UIPopupList;

class LanguageSelection : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(LanguageSelection, VornicEngine::MonoBehaviour, "LanguageSelection")
    COMPONENT_COPY(LanguageSelection)
public:
    // Refills the list with the known languages.
    void Refresh();
    // Selects the language the reporting list chose.
    void OnChange();

protected:
    void Awake() override;
    void Start() override;

private:
    VornicEngine::NotCopied<UIPopupList*> mList = nullptr;
};
