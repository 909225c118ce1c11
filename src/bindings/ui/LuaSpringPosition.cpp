// The binding of SpringPosition, the spring that moves a transform toward a target.
#include "bindings/ui/UIBindings.h"

#include "bindings/LuaListField.h"
#include "bindings/ui/LuaTweenStarters.h"
#include "ui/toolkit/widgets/SpringPosition.h"

namespace LuaGenerated {
namespace {

// Scripts start a spring and read or write its fields through a name table that the binding ties
// to the toolkit type. A start checks the object first, then runs the toolkit's Begin, then checks
// the result, so both a null object and a null spring raise NullReferenceException instead of
// giving the script an empty answer.
SpringPosition* BeginSpringPosition(VornicEngine::GameObject* go, const VornicEngine::Vector3& pos, float strength) {
    return TweenStarters::Started(SpringPosition::Begin(TweenStarters::Require(go), pos, strength));
}

// The two current entries go through WrapStatic, so they need no spring to be called on, while the
// field entries below act on one given spring.
constexpr LuaFunctionEntry kSpringPositionFunctions[] = {
    {"get_current", &WrapStatic<&CurrentOf<&SpringPosition::current>>},
    {"set_current", &WrapStatic<&SetCurrentOf<&SpringPosition::current>>},
    {"get_target", &WrapGet<&SpringPosition::target>},
    {"set_target", &WrapSet<&SpringPosition::target>},
    {"get_strength", &WrapGet<&SpringPosition::strength>},
    {"set_strength", &WrapSet<&SpringPosition::strength>},
    {"get_worldSpace", &WrapGet<&SpringPosition::worldSpace>},
    {"set_worldSpace", &WrapSet<&SpringPosition::worldSpace>},
    {"get_ignoreTimeScale", &WrapGet<&SpringPosition::ignoreTimeScale>},
    {"set_ignoreTimeScale", &WrapSet<&SpringPosition::ignoreTimeScale>},
    {"get_updateScrollView", &WrapGet<&SpringPosition::updateScrollView>},
    {"set_updateScrollView", &WrapSet<&SpringPosition::updateScrollView>},
    {"Begin", &WrapStatic<&BeginSpringPosition>},
};

}  // namespace

// The binding is built on the first call, and later calls return the same object.
const LuaClassBinding& LuaSpringPosition::Binding() {
    static const LuaClassBinding s_binding{&SpringPosition::StaticType,
                                           "SpringPosition",
                                           kSpringPositionFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
