/*
 * Gives callers a single static entry point to polled input, so no instance is needed and each
 * call asks the engine afresh. Touches and acceleration events are read as a count plus a getter
 * by index. Touches are the one reading that changes type on the way, from the engine's own into
 * Touch2, and touches() gathers them into a vector. Init, Release and Update do no work, so the
 * other methods don't depend on their having been called.
 */
#pragma once
// The input wrapper the game's code reads keys, mouse buttons, touches, axes and the accelerometer
// through: pass-throughs of the engine's input and sensors, with no state of their own.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/core/KeyCode.h"
#include "world/input/Touch3.h"

class Input2 {
public:
    static int32_t touchCount() { return VornicEngine::Input::touchCount(); }
    // The index is passed on unchecked; callers should keep it between 0 and touchCount() - 1, as
    // touches() does.
    static Touch2 GetTouch(int32_t index) { return Touch2{VornicEngine::Input::GetTouch(index)}; }
    // Reads the count once and then fetches by index: with three touches it asks for 0, 1 and 2,
    // and with none it returns an empty vector. A new vector is built on every call, so a caller
    // that loops should keep the result instead of calling this again for each element.
    static std::vector<Touch2> touches() {
        // The elements are default-constructed here and assigned below. The count must be zero or
        // more, since the cast would turn a negative one into a huge size.
        std::vector<Touch2> all(static_cast<size_t>(touchCount()));
        for (size_t i = 0; i < all.size(); ++i) all[i] = GetTouch(static_cast<int32_t>(i));
        return all;
    }
    static bool multiTouchEnabled() { return VornicEngine::Input::multiTouchEnabled(); }
    // Changes the engine's own setting, so code that reads it from the engine directly sees the
    // new value too.
    static void SetmultiTouchEnabled(bool on) { VornicEngine::Input::SetmultiTouchEnabled(on); }

    static VornicEngine::Vector3 mousePosition() { return VornicEngine::Input::mousePosition(); }
    static bool GetMouseButton(int32_t button) { return VornicEngine::Input::GetMouseButton(button); }
    static bool GetMouseButtonDown(int32_t button) { return VornicEngine::Input::GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int32_t button) { return VornicEngine::Input::GetMouseButtonUp(button); }

    static bool GetKey(VornicEngine::KeyCode key) { return VornicEngine::Input::GetKey(key); }
    static bool GetKeyDown(VornicEngine::KeyCode key) { return VornicEngine::Input::GetKeyDown(key); }
    static bool GetKeyUp(VornicEngine::KeyCode key) { return VornicEngine::Input::GetKeyUp(key); }
    // These overloads are chosen by a text argument, the ones above by a KeyCode; the name goes to
    // the engine as it is, with no check or conversion here.
    static bool GetKey(std::string_view name) { return VornicEngine::Input::GetKey(name); }
    static bool GetKeyDown(std::string_view name) { return VornicEngine::Input::GetKeyDown(name); }
    static bool GetKeyUp(std::string_view name) { return VornicEngine::Input::GetKeyUp(name); }
    static bool anyKey() { return VornicEngine::Input::anyKey(); }
    static bool anyKeyDown() { return VornicEngine::Input::anyKeyDown(); }
    static bool GetButton(std::string_view name) { return VornicEngine::Input::GetButton(name); }
    static bool GetButtonDown(std::string_view name) { return VornicEngine::Input::GetButtonDown(name); }
    static bool GetButtonUp(std::string_view name) { return VornicEngine::Input::GetButtonUp(name); }
    static float GetAxis(std::string_view axis) { return VornicEngine::Input::GetAxis(axis); }
    static float GetAxisRaw(std::string_view axis) { return VornicEngine::Input::GetAxisRaw(axis); }

    // Text typed in this frame (UTF-8), and the input reset.
    static const std::string& inputString() { return VornicEngine::Input::inputString(); }
    static void ResetInputAxes() { VornicEngine::Input::ResetInputAxes(); }
    // The input method's composition: mode and cursor position (both writable), text, selected.
    static VornicEngine::IMECompositionMode imeCompositionMode() { return VornicEngine::Input::imeCompositionMode(); }
    static void SetimeCompositionMode(VornicEngine::IMECompositionMode mode) {
        VornicEngine::Input::SetimeCompositionMode(mode);
    }
    // Hands out a reference, as inputString does, so a caller that wants to keep the text should
    // make its own copy.
    static const std::string& compositionString() { return VornicEngine::Input::compositionString(); }
    static VornicEngine::Vector2 compositionCursorPos() { return VornicEngine::Input::compositionCursorPos(); }
    static void SetcompositionCursorPos(const VornicEngine::Vector2& position) {
        VornicEngine::Input::SetcompositionCursorPos(position);
    }
    static bool imeIsSelected() { return VornicEngine::Input::imeIsSelected(); }

    static VornicEngine::Vector3 acceleration() { return VornicEngine::Input::acceleration(); }
    static int32_t accelerationEventCount() { return VornicEngine::Input::accelerationEventCount(); }
    // As with GetTouch, the index is not checked here.
    static VornicEngine::AccelerationEvent GetAccelerationEvent(int32_t index) {
        return VornicEngine::Input::GetAccelerationEvent(index);
    }

    // The sensors: the gyroscope (null when the device has none) and whether readings follow the
    // screen orientation (writable); the connected joysticks' names.
    static VornicEngine::Gyroscope* gyro() { return VornicEngine::Input::gyro(); }
    static bool compensateSensors() { return VornicEngine::Input::compensateSensors(); }
    static void SetcompensateSensors(bool on) { VornicEngine::Input::SetcompensateSensors(on); }
    // Returned by value: the list is the caller's own and doesn't follow later changes in the
    // connected devices.
    static std::vector<std::string> GetJoystickNames() { return VornicEngine::Input::GetJoystickNames(); }

    // Set-up, release and per-frame update: nothing to do, always true.
    static bool Init() { return true; }
    static bool Release() { return true; }
    static bool Update() { return true; }
};
