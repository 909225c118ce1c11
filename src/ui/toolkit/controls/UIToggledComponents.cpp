#include "ui/toolkit/controls/UIToggledComponents.h"

#include "system/Exception.h"
#include "ui/toolkit/controls/UIToggle.h"

SYSTEM_TYPE_CREATABLE(UIToggledComponents);

using VornicEngine::IsAlive;

void UIToggledComponents::Awake() {
    if (IsAlive(target)) {
        if (activate.empty() && deactivate.empty()) (inverse ? deactivate : activate).push_back(target);
        target = nullptr;
    }
    if (auto* toggle = GetComponent<UIToggle>()) {
        mToggle = VornicEngine::WeakObject<UIToggle>(toggle);
        EventDelegate::Add(&toggle->onChange.get(), EventDelegate::Callback::Of<&UIToggledComponents::Toggle>(this));
    }
}

void UIToggledComponents::OnDestroy() {
    if (UIToggle* toggle = mToggle.get().Get()) {
        EventDelegate::Remove(&toggle->onChange.get(), EventDelegate::Callback::Of<&UIToggledComponents::Toggle>(this));
    }
    mToggle = VornicEngine::WeakObject<UIToggle>();
}

void UIToggledComponents::Toggle() {
    if (!enabled()) return;
    // Each element reads the current toggle's state: none is the null-reference failure, and so is a
    // null element; the elements before a failure keep their new flags.
    const auto state = [] {
        if (UIToggle::current == nullptr) throw System::NullReferenceException("no current toggle");
        return UIToggle::current->value();
    };
    const auto set = [](const Ref<VornicEngine::Behaviour>& c, bool on) {
        if (c == nullptr) throw System::NullReferenceException("a null component in the toggled list");
        if (IsAlive(c)) c->Setenabled(on);
    };
    // Copies: enabling a component may run code that edits the lists.
    for (const Ref<VornicEngine::Behaviour>& c : std::vector(activate)) set(c, state());
    for (const Ref<VornicEngine::Behaviour>& c : std::vector(deactivate)) set(c, !state());
}
