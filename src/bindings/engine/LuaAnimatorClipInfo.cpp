// The binding of VornicEngine.AnimatorClipInfo.
#include "bindings/engine/EngineBindings.h"

#include "engine/animation/AnimatorClipInfo.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::AnimatorClipInfo;

// Both entries are getters with no set_ name beside them, so a script can read a clip info through
// this table but not change it.
constexpr LuaFunctionEntry kAnimatorClipInfoFunctions[] = {
    {"get_clip", &WrapRead<&AnimatorClipInfo::clip>},
    {"get_weight", &WrapGet<&AnimatorClipInfo::weight>},
};

// The binding takes a function that returns the type. The type given is that of the box around the
// struct, not of a bare value.
const System::Type& AnimatorClipInfoType() { return System::Boxed<AnimatorClipInfo>::StaticType(); }

}  // namespace

const LuaClassBinding& LuaAnimatorClipInfo::Binding() {
    // A function-local static is built on the first call and lives until the program ends, so the
    // returned reference stays valid.
    static const LuaClassBinding s_binding{&AnimatorClipInfoType, "VornicEngine.AnimatorClipInfo",
                                           kAnimatorClipInfoFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
