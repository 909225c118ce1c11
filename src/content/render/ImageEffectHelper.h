#pragma once
// The image effects' shared support check: whether a shader (and the depth and floating-point
// textures an effect needs) can run on this device, with the reason logged when not, and a material
// made from a supported shader.

#include <string>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace VornicStandardAssets::CinematicEffects {

class ImageEffectHelper {
public:
    // `effect` names the effect in the log lines.
    static bool IsSupported(const VornicEngine::Shader* shader, bool needDepth, bool needHdr,
                            const std::string& effect);
    // Null for a missing or unsupported shader, else a new material that is not saved with the scene.
    static Ref<VornicEngine::Material> CheckShaderAndCreateMaterial(VornicEngine::Shader* shader);
};

}  // namespace VornicStandardAssets::CinematicEffects
