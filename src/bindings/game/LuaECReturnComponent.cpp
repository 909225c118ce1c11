// The binding of ECReturnComponent.
#include "bindings/game/GameBindings.h"

#include "device/ECReturnComponent.h"

namespace LuaGenerated {
namespace {

using VornicEngine::GameObject;

// A destroyed target reads as nil; the field itself keeps the handle.
GameObject* TargetObj(ECReturnComponent& self) {
    // The liveness test comes before Get so that a script never receives a pointer to a destroyed
    // object. The handle in the field isn't cleared, so each read makes the test again.
    return VornicEngine::IsAlive(self.TargetObj) ? self.TargetObj.Get() : nullptr;
}

// The plain fields are read and written directly through their member pointers. TargetObj is the
// exception: its getter goes through the function above for the liveness test, while its setter
// writes the field itself.
constexpr LuaFunctionEntry kECReturnComponentFunctions[] = {
    {"get_nType", &WrapGet<&ECReturnComponent::nType>},
    {"set_nType", &WrapSet<&ECReturnComponent::nType>},
    {"get_TargetObj", &WrapSelf<&TargetObj>},
    {"set_TargetObj", &WrapSet<&ECReturnComponent::TargetObj>},
    {"get_TargetPanelName", &WrapGet<&ECReturnComponent::TargetPanelName>},
    {"set_TargetPanelName", &WrapSet<&ECReturnComponent::TargetPanelName>},
    {"get_TargetObjName", &WrapGet<&ECReturnComponent::TargetObjName>},
    {"set_TargetObjName", &WrapSet<&ECReturnComponent::TargetObjName>},
    {"get_nPriority", &WrapGet<&ECReturnComponent::nPriority>},
    {"set_nPriority", &WrapSet<&ECReturnComponent::nPriority>},
    {"InvokeClick", &Wrap<&ECReturnComponent::InvokeClick>},
};

}  // namespace

const LuaClassBinding& LuaECReturnComponent::Binding() {
    // Built on the first call, then reused.
    static const LuaClassBinding s_binding{&ECReturnComponent::StaticType, "ECReturnComponent",
                                           kECReturnComponentFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
