// Input's text side: the characters typed in a frame and the desktop input method's composition,
// injected by the executable or by tests and applied at the start of the next frame.

#include <mutex>

#include "engine/input/Input.h"

namespace VornicEngine {
namespace {

// Injected text waits in the pending members until ApplyInjectedText publishes it.
// compositionPending tells an injected empty composition, which is a real change, from no
// injection at all.
struct TextState {
    std::mutex lock;
    std::string pendingTyped;
    std::string typed;
    bool compositionPending = false;
    std::string pendingComposition;
    std::string composition;
    IMECompositionMode mode = IMECompositionMode::Auto;
    Vector2 cursorPos;
};

TextState& Text() {
    static TextState state;
    return state;
}

}  // namespace

// This refers to the live string, whose content changes at the next apply or reset; copy it to
// keep it longer.
const std::string& Input::inputString() { return Text().typed; }
const std::string& Input::compositionString() { return Text().composition; }
IMECompositionMode Input::imeCompositionMode() { return Text().mode; }
void Input::SetimeCompositionMode(IMECompositionMode mode) { Text().mode = mode; }
const Vector2& Input::compositionCursorPos() { return Text().cursorPos; }
void Input::SetcompositionCursorPos(const Vector2& position) { Text().cursorPos = position; }

void Input::InjectInputString(std::string_view utf8) {
    TextState& s = Text();
    std::lock_guard guard(s.lock);
    // Typed text accumulates: injecting "a" and then "b" before one apply yields "ab".
    s.pendingTyped += utf8;
}

void Input::InjectCompositionString(std::string_view utf8) {
    TextState& s = Text();
    std::lock_guard guard(s.lock);
    // A composition is a whole state, so a later injection replaces an earlier one.
    s.pendingComposition = std::string(utf8);
    s.compositionPending = true;
}

void Input::ApplyInjectedText() {
    TextState& s = Text();
    std::lock_guard guard(s.lock);
    // Clearing first leaves pendingTyped empty after the swap, so no character is delivered twice.
    s.typed.clear();
    s.typed.swap(s.pendingTyped);
    // Without a new injection the composition carries over to the next frame, unlike typed text.
    if (s.compositionPending) {
        s.composition = std::move(s.pendingComposition);
        // A moved-from string has unspecified content, hence the explicit clear.
        s.pendingComposition.clear();
        s.compositionPending = false;
    }
}

void Input::ResetText() {
    TextState& s = Text();
    std::lock_guard guard(s.lock);
    s.pendingTyped.clear();
    s.typed.clear();
    s.pendingComposition.clear();
    s.composition.clear();
    s.compositionPending = false;
    s.mode = IMECompositionMode::Auto;
    s.cursorPos = Vector2::zero();
}

}  // namespace VornicEngine
