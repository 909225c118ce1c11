#pragma once
// The eight functions the offset, rotation and scale companions of a button share: the tween
// target and the hover, pressed and duration settings, all plain fields. One table per class, so
// each class table takes only its own class as the receiver.

#include "bindings/LuaBinder.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace LuaGenerated {

template <typename C>
struct LuaUIButtonMotion {
    static VornicEngine::Transform* tweenTarget(C& c) { return c.tweenTarget.Get(); }
    static void SettweenTarget(C& c, VornicEngine::Transform* t) { c.tweenTarget = Ref<VornicEngine::Transform>(t); }
    static VornicEngine::Vector3 hover(C& c) { return c.hover; }
    static void Sethover(C& c, const VornicEngine::Vector3& v) { c.hover = v; }
    static VornicEngine::Vector3 pressed(C& c) { return c.pressed; }
    static void Setpressed(C& c, const VornicEngine::Vector3& v) { c.pressed = v; }
    static float duration(C& c) { return c.duration; }
    static void Setduration(C& c, float v) { c.duration = v; }

    static constexpr LuaFunctionEntry kFunctions[] = {
        {"get_tweenTarget", &WrapSelf<&tweenTarget>},
        {"set_tweenTarget", &WrapSelf<&SettweenTarget>},
        {"get_hover", &WrapSelf<&hover>},
        {"set_hover", &WrapSelf<&Sethover>},
        {"get_pressed", &WrapSelf<&pressed>},
        {"set_pressed", &WrapSelf<&Setpressed>},
        {"get_duration", &WrapSelf<&duration>},
        {"set_duration", &WrapSelf<&Setduration>},
    };
};

}  // namespace LuaGenerated
