// The sensors and devices of VornicEngine::Input: the gyroscope and compass objects, the device
// orientation, the mouse's presence, the joysticks and the flags kept as data. Main thread only.

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "system/Ref.h"

namespace VornicEngine {
namespace {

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

DeviceState& State() {
    static DeviceState state;
    return state;
}

}  // namespace

bool Input::isGyroAvailable() { return State().gyroscopePresent; }
Gyroscope* Input::gyro() { return State().gyroscopePresent ? State().gyroscope.Get() : nullptr; }
Compass* Input::compass() { return State().compassPresent ? State().compassObject.Get() : nullptr; }
void Input::SetgyroscopePresent(bool present) { State().gyroscopePresent = present; }
void Input::SetcompassPresent(bool present) { State().compassPresent = present; }
bool Input::compensateSensors() { return State().compensateSensors; }
void Input::SetcompensateSensors(bool on) { State().compensateSensors = on; }
DeviceOrientation Input::deviceOrientation() { return State().orientation; }
void Input::SetdeviceOrientation(DeviceOrientation orientation) { State().orientation = orientation; }
bool Input::mousePresent() { return State().mousePresent; }
void Input::SetmousePresent(bool present) { State().mousePresent = present; }
bool Input::eatKeyPressOnTextFieldFocus() { return State().eatKeyPress; }
void Input::SeteatKeyPressOnTextFieldFocus(bool on) { State().eatKeyPress = on; }
bool Input::backButtonLeavesApp() { return State().backButtonLeavesApp; }
void Input::SetbackButtonLeavesApp(bool on) { State().backButtonLeavesApp = on; }
std::vector<std::string> Input::GetJoystickNames() { return State().joysticks; }
void Input::SetJoystickNames(std::vector<std::string> names) { State().joysticks = std::move(names); }

void Input::ResetDevices() { State() = DeviceState{}; }

}  // namespace VornicEngine
