/*
 * Carries the state of one control, or of a group of child toggles, across runs through
 * PlayerPrefs. Awake looks up the controls; OnEnable hooks a save method to the one it picks, then
 * pushes the stored value into it. Child toggles get no hook: their choice is read on enable and
 * written only on disable.
 */
#include "ui/toolkit/controls/UISavedOption.h"

#include "engine/app/PlayerPrefs.h"
#include "ui/toolkit/controls/UIPopupList.h"
#include "ui/toolkit/layout/UIProgressBar.h"
#include "ui/toolkit/controls/UIToggle.h"

SYSTEM_TYPE_CREATABLE(UISavedOption);

using VornicEngine::PlayerPrefs;

// With keyName empty, an object named "Music" uses "Fesk State: Music", so objects with equal
// names share one entry and renaming one abandons its stored value.
std::string UISavedOption::key() const { return keyName.empty() ? "Fesk State: " + gameObject()->name() : keyName; }

void UISavedOption::Awake() {
    mList = VornicEngine::WeakObject<UIPopupList>(GetComponent<UIPopupList>());
    mCheck = VornicEngine::WeakObject<UIToggle>(GetComponent<UIToggle>());
    mSlider = VornicEngine::WeakObject<UIProgressBar>(GetComponent<UIProgressBar>());
}

void UISavedOption::OnEnable() {
    if (UIPopupList* list = mList.get().Get(); list != nullptr) {
        EventDelegate::Add(&list->onChange.get(), EventDelegate::Callback::Of<&UISavedOption::SaveSelection>(this));
        const std::string stored = PlayerPrefs::GetString(key());
        // An empty result counts as nothing stored and leaves the list as it is.
        if (!stored.empty()) list->Setvalue(stored);
        return;
    }
    if (UIToggle* check = mCheck.get().Get(); check != nullptr) {
        EventDelegate::Add(&check->onChange.get(), EventDelegate::Callback::Of<&UISavedOption::SaveSelection>(this));
        // Without an entry the toggle falls back to startsActive, passed as 1 or 0.
        check->Setvalue(PlayerPrefs::GetInt(key(), check->startsActive ? 1 : 0) != 0);
        return;
    }
    if (UIProgressBar* slider = mSlider.get().Get(); slider != nullptr) {
        EventDelegate::Add(&slider->onChange.get(), EventDelegate::Callback::Of<&UISavedOption::SaveProgress>(this));
        slider->Set(PlayerPrefs::GetFloat(key(), slider->value()), true);
        return;
    }
    const std::string chosen = PlayerPrefs::GetString(key());
    for (UIToggle* toggle : gameObject()->GetComponentsInChildren<UIToggle>(true)) {
        // Matching is by object name, so toggles that share the stored name are all asked to turn
        // on.
        toggle->Setvalue(toggle->gameObject()->name() == chosen);
    }
}

void UISavedOption::OnDisable() {
    if (UIToggle* check = mCheck.get().Get(); check != nullptr) {
        EventDelegate::Remove(&check->onChange.get(), EventDelegate::Callback::Of<&UISavedOption::SaveSelection>(this));
        return;
    }
    if (UIPopupList* list = mList.get().Get(); list != nullptr) {
        EventDelegate::Remove(&list->onChange.get(), EventDelegate::Callback::Of<&UISavedOption::SaveSelection>(this));
        return;
    }
    if (UIProgressBar* slider = mSlider.get().Get(); slider != nullptr) {
        EventDelegate::Remove(&slider->onChange.get(), EventDelegate::Callback::Of<&UISavedOption::SaveProgress>(this));
        return;
    }
    for (UIToggle* toggle : gameObject()->GetComponentsInChildren<UIToggle>(true)) {
        // The first active toggle wins; if none is on, the earlier entry stays.
        if (toggle->value()) {
            PlayerPrefs::SetString(key(), toggle->gameObject()->name());
            break;
        }
    }
}

void UISavedOption::SaveSelection() {
    // The list holds its text only while its callbacks run, so it must be read here, through
    // current.
    if (UIPopupList::current != nullptr)
        PlayerPrefs::SetString(key(), UIPopupList::current->value().value_or(std::string()));
    if (UIToggle::current != nullptr) PlayerPrefs::SetInt(key(), UIToggle::current->value() ? 1 : 0);
}

void UISavedOption::SaveProgress() {
    if (UIProgressBar::current != nullptr) PlayerPrefs::SetFloat(key(), UIProgressBar::current->value());
}
