// The binding of UIDragCamera, the widget that drives a draggable camera.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/dragdrop/UIDragCamera.h"
#include "ui/toolkit/dragdrop/UIDraggableCamera.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kUIDragCameraFunctions[] = {
    {"get_draggableCamera", &WrapGet<&UIDragCamera::draggableCamera>},
    {"set_draggableCamera", &WrapSet<&UIDragCamera::draggableCamera>},
};

}  // namespace

const LuaClassBinding& LuaUIDragCamera::Binding() {
    static const LuaClassBinding s_binding{
        &UIDragCamera::StaticType, "UIDragCamera", kUIDragCameraFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
