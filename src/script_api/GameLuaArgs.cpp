/*
 * Turns Lua stack arguments into C++ values and live engine objects, or raises a Lua error. The
 * Find readers report a missing object as null, while the Check readers raise instead and so can
 * return references.
 */
#include "script_api/GameLuaArgs.h"

#include <cmath>
#include <limits>

#include "bridge/LuaStatic.h"
#include "engine/core/GameObject.h"
#include "script_api/GameLuaInterface.h"
#include "world/entity/ECObjectComponent.h"

using LuaInterface::LuaDLL;

// Prefix "AddMoveBehavior: param", position 2 and type "number" give "AddMoveBehavior: param 2
// must be number". Neither raise call may return, since this method is declared noreturn.
void GameLuaArgs::Fail(int32_t position, std::string_view type, Raise raise) const {
    std::string message(m_prefix);
    message += ' ';
    message += std::to_string(position);
    message += " must be ";
    message += type;
    if (raise == Raise::Traceback) GameLuaInterface::RaiseWithTraceback(L, message);
    GameLuaInterface::RaisePlain(L, message);
}

VornicEngine::Vector3 GameLuaArgs::Vector3(lua_State* L, int32_t position) {
    return LuaInterface::LuaStatic::ReadVector3FromLua(L, position);
}

int32_t GameLuaArgs::ToInt(double value) {
    // NaN fails both range comparisons below, so without this test it would reach the cast, which
    // is undefined for it. For other values, 3e9 gives 2147483647 and -2.7 gives -2.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

System::Object* GameLuaArgs::FindObject(lua_State* L, int32_t position) {
    System::Object* found = LuaInterface::LuaStatic::FindObj(L, position);
    return LuaInterface::LuaStatic::IsMissing(found) ? nullptr : found;
}

// A scene object is an engine object, so "missing" is the engine's own test on it.
VornicEngine::GameObject* GameLuaArgs::FindGameObject(lua_State* L, int32_t position) {
    auto* go = System::As<VornicEngine::GameObject>(LuaInterface::LuaStatic::FindObj(L, position));
    return go != nullptr && VornicEngine::IsAlive(go) ? go : nullptr;
}

VornicEngine::GameObject& GameLuaArgs::CheckGameObject(lua_State* L, int32_t position) {
    return Check<VornicEngine::GameObject>(L, position);
}

ECObjectComponent& GameLuaArgs::CheckEntity(lua_State* L, int32_t position) {
    VornicEngine::GameObject* go = FindGameObject(L, position);
    ECObjectComponent* entity = go != nullptr ? go->GetComponent<ECObjectComponent>() : nullptr;
    // A missing object, an absent component and a dead component all end here. RaiseMissing does
    // not return, so the dereference below only sees a live entity.
    if (entity == nullptr || !VornicEngine::IsAlive(entity)) RaiseMissing(L);
    return *entity;
}

void GameLuaArgs::RaiseMissing(lua_State* L) { GameLuaInterface::RaiseTracebackOnly(L); }
