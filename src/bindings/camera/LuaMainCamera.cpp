/*
 * Exposes the static members of MainCamera to scripts as a class whose functions take no object.
 * Nearly all rows go straight to a static function of MainCamera; ChangeDestDist passes through a
 * small local function that drops the result, and GetCameraParam through the reader template in
 * this binding's header. Because MainCamera has no type record of its own to offer, one is made
 * here, and Binding() joins it with the name and the function table.
 */
#include "bindings/camera/LuaMainCamera.h"

#include "world/camera/MainCamera.h"

namespace LuaGenerated {
namespace {

// MainCamera is no script object: only its static members are bound.
const System::Type& MainCameraType() {
    // Created on the first call and kept from then on, so each call returns the same record and
    // its address stays valid. The base type is fetched at that moment too, which keeps this
    // independent of the order in which source files initialize their globals.
    static const System::Type s_type("MainCamera", &System::Object::StaticType());
    return s_type;
}

// The controller's zoom, without its result: the scripts' main-camera zoom gives nothing back.
void ChangeDestDist(float deltaDistRatio) { MainCamera::ChangeDestDist(deltaDistRatio); }

// get_s_controledCamera and get_CurCam call the same function and so give the same camera, but
// only the first name has a setter; CamCtrl has none either. In the ChangeDestDist row the
// unqualified name is the local function above. Writing MainCamera::ChangeDestDist there would
// compile just as readily to a different binding, one that hands the result to the scripts.
constexpr LuaFunctionEntry kMainCameraFunctions[] = {
    {"get_s_controledCamera", &WrapStatic<&MainCamera::CurCam>},
    {"set_s_controledCamera", &WrapStatic<&MainCamera::SetCurCam>},
    {"get_automovemode", &WrapStatic<&MainCamera::automovemode>},
    {"set_automovemode", &WrapStatic<&MainCamera::Setautomovemode>},
    {"get_hostrunspeed", &WrapStatic<&MainCamera::hostrunspeed>},
    {"set_hostrunspeed", &WrapStatic<&MainCamera::Sethostrunspeed>},
    {"get_targethei", &WrapStatic<&MainCamera::targethei>},
    {"set_targethei", &WrapStatic<&MainCamera::Settargethei>},
    {"get_host", &WrapStatic<&MainCamera::host>},
    {"set_host", &WrapStatic<&MainCamera::Sethost>},
    {"get_cgfollowmode", &WrapStatic<&MainCamera::cgfollowmode>},
    {"set_cgfollowmode", &WrapStatic<&MainCamera::Setcgfollowmode>},
    {"get_isLoginCam", &WrapStatic<&MainCamera::isLoginCam>},
    {"set_isLoginCam", &WrapStatic<&MainCamera::SetisLoginCam>},
    {"get_eHomeCam", &WrapStatic<&MainCamera::eHomeCam>},
    {"set_eHomeCam", &WrapStatic<&MainCamera::SeteHomeCam>},
    {"get_minpitch", &WrapStatic<&MainCamera::minpitch>},
    {"set_minpitch", &WrapStatic<&MainCamera::Setminpitch>},
    {"get_maxpitch", &WrapStatic<&MainCamera::maxpitch>},
    {"set_maxpitch", &WrapStatic<&MainCamera::Setmaxpitch>},
    {"get_CurCam", &WrapStatic<&MainCamera::CurCam>},
    {"get_CamCtrl", &WrapStatic<&MainCamera::CamCtrl>},
    {"resetcamera", &WrapStatic<&MainCamera::resetcamera>},
    {"SetMinMaxDist", &WrapStatic<&MainCamera::SetMinMaxDist>},
    {"GetMinMaxDist", &WrapStatic<&MainCamera::GetMinMaxDist>},
    {"ChangeDestDist", &WrapStatic<&ChangeDestDist>},
    {"EnableChangeDist", &WrapStatic<&MainCamera::EnableChangeDist>},
    {"ChangeYawDeg", &WrapStatic<&MainCamera::ChangeYawDeg>},
    {"ChangePitchDeg", &WrapStatic<&MainCamera::ChangePitchDeg>},
    {"SetCameraParam", &WrapStatic<&MainCamera::SetCameraParam>},
    {"SetParamByPosAndDir", &WrapStatic<&MainCamera::SetParamByPosAndDir>},
    {"SetLookRefBone", &WrapStatic<&MainCamera::SetLookRefBone>},
    {"LookAtBone", &WrapStatic<&MainCamera::LookAtBone>},
    {"StopLookAtBone", &WrapStatic<&MainCamera::StopLookAtBone>},
    {"SetDestPos", &WrapStatic<&MainCamera::SetDestPos>},
    {"ChangeHostBind", &WrapStatic<&MainCamera::ChangeHostBind>},
    {"ChangeLookAtGo", &WrapStatic<&MainCamera::ChangeLookAtGo>},
    {"ResetOffset", &WrapStatic<&MainCamera::ResetOffset>},
    {"SetCloseUpMinMaxDistRatio", &WrapStatic<&MainCamera::SetCloseUpMinMaxDistRatio>},
    {"SetCloseUpEnterLeaveDistRatio", &WrapStatic<&MainCamera::SetCloseUpEnterLeaveDistRatio>},
    {"SetCloseUpYawPitchOffset", &WrapStatic<&MainCamera::SetCloseUpYawPitchOffset>},
    {"SetCloseUpDuation", &WrapStatic<&MainCamera::SetCloseUpDuation>},
    {"SetCloseUpFov", &WrapStatic<&MainCamera::SetCloseUpFov>},
    {"SetCloseUpPosOffset", &WrapStatic<&MainCamera::SetCloseUpPosOffset>},
    {"SetCloseUpHeightImmediately", &WrapStatic<&MainCamera::SetCloseUpHeightImmediately>},
    {"SetCloseUpEnable_B", &WrapStatic<&MainCamera::SetCloseUpEnable_B>},
    {"GetCameraPos", &WrapStatic<&MainCamera::GetCameraPos>},
    {"ChangeFov", &WrapStatic<&MainCamera::ChangeFov>},
    {"ForceLeaveCloseUpMode", &WrapStatic<&MainCamera::ForceLeaveCloseUpMode>},
    {"SetThreshold", &WrapStatic<&MainCamera::SetThreshold>},
    {"SetEulerAngle", &WrapStatic<&MainCamera::SetEulerAngle>},
    {"GetCameraParam", &ShimCount<&LuaMainCamera::CameraParams<&MainCamera::GetCameraParam>, 4>},
};

}  // namespace

const LuaClassBinding& LuaMainCamera::Binding() {
    // MainCameraType stands where the other camera bindings pass their class's own StaticType. It
    // is passed as a function, so this line does not itself call it.
    static const LuaClassBinding s_binding{&MainCameraType, "MainCamera", kMainCameraFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
