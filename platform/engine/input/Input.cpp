/*
 * Turns injected events into the per-frame state that the static getters read. The Inject calls
 * append to a locked queue; ApplyInjected swaps that queue out once a frame, drops the previous
 * frame's edges and replays the events in arrival order onto one shared InputState. Mouse buttons
 * and virtual buttons resolve to key codes, so their queries read the same bitsets as the keys.
 * Beyond the queue nothing here takes a lock, so getters, setters, ApplyInjected and the resets
 * need to run on one thread.
 */
#include "engine/input/Input.h"

#include <bitset>
#include <map>
#include <mutex>
#include <variant>
#include <vector>

#include "system/Exception.h"

namespace VornicEngine {
namespace {

struct KeyEvent {
    KeyCode key;
    bool pressed;
};
struct TouchEvent {
    int32_t fingerId;
    TouchPhase phase;
    Vector2 position;
    int32_t tapCount;
};
struct MouseMoveEvent {
    Vector3 position;
};
struct ScrollEvent {
    Vector2 delta;
};
// With rawOnly set the smoothed value stays as it was: InjectAxis with 1, then InjectAxisRaw with
// 0.5, leaves GetAxis at 1 and GetAxisRaw at 0.5.
struct AxisEvent {
    std::string axis;
    float value;
    bool rawOnly;
};
using InputEvent = std::variant<KeyEvent, TouchEvent, MouseMoveEvent, ScrollEvent, AxisEvent>;

struct AxisValue {
    float value = 0.0f;
    float raw = 0.0f;
};

struct InputState {
    std::mutex pendingLock;
    std::vector<InputEvent> pending;
    std::vector<InputEvent> applying;  // kept to reuse its storage

    std::bitset<KeyCodeLimit> held, down, up;
    // One entry per finger id, in the order the fingers were first seen rather than sorted by id.
    std::vector<Touch> touches;
    bool multiTouch = true;
    bool simulateMouse = false;
    int32_t mouseFinger = -1;  // the finger that drives the emulated mouse, -1 for none
    Vector3 mousePosition;
    Vector2 scroll;
    std::map<std::string, AxisValue, std::less<>> axes;

    InputState() { ResetAxes(); }
    void ResetAxes() {
        axes.clear();
        for (const char* name : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"}) axes[name] = {};
    }
};

InputState& State() {
    // Built on first use; the language guarantees a single construction even when several threads
    // inject at once.
    static InputState state;
    return state;
}

void Push(InputEvent event) {
    auto& s = State();
    std::lock_guard guard(s.pendingLock);
    s.pending.push_back(std::move(event));
}

KeyCode MouseKey(int32_t button) {
    if (button < 0 || button > 6) {
        throw System::ArgumentOutOfRangeException("Invalid mouse button index " + std::to_string(button) + ".");
    }
    // Relies on the mouse codes being consecutive: button 2 becomes Mouse0 + 2.
    return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Mouse0) + button);
}

// Folds codes outside 1 to KeyCodeLimit - 1 into index 0, so a query with a bad code tests an
// existing bit instead of making bitset::test throw. InjectKey refuses such codes and so never
// sets bit 0.
int KeyIndex(KeyCode key) {
    const int code = static_cast<int>(key);
    return code > 0 && code < KeyCodeLimit ? code : 0;
}

KeyCode NamedKey(std::string_view name) {
    const KeyCode key = KeyCodeFromName(name);
    if (key == KeyCode::None) throw System::ArgumentException("Input Key named: " + std::string(name) + " is unknown");
    return key;
}

// The virtual buttons and the key each one reads.
struct VirtualButton {
    std::string_view name;
    KeyCode key;
};
constexpr VirtualButton kButtons[] = {{"Jump", KeyCode::Space}};

KeyCode ButtonKey(std::string_view name) {
    for (const auto& button : kButtons) {
        if (button.name == name) return button.key;
    }
    throw System::ArgumentException("Input Button " + std::string(name) + " is not setup.");
}

const AxisValue& Axis(std::string_view name) {
    auto& axes = State().axes;
    auto it = axes.find(name);
    if (it == axes.end()) throw System::ArgumentException("Input Axis " + std::string(name) + " is not setup.");
    return it->second;
}

void ApplyTouch(InputState& s, const TouchEvent& e, float dt) {
    Touch* touch = nullptr;
    for (auto& t : s.touches) {
        if (t.fingerId == e.fingerId) touch = &t;
    }
    // A finger not seen before starts a touch whatever its phase, as there is no earlier position
    // to measure from. Began on a known finger restarts its movement at zero instead of counting
    // the jump.
    if (touch == nullptr || e.phase == TouchPhase::Began) {
        if (touch == nullptr) touch = &s.touches.emplace_back();
        touch->fingerId = e.fingerId;
        touch->deltaPosition = Vector2::zero();
    } else {
        // Adds up the moves of one frame, so it must run before the position is overwritten: x
        // going 10, 13, 18 gives 3 + 5 = 8.
        touch->deltaPosition = touch->deltaPosition + (e.position - touch->position);
    }
    touch->position = e.position;
    touch->rawPosition = e.position;
    // The last event of the frame decides the phase: Began and Ended in one batch read as Ended.
    touch->phase = e.phase;
    touch->tapCount = e.tapCount;
    touch->deltaTime = dt;
}

// The first finger down drives the mouse: its position, and button 0 from press to lift.
void EmulateMouse(InputState& s, const TouchEvent& e) {
    const auto button = static_cast<size_t>(KeyCode::Mouse0);
    // Only a Began claims the mouse. If finger 3 drives it while 5 is also down, lifting 3 does
    // not hand it to 5; the next Began takes it.
    if (s.mouseFinger == -1 && e.phase == TouchPhase::Began) s.mouseFinger = e.fingerId;
    if (e.fingerId != s.mouseFinger) return;
    s.mousePosition = Vector3(e.position.x, e.position.y, 0.0f);
    if (e.phase == TouchPhase::Began && !s.held.test(button)) {
        s.held.set(button);
        s.down.set(button);
    } else if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
        if (s.held.test(button)) {
            s.held.reset(button);
            s.up.set(button);
        }
        s.mouseFinger = -1;
    }
}

}  // namespace

bool Input::simulateMouseWithTouches() { return State().simulateMouse; }
void Input::SetsimulateMouseWithTouches(bool on) { State().simulateMouse = on; }

int32_t Input::touchCount() {
    const auto& s = State();
    const auto n = static_cast<int32_t>(s.touches.size());
    // With multi-touch off the other fingers are still tracked but not reported: three fingers
    // count as 1, none as 0. GetTouch and touches take their limit from here, so they agree.
    return s.multiTouch || n == 0 ? n : 1;
}

Touch Input::GetTouch(int32_t index) {
    if (index < 0 || index >= touchCount()) {
        throw System::ArgumentOutOfRangeException("Index out of bounds: touch " + std::to_string(index) + " of " +
                                                  std::to_string(touchCount()));
    }
    return State().touches[static_cast<size_t>(index)];
}

std::vector<Touch> Input::touches() {
    const auto& all = State().touches;
    return {all.begin(), all.begin() + touchCount()};
}

bool Input::multiTouchEnabled() { return State().multiTouch; }
void Input::SetmultiTouchEnabled(bool on) { State().multiTouch = on; }

bool Input::GetKey(KeyCode key) { return State().held.test(static_cast<size_t>(KeyIndex(key))); }
bool Input::GetKeyDown(KeyCode key) { return State().down.test(static_cast<size_t>(KeyIndex(key))); }
bool Input::GetKeyUp(KeyCode key) { return State().up.test(static_cast<size_t>(KeyIndex(key))); }
bool Input::GetKey(std::string_view name) { return GetKey(NamedKey(name)); }
bool Input::GetKeyDown(std::string_view name) { return GetKeyDown(NamedKey(name)); }
bool Input::GetKeyUp(std::string_view name) { return GetKeyUp(NamedKey(name)); }
// Held mouse buttons count too, emulated ones included.
bool Input::anyKey() { return State().held.any(); }
bool Input::anyKeyDown() { return State().down.any(); }

bool Input::GetButton(std::string_view buttonName) { return GetKey(ButtonKey(buttonName)); }
bool Input::GetButtonDown(std::string_view buttonName) { return GetKeyDown(ButtonKey(buttonName)); }
bool Input::GetButtonUp(std::string_view buttonName) { return GetKeyUp(ButtonKey(buttonName)); }

Vector3 Input::mousePosition() { return State().mousePosition; }
Vector2 Input::mouseScrollDelta() { return State().scroll; }
bool Input::GetMouseButton(int32_t button) { return GetKey(MouseKey(button)); }
bool Input::GetMouseButtonDown(int32_t button) { return GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int32_t button) { return GetKeyUp(MouseKey(button)); }

float Input::GetAxis(std::string_view axis) { return Axis(axis).value; }
float Input::GetAxisRaw(std::string_view axis) { return Axis(axis).raw; }

void Input::InjectTouch(int32_t fingerId, TouchPhase phase, const Vector2& position, int32_t tapCount) {
    Push(TouchEvent{fingerId, phase, position, tapCount});
}
void Input::InjectKey(KeyCode key, bool pressed) {
    if (KeyIndex(key) == 0) {
        throw System::ArgumentOutOfRangeException("Invalid key code " + std::to_string(static_cast<int>(key)));
    }
    Push(KeyEvent{key, pressed});
}
void Input::InjectMousePosition(const Vector3& position) { Push(MouseMoveEvent{position}); }
void Input::InjectMouseButton(int32_t button, bool pressed) { Push(KeyEvent{MouseKey(button), pressed}); }
void Input::InjectMouseScroll(const Vector2& delta) { Push(ScrollEvent{delta}); }
void Input::InjectAxis(std::string_view axis, float value) { Push(AxisEvent{std::string(axis), value, false}); }
void Input::InjectAxisRaw(std::string_view axis, float value) { Push(AxisEvent{std::string(axis), value, true}); }

void Input::ApplyInjected(float frameDeltaTime) {
    ApplyInjectedAcceleration();
    ApplyInjectedText();
    auto& s = State();
    // Edges and scroll last one frame, so they go before the replay; held keys, axis values and
    // the mouse position carry over until an event changes them.
    s.down.reset();
    s.up.reset();
    s.scroll = Vector2::zero();
    // Last frame's fingers: lifted ones go, the others rest until an event moves them.
    std::erase_if(s.touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    // Must follow the erase: marking fingers Stationary first would hide the lifted ones, and they
    // would never leave.
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
        t.deltaTime = frameDeltaTime;
    }
    {
        // The lock covers just the swap, so injecting threads barely wait, and an event pushed
        // during the replay falls to the next frame.
        std::lock_guard guard(s.pendingLock);
        s.applying.swap(s.pending);
    }
    for (const auto& event : s.applying) {
        if (const auto* key = std::get_if<KeyEvent>(&event)) {
            const auto i = static_cast<size_t>(KeyIndex(key->key));
            // Edges mark changes, so a repeated press adds none. A press and release in one batch
            // leave both down and up set with held clear, and a tap shorter than a frame still
            // shows.
            if (key->pressed && !s.held.test(i)) {
                s.held.set(i);
                s.down.set(i);
            } else if (!key->pressed && s.held.test(i)) {
                s.held.reset(i);
                s.up.set(i);
            }
        } else if (const auto* touch = std::get_if<TouchEvent>(&event)) {
            ApplyTouch(s, *touch, frameDeltaTime);
            if (s.simulateMouse) EmulateMouse(s, *touch);
        } else if (const auto* move = std::get_if<MouseMoveEvent>(&event)) {
            s.mousePosition = move->position;
        } else if (const auto* scroll = std::get_if<ScrollEvent>(&event)) {
            // Wheel events in a frame add up, while the mouse position keeps the last one. The
            // "Mouse ScrollWheel" axis is separate and changes through axis events.
            s.scroll = s.scroll + scroll->delta;
        } else if (const auto* axis = std::get_if<AxisEvent>(&event)) {
            auto& value = s.axes[axis->axis];
            value.raw = axis->value;
            if (!axis->rawOnly) value.value = axis->value;
        }
    }
    // Clearing keeps the capacity, and leaves an empty vector for the next swap to hand to
    // `pending`.
    s.applying.clear();
}

void Input::ResetInputAxes() {
    auto& s = State();
    // Zeroes values in place, so axes defined by injection still exist. Touches and queued events
    // stay: a press already queued still applies next frame.
    for (auto& [name, axis] : s.axes) axis = {};
    s.held.reset();
    s.down.reset();
    s.up.reset();
}

void Input::Reset() {
    ResetAcceleration();
    ResetText();
    ResetDevices();
    auto& s = State();
    {
        std::lock_guard guard(s.pendingLock);
        s.pending.clear();
    }
    s.held.reset();
    s.down.reset();
    s.up.reset();
    s.touches.clear();
    s.multiTouch = true;
    s.simulateMouse = false;
    s.mouseFinger = -1;
    s.mousePosition = Vector3::zero();
    s.scroll = Vector2::zero();
    // Unlike ResetInputAxes, this drops axes that injection defined; reading one throws again
    // until it is injected anew.
    s.ResetAxes();
}

}  // namespace VornicEngine
