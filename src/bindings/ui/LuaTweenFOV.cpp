#include "bindings/ui/LuaTweenFOV.h"

#include "bindings/LuaMemberOf.h"
#include "bindings/ui/LuaTweenStarters.h"
#include "ui/toolkit/tweens/TweenFOV.h"

namespace LuaGenerated {
namespace {

using namespace TweenStarters;

constexpr LuaFunctionEntry kFunctions[] = {
    {"get_cachedCamera", &Wrap<&TweenFOV::cachedCamera>},
    {"get_fov", &WrapSelf<&DrivenValue<TweenFOV>>},
    {"set_fov", &WrapSelf<&SetDrivenValue<TweenFOV>>},
    {"get_value", &WrapSelf<&DrivenValue<TweenFOV>>},
    {"set_value", &WrapSelf<&SetDrivenValue<TweenFOV>>},
    {"get_from", &WrapGetOf<TweenFOV, &TweenFOV::from>},
    {"set_from", &WrapSetOf<TweenFOV, &TweenFOV::from>},
    {"get_to", &WrapGetOf<TweenFOV, &TweenFOV::to>},
    {"set_to", &WrapSetOf<TweenFOV, &TweenFOV::to>},
    {"Begin", &WrapStatic<&CameraBegin<TweenFOV>>},
    {"SetStartToCurrentValue", &WrapSelf<&StartToDrivenValue<TweenFOV>>},
    {"SetEndToCurrentValue", &WrapSelf<&EndToDrivenValue<TweenFOV>>},
};

}  // namespace

const LuaClassBinding& LuaTweenFOV::Binding() {
    static const LuaClassBinding s_binding{&TweenFOV::StaticType, "TweenFOV", kFunctions};
    return s_binding;
}

void LuaTweenFOV::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
