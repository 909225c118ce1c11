// The binding of TweenTransform, the tween toward another transform's placement.
#include "bindings/ui/UIBindings.h"

#include "bindings/ui/LuaTweenStarters.h"
#include "ui/toolkit/tweens/TweenTransform.h"

namespace LuaGenerated {
namespace {

using TweenStarters::Require;
using TweenStarters::Started;
using VornicEngine::GameObject;
using VornicEngine::Transform;

// Gives scripts the tween toward another transform, with one start that takes only the destination
// and one that takes both ends. Each requires the object to tween and a non-null result; the
// transforms themselves are handed to the toolkit as given.
TweenTransform* BeginTweenTransform(GameObject* go, float duration, Transform* to) {
    return Started(TweenTransform::Begin(Require(go), duration, to));
}

// Here from comes before to, so the third argument changes meaning between the two starts: in
// Begin it is the destination, in BeginEx the origin.
TweenTransform* BeginEx(GameObject* go, float duration, Transform* from, Transform* to) {
    return Started(TweenTransform::Begin(Require(go), duration, from, to));
}

constexpr LuaFunctionEntry kTweenTransformFunctions[] = {
    {"Begin", &WrapStatic<&BeginTweenTransform>},
    {"BeginEx", &WrapStatic<&BeginEx>},
};

}  // namespace

const LuaClassBinding& LuaTweenTransform::Binding() {
    static const LuaClassBinding s_binding{&TweenTransform::StaticType,
                                           "TweenTransform",
                                           kTweenTransformFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
