// The binding of CECGameCamCtrl, the follow camera the scripts get from MainCamera.get_CamCtrl.
#include "bindings/camera/CameraBindings.h"

#include <cmath>
#include <limits>

#include "world/camera/CECGameCamCtrl.h"

namespace LuaGenerated {
namespace {

// The recovery time in milliseconds, truncated toward zero and held to the unsigned 32-bit range
// (a negative time gives 0, which the controller takes as one second; NaN gives 0 too).
void QuickRecoverCam(CECGameCamCtrl& self, double dwUseTime) {
    // The largest unsigned 32-bit value, 4294967295, is held exactly by a double, so the
    // comparison with it below involves no rounding.
    constexpr double kMax = std::numeric_limits<uint32_t>::max();
    // NaN has to be replaced before the comparisons. It is neither <= 0 nor >= kMax, so it would
    // fall through both tests into the cast, and casting NaN to an integer is undefined behaviour.
    const double t = std::isnan(dwUseTime) ? 0.0 : std::trunc(dwUseTime);
    // The limits are tested first so that the cast only sees whole numbers from 1 to 4294967294;
    // casting a double outside the target's range is undefined. So 1500.9 becomes 1500, 0.4 and
    // -20 become 0, and 5000000000 or infinity becomes 4294967295. The call through self reaches
    // the controller's method, not this function again.
    self.QuickRecoverCam(t <= 0.0 ? 0u : t >= kMax ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(t));
}

// The text on the left is the name scripts call, so its spelling is part of the script interface,
// SetCloseUpDuation included; renaming the C++ method need not change it. Wrap takes a method of
// the controller, while WrapSelf takes a free function whose first parameter is the object. In the
// QuickRecoverCam row the unqualified name means the function above, so the time is clamped before
// the method sees it. Pointing that row straight at the method would skip the clamping.
constexpr LuaFunctionEntry kCECGameCamCtrlFunctions[] = {
    {"SetEulerAngle", &Wrap<&CECGameCamCtrl::SetEulerAngle>},
    {"GetRealDir", &Wrap<&CECGameCamCtrl::GetRealDir>},
    {"GetRealUp", &Wrap<&CECGameCamCtrl::GetRealUp>},
    {"GetRealRight", &Wrap<&CECGameCamCtrl::GetRealRight>},
    {"GetCurYawDeg", &Wrap<&CECGameCamCtrl::GetCurYawDeg>},
    {"GetCurPitchDeg", &Wrap<&CECGameCamCtrl::GetCurPitchDeg>},
    {"GetCurRollDeg", &Wrap<&CECGameCamCtrl::GetCurRollDeg>},
    {"GetDestYawDeg", &Wrap<&CECGameCamCtrl::GetDestYawDeg>},
    {"ChangeYawDeg", &Wrap<&CECGameCamCtrl::ChangeYawDeg>},
    {"GetDestPitchDeg", &Wrap<&CECGameCamCtrl::GetDestPitchDeg>},
    {"ChangePitchDeg", &Wrap<&CECGameCamCtrl::ChangePitchDeg>},
    {"GetDestRollDeg", &Wrap<&CECGameCamCtrl::GetDestRollDeg>},
    {"SetMinMaxDist", &Wrap<&CECGameCamCtrl::SetMinMaxDist>},
    {"GetCurDist", &Wrap<&CECGameCamCtrl::GetCurDist>},
    {"GetDestDist", &Wrap<&CECGameCamCtrl::GetDestDist>},
    {"SetCloseUpDistMinRatio_A", &Wrap<&CECGameCamCtrl::SetCloseUpDistMinRatio_A>},
    {"SetCloseUpDistMaxRatio_A", &Wrap<&CECGameCamCtrl::SetCloseUpDistMaxRatio_A>},
    {"SetCloseUpDistWhenLeaveRatio_A", &Wrap<&CECGameCamCtrl::SetCloseUpDistWhenLeaveRatio_A>},
    {"SetCloseUpDistWhenEnterRatio_A", &Wrap<&CECGameCamCtrl::SetCloseUpDistWhenEnterRatio_A>},
    {"SetfCloseUpYawWhenEnter_A", &Wrap<&CECGameCamCtrl::SetfCloseUpYawWhenEnter_A>},
    {"SetCloseUpPitchWhenEnter_A", &Wrap<&CECGameCamCtrl::SetCloseUpPitchWhenEnter_A>},
    {"SetCloseUpFOV_A", &Wrap<&CECGameCamCtrl::SetCloseUpFOV_A>},
    {"SetCloseUpHeightImmediately_A", &Wrap<&CECGameCamCtrl::SetCloseUpHeightImmediately_A>},
    {"SetCloseUpEnable_B", &Wrap<&CECGameCamCtrl::SetCloseUpEnable_B>},
    {"SetCloseUpDistMinRatio_B", &Wrap<&CECGameCamCtrl::SetCloseUpDistMinRatio_B>},
    {"SetCloseUpDistMaxRatio_B", &Wrap<&CECGameCamCtrl::SetCloseUpDistMaxRatio_B>},
    {"SetCloseUpDistWhenLeaveRatio_B", &Wrap<&CECGameCamCtrl::SetCloseUpDistWhenLeaveRatio_B>},
    {"SetCloseUpDistWhenEnterRatio_B", &Wrap<&CECGameCamCtrl::SetCloseUpDistWhenEnterRatio_B>},
    {"SetfCloseUpYawWhenEnter_B", &Wrap<&CECGameCamCtrl::SetfCloseUpYawWhenEnter_B>},
    {"SetCloseUpPitchWhenEnter_B", &Wrap<&CECGameCamCtrl::SetCloseUpPitchWhenEnter_B>},
    {"SetCloseUpFOV_B", &Wrap<&CECGameCamCtrl::SetCloseUpFOV_B>},
    {"SetCloseUpHeightImmediately_B", &Wrap<&CECGameCamCtrl::SetCloseUpHeightImmediately_B>},
    {"SetCloseUpDuation", &Wrap<&CECGameCamCtrl::SetCloseUpDuation>},
    {"SetDefaultFOV", &Wrap<&CECGameCamCtrl::SetDefaultFOV>},
    {"ChangeFovDist", &Wrap<&CECGameCamCtrl::ChangeFovDist>},
    {"Tick", &Wrap<&CECGameCamCtrl::Tick>},
    {"QuickRecoverCam", &WrapSelf<&QuickRecoverCam>},
    {"EndManualControl", &Wrap<&CECGameCamCtrl::EndManualControl>},
    {"OnGestureYawPitch", &Wrap<&CECGameCamCtrl::OnGestureYawPitch>},
    {"OnGestureMove", &Wrap<&CECGameCamCtrl::OnGestureMove>},
    {"OnGestureZoom", &Wrap<&CECGameCamCtrl::OnGestureZoom>},
    {"SetThreshold", &Wrap<&CECGameCamCtrl::SetThreshold>},
    {"SetPosAndEulerAngle", &Wrap<&CECGameCamCtrl::SetPosAndEulerAngle>},
    {"SetCameraParam", &Wrap<&CECGameCamCtrl::SetCameraParam>},
    {"SetDestPos", &Wrap<&CECGameCamCtrl::SetDestPos>},
    {"ChangeDestDist", &Wrap<&CECGameCamCtrl::ChangeDestDist>},
    {"OnEnterCloseupMode_A", &Wrap<&CECGameCamCtrl::OnEnterCloseupMode_A>},
    {"OnEnterCloseupMode_B", &Wrap<&CECGameCamCtrl::OnEnterCloseupMode_B>},
    {"OnEnterCloseupMode", &Wrap<&CECGameCamCtrl::OnEnterCloseupMode>},
    {"ForceLeaveCloseUpMode", &Wrap<&CECGameCamCtrl::ForceLeaveCloseUpMode>},
    {"SetLookRefBone", &Wrap<&CECGameCamCtrl::SetLookRefBone>},
    {"LookAtBone", &Wrap<&CECGameCamCtrl::LookAtBone>},
    {"StopLookAtBone", &Wrap<&CECGameCamCtrl::StopLookAtBone>},
};

}  // namespace

// First called from the start-up loop in Lua_Register.cpp, where this class stands at position
// 205. The order in which different source files initialize their globals is not fixed, so a
// file-level object here might not exist yet at that call; a function-local static is built on
// demand.
const LuaClassBinding& LuaCECGameCamCtrl::Binding() {
    // The entry table is constexpr and so is ready however early this line runs. The type is given
    // as the address of StaticType, not as the result of calling it.
    static const LuaClassBinding s_binding{&CECGameCamCtrl::StaticType, "CECGameCamCtrl", kCECGameCamCtrlFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
