#pragma once
// VornicEngine::Input: touches, keys, mouse and axes as the components read them during a frame.
// Nothing here reads a device: tests and the executable inject events (from any thread), and the
// Player applies them at the start of the next frame. Key and button "Down" and "Up" edges hold for
// that one frame. A finger that is not moved again becomes Stationary the next frame; an Ended or
// Canceled finger is gone the frame after.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/AccelerationEvent.h"
#include "engine/input/Compass.h"
#include "engine/input/Gyroscope.h"
#include "engine/core/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace VornicEngine {

// Whether the desktop input method composes text.
enum class IMECompositionMode : int32_t { Auto = 0, On = 1, Off = 2 };

// How the device is held.
enum class DeviceOrientation : int32_t {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

class Input {
public:
    static int32_t touchCount();
    // This frame's touches, a copy, in finger order.
    static std::vector<Touch> touches();
    // No pressure or stylus sensing here.
    static bool touchPressureSupported() { return false; }
    static bool stylusTouchSupported() { return false; }
    // Throws ArgumentOutOfRangeException for an index outside [0, touchCount).
    static Touch GetTouch(int32_t index);
    static bool multiTouchEnabled();
    static void SetmultiTouchEnabled(bool on);
    static bool touchSupported() { return true; }
    // Mouse emulation from touches (off by default): while on, the first finger also moves the mouse
    // and holds mouse button 0 from its Began to its Ended or Canceled phase.
    static bool simulateMouseWithTouches();
    static void SetsimulateMouseWithTouches(bool on);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // By name ("a", "space", "left shift"); an unknown name throws ArgumentException.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool anyKey();
    static bool anyKeyDown();

    // Virtual buttons by name, over the keys: "Jump" is the space key. An unknown button throws
    // ArgumentException.
    static bool GetButton(std::string_view buttonName);
    static bool GetButtonDown(std::string_view buttonName);
    static bool GetButtonUp(std::string_view buttonName);

    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    // Buttons 0 (left), 1 (right), 2 (middle) and up to 6; others throw ArgumentOutOfRangeException.
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);

    // Axes "Horizontal", "Vertical", "Mouse X", "Mouse Y" and "Mouse ScrollWheel" exist from the start;
    // injecting a value defines any other. An unknown axis throws ArgumentException.
    static float GetAxis(std::string_view axis);
    static float GetAxisRaw(std::string_view axis);

    // Injection, applied at the start of the next frame.
    static void InjectTouch(int32_t fingerId, TouchPhase phase, const Vector2& position, int32_t tapCount = 1);
    static void InjectKey(KeyCode key, bool pressed);
    static void InjectMousePosition(const Vector3& position);
    static void InjectMouseButton(int32_t button, bool pressed);
    static void InjectMouseScroll(const Vector2& delta);
    // Sets both the smoothed and the raw value of an axis.
    static void InjectAxis(std::string_view axis, float value);
    static void InjectAxisRaw(std::string_view axis, float value);

    // Accelerometer readings of this frame, in the order they arrived (InputAcceleration.cpp).
    static int32_t accelerationEventCount();
    // Throws ArgumentOutOfRangeException for an index outside [0, accelerationEventCount).
    static AccelerationEvent GetAccelerationEvent(int32_t index);
    static void InjectAcceleration(const Vector3& acceleration, float deltaTime);
    // This frame's readings, a copy; the latest reading's acceleration (zero before any).
    static std::vector<AccelerationEvent> accelerationEvents();
    static Vector3 acceleration();

    // The sensors and devices (InputDevice.cpp). The gyroscope and the compass are there unless a
    // test or the executable say otherwise (SetgyroscopePresent, SetcompassPresent): null then.
    static bool isGyroAvailable();
    static Gyroscope* gyro();
    static Compass* compass();
    static void SetgyroscopePresent(bool present);
    static void SetcompassPresent(bool present);
    // Whether sensor readings follow the screen orientation (on at start); kept as data.
    static bool compensateSensors();
    static void SetcompensateSensors(bool on);
    static DeviceOrientation deviceOrientation();
    static void SetdeviceOrientation(DeviceOrientation orientation);
    // A mouse is there only when a test or the executable say so.
    static bool mousePresent();
    static void SetmousePresent(bool present);
    // Whether a focused text field swallows key presses (on at start); kept as data.
    static bool eatKeyPressOnTextFieldFocus();
    static void SeteatKeyPressOnTextFieldFocus(bool on);
    // Whether the back button leaves the application (off at start); kept as data.
    static bool backButtonLeavesApp();
    static void SetbackButtonLeavesApp(bool on);
    // The connected joysticks' names; none unless set.
    static std::vector<std::string> GetJoystickNames();
    static void SetJoystickNames(std::vector<std::string> names);

    // Text typed in this frame (UTF-8, the characters the key presses gave), and the desktop input
    // method's composition: the text being composed, whether composing is on, and where its
    // window stands (InputText.cpp).
    static const std::string& inputString();
    static const std::string& compositionString();
    static IMECompositionMode imeCompositionMode();
    static void SetimeCompositionMode(IMECompositionMode mode);
    static const Vector2& compositionCursorPos();
    static void SetcompositionCursorPos(const Vector2& position);
    // True while the input method composes text (a composition is pending).
    static bool imeIsSelected() { return !compositionString().empty(); }
    // Every axis back to 0 and every key and button released, as if the device had just started.
    static void ResetInputAxes();
    // Typed text adds to the next frame's inputString; a composition replaces the next frame's.
    static void InjectInputString(std::string_view utf8);
    static void InjectCompositionString(std::string_view utf8);

    // The Player's step.
    static void ApplyInjected(float frameDeltaTime);
    // Forgets every finger, key, button, axis value and pending event.
    static void Reset();

private:
    // The accelerometer's share of ApplyInjected and Reset.
    static void ApplyInjectedAcceleration();
    static void ResetAcceleration();
    static void ApplyInjectedText();
    static void ResetText();
    static void ResetDevices();
};

}  // namespace VornicEngine
