// The sensors and devices of VornicEngine::Input: the gyroscope and compass objects, the device
// orientation, the mouse's presence, the joysticks and the flags kept as data. Main thread only.

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "system/Ref.h"

namespace VornicEngine {
namespace {

// Presence is a flag apart from the sensor object, so switching a sensor off and on again keeps
// the same object and whatever it holds.
struct DeviceState {
    Ref<Gyroscope> gyroscope = MakeRef<Gyroscope>();
    Ref<Compass> compassObject = MakeRef<Compass>();
    bool gyroscopePresent = true;
    bool compassPresent = true;
    bool compensateSensors = true;
    DeviceOrientation orientation = DeviceOrientation::LandscapeLeft;
    bool mousePresent = false;
    bool eatKeyPress = true;
    bool backButtonLeavesApp = false;
    std::vector<std::string> joysticks;
};

// The state is created on first use, so the two MakeRef calls do not run during static
// initialization.
DeviceState& Devices() {
    static DeviceState state;
    return state;
}

}  // namespace

bool Input::isGyroAvailable() { return Devices().gyroscopePresent; }
// The caller gets a plain pointer while the state keeps its reference. Null means the sensor is
// marked absent, so test the result before using it.
Gyroscope* Input::gyro() { return Devices().gyroscopePresent ? Devices().gyroscope.Get() : nullptr; }
Compass* Input::compass() { return Devices().compassPresent ? Devices().compassObject.Get() : nullptr; }
void Input::SetgyroscopePresent(bool present) { Devices().gyroscopePresent = present; }
void Input::SetcompassPresent(bool present) { Devices().compassPresent = present; }
bool Input::compensateSensors() { return Devices().compensateSensors; }
void Input::SetcompensateSensors(bool on) { Devices().compensateSensors = on; }
DeviceOrientation Input::deviceOrientation() { return Devices().orientation; }
void Input::SetdeviceOrientation(DeviceOrientation orientation) { Devices().orientation = orientation; }
bool Input::mousePresent() { return Devices().mousePresent; }
void Input::SetmousePresent(bool present) { Devices().mousePresent = present; }
bool Input::eatKeyPressOnTextFieldFocus() { return Devices().eatKeyPress; }
void Input::SeteatKeyPressOnTextFieldFocus(bool on) { Devices().eatKeyPress = on; }
bool Input::backButtonLeavesApp() { return Devices().backButtonLeavesApp; }
void Input::SetbackButtonLeavesApp(bool on) { Devices().backButtonLeavesApp = on; }
// Returns a copy, so a list already handed out does not change when the names are set again.
std::vector<std::string> Input::GetJoystickNames() { return Devices().joysticks; }
void Input::SetJoystickNames(std::vector<std::string> names) { Devices().joysticks = std::move(names); }

// Assigning a fresh state restores the defaults above and also replaces both sensor objects. A
// pointer obtained earlier from gyro() or compass() must be fetched again afterwards, since the
// state no longer holds a reference to the old object.
void Input::ResetDevices() { Devices() = DeviceState{}; }

}  // namespace VornicEngine
