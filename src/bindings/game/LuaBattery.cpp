#include "bindings/game/LuaBattery.h"

#include "device/Battery.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"get_value", &Wrap<&Battery::value>},
    {"GetCurBatteryRatio", &WrapStatic<&Battery::GetCurBatteryRatio>},
};

}  // namespace

const LuaClassBinding& LuaBattery::Binding() {
    static const LuaClassBinding s_binding{&Battery::StaticType, "Battery", kFunctions};
    return s_binding;
}

void LuaBattery::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
