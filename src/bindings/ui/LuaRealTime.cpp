// The binding of RealTime.
#include "bindings/ui/UIBindings.h"

#include "engine/core/MonoBehaviour.h"
#include "ui/toolkit/core/RealTime.h"

namespace LuaGenerated {
namespace {

// The clock is a plain class here: a type of the binding's own gives it its name, under the script
// component base as the scripts know it.
const System::Type& RealTimeType() {
    static const System::Type s_type("RealTime", &VornicEngine::MonoBehaviour::StaticType());
    return s_type;
}

constexpr LuaFunctionEntry kRealTimeFunctions[] = {
    {"get_time", &WrapStatic<&RealTime::time>},
    {"get_deltaTime", &WrapStatic<&RealTime::deltaTime>},
};

}  // namespace

const LuaClassBinding& LuaRealTime::Binding() {
    static const LuaClassBinding s_binding{&RealTimeType, "RealTime", kRealTimeFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
