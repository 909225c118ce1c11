/*
 * Runs a timed flight and reports its end to Lua. Fly stores the settings and the callback's
 * registry reference, Update counts the time down and moves through OnMove, and GetDestPos gives
 * subclasses the point to aim at. When a flight ends, Update messages the children, then releases
 * the reference and calls the function. A callbackRef of -2 means that no callback is pending.
 */
#include "world/motion/Motor.h"

#include <vector>

#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using LuaInterface::LUA_REGISTRYINDEX;
using LuaInterface::LuaDLL;
using LuaInterface::wLua;

// callbackRef is left at -2: two motors holding one registry reference would both release it.
Motor::Motor(const Motor& other)
    : MonoBehaviour(other),
      from(other.from),
      dest(other.dest),
      speed(other.speed),
      arrived(other.arrived),
      duration(other.duration),
      tolerance(other.tolerance),
      lastDestPos(other.lastDestPos) {}

void Motor::RemapReferences(const VornicEngine::InstantiateMap& map) {
    if (dest) dest = map.Map(dest);
}

void Motor::SetCallback(int32_t cbref) {
    // The reference already held must not be released when it is passed again, as the field goes
    // on using it.
    if (callbackRef != -2 && callbackRef != cbref && wLua::L != nullptr)
        LuaDLL::luaL_unref(wLua::L->L(), LUA_REGISTRYINDEX, callbackRef);
    callbackRef = cbref;
}

void Motor::Fly(const Vector3& _from, VornicEngine::Transform* _dest, float _speed, float _duration, float _tolerance,
                int32_t cbref) {
    from = _from;
    dest = Ref<VornicEngine::Transform>(_dest);
    speed = _speed;
    duration = _duration;
    tolerance = _tolerance;
    arrived = false;
    SetCallback(cbref);
    if (destTransform() == nullptr) {
        VornicEngine::Debug::LogError("Fly dest must be non-null or EC.Vector3");
        return;
    }
    lastDestPos = dest->position();
    OnParamReady();
}

void Motor::Fly(const Vector3& _from, const Vector3& destPos, float _speed, float _duration, float _tolerance,
                int32_t cbref) {
    from = _from;
    speed = _speed;
    duration = _duration;
    tolerance = _tolerance;
    arrived = false;
    SetCallback(cbref);
    // GetDestPos prefers a live target, so an old one has to go before OnParamReady asks for the
    // point.
    dest = nullptr;
    lastDestPos = destPos;
    OnParamReady();
}

Motor::Vector3 Motor::GetDestPos() {
    if (VornicEngine::Transform* t = destTransform()) lastDestPos = t->position();
    return lastDestPos;
}

void Motor::Update() {
    if (arrived) return;
    const float dt = VornicEngine::Time::deltaTime();
    duration -= dt;
    const bool moving = OnMove(dt);
    // With 0.05 s left and a dt of 0.1 the object still makes its step; if that step arrives, the
    // callback gets false and not a timeout.
    if (moving && duration > 0.0f) return;
    // Set before the messages and the callback, so that a Fly made from either can set it back to
    // false.
    arrived = true;
    // Collected first, because a Stop handler may destroy or move children during the walk; the
    // IsAlive test skips those already gone.
    std::vector<Ref<VornicEngine::GameObject>> children;
    for (int32_t i = 0; i < transform()->childCount(); ++i)
        children.emplace_back(transform()->GetChild(i)->gameObject());
    for (const auto& child : children)
        if (VornicEngine::IsAlive(child))
            child->SendMessage("Stop", nullptr, VornicEngine::SendMessageOptions::DontRequireReceiver);
    if (callbackRef == -2 || wLua::L == nullptr) return;
    lua_State* L = wLua::L->L();
    const int32_t ref = callbackRef;
    callbackRef = -2;
    // The function is on the stack before its reference is released, so it stays alive for the
    // call.
    LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    LuaDLL::luaL_unref(L, LUA_REGISTRYINDEX, ref);
    LuaInterface::LuaStatic::AddGameObject2Lua(L, gameObject());
    LuaDLL::lua_pushboolean(L, moving);
    wLua::L->Call(2);
}

void Motor::OnDestroy() {
    if (callbackRef != -2 && wLua::L != nullptr) LuaDLL::luaL_unref(wLua::L->L(), LUA_REGISTRYINDEX, callbackRef);
    callbackRef = -2;
}
