#include "bindings/ui/LuaUIResizedSnap.h"

#include "bindings/ui/ContainerSnapFields.h"
#include "ui/UIResizedSnap.h"

namespace LuaGenerated {
namespace {

using Fields = ContainerSnapFields<UIResizedSnap>;

constexpr LuaFunctionEntry kFunctions[] = {
    {"get_container", &WrapSelf<&Fields::container>},     {"set_container", &WrapSelf<&Fields::Setcontainer>},
    {"get_runOnlyOnce", &WrapSelf<&Fields::runOnlyOnce>}, {"set_runOnlyOnce", &WrapSelf<&Fields::SetrunOnlyOnce>},
    {"Reposition", &Wrap<&UIResizedSnap::Reposition>},
};

}  // namespace

const LuaClassBinding& LuaUIResizedSnap::Binding() {
    static const LuaClassBinding s_binding{&UIResizedSnap::StaticType, "UIResizedSnap", kFunctions};
    return s_binding;
}

void LuaUIResizedSnap::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
