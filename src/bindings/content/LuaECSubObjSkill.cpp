// The binding of ECSubObjSkill.
#include "bindings/content/ContentBindings.h"

#include "bindings/LuaListField.h"
#include "content/tables/ECSubObjSkill.h"

namespace LuaGenerated {
namespace {

// PerformList is written through WrapSetList, the list form from LuaListField.h, while ID uses the
// plain WrapSet.
constexpr LuaFunctionEntry kECSubObjSkillFunctions[] = {
    {"get_ID", &WrapGet<&ECSubObjSkill::ID>},
    {"set_ID", &WrapSet<&ECSubObjSkill::ID>},
    {"get_PerformList", &WrapGet<&ECSubObjSkill::PerformList>},
    {"set_PerformList", &WrapSetList<&ECSubObjSkill::PerformList>},
};

}  // namespace

// Hands out the same binding object at every call, built at the first one.
const LuaClassBinding& LuaECSubObjSkill::Binding() {
    static const LuaClassBinding s_binding{&ECSubObjSkill::StaticType, "ECSubObjSkill", kECSubObjSkillFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
