// The binding of ECPerform.
#include "bindings/content/ContentBindings.h"

#include <optional>
#include <string>

#include "bindings/net/LuaObjectLookup.h"
#include "content/tables/ECPerform.h"

namespace LuaGenerated {
namespace {

using LuaNet::MapSelfDirect;

// The length of a new record's id arrays; it reads no object.
int32_t FxIDNum() { return ECPerform::FxIDNum; }

// The seven short readers find their self with the direct object-map lookup (a key-not-found failure,
// never "nullobj call") and push one or more fields at once, which no generated accessor does.
int GetHitGfxID(lua_State* L) {
    // The lookup runs before the push, so when it fails nothing has been added to the stack.
    LuaDLL::lua_pushinteger(L, MapSelfDirect<ECPerform>(L).HitGfxID);
    return 1;
}
// Returns two results from one call, Type first and Type2 second; scripts receive them by
// position, so the order of the pushes is part of the contract.
int GetType(lua_State* L) {
    // Binding the reference once lets a single lookup serve both pushes.
    const ECPerform& self = MapSelfDirect<ECPerform>(L);
    // The cast turns the field's value into the plain integer that the Lua push takes; Type2 is
    // treated the same way.
    LuaDLL::lua_pushinteger(L, static_cast<int32_t>(self.Type));
    LuaDLL::lua_pushinteger(L, static_cast<int32_t>(self.Type2));
    return 2;
}
// Reads the same field as the get_ID row, but finds the object through the direct lookup.
int GetId(lua_State* L) {
    LuaDLL::lua_pushinteger(L, MapSelfDirect<ECPerform>(L).ID);
    return 1;
}
int GetTtl(lua_State* L) {
    // Pushed as a number rather than an integer, so a fractional part would not be lost.
    LuaDLL::lua_pushnumber(L, MapSelfDirect<ECPerform>(L).TTL);
    return 1;
}
int GetAnmName(lua_State* L) {
    // Goes through the binder's pusher for an optional string instead of a raw Lua push, which
    // leaves the case of no name to that pusher.
    LuaResult<std::optional<std::string>>::Push(L, MapSelfDirect<ECPerform>(L).AnmName);
    return 1;
}
// Entries 1 to 4 of the effect ids; a shorter array fails at its first missing entry.
int GetSkillGfxIds(lua_State* L) {
    // Held as a reference so the object is looked up once, not once per id.
    const ECPerform& self = MapSelfDirect<ECPerform>(L);
    // The bound is the fixed count, not the array's size, so the number of results does not vary:
    // an array of six ids yields its first four and the rest are ignored.
    for (size_t i = 0; i < ECPerform::FxIDNum; ++i) {
        // Tested before each read, so a short array is never read past its end. With three ids,
        // indexes 0 to 2 are pushed and index 3 throws; the three values already pushed are not
        // popped here. An empty array throws before any push.
        if (i >= self.SkillGfxIDs.size()) {
            throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
        }
        LuaDLL::lua_pushinteger(L, self.SkillGfxIDs[i]);
    }
    // Reached only when every push succeeded, so the count returned to Lua matches what is on the
    // stack.
    return ECPerform::FxIDNum;
}
// Despite the ID in its name, this reads Att, the field behind the get_Att row, and not the
// record's ID.
int GetAttID(lua_State* L) {
    LuaDLL::lua_pushinteger(L, MapSelfDirect<ECPerform>(L).Att);
    return 1;
}

// Script names are case-sensitive, and some rows differ only by case: get_Type gives one field
// while get_type gives two results, and get_ID and get_id read one field by different lookups. The
// count given to ShimCount must equal what the reader pushes and returns, so adding a result means
// changing both. get_skill_gfx_ids uses Shim, which takes no count here, and returns its ids as
// separate results, whereas get_SkillGfxIDs hands over the array field through the binder. FxIDNum
// has a getter only and needs no object.
constexpr LuaFunctionEntry kECPerformFunctions[] = {
    {"get_FxIDNum", &WrapStatic<&FxIDNum>},
    {"get_SkillGfxIDs", &WrapGet<&ECPerform::SkillGfxIDs>},
    {"set_SkillGfxIDs", &WrapSet<&ECPerform::SkillGfxIDs>},
    {"get_SkillSfxIDs", &WrapGet<&ECPerform::SkillSfxIDs>},
    {"set_SkillSfxIDs", &WrapSet<&ECPerform::SkillSfxIDs>},
    {"get_ID", &WrapGet<&ECPerform::ID>},
    {"set_ID", &WrapSet<&ECPerform::ID>},
    {"get_TTL", &WrapGet<&ECPerform::TTL>},
    {"set_TTL", &WrapSet<&ECPerform::TTL>},
    {"get_AnmName", &WrapGet<&ECPerform::AnmName>},
    {"set_AnmName", &WrapSet<&ECPerform::AnmName>},
    {"get_AnmDamage", &WrapGet<&ECPerform::AnmDamage>},
    {"set_AnmDamage", &WrapSet<&ECPerform::AnmDamage>},
    {"get_AnmDamageOnPlayer", &WrapGet<&ECPerform::AnmDamageOnPlayer>},
    {"set_AnmDamageOnPlayer", &WrapSet<&ECPerform::AnmDamageOnPlayer>},
    {"get_AnmVehicle", &WrapGet<&ECPerform::AnmVehicle>},
    {"set_AnmVehicle", &WrapSet<&ECPerform::AnmVehicle>},
    {"get_CtrlType", &WrapGet<&ECPerform::CtrlType>},
    {"set_CtrlType", &WrapSet<&ECPerform::CtrlType>},
    {"get_CtrlArg", &WrapGet<&ECPerform::CtrlArg>},
    {"set_CtrlArg", &WrapSet<&ECPerform::CtrlArg>},
    {"get_AttackType", &WrapGet<&ECPerform::AttackType>},
    {"set_AttackType", &WrapSet<&ECPerform::AttackType>},
    {"get_Att", &WrapGet<&ECPerform::Att>},
    {"set_Att", &WrapSet<&ECPerform::Att>},
    {"get_HitGfxID", &WrapGet<&ECPerform::HitGfxID>},
    {"set_HitGfxID", &WrapSet<&ECPerform::HitGfxID>},
    {"get_HitSfxID", &WrapGet<&ECPerform::HitSfxID>},
    {"set_HitSfxID", &WrapSet<&ECPerform::HitSfxID>},
    {"get_ShoutOdds", &WrapGet<&ECPerform::ShoutOdds>},
    {"set_ShoutOdds", &WrapSet<&ECPerform::ShoutOdds>},
    {"get_GfxDelay", &WrapGet<&ECPerform::GfxDelay>},
    {"set_GfxDelay", &WrapSet<&ECPerform::GfxDelay>},
    {"get_iCanCancel", &WrapGet<&ECPerform::iCanCancel>},
    {"set_iCanCancel", &WrapSet<&ECPerform::iCanCancel>},
    {"get_FrozenDur", &WrapGet<&ECPerform::FrozenDur>},
    {"set_FrozenDur", &WrapSet<&ECPerform::FrozenDur>},
    {"get_FrozenSpeed", &WrapGet<&ECPerform::FrozenSpeed>},
    {"set_FrozenSpeed", &WrapSet<&ECPerform::FrozenSpeed>},
    {"get_RagdollMagMin", &WrapGet<&ECPerform::RagdollMagMin>},
    {"set_RagdollMagMin", &WrapSet<&ECPerform::RagdollMagMin>},
    {"get_RagdollMagMax", &WrapGet<&ECPerform::RagdollMagMax>},
    {"set_RagdollMagMax", &WrapSet<&ECPerform::RagdollMagMax>},
    {"get_Type", &WrapGet<&ECPerform::Type>},
    {"set_Type", &WrapSet<&ECPerform::Type>},
    {"get_Type2", &WrapGet<&ECPerform::Type2>},
    {"set_Type2", &WrapSet<&ECPerform::Type2>},
    {"get_Grab", &WrapGet<&ECPerform::Grab>},
    {"set_Grab", &WrapSet<&ECPerform::Grab>},
    {"get_bHideWeapon", &WrapGet<&ECPerform::bHideWeapon>},
    {"set_bHideWeapon", &WrapSet<&ECPerform::bHideWeapon>},
    {"get_Weak", &WrapGet<&ECPerform::Weak>},
    {"set_Weak", &WrapSet<&ECPerform::Weak>},
    {"get_bHidePlayer", &WrapGet<&ECPerform::bHidePlayer>},
    {"set_bHidePlayer", &WrapSet<&ECPerform::bHidePlayer>},
    {"get_WeaponModel", &WrapGet<&ECPerform::WeaponModel>},
    {"set_WeaponModel", &WrapSet<&ECPerform::WeaponModel>},
    {"get_WeaponModelChangeTime", &WrapGet<&ECPerform::WeaponModelChangeTime>},
    {"set_WeaponModelChangeTime", &WrapSet<&ECPerform::WeaponModelChangeTime>},
    {"get_PlayerModelHideTime", &WrapGet<&ECPerform::PlayerModelHideTime>},
    {"set_PlayerModelHideTime", &WrapSet<&ECPerform::PlayerModelHideTime>},
    {"get_OffHandWeaponShow", &WrapGet<&ECPerform::OffHandWeaponShow>},
    {"set_OffHandWeaponShow", &WrapSet<&ECPerform::OffHandWeaponShow>},
    {"get_OffHandWeaponShowTime", &WrapGet<&ECPerform::OffHandWeaponShowTime>},
    {"set_OffHandWeaponShowTime", &WrapSet<&ECPerform::OffHandWeaponShowTime>},
    {"get_HideWing", &WrapGet<&ECPerform::HideWing>},
    {"set_HideWing", &WrapSet<&ECPerform::HideWing>},
    {"get_HideWingBeginTime", &WrapGet<&ECPerform::HideWingBeginTime>},
    {"set_HideWingBeginTime", &WrapSet<&ECPerform::HideWingBeginTime>},
    {"get_HideWingEndTime", &WrapGet<&ECPerform::HideWingEndTime>},
    {"set_HideWingEndTime", &WrapSet<&ECPerform::HideWingEndTime>},
    {"get_GfxModel", &WrapGet<&ECPerform::GfxModel>},
    {"set_GfxModel", &WrapSet<&ECPerform::GfxModel>},
    {"get_GfxModel_MonsterTempl", &WrapGet<&ECPerform::GfxModel_MonsterTempl>},
    {"set_GfxModel_MonsterTempl", &WrapSet<&ECPerform::GfxModel_MonsterTempl>},
    {"get_GfxModel_PlayerTempl", &WrapGet<&ECPerform::GfxModel_PlayerTempl>},
    {"set_GfxModel_PlayerTempl", &WrapSet<&ECPerform::GfxModel_PlayerTempl>},
    {"get_GfxModelShader", &WrapGet<&ECPerform::GfxModelShader>},
    {"set_GfxModelShader", &WrapSet<&ECPerform::GfxModelShader>},
    {"get_GfxModelScale", &WrapGet<&ECPerform::GfxModelScale>},
    {"set_GfxModelScale", &WrapSet<&ECPerform::GfxModelScale>},
    {"get_GfxModelAnm", &WrapGet<&ECPerform::GfxModelAnm>},
    {"set_GfxModelAnm", &WrapSet<&ECPerform::GfxModelAnm>},
    {"get_GfxModelAnmLoop", &WrapGet<&ECPerform::GfxModelAnmLoop>},
    {"set_GfxModelAnmLoop", &WrapSet<&ECPerform::GfxModelAnmLoop>},
    {"GetHitGfxID", &ShimCount<&GetHitGfxID, 1>},
    {"get_type", &ShimCount<&GetType, 2>},
    {"get_id", &ShimCount<&GetId, 1>},
    {"get_ttl", &ShimCount<&GetTtl, 1>},
    {"get_anm_name", &ShimCount<&GetAnmName, 1>},
    {"get_skill_gfx_ids", &Shim<&GetSkillGfxIds>},
    {"GetAttID", &ShimCount<&GetAttID, 1>},
};

}  // namespace

const LuaClassBinding& LuaECPerform::Binding() {
    // Built once, on the first call, and shared by later callers. It carries the generated
    // accessors and the handwritten readers in one table, so both kinds are reached under the same
    // class name.
    static const LuaClassBinding s_binding{&ECPerform::StaticType, "ECPerform", kECPerformFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
