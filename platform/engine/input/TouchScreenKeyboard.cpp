/*
 * Tracks the one keyboard that can be open, in a state shared by the static methods. Open retires
 * the previous keyboard and stores a new one, which current() reports for as long as its active
 * flag is set. The setters change only the object itself: finishing or cancelling clears that
 * flag, and current() then returns null although the state still holds the object.
 */
#include "engine/input/TouchScreenKeyboard.h"

namespace VornicEngine {
namespace {

struct KeyboardState {
    Ref<TouchScreenKeyboard> open;
    bool hideInput = false;
};

KeyboardState& Keyboard() {
    static KeyboardState state;
    return state;
}

}  // namespace

Ref<TouchScreenKeyboard> TouchScreenKeyboard::Open(const std::string& text, TouchScreenKeyboardType type,
                                                   bool autocorrection, bool multiline, bool secure, bool /*alert*/,
                                                   const std::string& placeholder) {
    KeyboardState& s = Keyboard();
    // Callers may still hold the earlier keyboard, and its flag is how they see that it was
    // replaced.
    if (s.open) s.open->m_active = false;
    auto keyboard = MakeRef<TouchScreenKeyboard>();
    keyboard->m_text = text;
    keyboard->m_type = type;
    keyboard->m_autocorrection = autocorrection;
    keyboard->m_multiline = multiline;
    keyboard->m_secure = secure;
    keyboard->m_placeholder = placeholder;
    s.open = keyboard;
    return keyboard;
}

TouchScreenKeyboard* TouchScreenKeyboard::current() {
    KeyboardState& s = Keyboard();
    return s.open && s.open->m_active ? s.open.Get() : nullptr;
}

bool TouchScreenKeyboard::hideInput() { return Keyboard().hideInput; }
void TouchScreenKeyboard::SethideInput(bool value) { Keyboard().hideInput = value; }

void TouchScreenKeyboard::Reset() {
    KeyboardState& s = Keyboard();
    if (s.open) s.open->m_active = false;
    // Drops only the state's reference; a caller's own Ref keeps the keyboard alive, now inactive.
    s.open = Ref<TouchScreenKeyboard>();
    s.hideInput = false;
}

void TouchScreenKeyboard::Setactive(bool value) { m_active = value; }

void TouchScreenKeyboard::Setdone(bool value) {
    m_done = value;
    // Passing false clears done but does not reopen the keyboard.
    if (value) m_active = false;
}

void TouchScreenKeyboard::SetwasCanceled(bool value) {
    m_wasCanceled = value;
    if (value) {
        m_done = true;
        m_active = false;
    }
}

}  // namespace VornicEngine
