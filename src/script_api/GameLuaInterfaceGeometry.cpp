// The geometry and terrain functions: vector arithmetic, ground heights, jump landings and
// walkability (the world's geometry queries, through the start-up interface), raw transform reads,
// the fence mesh and the terrains' detail.
#include <algorithm>
#include <vector>

#include "bridge/LuaStatic.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Terrain.h"
#include "engine/core/Transform.h"
#include "script_api/GameLuaArgs.h"
#include "script_api/GameLuaInterface.h"
#include "script_api/GameUtilHost.h"
#include "world/geometry/ECFenceingMesh.h"

namespace {

using LuaInterface::LuaDLL;
using Kind = GameLuaArgs::Kind;
using VornicEngine::Vector3;

// Leaves three separate numbers with z on top, so a caller that pushes nothing else returns 3.
// Lerp differs: it gives the script one vector value.
void PushVector(lua_State* L, const Vector3& v) {
    LuaDLL::lua_pushnumber(L, v.x);
    LuaDLL::lua_pushnumber(L, v.y);
    LuaDLL::lua_pushnumber(L, v.z);
}

}  // namespace

int GameLuaInterface::Distance(lua_State* L) {
    LuaDLL::lua_pushnumber(L, Vector3::Distance(GameLuaArgs::Vector3(L, 1), GameLuaArgs::Vector3(L, 2)));
    return 1;
}

int GameLuaInterface::DistanceH(lua_State* L) {
    // The vectors are local copies, so clearing y does not touch the script's tables. With a = (0,
    // 10, 0) and b = (3, -2, 4) the height difference of 12 drops out and the result is 5.
    Vector3 a = GameLuaArgs::Vector3(L, 1);
    Vector3 b = GameLuaArgs::Vector3(L, 2);
    a.y = 0;
    b.y = 0;
    LuaDLL::lua_pushnumber(L, Vector3::Distance(a, b));
    return 1;
}

// a + (b - a) * t with t clamped to 0..1 (NaN reads as 0).
int GameLuaInterface::Lerp(lua_State* L) {
    const Vector3 a = GameLuaArgs::Vector3(L, 1);
    const Vector3 b = GameLuaArgs::Vector3(L, 2);
    const double t = GameLuaArgs::Number(L, 3);
    // NaN fails the test t > 0.0 and so takes the 0 branch; std::min alone would let it through.
    // The upper limit is applied while t is still a double: 2.5 becomes 1 and the result is a + (b
    // - a).
    const float clamped = t > 0.0 ? static_cast<float>(std::min(t, 1.0)) : 0.0f;
    LuaInterface::LuaStatic::WriteVector3ToLua(L, a + (b - a) * clamped);
    return 1;
}

int GameLuaInterface::RawGetPosition(lua_State* L) {
    // The script gets x, y and z as three results, so no vector table is built for the call.
    // RawGetForward does the same.
    PushVector(L, GameLuaArgs::CheckGameObject(L, 1).transform()->position());
    return 3;
}

int GameLuaInterface::RawGetForward(lua_State* L) {
    PushVector(L, GameLuaArgs::CheckGameObject(L, 1).transform()->forward());
    return 3;
}

int GameLuaInterface::GetSupportPlaneHeight(lua_State* L) {
    const GameLuaArgs args(L, "GetSupportPlaneHeight: param");
    // The checks come before the first read, so a wrong argument is reported with its position and
    // expected type before the world is queried.
    args.Check(1, Kind::Table, "vector3(pos)");
    args.Check(2, Kind::Number, "float(extraUp)");
    args.Check(3, Kind::Number, "number(radius)");
    Vector3 pos = GameLuaArgs::Vector3(L, 1);
    // The extra height is added to the local copy only. A position at y = 10 with an extra of 2 is
    // queried from y = 12, and the script's table keeps 10.
    pos.y += GameLuaArgs::Float(L, 2);
    LuaDLL::lua_pushnumber(L, GameUtilHost::Current().GetSupportPlaneHeight(pos, GameLuaArgs::Float(L, 3)));
    return 1;
}

int GameLuaInterface::GetPreciseSupportHeiByPos(lua_State* L) {
    const GameLuaArgs args(L, "GetPreciseSupportHeiByPos: param");
    args.Check(1, Kind::Table, "vector3(curPos)");
    args.Check(2, Kind::Number, "float(ext)");
    args.Check(3, Kind::Number, "number(fAboveH1)");
    args.Check(4, Kind::Number, "number(fAboveH2)");
    args.Check(5, Kind::Number, "number(fAboveFinale)");
    // Unlike GetSupportPlaneHeight, this adds nothing to the position here: the extra values go to
    // the query as they are, in the order of the script's arguments.
    LuaDLL::lua_pushnumber(L, GameUtilHost::Current().GetPreciseSupportHeiByPos(
                                  GameLuaArgs::Vector3(L, 1), GameLuaArgs::Float(L, 2), GameLuaArgs::Float(L, 3),
                                  GameLuaArgs::Float(L, 4), GameLuaArgs::Float(L, 5)));
    return 1;
}

// The optional cast settings default to radius 0 and the heights 1.8, 3.8 and 50 above the walk.
int GameLuaInterface::GetDestPosHeightFromCurPos(lua_State* L) {
    const GameLuaArgs args(L, "GetDestPosHeightFromCurPos: param");
    args.Check(1, Kind::Table, "vector3(vDestPos)");
    args.Check(2, Kind::Table, "vector3(vCurPos)");
    args.Check(3, Kind::Number, "float(fSplitDistH)");
    args.CheckOptional(4, Kind::Number, "float(ext)");
    args.CheckOptional(5, Kind::Number, "number(fAboveH1)");
    args.CheckOptional(6, Kind::Number, "number(fAboveH2)");
    args.CheckOptional(7, Kind::Number, "number(fAboveFinale)");
    // Each optional setting falls back by itself. A call with numbers up to position 5, the last
    // being 1.2, uses 1.2 there and keeps 3.8 and 50 for the two that are left out.
    const auto opt = [&](int32_t position, float fallback) {
        return args.Has(position) ? GameLuaArgs::Float(L, position) : fallback;
    };
    LuaDLL::lua_pushnumber(L, GameUtilHost::Current().GetDestPosHeightFromCurPos(
                                  GameLuaArgs::Vector3(L, 1), GameLuaArgs::Vector3(L, 2), GameLuaArgs::Float(L, 3),
                                  opt(4, 0.0f), opt(5, 1.8f), opt(6, 3.8f), opt(7, 50.0f)));
    return 1;
}

// The landing point, then the up height, upward time and total time as the jump could use them.
int GameLuaInterface::GetDestJumpPos(lua_State* L) {
    const GameLuaArgs args(L, "GetDestJumpPos: param");
    args.Check(1, Kind::Table, "vector3(vCurPos)");
    args.Check(2, Kind::Table, "vector3(vSpeedH)");
    static constexpr const char* kNames[] = {"float(total_time)", "float(upward_time)", "float(up_height)",
                                             "float(down_height)", "float(fSplitTime)"};
    // Position 3 takes kNames[0] and position 7 takes kNames[4]. The loop's bounds and the list of
    // names must change together, or the index runs past the list.
    for (int32_t position = 3; position <= 7; ++position) args.Check(position, Kind::Number, kNames[position - 3]);
    const float total_time = GameLuaArgs::Float(L, 3);
    const float upward_time = GameLuaArgs::Float(L, 4);
    const float up_height = GameLuaArgs::Float(L, 5);
    // The three results start as the requested values, so whatever the query leaves unchanged goes
    // back to the script as it came in.
    float retUpHei = up_height;
    float retUpTime = upward_time;
    float retTotalTime = total_time;
    const Vector3 landing = GameUtilHost::Current().GetDestJumpPos(
        GameLuaArgs::Vector3(L, 1), GameLuaArgs::Vector3(L, 2), total_time, upward_time, up_height,
        GameLuaArgs::Float(L, 6), GameLuaArgs::Float(L, 7), retUpHei, retUpTime, retTotalTime);
    // Three coordinates and three numbers make the six results. The numbers come back as height,
    // upward time, total time, which is the reverse of the order in which arguments 3 to 5 take
    // them.
    PushVector(L, landing);
    LuaDLL::lua_pushnumber(L, retUpHei);
    LuaDLL::lua_pushnumber(L, retUpTime);
    LuaDLL::lua_pushnumber(L, retTotalTime);
    return 6;
}

// Walkable, then where walking stops: x and z only.
int GameLuaInterface::CheckLinePointAvailable(lua_State* L) {
    const GameLuaArgs args(L, "CheckLinePointAvailable: param");
    args.Check(1, Kind::Boolean, "bool(bRealReachable)");
    args.Check(2, Kind::Table, "vector3");
    args.Check(3, Kind::Table, "vector3");
    const Vector3 start = GameLuaArgs::Vector3(L, 2);
    // The stopping point starts at the start of the line, so the script gets a defined position
    // even when the query does not write one.
    Vector3 stop = start;
    const bool walkable = GameUtilHost::Current().CheckLinePointAvailable(GameLuaArgs::Bool(L, 1), start,
                                                                          GameLuaArgs::Vector3(L, 3), stop);
    LuaDLL::lua_pushboolean(L, walkable);
    // The height of the stopping point is left out; a script that needs it has to ask for it
    // separately, for example with GetSupportPlaneHeight.
    LuaDLL::lua_pushnumber(L, stop.x);
    LuaDLL::lua_pushnumber(L, stop.z);
    return 3;
}

int GameLuaInterface::CheckArcPointAvailable(lua_State* L) {
    const GameLuaArgs args(L, "CheckArcPointAvailable: param");
    args.Check(1, Kind::Boolean, "bool(bRealReachable)");
    args.Check(2, Kind::Table, "vector3(vStart)");
    args.Check(3, Kind::Table, "vector3(vEnd)");
    args.Check(4, Kind::Table, "vector3(vAxis)");
    // Only the yes or no comes back here. Unlike CheckLinePointAvailable, the arc check gives the
    // script no stopping point.
    LuaDLL::lua_pushboolean(
        L, GameUtilHost::Current().CheckArcPointAvailable(GameLuaArgs::Bool(L, 1), GameLuaArgs::Vector3(L, 2),
                                                          GameLuaArgs::Vector3(L, 3), GameLuaArgs::Vector3(L, 4)));
    return 1;
}

int GameLuaInterface::SetSupportPlaneRaycastMask(lua_State* L) {
    // The mask is handed to the current host object, the same one that GetSupportPlaneRaycastMask
    // reads it from.
    GameUtilHost::Current().SetSupportPlaneRaycastMask(GameLuaArgs::Int(L, 1));
    return 0;
}

int GameLuaInterface::GetSupportPlaneRaycastMask(lua_State* L) {
    LuaDLL::lua_pushnumber(L, GameUtilHost::Current().SupportPlaneRaycastMask());
    return 1;
}

// The points are the sequence's entries 1 to its length.
int GameLuaInterface::CreateFencingMesh(lua_State* L) {
    VornicEngine::GameObject& go = GameLuaArgs::CheckGameObject(L, 1);
    std::vector<Vector3> points;
    // An argument that is no table leaves the list empty, and CreateMesh is still called with no
    // points.
    if (LuaDLL::lua_istable(L, 2)) {
        const int32_t count = static_cast<int32_t>(LuaDLL::lua_objlen(L, 2));
        points.reserve(static_cast<size_t>(count));
        for (int32_t i = 1; i <= count; ++i) {
            LuaDLL::lua_rawgeti(L, 2, i);
            // The entry is named by its absolute index, because -1 would mean another value as
            // soon as reading the vector pushed something.
            points.push_back(GameLuaArgs::Vector3(L, LuaDLL::lua_gettop(L)));
            // Popping the entry keeps the stack at the same height in each round; without it a
            // long list would pile up one value per point.
            LuaDLL::lua_pop(L, 1);
        }
    }
    ECFenceingMesh::CreateMesh(&go, points);
    return 0;
}

int GameLuaInterface::SetTerrainPixelError(lua_State* L) {
    const float value = GameLuaArgs::Float(L, 1);
    // The value reaches the terrains active at this moment. One that becomes active later is not
    // touched by this call, and with none active nothing happens.
    for (VornicEngine::Terrain* terrain : VornicEngine::Terrain::activeTerrains())
        terrain->SetheightmapPixelError(value);
    return 0;
}
