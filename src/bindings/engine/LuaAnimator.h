#pragma once
// The binding of VornicEngine.Animator: the rig and root-motion readings, settings, parameters by
// name and by id, inverse kinematics and look-at, layers with their state, transition and clip
// information, target matching, the play and cross-fade families, bone transforms, the recorder
// and the static name hash (the behaviour base's functions come through the class link).

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine {

struct LuaAnimator {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine
