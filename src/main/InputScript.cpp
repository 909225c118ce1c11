/*
 * Reads a text script of timed inputs and replays it frame by frame. Parse splits each line into
 * words, has Check validate them and stores the raw line; Apply later walks the stored entries in
 * order and hands the lines of the current frame to Inject, which splits them again and calls the
 * engine's input functions. Inject does no checking of its own, so a new kind of input needs a
 * branch in both Check and Inject, with the same word positions.
 */
#include "main/InputScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/core/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "system/Exception.h"
#include "system/Text/Utf.h"

namespace GameClient {
namespace {

using VornicEngine::Input;
using VornicEngine::TouchPhase;

// The words of a line.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string word;
    while (in >> word) out.push_back(word);
    return out;
}

// The whole word must be consumed: "3x" or an empty word fails, and so does "1.5" when T is an
// integer type.
template <typename T>
bool Number(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// from_chars accepts "inf" and "nan" for a float, hence the separate finite test.
bool Coordinate(const std::string& text, float& value) { return Number(text, value) && std::isfinite(value); }

bool DownOrUp(const std::string& text, bool& down) {
    if (text == "down" || text == "up") {
        down = text == "down";
        return true;
    }
    return false;
}

// Names match exactly, in lower case; `phase` is left untouched when none does.
bool Phase(const std::string& text, TouchPhase& phase) {
    static const std::pair<const char*, TouchPhase> phases[] = {{"began", TouchPhase::Began},
                                                                {"moved", TouchPhase::Moved},
                                                                {"stationary", TouchPhase::Stationary},
                                                                {"ended", TouchPhase::Ended},
                                                                {"canceled", TouchPhase::Canceled}};
    for (const auto& [name, value] : phases) {
        if (text == name) {
            phase = value;
            return true;
        }
    }
    return false;
}

// Checks one input line (without its frame number); an empty result means it is well-formed.
std::string Check(const std::vector<std::string>& w, const std::string& rest) {
    // The list must not be empty; Parse ensures that by refusing a line with fewer than two words.
    const std::string& what = w[0];
    if (what == "touch") {
        int32_t finger = 0, taps = 1;
        TouchPhase phase{};
        float x = 0, y = 0;
        // The word count is tested before any operand, since the tests below index up to w[4], and
        // w[5] only when there are six words.
        if (w.size() != 5 && w.size() != 6) return "touch needs FINGER PHASE X Y [TAPS]";
        if (!Number(w[1], finger) || finger < 0) return "the finger must be a whole number of 0 or more";
        if (!Phase(w[2], phase)) return "unknown touch phase '" + w[2] + "'";
        if (!Coordinate(w[3], x) || !Coordinate(w[4], y)) return "the position must be two finite numbers";
        if (w.size() == 6 && (!Number(w[5], taps) || taps < 1)) return "the tap count must be 1 or more";
        return {};
    }
    if (what == "mouse") {
        float x = 0, y = 0;
        if (w.size() != 3 || !Coordinate(w[1], x) || !Coordinate(w[2], y)) return "mouse needs X Y (finite numbers)";
        return {};
    }
    if (what == "button") {
        int32_t button = 0;
        bool down = false;
        if (w.size() != 3 || !Number(w[1], button) || button < 0 || button > 2 || !DownOrUp(w[2], down)) {
            return "button needs N (0, 1 or 2) and down or up";
        }
        return {};
    }
    if (what == "key") {
        bool down = false;
        if (w.size() != 3 || !DownOrUp(w[2], down)) return "key needs NAME and down or up";
        if (!VornicEngine::KeyCodeFromEnumName(w[1])) return "unknown key '" + w[1] + "'";
        return {};
    }
    if (what == "type") {
        if (rest.empty()) return "type needs the text to type";
        if (!System::Text::Utf::IsWellFormed(rest)) return "the typed text is not UTF-8";
        return {};
    }
    return "unknown input '" + what + "'";
}

// The text after the frame number and the input word: what "type" types.
std::string RestAfter(const std::string& line, size_t words) {
    // Each turn skips blanks and then one word. For "12 type  a  b " and 2 words, pos goes to 2,
    // then 7, and the text starts at 9: the result is "a  b", with inner blanks kept and outer
    // ones dropped.
    size_t pos = 0;
    for (size_t i = 0; i < words; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) return {};
    }
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) return {};
    std::string rest = line.substr(pos);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
    return rest;
}

// The line must have passed Check. That is why the results of Number, Phase and the other helpers
// are ignored here and the words are indexed without a size test.
void Inject(const std::string& line) {
    const std::vector<std::string> all = Split(line);
    const std::vector<std::string> w(all.begin() + 1, all.end());
    const std::string& what = w[0];
    if (what == "touch") {
        int32_t finger = 0, taps = 1;
        TouchPhase phase{};
        float x = 0, y = 0;
        Number(w[1], finger);
        Phase(w[2], phase);
        Coordinate(w[3], x);
        Coordinate(w[4], y);
        if (w.size() == 6) Number(w[5], taps);
        Input::InjectTouch(finger, phase, {x, y}, taps);
    } else if (what == "mouse") {
        float x = 0, y = 0;
        Coordinate(w[1], x);
        Coordinate(w[2], y);
        Input::InjectMousePosition({x, y, 0.0f});
    } else if (what == "button") {
        int32_t button = 0;
        bool down = false;
        Number(w[1], button);
        DownOrUp(w[2], down);
        Input::InjectMouseButton(button, down);
    } else if (what == "key") {
        bool down = false;
        DownOrUp(w[2], down);
        // The lookup can be dereferenced because Check refused names it does not find.
        Input::InjectKey(*VornicEngine::KeyCodeFromEnumName(w[1]), down);
    } else if (what == "type") {
        // On a phone a text field types through the on-screen keyboard it opened: the user's keys
        // land in that keyboard's text. Without one, the text is the frame's typed text.
        const std::string text = RestAfter(line, 2);
        if (VornicEngine::TouchScreenKeyboard* keyboard = VornicEngine::TouchScreenKeyboard::current()) {
            keyboard->Settext(keyboard->text() + text);
            VornicEngine::Debug::Log("input: typed on the on-screen keyboard");
        } else {
            Input::InjectInputString(text);
        }
    }
}

}  // namespace

InputScript InputScript::Parse(const std::string& content, const std::string& name) {
    InputScript script;
    std::istringstream in(content);
    std::string line;
    int32_t number = 0;
    // Starting at 1 matches the lowest frame allowed. Equal numbers pass the test below, so one
    // frame can hold several inputs, kept in file order.
    int64_t last = 1;
    while (std::getline(in, line)) {
        ++number;
        // getline removes only the '\n', so a file with CRLF line ends would otherwise carry a
        // '\r' into the stored line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> split = Split(line);
        // Split never yields an empty word, so split[0][0] exists once the list is not empty.
        if (split.empty() || split[0][0] == '#') continue;
        // Throws on every call, so the statements after a refusal can rely on the condition it
        // tested.
        const auto refuse = [&](const std::string& why) {
            throw System::ArgumentException("--input " + name + ": line " + std::to_string(number) + ": " + why);
        };
        int64_t frame = 0;
        if (!Number(split[0], frame) || frame < 1) refuse("a line starts with its frame number (1 or more)");
        if (frame < last) refuse("frame " + std::to_string(frame) + " comes after frame " + std::to_string(last));
        if (split.size() < 2) refuse("the frame number needs an input after it");
        const std::vector<std::string> words(split.begin() + 1, split.end());
        // The rest of the line is taken from the raw text, not joined from the words, so that
        // typed text is checked with its own spacing. Only "type" looks at it.
        if (const std::string why = Check(words, RestAfter(line, 2)); !why.empty()) refuse(why);
        last = frame;
        script.m_entries.push_back({frame, number, line});
    }
    return script;
}

// The file is read whole, as raw bytes, and `path` doubles as the name in Parse's messages.
InputScript InputScript::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw System::ArgumentException("--input " + path + ": the file cannot be read");
    std::ostringstream content;
    content << file.rdbuf();
    return Parse(content.str(), path);
}

// m_next only moves forward, which works because Parse keeps the frames in ascending order. With
// entries at frames 3, 3 and 7, Apply(3) injects two and leaves m_next at 2, Apply(4) does nothing
// and Apply(7) injects the last. A second call for the same frame finds nothing left.
void InputScript::Apply(int64_t frame) {
    while (m_next < m_entries.size() && m_entries[m_next].frame < frame) ++m_next;
    for (; m_next < m_entries.size() && m_entries[m_next].frame == frame; ++m_next) {
        const Entry& entry = m_entries[m_next];
        // Dropping one word removes the line's own frame number, which the message already gives.
        VornicEngine::Debug::Log("input: frame " + std::to_string(frame) + ": " + RestAfter(entry.text, 1));
        Inject(entry.text);
    }
}

}  // namespace GameClient
