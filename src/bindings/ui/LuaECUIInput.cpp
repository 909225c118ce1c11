#include "bindings/ui/LuaECUIInput.h"

#include "ui/ECUIInput.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"get_value", &Wrap<&ECUIInput::value>},
    {"set_value", &Wrap<&ECUIInput::Setvalue>},
};

}  // namespace

const LuaClassBinding& LuaECUIInput::Binding() {
    static const LuaClassBinding s_binding{&ECUIInput::StaticType, "ECUIInput", kFunctions};
    return s_binding;
}

void LuaECUIInput::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
