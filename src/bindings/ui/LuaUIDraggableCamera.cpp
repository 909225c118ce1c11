// The binding of UIDraggableCamera, the camera moved by drags within its content's bounds.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/dragdrop/UIDraggableCamera.h"

namespace LuaGenerated {
namespace {

// Lets scripts tune a draggable camera and also drive it. The currentMomentum pair calls the
// class's accessor methods, while the other pairs are bound to data members and store or read them
// without running camera code. ConstrainToBounds, Press, Drag and Scroll call the native methods
// on the object, so a script can feed the camera input itself. Binding() returns the table with
// the class's type and script name.
constexpr LuaFunctionEntry kUIDraggableCameraFunctions[] = {
    {"get_currentMomentum", &Wrap<&UIDraggableCamera::currentMomentum>},
    {"set_currentMomentum", &Wrap<&UIDraggableCamera::SetcurrentMomentum>},
    {"get_rootForBounds", &WrapGet<&UIDraggableCamera::rootForBounds>},
    {"set_rootForBounds", &WrapSet<&UIDraggableCamera::rootForBounds>},
    {"get_scale", &WrapGet<&UIDraggableCamera::scale>},
    {"set_scale", &WrapSet<&UIDraggableCamera::scale>},
    {"get_scrollWheelFactor", &WrapGet<&UIDraggableCamera::scrollWheelFactor>},
    {"set_scrollWheelFactor", &WrapSet<&UIDraggableCamera::scrollWheelFactor>},
    {"get_dragEffect", &WrapGet<&UIDraggableCamera::dragEffect>},
    {"set_dragEffect", &WrapSet<&UIDraggableCamera::dragEffect>},
    {"get_smoothDragStart", &WrapGet<&UIDraggableCamera::smoothDragStart>},
    {"set_smoothDragStart", &WrapSet<&UIDraggableCamera::smoothDragStart>},
    {"get_momentumAmount", &WrapGet<&UIDraggableCamera::momentumAmount>},
    {"set_momentumAmount", &WrapSet<&UIDraggableCamera::momentumAmount>},
    {"ConstrainToBounds", &Wrap<&UIDraggableCamera::ConstrainToBounds>},
    {"Press", &Wrap<&UIDraggableCamera::Press>},
    {"Drag", &Wrap<&UIDraggableCamera::Drag>},
    {"Scroll", &Wrap<&UIDraggableCamera::Scroll>},
};

}  // namespace

const LuaClassBinding& LuaUIDraggableCamera::Binding() {
    // Only the address of StaticType is taken here, which leaves it to the user of the binding to
    // ask for the type. The string is the class name given for scripts, and the compiler does not
    // check it against the C++ name.
    static const LuaClassBinding s_binding{&UIDraggableCamera::StaticType,
                                           "UIDraggableCamera",
                                           kUIDraggableCameraFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
