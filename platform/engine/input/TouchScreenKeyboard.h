#pragma once
// VornicEngine::TouchScreenKeyboard: the device's on-screen keyboard. There is no screen here: a
// keyboard is a record of what it was opened with and of what the user did, which the executable
// or a test plays (`Settext` for typing, `Setdone`, `SetwasCanceled`, `Setactive`). One keyboard is
// open at a time: opening another closes the first (it becomes inactive).

#include <cstdint>
#include <string>

#include "system/Object.h"
#include "system/Ref.h"
#include "system/Type.h"

namespace VornicEngine {

enum class TouchScreenKeyboardType : int32_t {
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
};

class TouchScreenKeyboard : public System::Object {
    SYSTEM_TYPE(TouchScreenKeyboard, System::Object, "VornicEngine.TouchScreenKeyboard")
public:
    static Ref<TouchScreenKeyboard> Open(const std::string& text, TouchScreenKeyboardType type, bool autocorrection,
                                         bool multiline, bool secure, bool alert, const std::string& placeholder);
    // The keyboard opened last while it is active, else null.
    static TouchScreenKeyboard* current();
    // The keyboard's own text box is hidden (a platform setting the field chooses).
    static bool hideInput();
    static void SethideInput(bool value);
    // Closes the open keyboard and forgets the settings (tests).
    static void Reset();

    const std::string& text() const { return m_text; }
    void Settext(std::string value) { m_text = std::move(value); }
    bool active() const { return m_active; }
    // False closes the keyboard.
    void Setactive(bool value);
    bool done() const { return m_done; }
    void Setdone(bool value);
    bool wasCanceled() const { return m_wasCanceled; }
    // Cancelling also ends the keyboard.
    void SetwasCanceled(bool value);

    // What it was opened with.
    TouchScreenKeyboardType type() const { return m_type; }
    bool autocorrection() const { return m_autocorrection; }
    bool multiline() const { return m_multiline; }
    bool secure() const { return m_secure; }
    const std::string& placeholder() const { return m_placeholder; }

private:
    std::string m_text;
    bool m_active = true;
    bool m_done = false;
    bool m_wasCanceled = false;
    TouchScreenKeyboardType m_type = TouchScreenKeyboardType::Default;
    bool m_autocorrection = false;
    bool m_multiline = false;
    bool m_secure = false;
    std::string m_placeholder;
};

}  // namespace VornicEngine
