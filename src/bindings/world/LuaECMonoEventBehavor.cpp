#include "bindings/world/LuaECMonoEventBehavor.h"

#include "world/entity/ECMonoEventBehavor.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"SetCallBack", &Wrap<&ECMonoEventBehavor::SetCallBack>},
};

}  // namespace

const LuaClassBinding& LuaECMonoEventBehavor::Binding() {
    static const LuaClassBinding s_binding{&ECMonoEventBehavor::StaticType, "ECMonoEventBehavor", kFunctions};
    return s_binding;
}

void LuaECMonoEventBehavor::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
