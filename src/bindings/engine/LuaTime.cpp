// The binding of VornicEngine.Time: the game, unscaled, fixed-step and real clocks, the deltas,
// the time scale, the frame counts and the capture frame rate, all static.
#include "bindings/engine/EngineBindings.h"

#include "engine/core/Time.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::Time;

// Time is no script object: only its static members are bound.
const System::Type& TimeType() {
    static const System::Type s_type("VornicEngine.Time", &System::Object::StaticType());
    return s_type;
}

constexpr LuaFunctionEntry kTimeFunctions[] = {
    {"get_time", &WrapStatic<&Time::time>},
    {"get_timeSinceLevelLoad", &WrapStatic<&Time::timeSinceLevelLoad>},
    {"get_deltaTime", &WrapStatic<&Time::deltaTime>},
    {"get_fixedTime", &WrapStatic<&Time::fixedTime>},
    {"get_unscaledTime", &WrapStatic<&Time::unscaledTime>},
    {"get_unscaledDeltaTime", &WrapStatic<&Time::unscaledDeltaTime>},
    {"get_fixedDeltaTime", &WrapStatic<&Time::fixedDeltaTime>},
    {"set_fixedDeltaTime", &WrapStatic<&Time::SetfixedDeltaTime>},
    {"get_maximumDeltaTime", &WrapStatic<&Time::maximumDeltaTime>},
    {"set_maximumDeltaTime", &WrapStatic<&Time::SetmaximumDeltaTime>},
    {"get_smoothDeltaTime", &WrapStatic<&Time::smoothDeltaTime>},
    {"get_maximumParticleDeltaTime", &WrapStatic<&Time::maximumParticleDeltaTime>},
    {"set_maximumParticleDeltaTime", &WrapStatic<&Time::SetmaximumParticleDeltaTime>},
    {"get_timeScale", &WrapStatic<&Time::timeScale>},
    {"set_timeScale", &WrapStatic<&Time::SettimeScale>},
    {"get_frameCount", &WrapStatic<&Time::frameCount>},
    {"get_renderedFrameCount", &WrapStatic<&Time::renderedFrameCount>},
    {"get_realtimeSinceStartup", &WrapStatic<&Time::realtimeSinceStartup>},
    {"get_captureFramerate", &WrapStatic<&Time::captureFramerate>},
    {"set_captureFramerate", &WrapStatic<&Time::SetcaptureFramerate>},
};

}  // namespace

const LuaClassBinding& LuaTime::Binding() {
    static const LuaClassBinding s_binding{&TimeType, "VornicEngine.Time", kTimeFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
