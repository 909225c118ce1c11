#include "ui/toolkit/controls/UIInput.h"

#include "engine/GameObject.h"
#include "system/Boxed.h"
#include "ui/toolkit/UICamera.h"
#include "ui/toolkit/core/FeskTools.h"

SYSTEM_TYPE_CREATABLE(UIInput);

using namespace VornicEngine;

UIInput::UIInput() { RegisterMessage<&UIInput::OnSelectMessage>("OnSelect"); }

void UIInput::OnSelectMessage(System::Object* arg) {
    const auto* flag = dynamic_cast<const System::Boxed<bool>*>(arg);
    OnSelect(flag != nullptr && flag->Value);
}

void UIInput::OnSelect(bool isSelected_) {
    if (isSelected_) {
        selection = this;
    } else if (selection == this) {
        selection = nullptr;
    }
}

void UIInput::MoveSelection(GameObject* to) {
    // The input camera's own selected object is not part of the toolkit yet: the selection is
    // moved by the same "OnSelect" events the camera sends.
    if (selection != nullptr && IsAlive(selection->gameObject()) && selection->gameObject() != to) {
        selection->gameObject()->SendMessage("OnSelect", System::Box(false).Get(),
                                             SendMessageOptions::DontRequireReceiver);
    }
    if (to != nullptr) to->SendMessage("OnSelect", System::Box(true).Get(), SendMessageOptions::DontRequireReceiver);
}

void UIInput::SetisSelected(bool value) {
    if (value) {
        if (!isSelected()) MoveSelection(gameObject());
    } else if (isSelected()) {
        MoveSelection(nullptr);
    }
}

void UIInput::Submit() {
    if (!FeskTools::GetActive(this) || current != nullptr) return;
    const Ref<UIInput> self(this);  // a callback may destroy the field
    current = this;
    if (UICamera::useGlobalNotify()) UICamera::Notify(gameObject(), "UIInputSubmit", this);
    EventDelegate::Execute(&onSubmit.get());
    current = nullptr;
}

void UIInput::ExecuteOnChange() {
    if (current != nullptr) return;
    const Ref<UIInput> self(this);  // a callback may destroy the field
    if (UICamera::useGlobalNotify()) {
        current = this;
        UICamera::Notify(gameObject(), "UIInputChange", this);
        current = nullptr;
    }
    if (EventDelegate::IsValid(&onChange.get())) {
        current = this;
        EventDelegate::Execute(&onChange.get());
        current = nullptr;
    }
}

void UIInput::OnDisable() {
    if (selection == this) selection = nullptr;
}

void UIInput::OnDestroy() {
    if (selection == this) selection = nullptr;
    if (current == this) current = nullptr;
}
