// The binding of UIInput, the text input: its fields, text, selection, caret and saved value.
#include "bindings/ui/UIBindings.h"

#include <optional>
#include <string>

#include "system/Text/Utf.h"
#include "ui/toolkit/controls/UIInput.h"

namespace LuaGenerated {
namespace {

using System::Text::Utf;

// Exposes the text input to Lua through one constant table of names and functions, which Binding()
// hands out with the runtime type and the class name. Entries made with WrapGet and WrapSet name
// data members of UIInput directly, while those made with Wrap name its member functions, so
// assigning value or selected runs the control's own setter. The small functions ahead of the
// table cover the rest: the static current and selection pointers, validation, and a default text
// that may be missing.
UIInput* CurrentInput() { return UIInput::current; }
void SetCurrentInput(UIInput* input) { UIInput::current = input; }
UIInput* Selection() { return UIInput::selection; }
void SetSelection(UIInput* input) { UIInput::selection = input; }

// A default text a script stored as missing reads as missing (the getter's failure pair).
std::optional<std::string> DefaultText(UIInput& input) {
    // Presence is tested before the text is read, because an empty default text is a real value
    // and must not be mistaken for a missing one.
    if (!input.hasDefaultText()) return std::nullopt;
    return Utf::ToUtf8(input.defaultText());
}
void SetDefaultText(UIInput& input, const std::optional<std::string>& text) {
    // This tests whether a value is present, not whether it has characters: "" is stored as an
    // empty default text, and only nullopt clears it.
    if (text) {
        input.SetdefaultText(Utf::ToUtf16(*text));
    } else {
        input.ClearDefaultText();
    }
}

// Text stays UTF-16 in both directions here, unlike the default text pair, which converts to and
// from UTF-8 in this layer.
std::u16string Validate(UIInput& input, const std::u16string& text) { return input.Validate(text); }

// Each accessor is its own entry, so inputShouldBeHidden and caret, which have no set_ entry, are
// read-only as far as this table goes.
constexpr LuaFunctionEntry kUIInputFunctions[] = {
    {"get_current", &WrapStatic<&CurrentInput>},
    {"set_current", &WrapStatic<&SetCurrentInput>},
    {"get_selection", &WrapStatic<&Selection>},
    {"set_selection", &WrapStatic<&SetSelection>},
    {"get_label", &WrapGet<&UIInput::label>},
    {"set_label", &WrapSet<&UIInput::label>},
    {"get_inputType", &WrapGet<&UIInput::inputType>},
    {"set_inputType", &WrapSet<&UIInput::inputType>},
    {"get_keyboardType", &WrapGet<&UIInput::keyboardType>},
    {"set_keyboardType", &WrapSet<&UIInput::keyboardType>},
    {"get_validation", &WrapGet<&UIInput::validation>},
    {"set_validation", &WrapSet<&UIInput::validation>},
    {"get_hideInput", &WrapGet<&UIInput::hideInput>},
    {"set_hideInput", &WrapSet<&UIInput::hideInput>},
    {"get_characterLimit", &WrapGet<&UIInput::characterLimit>},
    {"set_characterLimit", &WrapSet<&UIInput::characterLimit>},
    {"get_savedAs", &WrapGet<&UIInput::savedAs>},
    {"set_savedAs", &WrapSet<&UIInput::savedAs>},
    {"get_activeTextColor", &WrapGet<&UIInput::activeTextColor>},
    {"set_activeTextColor", &WrapSet<&UIInput::activeTextColor>},
    {"get_caretColor", &WrapGet<&UIInput::caretColor>},
    {"set_caretColor", &WrapSet<&UIInput::caretColor>},
    {"get_selectionColor", &WrapGet<&UIInput::selectionColor>},
    {"set_selectionColor", &WrapSet<&UIInput::selectionColor>},
    {"get_defaultText", &WrapSelf<&DefaultText>},
    {"set_defaultText", &WrapSelf<&SetDefaultText>},
    {"get_value", &Wrap<&UIInput::value>},
    {"set_value", &Wrap<&UIInput::Setvalue>},
    {"get_selected", &Wrap<&UIInput::selected>},
    {"set_selected", &Wrap<&UIInput::Setselected>},
    {"get_isSelected", &Wrap<&UIInput::isSelected>},
    {"set_isSelected", &Wrap<&UIInput::SetisSelected>},
    {"get_cursorPosition", &Wrap<&UIInput::cursorPosition>},
    {"set_cursorPosition", &Wrap<&UIInput::SetcursorPosition>},
    {"get_selectionStart", &Wrap<&UIInput::selectionStart>},
    {"set_selectionStart", &Wrap<&UIInput::SetselectionStart>},
    {"get_selectionEnd", &Wrap<&UIInput::selectionEnd>},
    {"set_selectionEnd", &Wrap<&UIInput::SetselectionEnd>},
    {"get_inputShouldBeHidden", &Wrap<&UIInput::inputShouldBeHidden>},
    {"get_caret", &Wrap<&UIInput::caret>},
    {"Validate", &WrapSelf<&Validate>},
    {"Submit", &Wrap<&UIInput::Submit>},
    {"UpdateLabel", &Wrap<&UIInput::UpdateLabel>},
    {"RemoveFocus", &Wrap<&UIInput::RemoveFocus>},
    {"SaveValue", &Wrap<&UIInput::SaveValue>},
    {"LoadValue", &Wrap<&UIInput::LoadValue>},
};

}  // namespace

const LuaClassBinding& LuaUIInput::Binding() {
    // Built on the first call and shared by later ones, so callers may keep the reference.
    static const LuaClassBinding s_binding{
        &UIInput::StaticType, "UIInput", kUIInputFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
