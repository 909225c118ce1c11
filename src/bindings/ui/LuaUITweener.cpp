// The binding of UITweener, the base of every tween: settings, progress, playing and the script finish callback.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/tweens/UITweener.h"

namespace LuaGenerated {
namespace {

// The finish callback is any script value kept as a registry reference the tween owns (nil keeps
// none): a reference is not a value kind the binder reads.
int AddLuaCallBack(lua_State* L) {
    const Ref<System::Object> self = detail::ReadReferenceSelf(L, UITweener::StaticType());
    LuaDLL::lua_pushvalue(L, 2);
    const int32_t ref = LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX);
    static_cast<UITweener*>(self.Get())->AddLuaCallBack(ref);
    return 0;
}

constexpr LuaFunctionEntry kUITweenerFunctions[] = {
    {"get_method", &WrapGet<&UITweener::method>},
    {"set_method", &WrapSet<&UITweener::method>},
    {"get_style", &WrapGet<&UITweener::style>},
    {"set_style", &WrapSet<&UITweener::style>},
    {"get_animationCurve", &WrapGet<&UITweener::animationCurve>},
    {"set_animationCurve", &WrapSet<&UITweener::animationCurve>},
    {"get_ignoreTimeScale", &WrapGet<&UITweener::ignoreTimeScale>},
    {"set_ignoreTimeScale", &WrapSet<&UITweener::ignoreTimeScale>},
    {"get_delay", &WrapGet<&UITweener::delay>},
    {"set_delay", &WrapSet<&UITweener::delay>},
    {"get_duration", &WrapGet<&UITweener::duration>},
    {"set_duration", &WrapSet<&UITweener::duration>},
    {"get_steeperCurves", &WrapGet<&UITweener::steeperCurves>},
    {"set_steeperCurves", &WrapSet<&UITweener::steeperCurves>},
    {"get_tweenGroup", &WrapGet<&UITweener::tweenGroup>},
    {"set_tweenGroup", &WrapSet<&UITweener::tweenGroup>},
    {"get_amountPerDelta", &Wrap<&UITweener::amountPerDelta>},
    {"set_amountPerDelta", &Wrap<&UITweener::SetamountPerDelta>},
    {"get_tweenFactor", &Wrap<&UITweener::tweenFactor>},
    {"set_tweenFactor", &Wrap<&UITweener::SettweenFactor>},
    {"get_direction", &Wrap<&UITweener::direction>},
    {"Sample", &Wrap<&UITweener::Sample>},
    {"PlayEx", &Wrap<Pick<void(bool)>(&UITweener::Play)>},
    {"Play", &Wrap<Pick<void()>(&UITweener::Play)>},
    {"PlayForward", &Wrap<&UITweener::PlayForward>},
    {"PlayReverse", &Wrap<&UITweener::PlayReverse>},
    {"ResetToBeginning", &Wrap<&UITweener::ResetToBeginning>},
    {"Toggle", &Wrap<&UITweener::Toggle>},
    {"AddLuaCallBack", &Shim<&AddLuaCallBack>},
};

}  // namespace

const LuaClassBinding& LuaUITweener::Binding() {
    static const LuaClassBinding s_binding{
        &UITweener::StaticType, "UITweener", kUITweenerFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
