#pragma once
// VornicEngine::Flare: a lens-flare asset, as data (its elements and texture are the game's asset
// and are not kept). Lights and lens flares refer to one.

#include <string>
#include <utility>

#include "engine/core/Object.h"

namespace VornicEngine {

class Flare final : public Object {
    SYSTEM_TYPE(Flare, Object, "VornicEngine.Flare")
public:
    Flare() = default;
    explicit Flare(std::string name) : Object(std::move(name)) {}
};

}  // namespace VornicEngine
