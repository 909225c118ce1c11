#pragma once
// UIKeyBinding: ties one key, with an optional modifier, to its object. The key presses and clicks
// the object, or hovers or selects it, through the input camera's notification, as if it had been
// touched. Bindings are written and parsed as "Modifier+Key" with the enumerations' names ("Space",
// "Shift+F1"); a binding with the modifier None is the key's name alone.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/KeyCode.h"
#include "engine/core/MonoBehaviour.h"

class UIKeyBinding : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIKeyBinding, VornicEngine::MonoBehaviour, "UIKeyBinding")
    COMPONENT_COPY(UIKeyBinding)
public:
    using KeyCode = VornicEngine::KeyCode;
    enum class Modifier : int32_t { Any = 0, Shift = 1, Control = 2, Alt = 3, None = 4 };
    enum class Action : int32_t { PressAndClick = 0, Select = 1, All = 2 };

    UIKeyBinding();

    KeyCode keyCode = KeyCode::None;
    Modifier modifier = Modifier::Any;
    Action action = Action::PressAndClick;

    // Every enabled binding, in enabling order.
    static inline std::vector<UIKeyBinding*> mList;

    // The key's caption, after "Shift+", "Control+" or "Alt+" for those modifiers.
    std::string captionText() const;
    // Some enabled binding uses the key, whatever its modifier.
    static bool IsBound(KeyCode key);
    virtual bool IsModifierActive() const { return IsModifierActive(modifier); }
    static bool IsModifierActive(Modifier modifier);
    // Alt, else Shift, else Control by the held keys; None without any of them.
    static Modifier GetActiveModifier();
    static std::string ModifierName(Modifier modifier);
    static std::string GetString(KeyCode key, Modifier modifier);
    // Parses GetString's form; false for a name that is not an enumeration name (what was parsed
    // before stays in the outputs). Empty text gives false.
    static bool GetKeyCode(const std::string& text, KeyCode& key, Modifier& modifier);
    std::string ToString() const override { return GetString(keyCode, modifier); }

    // The object's text input submitted: the bound key did it when it is the current key.
    virtual void OnSubmit();
    virtual void OnBindingPress(bool pressed);
    virtual void OnBindingClick();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    bool mIgnoreUp = false;
    bool mIsInput = false;
    bool mPress = false;
};
