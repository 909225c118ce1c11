// The binding of Battery.
#include "bindings/game/GameBindings.h"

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

}  // namespace LuaGenerated
