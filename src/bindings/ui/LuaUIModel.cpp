// The binding of the model widget UIModel.
#include "bindings/ui/UIBindings.h"

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "ui/toolkit/models/UIModel.h"

namespace LuaGenerated {
namespace {

// The model camera is held apart from the copy of a widget; the scripts see the camera itself.
VornicEngine::Camera* ModelCamera(const UIModel& m) { return m.modelCamera.get().Get(); }
// The binder supplies a raw pointer, which is wrapped in a Ref to match what the member holds. The
// getter undoes this in two steps: get() reaches the held Ref, and Get() reaches the camera inside
// it.
void SetModelCamera(UIModel& m, VornicEngine::Camera* camera) { m.modelCamera = Ref<VornicEngine::Camera>(camera); }

// The cameraDepth, root2attachCamera and uiCamera entries go through WrapStatic, so they belong to
// the class: setting cameraDepth or uiCamera is not limited to one widget. Most other entries
// write a field directly and trigger nothing by themselves. That also keeps mBoneOffY and
// mBoneOffY_Dest independent here, as setting one leaves the other as it was. Only modelCamera
// needs the functions above, because its field is not a bare pointer.
constexpr LuaFunctionEntry kUIModelFunctions[] = {
    {"get_IsLayerChanglable", &Wrap<&UIModel::IsLayerChanglable>},
    {"get_cameraDepth", &WrapStatic<&UIModel::cameraDepth>},
    {"set_cameraDepth", &WrapStatic<&UIModel::SetcameraDepth>},
    {"get_root2attachCamera", &WrapStatic<&UIModel::root2attachCamera>},
    {"get_mOffsetY", &WrapGet<&UIModel::mOffsetY>},
    {"set_mOffsetY", &WrapSet<&UIModel::mOffsetY>},
    {"get_mOffsetX", &WrapGet<&UIModel::mOffsetX>},
    {"set_mOffsetX", &WrapSet<&UIModel::mOffsetX>},
    {"get_mOffsetZ", &WrapGet<&UIModel::mOffsetZ>},
    {"set_mOffsetZ", &WrapSet<&UIModel::mOffsetZ>},
    {"get_mFov", &WrapGet<&UIModel::mFov>},
    {"set_mFov", &WrapSet<&UIModel::mFov>},
    {"get_mFarClipPlane", &WrapGet<&UIModel::mFarClipPlane>},
    {"set_mFarClipPlane", &WrapSet<&UIModel::mFarClipPlane>},
    {"get_mOrthographic", &WrapGet<&UIModel::mOrthographic>},
    {"set_mOrthographic", &WrapSet<&UIModel::mOrthographic>},
    {"get_fx", &WrapGet<&UIModel::fx>},
    {"set_fx", &WrapSet<&UIModel::fx>},
    {"get_mLookAtBone", &WrapGet<&UIModel::mLookAtBone>},
    {"set_mLookAtBone", &WrapSet<&UIModel::mLookAtBone>},
    {"get_mLookAtBoneDist", &WrapGet<&UIModel::mLookAtBoneDist>},
    {"set_mLookAtBoneDist", &WrapSet<&UIModel::mLookAtBoneDist>},
    {"get_mLookBoneOffsetX", &WrapGet<&UIModel::mLookBoneOffsetX>},
    {"set_mLookBoneOffsetX", &WrapSet<&UIModel::mLookBoneOffsetX>},
    {"get_mLookBoneOffsetY", &WrapGet<&UIModel::mLookBoneOffsetY>},
    {"set_mLookBoneOffsetY", &WrapSet<&UIModel::mLookBoneOffsetY>},
    {"get_modelCamera", &WrapSelf<&ModelCamera>},
    {"set_modelCamera", &WrapSelf<&SetModelCamera>},
    {"get_uiCamera", &WrapStatic<&UIModel::uiCamera>},
    {"set_uiCamera", &WrapStatic<&UIModel::SetuiCamera>},
    {"get_mBoneOffY", &WrapGet<&UIModel::mBoneOffY>},
    {"set_mBoneOffY", &WrapSet<&UIModel::mBoneOffY>},
    {"get_mBoneOffY_Dest", &WrapGet<&UIModel::mBoneOffY_Dest>},
    {"set_mBoneOffY_Dest", &WrapSet<&UIModel::mBoneOffY_Dest>},
};

}  // namespace

const LuaClassBinding& LuaUIModel::Binding() {
    // The static is initialized once, on the first call, and C++ guards that step if several
    // threads arrive together. Later calls return the same object.
    static const LuaClassBinding s_binding{
        &UIModel::StaticType, "UIModel", kUIModelFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
