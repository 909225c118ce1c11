// The binding of ECSkillGfx.
#include "bindings/content/ContentBindings.h"

#include "content/tables/ECSkillGfx.h"

namespace LuaGenerated {
namespace {

// An offset as three plain numbers, so the script builds no vector table.
template <VornicEngine::Vector3 ECSkillGfx::*Field>
int PushXYZ(lua_State* L) {
    // The expected type is handed over here because the static_cast on the next line checks
    // nothing itself. The reference stays in scope until the numbers are pushed.
    const Ref<System::Object> self = detail::ReadReferenceSelf(L, ECSkillGfx::StaticType());
    // The field is fixed at compile time by the template argument, so each offset gets its own
    // function. The vector is copied, and the three pushes read that one copy.
    const VornicEngine::Vector3 v = static_cast<ECSkillGfx*>(self.Get())->*Field;
    LuaDLL::lua_pushnumber(L, v.x);
    LuaDLL::lua_pushnumber(L, v.y);
    LuaDLL::lua_pushnumber(L, v.z);
    // The results arrive as x, y, z. A script writes local x, y, z = obj:getPosXYZ() and gets
    // three numbers instead of one vector value.
    return 3;
}

// The offsets can be read in two forms: get_Pos and get_Rot give the vector as one value,
// getPosXYZ and getRotXYZ give three numbers. Writing exists only in the vector form, through
// set_Pos and set_Rot.
constexpr LuaFunctionEntry kECSkillGfxFunctions[] = {
    {"get_FilePath", &WrapGet<&ECSkillGfx::FilePath>},
    {"set_FilePath", &WrapSet<&ECSkillGfx::FilePath>},
    {"get_BornTime", &WrapGet<&ECSkillGfx::BornTime>},
    {"set_BornTime", &WrapSet<&ECSkillGfx::BornTime>},
    {"get_RefBone", &WrapGet<&ECSkillGfx::RefBone>},
    {"set_RefBone", &WrapSet<&ECSkillGfx::RefBone>},
    {"get_Pos", &WrapGet<&ECSkillGfx::Pos>},
    {"set_Pos", &WrapSet<&ECSkillGfx::Pos>},
    {"get_Rot", &WrapGet<&ECSkillGfx::Rot>},
    {"set_Rot", &WrapSet<&ECSkillGfx::Rot>},
    {"get_AsChild", &WrapGet<&ECSkillGfx::AsChild>},
    {"set_AsChild", &WrapSet<&ECSkillGfx::AsChild>},
    {"get_SkillTargetPos", &WrapGet<&ECSkillGfx::SkillTargetPos>},
    {"set_SkillTargetPos", &WrapSet<&ECSkillGfx::SkillTargetPos>},
    {"get_AnmScope", &WrapGet<&ECSkillGfx::AnmScope>},
    {"set_AnmScope", &WrapSet<&ECSkillGfx::AnmScope>},
    {"get_MaleYOff", &WrapGet<&ECSkillGfx::MaleYOff>},
    {"set_MaleYOff", &WrapSet<&ECSkillGfx::MaleYOff>},
    {"get_FemaleYOff", &WrapGet<&ECSkillGfx::FemaleYOff>},
    {"set_FemaleYOff", &WrapSet<&ECSkillGfx::FemaleYOff>},
    {"get_LuoliYOff", &WrapGet<&ECSkillGfx::LuoliYOff>},
    {"set_LuoliYOff", &WrapSet<&ECSkillGfx::LuoliYOff>},
    {"get_ShotaYOff", &WrapGet<&ECSkillGfx::ShotaYOff>},
    {"set_ShotaYOff", &WrapSet<&ECSkillGfx::ShotaYOff>},
    {"getPosXYZ", &Shim<&PushXYZ<&ECSkillGfx::Pos>>},
    {"getRotXYZ", &Shim<&PushXYZ<&ECSkillGfx::Rot>>},
};

}  // namespace

// Returns one shared binding, created at the first call; the table above must outlive it, which
// its namespace-scope storage ensures.
const LuaClassBinding& LuaECSkillGfx::Binding() {
    static const LuaClassBinding s_binding{&ECSkillGfx::StaticType, "ECSkillGfx", kECSkillGfxFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
