/*
 * Links a popup list to the localization language in both directions. Awake finds the list and
 * fills it, Start subscribes to its changes, and OnDestroy unsubscribes. Because filling comes
 * before subscribing, the first value set does not come back through OnChange.
 */
#include "ui/toolkit/controls/LanguageSelection.h"

#include "ui/toolkit/controls/UIPopupList.h"
#include "ui/toolkit/localization/Localization.h"

SYSTEM_TYPE_CREATABLE(LanguageSelection);

void LanguageSelection::Awake() {
    mList = VornicEngine::WeakObject<UIPopupList>(GetComponent<UIPopupList>());
    Refresh();
}

void LanguageSelection::Start() {
    if (UIPopupList* list = mList.get().Get()) {
        EventDelegate::Add(&list->onChange.get(), EventDelegate::Callback::Of<&LanguageSelection::OnChange>(this));
    }
}

void LanguageSelection::OnDestroy() {
    if (UIPopupList* list = mList.get().Get()) {
        // Built from the same method and object as in Start, so that it identifies the entry added
        // there.
        EventDelegate::Remove(&list->onChange.get(), EventDelegate::Callback::Of<&LanguageSelection::OnChange>(this));
    }
}

void LanguageSelection::Refresh() {
    UIPopupList* list = mList.get().Get();
    if (list == nullptr) return;
    const std::vector<std::string> languages = Localization::knownLanguages();
    // With no known languages the list keeps the entries it has.
    if (languages.empty()) return;
    list->Clear();
    for (const std::string& language : languages) list->AddItem(language);
    // The value is transient: setting it reports the current language to the list's listeners.
    list->Setvalue(Localization::language());
}

void LanguageSelection::OnChange() {
    if (UIPopupList::current != nullptr)
        Localization::Setlanguage(UIPopupList::current->value().value_or(std::string()));
}
