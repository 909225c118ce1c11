#include "bindings/content/LuaECSubObjSkill.h"

#include "bindings/LuaListField.h"
#include "content/tables/ECSubObjSkill.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"get_ID", &WrapGet<&ECSubObjSkill::ID>},
    {"set_ID", &WrapSet<&ECSubObjSkill::ID>},
    {"get_PerformList", &WrapGet<&ECSubObjSkill::PerformList>},
    {"set_PerformList", &WrapSetList<&ECSubObjSkill::PerformList>},
};

}  // namespace

const LuaClassBinding& LuaECSubObjSkill::Binding() {
    static const LuaClassBinding s_binding{&ECSubObjSkill::StaticType, "ECSubObjSkill", kFunctions};
    return s_binding;
}

void LuaECSubObjSkill::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
