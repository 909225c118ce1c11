// The binding of Battery.
#include "bindings/game/GameBindings.h"

#include "device/Battery.h"

namespace LuaGenerated {
namespace {

// The value is read from a battery object, while the ratio is a static function and needs none.
constexpr LuaFunctionEntry kBatteryFunctions[] = {
    {"get_value", &Wrap<&Battery::value>},
    {"GetCurBatteryRatio", &WrapStatic<&Battery::GetCurBatteryRatio>},
};

}  // namespace

const LuaClassBinding& LuaBattery::Binding() {
    // Built on first use, then shared by later calls.
    static const LuaClassBinding s_binding{&Battery::StaticType, "Battery", kBatteryFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
