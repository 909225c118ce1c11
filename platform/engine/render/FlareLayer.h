#pragma once
// VornicEngine::FlareLayer: marks a camera that draws lens flares; no settings of its own.

#include "engine/core/Behaviour.h"

namespace VornicEngine {

class FlareLayer final : public Behaviour {
    SYSTEM_TYPE(FlareLayer, Behaviour, "VornicEngine.FlareLayer")
    COMPONENT_COPY(FlareLayer)
};

}  // namespace VornicEngine
