/*
 * Loads the toolkit's sound volume into the UISlider of the same object on wake, then writes each
 * reported slider change back to it. The slider is held weakly, so it may be destroyed first.
 * Without a slider nothing is bound.
 */
#include "ui/toolkit/controls/UISoundVolume.h"

#include "ui/toolkit/controls/UISlider.h"
#include "ui/toolkit/core/FeskTools.h"

SYSTEM_TYPE_CREATABLE(UISoundVolume);

void UISoundVolume::Awake() {
    auto* slider = GetComponent<UISlider>();
    if (slider == nullptr) return;
    // Set before subscribing, so this first value does not come back through OnChange.
    slider->Setvalue(FeskTools::soundVolume());
    mSlider = VornicEngine::WeakObject<UISlider>(slider);
    EventDelegate::Add(&slider->onChange.get(), EventDelegate::Callback::Of<&UISoundVolume::OnChange>(this));
}

void UISoundVolume::OnDestroy() {
    if (UISlider* slider = mSlider.get().Get()) {
        EventDelegate::Remove(&slider->onChange.get(), EventDelegate::Callback::Of<&UISoundVolume::OnChange>(this));
    }
    mSlider = VornicEngine::WeakObject<UISlider>();
}

void UISoundVolume::OnChange() {
    if (UIProgressBar::current != nullptr) FeskTools::SetsoundVolume(UIProgressBar::current->value());
}
