#pragma once
// VornicEngine::LightProbes: a baked light-probe set, as data: its probe positions (the baked
// lighting coefficients are the game's assets and are not kept). The scene uses one set at a time
// (LightmapSettings::lightProbes).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace VornicEngine {

class LightProbes final : public Object {
    SYSTEM_TYPE(LightProbes, Object, "VornicEngine.LightProbes")
public:
    LightProbes() = default;
    explicit LightProbes(std::string name, std::vector<Vector3> positions = {})
        : Object(std::move(name)), m_positions(std::move(positions)) {}

    const std::vector<Vector3>& positions() const { return m_positions; }
    int32_t count() const { return static_cast<int32_t>(m_positions.size()); }

private:
    std::vector<Vector3> m_positions;
};

}  // namespace VornicEngine
