/*
 * Lets a keyboard key act on the binding's object as a press and click, a selection, or both.
 * Update polls the key each frame: the key going down sets mPress, and its release completes the
 * action only if that flag is set. Enabled bindings are kept in the shared mList, which IsBound
 * searches. On an object with a text input, Start hooks into the submit list so that the key
 * release belonging to a submit does not select the input again. The text helpers convert between
 * a key with modifier and its written form.
 */
#include "ui/toolkit/events/UIKeyBinding.h"

#include <algorithm>

#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/core/UIToolkitLinks.h"
#include "ui/toolkit/core/FeskTools.h"

using VornicEngine::KeyCode;

SYSTEM_TYPE_CREATABLE(UIKeyBinding);

// The text input calls OnSubmit through its submit list (added at start), not as a message.
UIKeyBinding::UIKeyBinding() = default;

std::string UIKeyBinding::captionText() const {
    const std::string caption = FeskTools::KeyToCaption(static_cast<int32_t>(keyCode));
    switch (modifier) {
        case Modifier::Shift:
            return "Shift+" + caption;
        case Modifier::Control:
            return "Control+" + caption;
        case Modifier::Alt:
            return "Alt+" + caption;
        // Both None and Any end here and show the key alone.
        default:
            return caption;
    }
}

// Looks at enabled bindings only and ignores their modifiers, so a key bound with Shift counts as
// bound.
bool UIKeyBinding::IsBound(KeyCode key) {
    return std::any_of(mList.begin(), mList.end(), [key](const UIKeyBinding* b) { return b->keyCode == key; });
}

// A named modifier does not exclude the others: Shift is active with Control held too. None is
// strict and needs all six keys up.
bool UIKeyBinding::IsModifierActive(Modifier m) {
    auto held = [](KeyCode a, KeyCode b) { return UICamera::GetKey(a) || UICamera::GetKey(b); };
    switch (m) {
        case Modifier::Any:
            return true;
        case Modifier::Shift:
            return held(KeyCode::LeftShift, KeyCode::RightShift);
        case Modifier::Control:
            return held(KeyCode::LeftControl, KeyCode::RightControl);
        case Modifier::Alt:
            return held(KeyCode::LeftAlt, KeyCode::RightAlt);
        case Modifier::None:
            return !held(KeyCode::LeftShift, KeyCode::RightShift) &&
                   !held(KeyCode::LeftControl, KeyCode::RightControl) && !held(KeyCode::LeftAlt, KeyCode::RightAlt);
    }
    return false;
}

// The order of the tests decides when several are held: Alt wins over Shift, and Shift over
// Control.
UIKeyBinding::Modifier UIKeyBinding::GetActiveModifier() {
    auto held = [](KeyCode a, KeyCode b) { return UICamera::GetKey(a) || UICamera::GetKey(b); };
    if (held(KeyCode::LeftAlt, KeyCode::RightAlt)) return Modifier::Alt;
    if (held(KeyCode::LeftShift, KeyCode::RightShift)) return Modifier::Shift;
    if (held(KeyCode::LeftControl, KeyCode::RightControl)) return Modifier::Control;
    return Modifier::None;
}

std::string UIKeyBinding::ModifierName(Modifier m) {
    switch (m) {
        case Modifier::Any:
            return "Any";
        case Modifier::Shift:
            return "Shift";
        case Modifier::Control:
            return "Control";
        case Modifier::Alt:
            return "Alt";
        case Modifier::None:
            return "None";
    }
    // Reached only by a value outside the enumeration, which is written as its number.
    return std::to_string(static_cast<int32_t>(m));
}

std::string UIKeyBinding::GetString(KeyCode key, Modifier m) {
    std::string keyName(VornicEngine::KeyCodeEnumName(key));
    if (keyName.empty()) keyName = std::to_string(static_cast<int32_t>(key));
    return m == Modifier::None ? keyName : ModifierName(m) + "+" + keyName;
}

// The outputs are reset first, so a failed parse leaves the key at None, though a modifier that
// was recognised stays set. Names must match exactly, including case.
bool UIKeyBinding::GetKeyCode(const std::string& text, KeyCode& key, Modifier& m) {
    key = KeyCode::None;
    m = Modifier::None;
    if (text.empty()) return false;
    const size_t plus = text.find('+');
    std::string keyName = text;
    if (plus != std::string::npos) {
        const std::string modName = text.substr(0, plus);
        bool found = false;
        for (Modifier candidate : {Modifier::Any, Modifier::Shift, Modifier::Control, Modifier::Alt, Modifier::None}) {
            if (ModifierName(candidate) == modName) {
                m = candidate;
                found = true;
            }
        }
        if (!found) return false;
        // A second plus sign ends the key name. In "Shift+A+B" the signs are at 5 and 7, so one
        // character is taken from position 6 and the key is "A".
        const size_t next = text.find('+', plus + 1);
        keyName = text.substr(plus + 1, next == std::string::npos ? std::string::npos : next - plus - 1);
    }
    const auto parsed = VornicEngine::KeyCodeFromEnumName(keyName);
    if (!parsed) return false;
    key = *parsed;
    return true;
}

void UIKeyBinding::OnEnable() { mList.push_back(this); }

// The list holds plain pointers, so a binding has to leave it before it is destroyed.
void UIKeyBinding::OnDisable() { std::erase(mList, this); }

void UIKeyBinding::Start() {
    const UIToolkitLinks& links = UIToolkitLinks::Get();
    mIsInput = links.HasTextInput(gameObject());
    if (!mIsInput) return;
    // The input may outlive this binding: the callback holds it and does nothing once it is destroyed.
    Ref<UIKeyBinding> self(this);
    links.AddSubmitCallback(gameObject(), [self] {
        if (VornicEngine::IsAlive(self.Get())) self->OnSubmit();
    });
}

// Marks the coming release as used up by the submit; Update clears the mark when it handles that
// release.
void UIKeyBinding::OnSubmit() {
    if (UICamera::currentKey() == keyCode && IsModifierActive()) mIgnoreUp = true;
}

void UIKeyBinding::OnBindingPress(bool pressed) {
    UICamera::Notify(gameObject(), "OnPress", System::Box(pressed).Get());
}

void UIKeyBinding::OnBindingClick() { UICamera::Notify(gameObject(), "OnClick", nullptr); }

void UIKeyBinding::Update() {
    if (UICamera::inputHasFocus() || keyCode == KeyCode::None || !IsModifierActive()) return;
    const bool keyDown = UICamera::GetKeyDown(keyCode);
    const bool keyUp = UICamera::GetKeyUp(keyCode);
    // Set before the actions are handled, so a key that goes down and up within one frame still
    // gives a full press and click.
    if (keyDown) mPress = true;

    if (action == Action::PressAndClick || action == Action::All) {
        if (keyDown) {
            // The current key is set before the notification, so that handlers reading it find
            // this binding's key.
            UICamera::SetcurrentKey(keyCode);
            OnBindingPress(true);
        }
        if (mPress && keyUp) {
            UICamera::SetcurrentKey(keyCode);
            OnBindingPress(false);
            OnBindingClick();
        }
    }
    if ((action == Action::Select || action == Action::All) && keyUp) {
        if (mIsInput) {
            // Focus is asked for again because the click sent just above, under Action::All, may
            // have given it to an input.
            if (!mIgnoreUp && !UICamera::inputHasFocus() && mPress) UICamera::SetselectedObject(gameObject());
            mIgnoreUp = false;
        } else if (mPress) {
            // An object without a text input becomes the hovered object and is not selected.
            UICamera::SethoveredObject(gameObject());
        }
    }
    // Cleared last, as both blocks above still need it on the frame of the release.
    if (keyUp) mPress = false;
}
