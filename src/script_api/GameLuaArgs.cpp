#include "script_api/GameLuaArgs.h"

#include <cmath>
#include <limits>

#include "bridge/LuaStatic.h"
#include "engine/GameObject.h"
#include "script_api/GameLuaInterface.h"
#include "world/entity/ECObjectComponent.h"

using LuaInterface::LuaDLL;

bool GameLuaArgs::Is(lua_State* L, int32_t position, Kind kind) {
    switch (kind) {
        case Kind::Userdata:
            return LuaDLL::lua_isuserdata(L, position);
        case Kind::Number:
            return LuaDLL::lua_isnumber(L, position);
        case Kind::Table:
            return LuaDLL::lua_istable(L, position);
        case Kind::Boolean:
            return LuaDLL::lua_isboolean(L, position);
        case Kind::Function:
            return LuaDLL::lua_isfunction(L, position);
        case Kind::String:
            return LuaDLL::lua_isstring(L, position);
    }
    return false;
}

void GameLuaArgs::Check(int32_t position, Kind kind, std::string_view type, Raise raise) const {
    if (!Is(L, position, kind)) Fail(position, type, raise);
}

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
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

System::Object* GameLuaArgs::FindObject(lua_State* L, int32_t position) {
    System::Object* found = LuaInterface::LuaStatic::FindObj(L, position);
    return LuaInterface::LuaStatic::IsMissing(found) ? nullptr : found;
}

VornicEngine::GameObject* GameLuaArgs::FindGameObject(lua_State* L, int32_t position) {
    return Find<VornicEngine::GameObject>(L, position);
}

VornicEngine::GameObject& GameLuaArgs::CheckGameObject(lua_State* L, int32_t position) {
    return Check<VornicEngine::GameObject>(L, position);
}

ECObjectComponent& GameLuaArgs::CheckEntity(lua_State* L, int32_t position) {
    VornicEngine::GameObject* go = FindGameObject(L, position);
    ECObjectComponent* entity = go != nullptr ? go->GetComponent<ECObjectComponent>() : nullptr;
    if (entity == nullptr || !VornicEngine::IsAlive(entity)) RaiseMissing(L);
    return *entity;
}

void GameLuaArgs::RaiseMissing(lua_State* L) { GameLuaInterface::RaiseTracebackOnly(L); }
