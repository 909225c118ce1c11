// The binding of UIPlayAnimation, the trigger that plays an animation on a UI event.
#include "bindings/ui/UIBindings.h"

#include "bindings/LuaListField.h"
#include "ui/toolkit/controls/UIPlayAnimation.h"

namespace LuaGenerated {
namespace {

// Exposes UIPlayAnimation to Lua as a table of script names, each tied at compile time to one
// native member, which Binding() packs together with the class's type and name. Most entries are
// get/set pairs over fields. The shared current goes through static wrappers, so it needs no
// instance, and onFinished goes through the list wrappers. Play has two native overloads, and a
// script picks one by name: Play takes one bool and Play_2 takes two.
constexpr LuaFunctionEntry kUIPlayAnimationFunctions[] = {
    {"get_current", &WrapStatic<&CurrentOf<&UIPlayAnimation::current>>},
    {"set_current", &WrapStatic<&SetCurrentOf<&UIPlayAnimation::current>>},
    {"get_target", &WrapGet<&UIPlayAnimation::target>},
    {"set_target", &WrapSet<&UIPlayAnimation::target>},
    {"get_animator", &WrapGet<&UIPlayAnimation::animator>},
    {"set_animator", &WrapSet<&UIPlayAnimation::animator>},
    {"get_clipName", &WrapGet<&UIPlayAnimation::clipName>},
    {"set_clipName", &WrapSet<&UIPlayAnimation::clipName>},
    {"get_trigger", &WrapGet<&UIPlayAnimation::trigger>},
    {"set_trigger", &WrapSet<&UIPlayAnimation::trigger>},
    {"get_playDirection", &WrapGet<&UIPlayAnimation::playDirection>},
    {"set_playDirection", &WrapSet<&UIPlayAnimation::playDirection>},
    {"get_resetOnPlay", &WrapGet<&UIPlayAnimation::resetOnPlay>},
    {"set_resetOnPlay", &WrapSet<&UIPlayAnimation::resetOnPlay>},
    {"get_clearSelection", &WrapGet<&UIPlayAnimation::clearSelection>},
    {"set_clearSelection", &WrapSet<&UIPlayAnimation::clearSelection>},
    {"get_ifDisabledOnPlay", &WrapGet<&UIPlayAnimation::ifDisabledOnPlay>},
    {"set_ifDisabledOnPlay", &WrapSet<&UIPlayAnimation::ifDisabledOnPlay>},
    {"get_disableWhenFinished", &WrapGet<&UIPlayAnimation::disableWhenFinished>},
    {"set_disableWhenFinished", &WrapSet<&UIPlayAnimation::disableWhenFinished>},
    {"get_onFinished", &WrapGetList<&UIPlayAnimation::onFinished>},
    {"set_onFinished", &WrapSetList<&UIPlayAnimation::onFinished>},
    {"Play", &Wrap<Pick<void(bool)>(&UIPlayAnimation::Play)>},
    {"Play_2", &Wrap<Pick<void(bool, bool)>(&UIPlayAnimation::Play)>},
    {"PlayForward", &Wrap<&UIPlayAnimation::PlayForward>},
    {"PlayReverse", &Wrap<&UIPlayAnimation::PlayReverse>},
};

}  // namespace

// Hands out the same object on each call, so callers may keep the reference or compare its
// address.
const LuaClassBinding& LuaUIPlayAnimation::Binding() {
    // The members are positional: the empty braces hold the fourth place so that the no-argument
    // choice lands in the fifth. Dropping them would shift that choice into the wrong member.
    static const LuaClassBinding s_binding{&UIPlayAnimation::StaticType,
                                           "UIPlayAnimation",
                                           kUIPlayAnimationFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
