// The binding of VornicEngine.Input: touches, accelerometer, gyroscope and compass, mouse, keys,
// buttons, axes, typed text, the input method and the joysticks, all static.
#include "bindings/engine/EngineBindings.h"

#include <string_view>

#include "engine/input/Input.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::Input;
using VornicEngine::KeyCode;

// Input is no script object: only its static members are bound.
const System::Type& InputType() {
    // A function-local static is built once, on the first call, with the root object type as its
    // base. The class name is written here and again in the binding at the end, so a rename has to
    // touch both.
    static const System::Type s_type("VornicEngine.Input", &System::Object::StaticType());
    // The reference points at static storage, so it stays valid after the call, and each call
    // yields the same object. Code that keeps the address or compares types by address can rely on
    // that.
    return s_type;
}

// Touches and acceleration events cross as new boxed copies; the gyroscope and the compass as the
// engine's objects, read once (nil when the device has none).
constexpr LuaFunctionEntry kInputFunctions[] = {
    {"get_compensateSensors", &WrapStatic<&Input::compensateSensors>},
    {"set_compensateSensors", &WrapStatic<&Input::SetcompensateSensors>},
    {"get_isGyroAvailable", &WrapStatic<&Input::isGyroAvailable>},
    {"get_gyro", &WrapStatic<&Input::gyro>},
    {"get_mousePosition", &WrapStatic<&Input::mousePosition>},
    {"get_mouseScrollDelta", &WrapStatic<&Input::mouseScrollDelta>},
    {"get_mousePresent", &WrapStatic<&Input::mousePresent>},
    {"get_simulateMouseWithTouches", &WrapStatic<&Input::simulateMouseWithTouches>},
    {"set_simulateMouseWithTouches", &WrapStatic<&Input::SetsimulateMouseWithTouches>},
    {"get_anyKey", &WrapStatic<&Input::anyKey>},
    {"get_anyKeyDown", &WrapStatic<&Input::anyKeyDown>},
    {"get_inputString", &WrapStatic<&Input::inputString>},
    {"get_acceleration", &WrapStatic<&Input::acceleration>},
    {"get_accelerationEvents", &WrapStatic<&Input::accelerationEvents>},
    {"get_accelerationEventCount", &WrapStatic<&Input::accelerationEventCount>},
    {"get_touches", &WrapStatic<&Input::touches>},
    {"get_touchCount", &WrapStatic<&Input::touchCount>},
    {"get_eatKeyPressOnTextFieldFocus", &WrapStatic<&Input::eatKeyPressOnTextFieldFocus>},
    {"set_eatKeyPressOnTextFieldFocus", &WrapStatic<&Input::SeteatKeyPressOnTextFieldFocus>},
    {"get_touchPressureSupported", &WrapStatic<&Input::touchPressureSupported>},
    {"get_stylusTouchSupported", &WrapStatic<&Input::stylusTouchSupported>},
    {"get_touchSupported", &WrapStatic<&Input::touchSupported>},
    {"get_multiTouchEnabled", &WrapStatic<&Input::multiTouchEnabled>},
    {"set_multiTouchEnabled", &WrapStatic<&Input::SetmultiTouchEnabled>},
    {"get_compass", &WrapStatic<&Input::compass>},
    {"get_deviceOrientation", &WrapStatic<&Input::deviceOrientation>},
    {"get_imeCompositionMode", &WrapStatic<&Input::imeCompositionMode>},
    {"set_imeCompositionMode", &WrapStatic<&Input::SetimeCompositionMode>},
    {"get_compositionString", &WrapStatic<&Input::compositionString>},
    {"get_imeIsSelected", &WrapStatic<&Input::imeIsSelected>},
    {"get_compositionCursorPos", &WrapStatic<&Input::compositionCursorPos>},
    {"set_compositionCursorPos", &WrapStatic<&Input::SetcompositionCursorPos>},
    {"get_backButtonLeavesApp", &WrapStatic<&Input::backButtonLeavesApp>},
    {"set_backButtonLeavesApp", &WrapStatic<&Input::SetbackButtonLeavesApp>},
    {"GetAxis", &WrapStatic<&Input::GetAxis>},
    {"GetAxisRaw", &WrapStatic<&Input::GetAxisRaw>},
    {"GetButton", &WrapStatic<&Input::GetButton>},
    {"GetButtonDown", &WrapStatic<&Input::GetButtonDown>},
    {"GetButtonUp", &WrapStatic<&Input::GetButtonUp>},
    {"GetKey", &WrapStatic<Pick<bool(std::string_view)>(&Input::GetKey)>},
    {"GetKey_2", &WrapStatic<Pick<bool(KeyCode)>(&Input::GetKey)>},
    {"GetKeyDown", &WrapStatic<Pick<bool(std::string_view)>(&Input::GetKeyDown)>},
    {"GetKeyDown_2", &WrapStatic<Pick<bool(KeyCode)>(&Input::GetKeyDown)>},
    {"GetKeyUp", &WrapStatic<Pick<bool(std::string_view)>(&Input::GetKeyUp)>},
    {"GetKeyUp_2", &WrapStatic<Pick<bool(KeyCode)>(&Input::GetKeyUp)>},
    {"GetJoystickNames", &WrapStatic<&Input::GetJoystickNames>},
    {"GetMouseButton", &WrapStatic<&Input::GetMouseButton>},
    {"GetMouseButtonDown", &WrapStatic<&Input::GetMouseButtonDown>},
    {"GetMouseButtonUp", &WrapStatic<&Input::GetMouseButtonUp>},
    {"ResetInputAxes", &WrapStatic<&Input::ResetInputAxes>},
    {"GetAccelerationEvent", &WrapStatic<&Input::GetAccelerationEvent>},
    {"GetTouch", &WrapStatic<&Input::GetTouch>},
};

}  // namespace

// In the table above, a plain name and its _2 partner are two overloads of one engine function:
// GetKey takes the key as text, GetKey_2 as a KeyCode. Pick names the signature, because the bare
// address of an overloaded function would be ambiguous as a template argument. Swapping the two
// signatures would still compile but would change what scripts have to pass.
const LuaClassBinding& LuaInput::Binding() {
    // InputType goes in as a function, not as a called result, so the type object need not exist
    // before something asks for it. The two trailing arguments that the light, mesh and material
    // bindings pass are left out here, so a call without arguments follows whatever default
    // LuaClassBinding declares.
    static const LuaClassBinding s_binding{&InputType, "VornicEngine.Input", kInputFunctions};
    // The binding refers to a table with static storage and is itself static, so callers may hold
    // the reference without owning anything.
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
