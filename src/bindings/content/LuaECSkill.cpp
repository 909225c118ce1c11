// The binding of ECSkill.
#include "bindings/content/ContentBindings.h"

#include <string>

#include "bindings/LuaListField.h"
#include "bindings/net/LuaObjectLookup.h"
#include "content/tables/ECSkill.h"
#include "engine/core/Debug.h"

namespace LuaGenerated {
namespace {

using LuaNet::MapSelf;
using LuaNet::MapSelfDirect;

// The id or index after self: nil (or nothing) reads as 0.
int32_t IntegerAt2(lua_State* L) { return LuaDLL::lua_isnoneornil(L, 2) ? 0 : LuaDLL::lua_tointeger(L, 2); }

// The perform at a 0-based index, or nil outside the list.
void PushPerform(lua_State* L, const ECSkill& skill, int32_t index) {
    // The index arrives unchecked: GetPerform takes it straight from the script and GetNextPerform
    // can pass -1 or one past the end. The range test therefore rests on ECSkill::GetPerform,
    // whose empty reference becomes the nil.
    const Ref<ECPerform> perform = skill.GetPerform(index);
    LuaInterface::LuaStatic::AddGameObject2Lua(L, perform.Get());
}

// Turns an empty slot of a list into the script-visible null-reference error before it is
// dereferenced. The result refers to the object itself, not to a copy, so it is good only while
// something still holds that object.
template <typename T>
const T& Entry(const Ref<T>& entry) {
    if (!entry) throw System::NullReferenceException("Object reference not set to an instance of an object.");
    return *entry;
}

// The twelve readers below find their self in the object map, not through the generated self test:
// the first six with the direct lookup (key-not-found failure), the rest with the tried lookup
// ("Lua traceback:" script error). The binder's wrappers know neither form.
int GetSkillType(lua_State* L) {
    // The enum crosses as its integer value, so scripts compare it with numbers.
    LuaDLL::lua_pushinteger(L, static_cast<int32_t>(MapSelfDirect<ECSkill>(L).Type));
    return 1;
}
int GetID(lua_State* L) {
    LuaDLL::lua_pushinteger(L, MapSelfDirect<ECSkill>(L).ID);
    return 1;
}
int GetName(lua_State* L) {
    // The name is optional, so it goes through LuaResult, which takes the optional whole; the
    // other direct readers push plain numbers.
    LuaResult<std::optional<std::string>>::Push(L, MapSelfDirect<ECSkill>(L).Name);
    return 1;
}
int GetRank(lua_State* L) {
    LuaDLL::lua_pushinteger(L, MapSelfDirect<ECSkill>(L).Rank);
    return 1;
}
int GetLifeTime(lua_State* L) {
    LuaDLL::lua_pushnumber(L, MapSelfDirect<ECSkill>(L).GetLifeTime());
    return 1;
}
// Gives two results, the minimum first. The count returned here and the 2 given to ShimCount in
// the table have to change together.
int GetDistanceRange(lua_State* L) {
    const ECSkill& self = MapSelfDirect<ECSkill>(L);
    LuaDLL::lua_pushnumber(L, self.MinDisplace);
    LuaDLL::lua_pushnumber(L, self.MaxDisplace);
    return 2;
}

// Walks the list in order and stops at the first match, so an empty slot raises an error only if
// it lies before the match. With ids 5, (empty), 7, asking for 5 gives true, while asking for 7
// raises. A nil id searches for 0.
int ContainsPerform(lua_State* L) {
    const Ref<ECSkill> self(&MapSelf<ECSkill>(L));
    const int32_t id = IntegerAt2(L);
    bool found = false;
    for (const Ref<ECPerform>& perform : self->PerformList) {
        if (Entry(perform).ID == id) {
            found = true;
            break;
        }
    }
    LuaDLL::lua_pushboolean(L, found);
    return 1;
}

// A missing index reads as 0 and so gives the first perform, not nil. With three performs, 0 to 2
// give an entry and 3 gives nil.
int GetPerform(lua_State* L) {
    const Ref<ECSkill> self(&MapSelf<ECSkill>(L));
    PushPerform(L, *self, IntegerAt2(L));
    return 1;
}

// The perform after the last one with that id (the last match wins; none gives nil).
int GetNextPerform(lua_State* L) {
    const Ref<ECSkill> self(&MapSelf<ECSkill>(L));
    const int32_t id = IntegerAt2(L);
    // Starts at -2 so that "not found" becomes index -1 after the + 1 below, which is outside the
    // list and gives nil. Starting at -1 would turn an unknown id into index 0, the first perform.
    int32_t found = -2;
    // There is no break, so a later duplicate overwrites an earlier one. With ids 4, 9, 4, 6,
    // asking for 4 ends with found = 2 and pushes index 3 (id 6); asking for 6 pushes index 4,
    // which is nil. As the whole list is visited, an empty slot anywhere raises an error, even
    // after a match.
    for (size_t i = 0; i < self->PerformList.size(); ++i) {
        if (Entry(self->PerformList[i]).ID == id) found = static_cast<int32_t>(i);
    }
    PushPerform(L, *self, found + 1);
    return 1;
}

constexpr size_t kMaxResults = 7000;  // below the VM's own stack limit (8000 slots)

// One result per force string. The stack grows first: a C function is only promised 20 free slots.
int GetForceParams(lua_State* L) {
    const Ref<ECSkill> self(&MapSelf<ECSkill>(L));
    // Works on a copy of the list, so the size checked, the strings pushed and the count returned
    // agree even if the skill's own list changes meanwhile.
    const std::vector<std::optional<std::string>> params = self->ForceParams;
    // The size is tested first, so the cast to int32_t and lua_checkstack only see counts up to
    // 7000; a list of 7001 is refused without asking the VM.
    if (params.size() > kMaxResults || !LuaDLL::lua_checkstack(L, static_cast<int32_t>(params.size()))) {
        LuaDLL::lua_pushstring(L, "GetForceParams: no stack room for " + std::to_string(params.size()) + " results");
        LuaDLL::lua_error(L);
    }
    // Pushed in list order, so the first string is the first result. An empty list gives no
    // results at all, not a nil.
    for (const std::optional<std::string>& param : params) LuaResult<std::optional<std::string>>::Push(L, param);
    return static_cast<int>(params.size());
}

// The first window of that perform: its type, begin, end, up-time ratio and up displacement, or nil.
int GetMoveJumpInfo(lua_State* L) {
    const Ref<ECSkill> self(&MapSelf<ECSkill>(L));
    const int32_t index = IntegerAt2(L);
    // Stops at the first entry whose PerformIdx matches, so further windows of the same perform
    // are not reported. An empty entry met before the match raises an error. A nil index looks for
    // perform 0.
    for (const Ref<ECSkillMoveJumpInfo>& entry : self->SkillMoveJumpInfoList) {
        const ECSkillMoveJumpInfo& info = Entry(entry);
        if (info.PerformIdx != index) continue;
        // The push order is the order in which the script receives the five values, so reordering
        // these lines would silently swap them for the callers.
        LuaDLL::lua_pushinteger(L, static_cast<int32_t>(info.Type));
        LuaDLL::lua_pushnumber(L, info.BeginTime);
        LuaDLL::lua_pushnumber(L, info.EndTime);
        LuaDLL::lua_pushnumber(L, info.UpTimeRatio);
        LuaDLL::lua_pushnumber(L, info.UpDisplace);
        return 5;
    }
    // A single nil stands for "no window", so a script can test the first result alone. The count
    // is thus 5 or 1, which is why the table binds this function with Shim and not with ShimCount.
    LuaDLL::lua_pushnil(L);
    return 1;
}

// The durations of the performs before that one, back to the nearest one with an animation name.
int GetGfxAddonDelayTime(lua_State* L) {
    const Ref<ECSkill> self(&MapSelf<ECSkill>(L));
    const int32_t index = IntegerAt2(L);
    // An index outside the list raises an error here, unlike in GetPerform above, where it gives
    // nil.
    const ECPerform& perform = Entry(self->GetPerform(index));
    // Only a name that is present but empty goes on to the sum. A missing name counts like a
    // filled one, here and in the loop's stop test, and gives 0 at once.
    if (!perform.AnmName || !perform.AnmName->empty()) {
        LuaDLL::lua_pushnumber(L, 0.0);
        return 1;
    }
    float sum = 0.0f;
    // Walks backwards from the perform before the index. With durations 0.5, 1.0, 0.25 for
    // performs 0 to 2, where 1 is named and 2 and 3 have empty names, index 3 adds 0.25 and 1.0,
    // stops at 1 and gives 1.25. For index 0 the loop does not run and the result is 0.
    for (int32_t i = index - 1; i >= 0; --i) {
        const Ref<ECPerform> before = self->GetPerform(i);
        // A gap adds nothing and does not end the walk; it is only logged, with the skill's id.
        if (!before) {
            VornicEngine::Debug::LogWarning("Can not find perform of index " + std::to_string(i) + " in Skill " +
                                            std::to_string(self->ID));
            continue;
        }
        // Added before the stop test, so the duration of the named perform that ends the walk is
        // part of the sum.
        sum += before->TTL;
        if (!before->AnmName || !before->AnmName->empty()) break;
    }
    LuaDLL::lua_pushnumber(L, sum);
    return 1;
}

// Maps each script name to its C function. List fields need WrapSetList for writing, while their
// getters use the plain WrapGet. ShimCount carries the fixed number of results of a hand-written
// function; Shim is for those whose number varies. Names such as get_ID and GetID read the same
// field but find their self in different ways, so they fail differently on a bad self.
constexpr LuaFunctionEntry kECSkillFunctions[] = {
    {"get_StartByClient", &Wrap<&ECSkill::StartByClient>},
    {"get_UpdateByClient", &Wrap<&ECSkill::UpdateByClient>},
    {"get_StopByClient", &Wrap<&ECSkill::StopByClient>},
    {"get_ID", &WrapGet<&ECSkill::ID>},
    {"set_ID", &WrapSet<&ECSkill::ID>},
    {"get_Name", &WrapGet<&ECSkill::Name>},
    {"set_Name", &WrapSet<&ECSkill::Name>},
    {"get_PerformList", &WrapGet<&ECSkill::PerformList>},
    {"set_PerformList", &WrapSetList<&ECSkill::PerformList>},
    {"get_PerformCount", &WrapGet<&ECSkill::PerformCount>},
    {"set_PerformCount", &WrapSet<&ECSkill::PerformCount>},
    {"get_SkillMoveJumpInfoList", &WrapGet<&ECSkill::SkillMoveJumpInfoList>},
    {"set_SkillMoveJumpInfoList", &WrapSetList<&ECSkill::SkillMoveJumpInfoList>},
    {"get_TTL", &WrapGet<&ECSkill::TTL>},
    {"set_TTL", &WrapSet<&ECSkill::TTL>},
    {"get_ForceParams", &WrapGet<&ECSkill::ForceParams>},
    {"set_ForceParams", &WrapSetList<&ECSkill::ForceParams>},
    {"get_Rank", &WrapGet<&ECSkill::Rank>},
    {"set_Rank", &WrapSet<&ECSkill::Rank>},
    {"get_CtrlRank", &WrapGet<&ECSkill::CtrlRank>},
    {"set_CtrlRank", &WrapSet<&ECSkill::CtrlRank>},
    {"get_Class", &WrapGet<&ECSkill::Class>},
    {"set_Class", &WrapSet<&ECSkill::Class>},
    {"get_TimeType", &WrapGet<&ECSkill::TimeType>},
    {"set_TimeType", &WrapSet<&ECSkill::TimeType>},
    {"get_AttackType", &WrapGet<&ECSkill::AttackType>},
    {"set_AttackType", &WrapSet<&ECSkill::AttackType>},
    {"get_ChangeSelfPosType", &WrapGet<&ECSkill::ChangeSelfPosType>},
    {"set_ChangeSelfPosType", &WrapSet<&ECSkill::ChangeSelfPosType>},
    {"get_Type", &WrapGet<&ECSkill::Type>},
    {"set_Type", &WrapSet<&ECSkill::Type>},
    {"get_CastInCtrl", &WrapGet<&ECSkill::CastInCtrl>},
    {"set_CastInCtrl", &WrapSet<&ECSkill::CastInCtrl>},
    {"get_CanPushMove", &WrapGet<&ECSkill::CanPushMove>},
    {"set_CanPushMove", &WrapSet<&ECSkill::CanPushMove>},
    {"get_ChangeSelfPos", &WrapGet<&ECSkill::ChangeSelfPos>},
    {"set_ChangeSelfPos", &WrapSet<&ECSkill::ChangeSelfPos>},
    {"get_ChangeSelfPosPerformIdx", &WrapGet<&ECSkill::ChangeSelfPosPerformIdx>},
    {"set_ChangeSelfPosPerformIdx", &WrapSet<&ECSkill::ChangeSelfPosPerformIdx>},
    {"get_DistToDestRatio", &WrapGet<&ECSkill::DistToDestRatio>},
    {"set_DistToDestRatio", &WrapSet<&ECSkill::DistToDestRatio>},
    {"get_MinDisplace", &WrapGet<&ECSkill::MinDisplace>},
    {"set_MinDisplace", &WrapSet<&ECSkill::MinDisplace>},
    {"get_MaxDisplace", &WrapGet<&ECSkill::MaxDisplace>},
    {"set_MaxDisplace", &WrapSet<&ECSkill::MaxDisplace>},
    {"get_MountConditionMask", &WrapGet<&ECSkill::MountConditionMask>},
    {"set_MountConditionMask", &WrapSet<&ECSkill::MountConditionMask>},
    {"get_CooldownID", &WrapGet<&ECSkill::CooldownID>},
    {"set_CooldownID", &WrapSet<&ECSkill::CooldownID>},
    {"get_CooldownTime", &WrapGet<&ECSkill::CooldownTime>},
    {"set_CooldownTime", &WrapSet<&ECSkill::CooldownTime>},
    {"get_Passable", &WrapGet<&ECSkill::Passable>},
    {"set_Passable", &WrapSet<&ECSkill::Passable>},
    {"get_ServerMove", &WrapGet<&ECSkill::ServerMove>},
    {"set_ServerMove", &WrapSet<&ECSkill::ServerMove>},
    {"get_MultiMove", &WrapGet<&ECSkill::MultiMove>},
    {"set_MultiMove", &WrapSet<&ECSkill::MultiMove>},
    {"InDamageClass", &Wrap<&ECSkill::InDamageClass>},
    {"InBlessClass", &Wrap<&ECSkill::InBlessClass>},
    {"GetSkillType", &ShimCount<&GetSkillType, 1>},
    {"GetID", &ShimCount<&GetID, 1>},
    {"GetName", &ShimCount<&GetName, 1>},
    {"GetRank", &ShimCount<&GetRank, 1>},
    {"ContainsPerform", &ShimCount<&ContainsPerform, 1>},
    {"GetPerform", &ShimCount<&GetPerform, 1>},
    {"GetLifeTime", &ShimCount<&GetLifeTime, 1>},
    {"GetNextPerform", &ShimCount<&GetNextPerform, 1>},
    {"GetDistanceRange", &ShimCount<&GetDistanceRange, 2>},
    {"GetForceParams", &Shim<&GetForceParams>},
    {"GetMoveJumpInfo", &Shim<&GetMoveJumpInfo>},
    {"GetGfxAddonDelayTime", &ShimCount<&GetGfxAddonDelayTime, 1>},
};

}  // namespace

// The binding is built at the first call and the same object is returned from then on, so callers
// may keep the reference. It takes the address of StaticType and does not call it here.
const LuaClassBinding& LuaECSkill::Binding() {
    static const LuaClassBinding s_binding{&ECSkill::StaticType, "ECSkill", kECSkillFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
