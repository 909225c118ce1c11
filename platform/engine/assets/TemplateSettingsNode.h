#pragma once
// The JSON object behind TemplateSettings, for the engine's own template reader only.

#include <nlohmann/json.hpp>

#include "engine/assets/TemplateSettings.h"

namespace VornicEngine {

struct TemplateSettings::Node {
    const nlohmann::json& json;
};

}  // namespace VornicEngine
