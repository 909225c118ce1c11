/*
 * Translates key codes to text and back in two independent spellings: input names such as "left
 * shift" and enumeration names such as "LeftShift". Each spelling has one table indexed by the
 * numeric code, filled on first use from rules for the regular runs and from a constant list for
 * the rest. Printing is a bounds check and an index; parsing walks the same table from code 1
 * upwards, so both directions agree. A slot without a name stays an empty string, which is why the
 * parsers turn away empty input before they search. The views handed out point into these tables,
 * which are not changed once built.
 */
#include "engine/core/KeyCode.h"

#include <array>
#include <string>

namespace VornicEngine {
namespace {

// One name and its code. The view refers to a string literal, so the lists can be constexpr; the
// table builders copy the text into strings of their own.
struct NamedKey {
    std::string_view name;
    KeyCode key;
};

// Input names that no rule in NameTable makes. Order is free, because each entry goes to the slot
// of its own code, but a name must not repeat: parsing would return the lowest code that has it.
// Main and keypad keys need different names, so "return" and "enter" are two keys, and "=" is the
// character key while "equals" is the keypad one.
constexpr NamedKey kNamedKeys[] = {
    {"backspace", KeyCode::Backspace},
    {"tab", KeyCode::Tab},
    {"clear", KeyCode::Clear},
    {"return", KeyCode::Return},
    {"pause", KeyCode::Pause},
    {"escape", KeyCode::Escape},
    {"space", KeyCode::Space},
    {"delete", KeyCode::Delete},
    {"[.]", KeyCode::KeypadPeriod},
    {"[/]", KeyCode::KeypadDivide},
    {"[*]", KeyCode::KeypadMultiply},
    {"[-]", KeyCode::KeypadMinus},
    {"[+]", KeyCode::KeypadPlus},
    {"enter", KeyCode::KeypadEnter},
    {"equals", KeyCode::KeypadEquals},
    {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},
    {"right", KeyCode::RightArrow},
    {"left", KeyCode::LeftArrow},
    {"insert", KeyCode::Insert},
    {"home", KeyCode::Home},
    {"end", KeyCode::End},
    {"page up", KeyCode::PageUp},
    {"page down", KeyCode::PageDown},
    {"numlock", KeyCode::Numlock},
    {"caps lock", KeyCode::CapsLock},
    {"scroll lock", KeyCode::ScrollLock},
    {"right shift", KeyCode::RightShift},
    {"left shift", KeyCode::LeftShift},
    {"right ctrl", KeyCode::RightControl},
    {"left ctrl", KeyCode::LeftControl},
    {"right alt", KeyCode::RightAlt},
    {"left alt", KeyCode::LeftAlt},
    {"right cmd", KeyCode::RightCommand},
    {"left cmd", KeyCode::LeftCommand},
    {"alt gr", KeyCode::AltGr},
    {"help", KeyCode::Help},
    {"print screen", KeyCode::Print},
    {"sys req", KeyCode::SysReq},
    {"break", KeyCode::Break},
    {"menu", KeyCode::Menu},
};

// First code of the per-joystick buttons. Joystick j (from 1), button b (from 0) has code 350 + (j
// - 1) * 20 + b, so eight joysticks of twenty buttons fill 350 to 509, and KeyCodeLimit must be
// above 509 for the table writes to stay in range.
constexpr int kJoystick1Button0 = 350;

// The enumeration's names of the codes that are not made by a rule (letters, digits, keypad digits,
// function keys, mouse and joystick buttons are).
constexpr NamedKey kEnumNames[] = {
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"Clear", KeyCode::Clear},
    {"Return", KeyCode::Return},
    {"Pause", KeyCode::Pause},
    {"Escape", KeyCode::Escape},
    {"Space", KeyCode::Space},
    {"Exclaim", KeyCode::Exclaim},
    {"DoubleQuote", KeyCode::DoubleQuote},
    {"Hash", KeyCode::Hash},
    {"Dollar", KeyCode::Dollar},
    {"Ampersand", KeyCode::Ampersand},
    {"Quote", KeyCode::Quote},
    {"LeftParen", KeyCode::LeftParen},
    {"RightParen", KeyCode::RightParen},
    {"Asterisk", KeyCode::Asterisk},
    {"Plus", KeyCode::Plus},
    {"Comma", KeyCode::Comma},
    {"Minus", KeyCode::Minus},
    {"Period", KeyCode::Period},
    {"Slash", KeyCode::Slash},
    {"Colon", KeyCode::Colon},
    {"Semicolon", KeyCode::Semicolon},
    {"Less", KeyCode::Less},
    {"Equals", KeyCode::Equals},
    {"Greater", KeyCode::Greater},
    {"Question", KeyCode::Question},
    {"At", KeyCode::At},
    {"LeftBracket", KeyCode::LeftBracket},
    {"Backslash", KeyCode::Backslash},
    {"RightBracket", KeyCode::RightBracket},
    {"Caret", KeyCode::Caret},
    {"Underscore", KeyCode::Underscore},
    {"BackQuote", KeyCode::BackQuote},
    {"Delete", KeyCode::Delete},
    {"KeypadPeriod", KeyCode::KeypadPeriod},
    {"KeypadDivide", KeyCode::KeypadDivide},
    {"KeypadMultiply", KeyCode::KeypadMultiply},
    {"KeypadMinus", KeyCode::KeypadMinus},
    {"KeypadPlus", KeyCode::KeypadPlus},
    {"KeypadEnter", KeyCode::KeypadEnter},
    {"KeypadEquals", KeyCode::KeypadEquals},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"LeftArrow", KeyCode::LeftArrow},
    {"Insert", KeyCode::Insert},
    {"Home", KeyCode::Home},
    {"End", KeyCode::End},
    {"PageUp", KeyCode::PageUp},
    {"PageDown", KeyCode::PageDown},
    {"Numlock", KeyCode::Numlock},
    {"CapsLock", KeyCode::CapsLock},
    {"ScrollLock", KeyCode::ScrollLock},
    {"RightShift", KeyCode::RightShift},
    {"LeftShift", KeyCode::LeftShift},
    {"RightControl", KeyCode::RightControl},
    {"LeftControl", KeyCode::LeftControl},
    {"RightAlt", KeyCode::RightAlt},
    {"LeftAlt", KeyCode::LeftAlt},
    {"RightCommand", KeyCode::RightCommand},
    {"LeftCommand", KeyCode::LeftCommand},
    {"LeftWindows", KeyCode::LeftWindows},
    {"RightWindows", KeyCode::RightWindows},
    {"AltGr", KeyCode::AltGr},
    {"Help", KeyCode::Help},
    {"Print", KeyCode::Print},
    {"SysReq", KeyCode::SysReq},
    {"Break", KeyCode::Break},
    {"Menu", KeyCode::Menu},
};
// Second names of a code: parsed, never printed.
constexpr NamedKey kEnumAliases[] = {
    {"RightApple", KeyCode::RightCommand},
    {"LeftApple", KeyCode::LeftCommand},
};

const std::array<std::string, KeyCodeLimit>& EnumNameTable() {
    // A function-local static is built by the first caller, and the language makes concurrent
    // first callers wait for it.
    static const std::array<std::string, KeyCodeLimit> table = [] {
        std::array<std::string, KeyCodeLimit> t{};
        auto named = [](const char* prefix, int n) {
            std::string name(prefix);
            return name.append(std::to_string(n));
        };
        for (int d = 0; d <= 9; ++d) t[static_cast<int>(KeyCode::Alpha0) + d] = named("Alpha", d);
        // Counts on the letter codes being consecutive: c = 2 writes "C" two slots after
        // KeyCode::A.
        for (int c = 0; c < 26; ++c) t[static_cast<int>(KeyCode::A) + c] = std::string(1, static_cast<char>('A' + c));
        for (int d = 0; d <= 9; ++d) t[static_cast<int>(KeyCode::Keypad0) + d] = named("Keypad", d);
        // Function keys count from 1 but slots from F1, hence the - 1: F15 lands 14 slots after
        // F1.
        for (int f = 1; f <= 15; ++f) t[static_cast<int>(KeyCode::F1) + f - 1] = named("F", f);
        for (int m = 0; m <= 6; ++m) t[static_cast<int>(KeyCode::Mouse0) + m] = named("Mouse", m);
        for (int b = 0; b < 20; ++b) t[static_cast<int>(KeyCode::JoystickButton0) + b] = named("JoystickButton", b);
        for (int j = 1; j <= 8; ++j) {
            for (int b = 0; b < 20; ++b) {
                // Joystick 2, button 3 goes to 350 + 20 + 3 = 373 as "Joystick2Button3".
                t[kJoystick1Button0 + (j - 1) * 20 + b] =
                    named("Joystick", j).append("Button").append(std::to_string(b));
            }
        }
        // Runs after the rules, so a listed name would replace a rule-made one for the same code.
        // The loop variable hides the lambda of the same name.
        for (const auto& named : kEnumNames) t[static_cast<int>(named.key)] = std::string(named.name);
        return t;
    }();
    return table;
}

// Names built once: printable ASCII keys are named by their character, keypad digits "[0]".."[9]",
// function keys "f1".."f15", mouse buttons "mouse 0".."mouse 6".
const std::array<std::string, KeyCodeLimit>& NameTable() {
    static const std::array<std::string, KeyCodeLimit> table = [] {
        std::array<std::string, KeyCodeLimit> t{};
        // The character value is used directly as the key code. 33 to 126 are the visible ASCII
        // characters; space (32) gets its name from kNamedKeys.
        for (int c = 33; c < 127; ++c) {
            // As a result "a" parses to code 97, while "A" finds no slot and gives None.
            if (c >= 'A' && c <= 'Z') continue;  // letters are the lower-case codes
            t[c] = std::string(1, static_cast<char>(c));
        }
        // Appended piece by piece (GCC 12 warns falsely about "a" + std::to_string(n) at -O2).
        auto named = [](const char* prefix, int n, const char* suffix) {
            std::string name(prefix);
            name.append(std::to_string(n)).append(suffix);
            return name;
        };
        for (int d = 0; d <= 9; ++d) t[static_cast<int>(KeyCode::Keypad0) + d] = named("[", d, "]");
        for (int f = 1; f <= 15; ++f) t[static_cast<int>(KeyCode::F1) + f - 1] = named("f", f, "");
        for (int m = 0; m <= 6; ++m) t[static_cast<int>(KeyCode::Mouse0) + m] = named("mouse ", m, "");
        for (int b = 0; b < 20; ++b)
            t[static_cast<int>(KeyCode::JoystickButton0) + b] = named("joystick button ", b, "");
        for (int j = 1; j <= 8; ++j) {
            for (int b = 0; b < 20; ++b) {
                std::string name = named("joystick ", j, " button ");
                // The same slot as in EnumNameTable, spelled with spaces: 373 is "joystick 2
                // button 3".
                t[kJoystick1Button0 + (j - 1) * 20 + b] = name.append(std::to_string(b));
            }
        }
        for (const auto& named : kNamedKeys) t[static_cast<int>(named.key)] = std::string(named.name);
        return t;
    }();
    return table;
}

}  // namespace

// The match is exact, including case and spaces. None stands for both empty and unknown input, so
// a caller cannot tell them apart. Each call compares strings along the table until one matches.
KeyCode KeyCodeFromName(std::string_view name) {
    if (name.empty()) return KeyCode::None;
    const auto& table = NameTable();
    for (int code = 1; code < KeyCodeLimit; ++code) {
        if (table[code] == name) return static_cast<KeyCode>(code);
    }
    return KeyCode::None;
}

// Code 0 is answered here because its slot is left empty. An empty view comes back for a code out
// of range or without a name.
std::string_view KeyCodeEnumName(KeyCode key) {
    const int code = static_cast<int>(key);
    if (code == 0) return "None";
    if (code < 0 || code >= KeyCodeLimit) return {};
    return EnumNameTable()[code];
}

// Unlike KeyCodeFromName, this tells a parsed "None" (a value) from an unknown name (nullopt).
std::optional<KeyCode> KeyCodeFromEnumName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    if (name == "None") return KeyCode::None;
    // Aliases are checked apart because a slot holds one name: "LeftApple" parses to LeftCommand,
    // which prints as "LeftCommand".
    for (const auto& alias : kEnumAliases) {
        if (alias.name == name) return alias.key;
    }
    const auto& table = EnumNameTable();
    for (int code = 1; code < KeyCodeLimit; ++code) {
        if (table[code] == name) return static_cast<KeyCode>(code);
    }
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
    const int code = static_cast<int>(key);
    // Code 0 has no input name, so it gives an empty view like a code out of range, where
    // KeyCodeEnumName answers "None".
    if (code <= 0 || code >= KeyCodeLimit) return {};
    return NameTable()[code];
}

}  // namespace VornicEngine
