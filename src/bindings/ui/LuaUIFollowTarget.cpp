// The binding of UIFollowTarget, the UI object that follows a world object.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/placement/UIFollowTarget.h"

namespace LuaGenerated {
namespace {

// Lets scripts set what a UIFollowTarget follows, the two cameras it uses and whether it is
// disabled when invisible. All four are bound as data members, so a set changes the field and runs
// no method of the class.
constexpr LuaFunctionEntry kUIFollowTargetFunctions[] = {
    {"get_target", &WrapGet<&UIFollowTarget::target>},
    {"set_target", &WrapSet<&UIFollowTarget::target>},
    {"get_gameCamera", &WrapGet<&UIFollowTarget::gameCamera>},
    {"set_gameCamera", &WrapSet<&UIFollowTarget::gameCamera>},
    {"get_uiCamera", &WrapGet<&UIFollowTarget::uiCamera>},
    {"set_uiCamera", &WrapSet<&UIFollowTarget::uiCamera>},
    {"get_disableIfInvisible", &WrapGet<&UIFollowTarget::disableIfInvisible>},
    {"set_disableIfInvisible", &WrapSet<&UIFollowTarget::disableIfInvisible>},
};

}  // namespace

const LuaClassBinding& LuaUIFollowTarget::Binding() {
    // The last two places are left out and take LuaClassBinding's defaults, unlike bindings that
    // name a NoArgumentCall.
    static const LuaClassBinding s_binding{&UIFollowTarget::StaticType, "UIFollowTarget", kUIFollowTargetFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
