#pragma once
// PostEffectsBase: the base of the standard image effects on a camera. It makes an effect's materials
// from its shaders when they run on this device, and passes the image through unchanged while an
// effect's resources are not ready. It has no script binding of its own.

#include "engine/render/Material.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace VornicStandardAssets::ImageEffects {

class PostEffectsBase : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(PostEffectsBase, VornicEngine::MonoBehaviour, "VornicStandardAssets.ImageEffects.PostEffectsBase")
public:
    bool rendersImage() const override { return true; }

protected:
    // The material kept in `material` for `shader`: made once per shader, none for a missing or
    // unsupported shader.
    static VornicEngine::Material* CheckShaderAndCreateMaterial(VornicEngine::Shader* shader,
                                                                Ref<VornicEngine::Material>& material);
};

}  // namespace VornicStandardAssets::ImageEffects
