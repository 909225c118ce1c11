// The binding of VornicEngine.Motion.
#include "bindings/engine/EngineBindings.h"

#include "engine/animation/Motion.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::Motion;

// The seven properties can only be read, as no set entry stands beside them; the last entry, under
// the class's own name, constructs a Motion instead of reading one.
constexpr LuaFunctionEntry kMotionFunctions[] = {
    {"get_averageDuration", &Wrap<&Motion::averageDuration>},
    {"get_averageAngularSpeed", &Wrap<&Motion::averageAngularSpeed>},
    {"get_averageSpeed", &Wrap<&Motion::averageSpeed>},
    {"get_apparentSpeed", &Wrap<&Motion::apparentSpeed>},
    {"get_isLooping", &Wrap<&Motion::isLooping>},
    {"get_legacy", &Wrap<&Motion::legacy>},
    {"get_isHumanMotion", &Wrap<&Motion::isHumanMotion>},
    {"Motion", &Construct<Motion>},
};

}  // namespace

const LuaClassBinding& LuaMotion::Binding() {
    // Initialised on the first call only, so every caller gets a reference to the same binding.
    static const LuaClassBinding s_binding{
        &Motion::StaticType, "VornicEngine.Motion", kMotionFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
