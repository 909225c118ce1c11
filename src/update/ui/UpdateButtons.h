#pragma once
// The one place where the update screens attach click handlers to their buttons: the button
// component on the object, whose click list gets the callback. A button object without a button
// component is an error of the dialog's layout.

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "system/Exception.h"
#include "ui/toolkit/controls/UIButton.h"

class UpdateButtons {
public:
    static void AddClick(VornicEngine::GameObject* buttonObject, std::function<void()> callback) {
        AddClick(buttonObject, EventDelegate::Callback(std::move(callback)));
    }
    // A method callback (EventDelegate::Callback::Of) holds its object weakly.
    static void AddClick(VornicEngine::GameObject* buttonObject, EventDelegate::Callback callback) {
        auto* button = buttonObject->GetComponent<UIButton>();
        if (button == nullptr) {
            throw System::Exception("Component with type UIButton not found in " + buttonObject->ToString());
        }
        EventDelegate::Add(&button->onClick.get(), std::move(callback));
    }
};
