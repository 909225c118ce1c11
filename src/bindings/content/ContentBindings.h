#pragma once
// The content binding classes: the drama and cutscene classes, the skill tables' classes, the mall,
// the effect and sound instances with their caches, and the scratch card.
// Each class's table of script functions is defined in the file named after it (LuaTransform.cpp
// for LuaTransform) and listed at its position in Lua_Register.cpp.

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaCGLuaDrama {
    static const LuaClassBinding& Binding();
};
struct LuaCGLuaEvent {
    static const LuaClassBinding& Binding();
};
struct LuaCGLuaEventMove {
    static const LuaClassBinding& Binding();
};
struct LuaCGLuaEventPlayAni {
    static const LuaClassBinding& Binding();
};
struct LuaCGLuaEventPlayOther {
    static const LuaClassBinding& Binding();
};
struct LuaCGLuaEventScale {
    static const LuaClassBinding& Binding();
};
struct LuaCGLuaEventScreenTint {
    static const LuaClassBinding& Binding();
};
struct LuaCGLuaEventShake {
    static const LuaClassBinding& Binding();
};
struct LuaCGLuaEventUITween {
    static const LuaClassBinding& Binding();
};
struct LuaECMall {
    static const LuaClassBinding& Binding();
};
struct LuaECMallCatalog {
    static const LuaClassBinding& Binding();
};
struct LuaECMallCatalogItem {
    static const LuaClassBinding& Binding();
};
struct LuaECMallItem {
    static const LuaClassBinding& Binding();
};
struct LuaECPerform {
    static const LuaClassBinding& Binding();
};
struct LuaECSkill {
    static const LuaClassBinding& Binding();
};
struct LuaECSkillGfx {
    static const LuaClassBinding& Binding();
};
struct LuaECSkillManager {
    static const LuaClassBinding& Binding();
};
struct LuaECSkillMoveJumpInfo {
    static const LuaClassBinding& Binding();
};
struct LuaECSubObjSkill {
    static const LuaClassBinding& Binding();
};
struct LuaFxCacheMan {
    static const LuaClassBinding& Binding();
};
struct LuaFxOne {
    static const LuaClassBinding& Binding();
};
struct LuaGuaGuaLe {
    static const LuaClassBinding& Binding();
};
struct LuaSoundCacheMan {
    static const LuaClassBinding& Binding();
};
struct LuaSoundOne {
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated

namespace LuaGenerated::LuaRQK {

struct LuaWDrama {
    static const LuaClassBinding& Binding();
};
struct LuaWEvent {
    static const LuaClassBinding& Binding();
};
struct LuaWEventMove {
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaRQK
