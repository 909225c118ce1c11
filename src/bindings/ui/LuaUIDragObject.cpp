// The binding of UIDragObject, the drag handler that moves a target transform.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/dragdrop/UIDragObject.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UIRect.h"

namespace LuaGenerated {
namespace {

// Exposes a drag handler to scripts as get_ and set_ pairs plus two calls that cancel its motion.
// The dragMovement pair goes through the class's own accessor methods, so code placed there also
// runs for scripts. The other pairs are bound to data members, and a set there stores the value
// without running a UIDragObject method. Binding() joins this table to the class's type and script
// name.
constexpr LuaFunctionEntry kUIDragObjectFunctions[] = {
    {"get_dragMovement", &Wrap<&UIDragObject::dragMovement>},
    {"set_dragMovement", &Wrap<&UIDragObject::SetdragMovement>},
    {"get_target", &WrapGet<&UIDragObject::target>},
    {"set_target", &WrapSet<&UIDragObject::target>},
    {"get_panelRegion", &WrapGet<&UIDragObject::panelRegion>},
    {"set_panelRegion", &WrapSet<&UIDragObject::panelRegion>},
    {"get_scrollMomentum", &WrapGet<&UIDragObject::scrollMomentum>},
    {"set_scrollMomentum", &WrapSet<&UIDragObject::scrollMomentum>},
    {"get_restrictWithinPanel", &WrapGet<&UIDragObject::restrictWithinPanel>},
    {"set_restrictWithinPanel", &WrapSet<&UIDragObject::restrictWithinPanel>},
    {"get_contentRect", &WrapGet<&UIDragObject::contentRect>},
    {"set_contentRect", &WrapSet<&UIDragObject::contentRect>},
    {"get_dragEffect", &WrapGet<&UIDragObject::dragEffect>},
    {"set_dragEffect", &WrapSet<&UIDragObject::dragEffect>},
    {"get_momentumAmount", &WrapGet<&UIDragObject::momentumAmount>},
    {"set_momentumAmount", &WrapSet<&UIDragObject::momentumAmount>},
    {"CancelMovement", &Wrap<&UIDragObject::CancelMovement>},
    {"CancelSpring", &Wrap<&UIDragObject::CancelSpring>},
};

}  // namespace

const LuaClassBinding& LuaUIDragObject::Binding() {
    // The static is initialised once, on the first call, and later calls return the same object.
    // The table it names is a namespace-scope constant, so it is ready before then.
    static const LuaClassBinding s_binding{
        &UIDragObject::StaticType, "UIDragObject", kUIDragObjectFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
