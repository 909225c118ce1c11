#include "bindings/ui/LuaUIDragObject.h"

#include "ui/toolkit/dragdrop/UIDragObject.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UIRect.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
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
    static const LuaClassBinding s_binding{&UIDragObject::StaticType, "UIDragObject", kFunctions};
    return s_binding;
}

void LuaUIDragObject::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
