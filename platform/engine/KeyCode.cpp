/*
 * Translates between key codes and their names through one table of strings indexed by code. The
 * first call that needs the table builds it, and later calls share it. KeyCodeName reads a single
 * slot, while KeyCodeFromName scans the slots for an equal string. A code without a name keeps an
 * empty string, so the name lookup has to turn empty input away first.
 */
#include "engine/KeyCode.h"

#include <array>
#include <string>

namespace VornicEngine {
namespace {

struct NamedKey {
    std::string_view name;
    KeyCode key;
};

// Names that follow no pattern. "enter" and "equals" mean the keypad keys; the main ones are
// "return" and "=".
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

// Names built once: printable ASCII keys are named by their character, keypad digits "[0]".."[9]",
// function keys "f1".."f15", mouse buttons "mouse 0".."mouse 6".
const std::array<std::string, KeyCodeLimit>& NameTable() {
    static const std::array<std::string, KeyCodeLimit> table = [] {
        std::array<std::string, KeyCodeLimit> t{};
        // Space (32) and delete (127) lie just outside this range and get their names from
        // kNamedKeys.
        for (int c = 33; c < 127; ++c) {
            // Slots 65 to 90 stay empty, so looking up "A" gives None while "a" gives 97.
            if (c >= 'A' && c <= 'Z') continue;  // letters are the lower-case codes
            t[c] = std::string(1, static_cast<char>(c));
        }
        // Appended piece by piece (GCC 12 warns falsely about "a" + std::to_string(n) at -O2).
        auto named = [](const char* prefix, int n, const char* suffix) {
            std::string name(prefix);
            name.append(std::to_string(n)).append(suffix);
            return name;
        };
        // For d = 3 this fills slot 256 + 3 = 259 with "[3]".
        for (int d = 0; d <= 9; ++d) t[static_cast<int>(KeyCode::Keypad0) + d] = named("[", d, "]");
        // The names count from 1, hence the - 1: "f1" goes to slot 282 and "f15" to 296.
        for (int f = 1; f <= 15; ++f) t[static_cast<int>(KeyCode::F1) + f - 1] = named("f", f, "");
        // "mouse 6" lands on 329, the last slot of the table.
        for (int m = 0; m <= 6; ++m) t[static_cast<int>(KeyCode::Mouse0) + m] = named("mouse ", m, "");
        for (const auto& named : kNamedKeys) t[static_cast<int>(named.key)] = std::string(named.name);
        return t;
    }();
    return table;
}

}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    // Without this test an empty name would equal the first unnamed slot and come back as code 1.
    if (name.empty()) return KeyCode::None;
    const auto& table = NameTable();
    for (int code = 1; code < KeyCodeLimit; ++code) {
        // The result need not be a listed enumerator: "%" gives 37, which KeyCode does not name.
        if (table[code] == name) return static_cast<KeyCode>(code);
    }
    return KeyCode::None;
}

std::string_view KeyCodeName(KeyCode key) {
    const int code = static_cast<int>(key);
    if (code <= 0 || code >= KeyCodeLimit) return {};
    // The view points into the static table, so it outlives the call.
    return NameTable()[code];
}

}  // namespace VornicEngine
