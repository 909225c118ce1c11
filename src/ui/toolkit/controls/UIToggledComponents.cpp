#include "ui/toolkit/controls/UIToggledComponents.h"

#include "ui/toolkit/controls/UIToggle.h"

SYSTEM_TYPE_CREATABLE(UIToggledComponents);

using VornicEngine::IsAlive;

void UIToggledComponents::Awake() {
    if (IsAlive(target)) {
        if (activate.empty() && deactivate.empty()) (inverse ? deactivate : activate).push_back(target);
        target = nullptr;
    }
    if (auto* toggle = GetComponent<UIToggle>()) {
        EventDelegate::Add(&toggle->onChange.get(), EventDelegate::Callback::Of<&UIToggledComponents::Toggle>(this));
    }
}

void UIToggledComponents::Toggle() {
    if (!enabled() || UIToggle::current == nullptr) return;
    const bool on = UIToggle::current->value();
    // Copies: enabling a component may run code that edits the lists.
    for (const Ref<VornicEngine::Behaviour>& c : std::vector(activate)) {
        if (IsAlive(c)) c->Setenabled(on);
    }
    for (const Ref<VornicEngine::Behaviour>& c : std::vector(deactivate)) {
        if (IsAlive(c)) c->Setenabled(!on);
    }
}
