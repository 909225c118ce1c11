// The movement behaviour functions: each checks its arguments, finds the entity component of the
// scene object in argument 1 and starts, changes, queries or stops one of its behaviours. A script
// function passed last becomes the behaviour's finish callback (made only after every check has
// passed, so a failed call takes no reference). Most functions look the handle up right after the
// type test of argument 1; the six that check every type first say so.
#include "script_api/GameLuaArgs.h"
#include "script_api/GameLuaInterface.h"
#include "world/entity/ECObjectComponent.h"

namespace {

using LuaInterface::LuaDLL;
using Kind = GameLuaArgs::Kind;
using Raise = GameLuaArgs::Raise;
// Passed to a check whose failure should be raised with a traceback; checks that leave this
// argument out use the plain form.
constexpr Raise kTraceback = Raise::Traceback;

// Converts without testing: the caller must already have checked that the position holds a number.
// The cast accepts a number that matches no enumerator and hands it on unchanged.
BehaviorSubType SubType(lua_State* L, int32_t position) {
    return static_cast<BehaviorSubType>(GameLuaArgs::Int(L, position));
}
FlyUpDown UpDown(lua_State* L, int32_t position) { return static_cast<FlyUpDown>(GameLuaArgs::Int(L, position)); }

// The optional callback at `position`: a finish callback when the argument count reaches it.
OnBehaviorFinsh Callback(lua_State* L, const GameLuaArgs& args, int32_t position) {
    // Call this only once the last check has passed, because building the callback takes a script
    // reference. The caller's CheckOptional has by then settled that a present argument is a
    // function. With fewer arguments the behaviour gets an empty OnBehaviorFinsh.
    return args.Has(position) ? GameLuaInterface::SetBehaviorOnFinishCallback(L, position) : OnBehaviorFinsh();
}

// The four optional jump parameters from `first` on: checked when present, 0 when absent.
struct JumpParams {
    // The fields stand in the same order as the script's arguments and the names in
    // OptionalJumpParams; the three must stay in step.
    float speedV, upG, downG, maxTime;
};
// Uses the four positions first to first + 3, so a caller's next optional argument starts at first
// + 4. A wrong type raises here, before the caller has touched the entity.
JumpParams OptionalJumpParams(lua_State* L, const GameLuaArgs& args, int32_t first) {
    static constexpr const char* kNames[] = {"float(JumpSpeedV)", "float(JumpUpG)", "float(JumpDownG)",
                                             "float(JumpMaxTime)"};
    // Presence goes by argument count, so only trailing values can be left out. With first = 9 and
    // a call of 10 arguments, positions 9 and 10 fill speedV and upG, while downG and maxTime keep
    // their 0.
    float values[4] = {0, 0, 0, 0};
    for (int32_t i = 0; i < 4; ++i) {
        args.CheckOptional(first + i, Kind::Number, kNames[i]);
        if (args.Has(first + i)) values[i] = GameLuaArgs::Float(L, first + i);
    }
    return {values[0], values[1], values[2], values[3]};
}

// An optional float at `position`, or `fallback` when the argument count does not reach it.
float OptFloat(lua_State* L, const GameLuaArgs& args, int32_t position, float fallback) {
    // The type is not tested here, so a CheckOptional for the same position has to come first.
    return args.Has(position) ? GameLuaArgs::Float(L, position) : fallback;
}

}  // namespace

// The subtype and the destination are checked first but converted only in the final call, when
// every argument is known to have the right type. The entity is looked up before argument 2 is
// tested, so a bad handle is reported ahead of any later mistake.
int GameLuaInterface::AddMoveBehavior(lua_State* L) {
    const GameLuaArgs args(L, "AddMoveBehavior: param");
    ECObjectComponent& entity = args.CheckEntity(1, "gameobject");
    args.Check(2, Kind::Number, "number(eSubType)");
    args.Check(3, Kind::Table, "vector3(destPos)");
    const float speed = args.CheckFloat(4, "float(speed)");
    args.CheckOptional(5, Kind::Function, "function(callback)");
    entity.AddMoveBehavior(SubType(L, 2), GameLuaArgs::Vector3(L, 3), speed, Callback(L, args, 5));
    return 0;
}

// Arguments 1 to 8 are required; 9 to 12 are the jump values, 13 the vertical freefall flag and 14
// the callback. Since presence is counted by position, a script that wants the callback has to
// fill 9 to 13 as well.
int GameLuaInterface::AddHPMoveBehavior(lua_State* L) {
    const GameLuaArgs args(L, "AddHPMoveBehavior: param");
    ECObjectComponent& entity = args.CheckEntity(1, "gameobject");
    const bool bReUse = args.CheckBool(2, "boolean(bReUse)", kTraceback);
    args.Check(3, Kind::Number, "number(eSubType)");
    const float freefallDur = args.CheckFloat(4, "number(freefallDur)");
    args.Check(5, Kind::Number, "number(nFlyUpDown)");
    args.Check(6, Kind::Table, "vector3(destPos)");
    const float speed = args.CheckFloat(7, "float(speed)");
    const bool bSkillMove = args.CheckBool(8, "bool(bSkillMove)");
    const JumpParams jump = OptionalJumpParams(L, args, 9);
    args.CheckOptional(13, Kind::Boolean, "bool(bFreefallVertdown)");
    args.CheckOptional(14, Kind::Function, "function(callback)");
    // The component's order differs from the script's: the callback, last in the script, goes
    // ahead of the jump values. An absent freefall flag counts as true, unlike the absent jump
    // values, which count as 0.
    entity.AddHPMoveBehavior(bReUse, SubType(L, 3), freefallDur, UpDown(L, 5), GameLuaArgs::Vector3(L, 6), speed,
                             bSkillMove, Callback(L, args, 14), jump.speedV, jump.upG, jump.downG, jump.maxTime,
                             args.Has(13) ? GameLuaArgs::Bool(L, 13) : true);
    return 0;
}

// There is no reuse flag here, so from the subtype on each position is one lower than in
// AddHPMoveBehavior. The freefall flag is required at 8 and has no default; neither jump values
// nor a callback are read.
int GameLuaInterface::ChangeHPMoveBehParam(lua_State* L) {
    const GameLuaArgs args(L, "ChangeHPMoveBehParam: param");
    ECObjectComponent& entity = args.CheckEntity(1, "gameobject");
    args.Check(2, Kind::Number, "number(eSubType)");
    const float freefallDur = args.CheckFloat(3, "number(freefallDur)");
    args.Check(4, Kind::Number, "number(nFlyUpDown)");
    args.Check(5, Kind::Table, "vector3(destPos)");
    const float speed = args.CheckFloat(6, "float(speed)");
    const bool bSkillMove = args.CheckBool(7, "bool(bSkillMove)");
    const bool bFreefallVertdown = args.CheckBool(8, "bool(bFreefallVertdown)");
    entity.ChangeHPMoveBehParam(SubType(L, 2), freefallDur, UpDown(L, 4), GameLuaArgs::Vector3(L, 5), speed, bSkillMove,
                                bFreefallVertdown);
    return 0;
}

// Takes no destination, so speed follows directly after the up/down value. That puts the jump
// values at 8 to 11 and the callback at 12.
int GameLuaInterface::AddHPJoystickMoveBehavior(lua_State* L) {
    const GameLuaArgs args(L, "AddHPJoystickMoveBehavior: param");
    ECObjectComponent& entity = args.CheckEntity(1, "gameobject");
    const bool bReUse = args.CheckBool(2, "boolean(bReUse)", kTraceback);
    args.Check(3, Kind::Number, "number(eSubType)");
    const float freefallDur = args.CheckFloat(4, "number(freefallDur)");
    args.Check(5, Kind::Number, "number(nVertUpDown)");
    const float speed = args.CheckFloat(6, "float(speed)");
    const bool bSkillMove = args.CheckBool(7, "bool(bSkillMove)");
    const JumpParams jump = OptionalJumpParams(L, args, 8);
    args.CheckOptional(12, Kind::Function, "function(callback)");
    entity.AddHPJoystickMoveBehavior(bReUse, SubType(L, 3), freefallDur, UpDown(L, 5), speed, bSkillMove,
                                     Callback(L, args, 12), jump.speedV, jump.upG, jump.downG, jump.maxTime);
    return 0;
}

// Two vectors, at 4 and 5, are handed on in the script's order. There are no jump values, so the
// optional callback comes straight after the speed, at 7.
int GameLuaInterface::AddHPArcMoveBehavior(lua_State* L) {
    const GameLuaArgs args(L, "AddArcMoveBehavior: param");
    ECObjectComponent& entity = args.CheckEntity(1, "gameobject");
    const bool bReUse = args.CheckBool(2, "boolean(bReUse)", kTraceback);
    args.Check(3, Kind::Number, "number(eSubType)");
    args.Check(4, Kind::Table, "vector3");
    args.Check(5, Kind::Table, "vector3");
    const float speed = args.CheckFloat(6, "float");
    args.CheckOptional(7, Kind::Function, "function");
    entity.AddHPArcMoveBehavior(bReUse, SubType(L, 3), GameLuaArgs::Vector3(L, 4), GameLuaArgs::Vector3(L, 5), speed,
                                Callback(L, args, 7));
    return 0;
}

int GameLuaInterface::ChangeHPArcMoveSpeed(lua_State* L) {
    const GameLuaArgs args(L, "ChangeHPArcMoveSpeed: param");
    args.Check(1, Kind::Userdata, "gameobject");
    const float speed = args.CheckFloat(2, "float");
    // The lookup comes after both type tests, so a speed of the wrong type is reported before a
    // handle that has no entity component.
    GameLuaArgs::CheckEntity(L, 1).ChangeHPArcMoveSpeed(speed);
    return 0;
}

// Its arguments 1 to 3, 6, 7 and 12 raise under a traceback, the others plainly.
int GameLuaInterface::AddHPAutoMoveBehavior(lua_State* L) {
    const GameLuaArgs args(L, "AddHPAutoMoveBehavior: param");
    ECObjectComponent& entity = args.CheckEntity(1, "gameobject", kTraceback);
    const bool bReUse = args.CheckBool(2, "boolean(bReUse)", kTraceback);
    args.Check(3, Kind::Number, "number(eSubType)", kTraceback);
    const float freefallDur = args.CheckFloat(4, "number(freefallDur)");
    args.Check(5, Kind::Number, "number(nFlyUpDown)");
    args.Check(6, Kind::Table, "vector3", kTraceback);
    const float speed = args.CheckFloat(7, "float", kTraceback);
    // The jump values take 8 to 11 and leave 12 for the callback. Their checks sit inside the
    // shared helper, which does not ask for a traceback.
    const JumpParams jump = OptionalJumpParams(L, args, 8);
    args.CheckOptional(12, Kind::Function, "function", kTraceback);
    entity.AddHPAutoMoveBehavior(bReUse, SubType(L, 3), freefallDur, UpDown(L, 5), GameLuaArgs::Vector3(L, 6), speed,
                                 Callback(L, args, 12), jump.speedV, jump.upG, jump.downG, jump.maxTime);
    return 0;
}

int GameLuaInterface::AddTurnBehavior(lua_State* L) {
    const GameLuaArgs args(L, "AddTurnBehavior: param");
    args.Check(1, Kind::Userdata, "gameobject");
    args.Check(2, Kind::Table, "vector3");
    const float speed = args.CheckFloat(3, "float");
    args.CheckOptional(4, Kind::Function, "function");
    // Looked up only after all four type tests, and still before Callback, so a failed lookup
    // leaves no script reference behind.
    ECObjectComponent& entity = GameLuaArgs::CheckEntity(L, 1);
    entity.AddTurnBehavior(GameLuaArgs::Vector3(L, 2), speed, Callback(L, args, 4));
    return 0;
}

// The scripts' up height, total time and upward time are the jump's height, last time and up ratio.
int GameLuaInterface::AddJumpBehavior(lua_State* L) {
    const GameLuaArgs args(L, "AddJumpBehavior: param");
    args.Check(1, Kind::Userdata, "gameobject");
    args.Check(2, Kind::Table, "vector3(vDest)");
    const bool bDestYNeedFix = args.CheckBool(3, "bool(bDestYNeedFix)");
    const float up_height = args.CheckFloat(4, "float(up_height)");
    const float total_time = args.CheckFloat(5, "float(total_time)");
    const float upward_time = args.CheckFloat(6, "float(upward_time)");
    const int32_t idSkill = args.CheckInt(7, "int(idSkill)");
    args.CheckOptional(8, Kind::Function, "function(callback)");
    ECObjectComponent& entity = GameLuaArgs::CheckEntity(L, 1);
    // The skill id is the script's seventh argument but the component's first; the other values
    // keep their relative order.
    entity.AddJumpBehavior(idSkill, GameLuaArgs::Vector3(L, 2), bDestYNeedFix, up_height, total_time, upward_time,
                           Callback(L, args, 8));
    return 0;
}

namespace {

// ChangeJumpTargetPos and ChangeChargeTargetPos: 0 when the running behaviour took the target, 1
// when there is none.
template <int32_t (ECObjectComponent::*Change)(const VornicEngine::Vector3&)>
int ChangeTarget(lua_State* L, const char* prefix) {
    // The member function is a template argument, so both script functions share these checks and
    // differ only in the method called and in the prefix, which makes an error name the function
    // the script used.
    const GameLuaArgs args(L, prefix);
    args.Check(1, Kind::Userdata, "gameobject");
    args.Check(2, Kind::Table, "vector3");
    ECObjectComponent& entity = GameLuaArgs::CheckEntity(L, 1);
    // The component's result goes back to the script as a number, not as a boolean: 0 means
    // success, and Lua treats 0 as true, so a script must compare the value.
    LuaDLL::lua_pushnumber(L, (entity.*Change)(GameLuaArgs::Vector3(L, 2)));
    return 1;
}

}  // namespace

int GameLuaInterface::ChangeJumpTargetPos(lua_State* L) {
    return ChangeTarget<&ECObjectComponent::ChangeJumpTargetPos>(L, "ChangeJumpTargetPos: param");
}

int GameLuaInterface::ChangeChargeTargetPos(lua_State* L) {
    return ChangeTarget<&ECObjectComponent::ChangeChargeTargetPos>(L, "ChangeChargeTargetPos: param");
}

// The callback (7) may be nil for none; the heights come in the order final, H1, H2.
int GameLuaInterface::AddChargeBehavior(lua_State* L) {
    const GameLuaArgs args(L, "AddChargeBehavior: param");
    ECObjectComponent& entity = args.CheckEntity(1, "gameobject");
    const bool bHostPlayer = args.CheckBool(2, "boolean(bHostPlayer)");
    const int32_t idSkill = args.CheckInt(3, "number(idSkill)");
    args.Check(4, Kind::Number, "number(eSubType)");
    args.Check(5, Kind::Table, "vector3");
    const float lastTime = args.CheckFloat(6, "float");
    // Four more optional arguments follow the callback, so a script needs nil as a placeholder to
    // reach them. Has goes by the argument count and would take that nil as present, hence the
    // separate nil test; anything else that is not a function is rejected by the next line.
    const bool hasCallback = args.Has(7) && !LuaDLL::lua_isnil(L, 7);
    if (hasCallback) args.Check(7, Kind::Function, "function");
    args.CheckOptional(8, Kind::Number, "float(fExt)");
    args.CheckOptional(9, Kind::Number, "float(fAboveHFinal)");
    args.CheckOptional(10, Kind::Number, "float(fAboveH1)");
    args.CheckOptional(11, Kind::Number, "float(fAboveH2)");
    // Built here and not through Callback, which would treat a nil at 7 as a function. It waits
    // until the checks of 8 to 11 are done, so that a bad height takes no reference.
    OnBehaviorFinsh callback = hasCallback ? SetBehaviorOnFinishCallback(L, 7) : OnBehaviorFinsh();
    // The heights change order on the way: the script's 9, 10, 11 are passed as 10, 11, 9. For a
    // script call ending in 0.5, 3, 1, 2 the component receives 0.5, 1, 2, 3, with the final
    // height last. Each one left out is 0.
    entity.AddChargeBehavior(bHostPlayer, idSkill, SubType(L, 4), GameLuaArgs::Vector3(L, 5), lastTime,
                             std::move(callback), OptFloat(L, args, 8, 0), OptFloat(L, args, 10, 0),
                             OptFloat(L, args, 11, 0), OptFloat(L, args, 9, 0));
    return 0;
}

// Looks a charge up by its skill id and returns the answer as a boolean; it changes nothing
// through its own code.
int GameLuaInterface::FindChargeBehavior(lua_State* L) {
    const GameLuaArgs args(L, "FindChargeBehavior: param");
    ECObjectComponent& entity = args.CheckEntity(1, "gameobject");
    const int32_t idSkill = args.CheckInt(2, "number(idSkill)");
    LuaDLL::lua_pushboolean(L, entity.FindChargeBehavior(idSkill));
    return 1;
}

// The skill id selects the charge, as in FindChargeBehavior, and the drag flag is required.
// Nothing is returned, so a script that needs to know whether there was such a charge has to ask
// FindChargeBehavior first.
int GameLuaInterface::RemoveChargeBehavior(lua_State* L) {
    const GameLuaArgs args(L, "RemoveChargeBehavior: param");
    ECObjectComponent& entity = args.CheckEntity(1, "gameobject");
    const int32_t idSkill = args.CheckInt(2, "number(idSkill)");
    const bool bDragToDest = args.CheckBool(3, "boolean(bDragToDest)");
    entity.RemoveChargeBehavior(idSkill, bDragToDest);
    return 0;
}

int GameLuaInterface::RemoveBehavior(lua_State* L) {
    const GameLuaArgs args(L, "RemoveBehavior: param");
    args.Check(1, Kind::Userdata, "gameobject");
    const int32_t type = args.CheckInt(2, "number");
    // The entity is resolved after both type tests. The number is cast to BehaviorType without a
    // range test, so the component receives whatever value the script passed.
    GameLuaArgs::CheckEntity(L, 1).RemoveBehavior(static_cast<BehaviorType>(type));
    return 0;
}
