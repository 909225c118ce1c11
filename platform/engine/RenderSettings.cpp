/*
 * Holds the default reflection mode and custom cube map in one function-local state made on first
 * use, which the static accessors read and write directly; setting a cube map leaves the mode as
 * it was.
 */
#include "engine/RenderSettings.h"

#include <utility>

namespace VornicEngine {
namespace {

struct State {
    DefaultReflectionMode mode = DefaultReflectionMode::Skybox;
    Ref<Cubemap> custom;
};

State& Current() {
    static State s_state;
    return s_state;
}

}  // namespace

DefaultReflectionMode RenderSettings::defaultReflectionMode() { return Current().mode; }
void RenderSettings::SetdefaultReflectionMode(DefaultReflectionMode mode) { Current().mode = mode; }
Ref<Cubemap> RenderSettings::customReflection() { return Current().custom; }
void RenderSettings::SetcustomReflection(Ref<Cubemap> cubemap) { Current().custom = std::move(cubemap); }

}  // namespace VornicEngine
