/*
 * Subscribes Toggle to the onChange list of the UIToggle on its own object and, on each report,
 * drives the two object lists to opposite states. Awake registers the callback and keeps a weak
 * reference to the toggle. OnDestroy uses that reference to withdraw the same entry, so a
 * surviving toggle holds no callback bound to a destroyed component.
 */
#include "ui/toolkit/controls/UIToggledObjects.h"

#include "system/Exception.h"
#include "ui/toolkit/controls/UIToggle.h"

SYSTEM_TYPE_CREATABLE(UIToggledObjects);

using VornicEngine::IsAlive;

void UIToggledObjects::Awake() {
    if (IsAlive(target)) {
        // A target is adopted only when both lists are empty; otherwise it is dropped, since it is
        // cleared either way.
        if (activate.empty() && deactivate.empty()) (inverse ? deactivate : activate).push_back(target);
        target = nullptr;
    }
    if (auto* toggle = GetComponent<UIToggle>()) {
        mToggle = VornicEngine::WeakObject<UIToggle>(toggle);
        EventDelegate::Add(&toggle->onChange.get(), EventDelegate::Callback::Of<&UIToggledObjects::Toggle>(this));
    }
}

void UIToggledObjects::OnDestroy() {
    if (UIToggle* toggle = mToggle.get().Get()) {
        EventDelegate::Remove(&toggle->onChange.get(), EventDelegate::Callback::Of<&UIToggledObjects::Toggle>(this));
    }
    mToggle = VornicEngine::WeakObject<UIToggle>();
}

void UIToggledObjects::Toggle() {
    // The current toggle's state is read first: none is the null-reference failure, also when disabled.
    if (UIToggle::current == nullptr) throw System::NullReferenceException("no current toggle");
    const bool on = UIToggle::current->value();
    if (!enabled()) return;
    // Copies: activating an object may run code that edits the lists.
    for (const Ref<VornicEngine::GameObject>& go : std::vector(activate)) {
        if (IsAlive(go)) go->SetActive(on);
    }
    for (const Ref<VornicEngine::GameObject>& go : std::vector(deactivate)) {
        if (IsAlive(go)) go->SetActive(!on);
    }
}
