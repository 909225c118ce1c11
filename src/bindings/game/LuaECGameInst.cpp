// The binding of ECGameInst (global ECGameInst), through the game core the start-up installs.
#include "bindings/game/GameBindings.h"

#include "bindings/game/LuaGameCore.h"

namespace LuaGenerated {
namespace {

// The game instance is not a script object: only its static members are bound.
const System::Type& ECGameInstType() {
    static const System::Type s_type("ECGameInst", &System::Object::StaticType());
    return s_type;
}

float get_MaxFlyHei() { return LuaGameCore::Current().MaxFlyHei(); }
void set_MaxFlyHei(float v) { LuaGameCore::Current().SetMaxFlyHei(v); }
int32_t get_CurShadowType() { return LuaGameCore::Current().CurShadowType(); }
void set_CurShadowType(int32_t v) { LuaGameCore::Current().SetCurShadowType(v); }
void ChangeTimeScale(float fDestScale, float fInTime, float fKeepTime, float fOutTime) {
    LuaGameCore::Current().ChangeTimeScale(fDestScale, fInTime, fKeepTime, fOutTime);
}

constexpr LuaFunctionEntry kECGameInstFunctions[] = {
    {"get_MaxFlyHei", &WrapStatic<&get_MaxFlyHei>},         {"set_MaxFlyHei", &WrapStatic<&set_MaxFlyHei>},
    {"get_CurShadowType", &WrapStatic<&get_CurShadowType>}, {"set_CurShadowType", &WrapStatic<&set_CurShadowType>},
    {"ChangeTimeScale", &WrapStatic<&ChangeTimeScale>},
};

}  // namespace

const LuaClassBinding& LuaECGameInst::Binding() {
    static const LuaClassBinding s_binding{&ECGameInstType, "ECGameInst", kECGameInstFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
