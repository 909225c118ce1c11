// The binding of ActiveAnimation, the driver that watches a playing clip.
#include "bindings/ui/UIBindings.h"

#include "bindings/LuaListField.h"
#include "bindings/ui/LuaTweenStarters.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "ui/toolkit/tweens/ActiveAnimation.h"

namespace LuaGenerated {
namespace {

using TweenStarters::Require;
using VornicEngine::Animation;
using VornicEngine::Animator;

// The starters fail on a missing component, where the toolkit answers null.
ActiveAnimation* PlayClip(Animation* anim, const std::string& clip, Direction dir, EnableCondition enable,
                          DisableCondition disable) {
    // Require is evaluated as an argument, so a missing component fails before Play is entered and
    // no clip is started.
    return ActiveAnimation::Play(Require(anim), clip, dir, enable, disable);
}
// Without the two conditions, the toolkit's own choice applies to enabling and disabling.
ActiveAnimation* PlayNamed(Animation* anim, const std::string& clip, Direction dir) {
    return ActiveAnimation::Play(Require(anim), clip, dir);
}
// No clip name is passed, so the choice of clip is left to the toolkit.
ActiveAnimation* PlayDefault(Animation* anim, Direction dir) { return ActiveAnimation::Play(Require(anim), dir); }
ActiveAnimation* PlayState(Animator* anim, const std::string& state, Direction dir, EnableCondition enable,
                           DisableCondition disable) {
    // The Animator parameter is what selects this overload; the other three helpers take an
    // Animation.
    return ActiveAnimation::Play(Require(anim), state, dir, enable, disable);
}

// The numbers do not follow the argument count: Play takes a clip and a direction, Play2 adds the
// two conditions, Play3 takes only a direction, and Play4 starts an Animator state. Swapping names
// would send existing script calls to a helper with other parameters. The current accessors are
// static rows because they reach a static member and need no object.
constexpr LuaFunctionEntry kActiveAnimationFunctions[] = {
    {"get_current", &WrapStatic<&CurrentOf<&ActiveAnimation::current>>},
    {"set_current", &WrapStatic<&SetCurrentOf<&ActiveAnimation::current>>},
    {"get_isPlaying", &Wrap<&ActiveAnimation::isPlaying>},
    {"Finish", &Wrap<&ActiveAnimation::Finish>},
    {"Reset", &Wrap<&ActiveAnimation::Reset>},
    {"Play2", &WrapStatic<&PlayClip>},
    {"Play", &WrapStatic<&PlayNamed>},
    {"Play3", &WrapStatic<&PlayDefault>},
    {"Play4", &WrapStatic<&PlayState>},
};

}  // namespace

const LuaClassBinding& LuaActiveAnimation::Binding() {
    // The initialisers are positional: the empty braces fill the fourth place so that the
    // no-argument setting lands in the fifth.
    static const LuaClassBinding s_binding{&ActiveAnimation::StaticType,
                                           "ActiveAnimation",
                                           kActiveAnimationFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
