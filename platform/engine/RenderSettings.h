#pragma once
// VornicEngine::RenderSettings: the scene's render settings, as state: where the default
// reflections come from (the sky box, or a custom cube map). Nothing is rendered from them here.
// Main thread only.

#include <cstdint>

#include "engine/Cubemap.h"
#include "system/Ref.h"

namespace VornicEngine {

enum class DefaultReflectionMode : int32_t { Skybox = 0, Custom = 1 };

class RenderSettings {
public:
    // Skybox until set.
    static DefaultReflectionMode defaultReflectionMode();
    static void SetdefaultReflectionMode(DefaultReflectionMode mode);
    // The cube map used under Custom; null until set.
    static Ref<Cubemap> customReflection();
    static void SetcustomReflection(Ref<Cubemap> cubemap);
};

}  // namespace VornicEngine
