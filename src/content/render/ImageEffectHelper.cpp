/*
 * Tests a shader and the device features an effect needs in turn, logging the first one that
 * fails. Making the material is a separate step that looks at the shader alone and logs nothing.
 */
#include "content/render/ImageEffectHelper.h"

#include "engine/core/Debug.h"
#include "engine/app/SystemInfo.h"

using namespace VornicEngine;

namespace VornicStandardAssets::CinematicEffects {

bool ImageEffectHelper::IsSupported(const Shader* shader, bool needDepth, bool needHdr, const std::string& effect) {
    if (shader == nullptr) {
        Debug::LogWarning("Missing shader for image effect " + effect);
        return false;
    }
    if (!shader->isSupported() || !SystemInfo::supportsImageEffects()) {
        Debug::LogWarning("Image effects aren't supported on this device (" + effect + ")");
        return false;
    }
    // Each texture format is queried only on request, so an effect that needs neither still passes
    // on a device without them.
    if (needDepth && !SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::Depth)) {
        Debug::LogWarning("Depth textures aren't supported on this device (" + effect + ")");
        return false;
    }
    if (needHdr && !SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGBHalf)) {
        Debug::LogWarning("Floating point textures aren't supported on this device (" + effect + ")");
        return false;
    }
    return true;
}

Ref<Material> ImageEffectHelper::CheckShaderAndCreateMaterial(Shader* shader) {
    // Image effect and texture format support are not checked here, so a non-null result does not
    // replace a call to IsSupported.
    if (shader == nullptr || !shader->isSupported()) return {};
    Ref<Material> material = MakeRef<Material>(shader);
    material->SethideFlags(HideFlags::DontSave);
    return material;
}

}  // namespace VornicStandardAssets::CinematicEffects
