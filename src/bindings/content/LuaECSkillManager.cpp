// The binding of ECSkillManager.
#include "bindings/content/ContentBindings.h"

#include "content/tables/ECSkillManager.h"

namespace LuaGenerated {
namespace {

// InitSkillManager takes its self through the bridge's typed argument check, not the generated self test.
int InitSkillManager(lua_State* L) {
    const Ref<ECSkillManager> self = LuaInterface::LuaStatic::CheckObj<ECSkillManager>(L, 1);
    if (!self) throw System::NullReferenceException("Object reference not set to an instance of an object.");
    LuaDLL::lua_pushboolean(L, self->Init());
    return 1;
}

// A new, empty manager at every call; whatever the script passes is ignored.
int CreateSkillManager(lua_State* L) {
    const Ref<ECSkillManager> manager = MakeRef<ECSkillManager>();
    LuaInterface::LuaStatic::AddHeldGameObject2Lua(L, manager.Get());
    return 1;
}

constexpr LuaFunctionEntry kECSkillManagerFunctions[] = {
    {"GetSkill", &Wrap<&ECSkillManager::GetSkill>},
    {"GetPerform", &Wrap<&ECSkillManager::GetPerform>},
    {"GetSubObjectSkill", &Wrap<&ECSkillManager::GetSubObjectSkill>},
    {"GetSubObjectPerform", &Wrap<&ECSkillManager::GetSubObjectPerform>},
    {"GetSkillGfx", &Wrap<&ECSkillManager::GetSkillGfx>},
    {"HasSkillGfx", &Wrap<&ECSkillManager::HasSkillGfx>},
    {"Init", &ShimCount<&InitSkillManager, 1>},
    {"Create", &ShimCount<&CreateSkillManager, 1>},
};

}  // namespace

const LuaClassBinding& LuaECSkillManager::Binding() {
    static const LuaClassBinding s_binding{&ECSkillManager::StaticType, "ECSkillManager", kECSkillManagerFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
