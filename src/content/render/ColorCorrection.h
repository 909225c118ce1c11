#pragma once
// ColorCorrection: a camera's image passed through a colour-correction material that the scripts
// hand it (`CCMaterial`). A material that fails the check (missing, without shader, or with a shader
// the device cannot run) is refused with a warning and the image goes through unchanged. Disabling
// forgets the material.

#include "engine/render/Material.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/render/Texture.h"

class ColorCorrection : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(ColorCorrection, VornicEngine::MonoBehaviour, "ColorCorrection")
    COMPONENT_COPY(ColorCorrection)
public:
    VornicEngine::Material* CCMaterial() const {
        return VornicEngine::IsAlive(ccMaterial) ? ccMaterial.Get() : nullptr;
    }
    // Keeps the material only when it passes the check, else stores null.
    void SetCCMaterial(VornicEngine::Material* material);
    // True when the device supports image effects; otherwise logs the error and returns false.
    bool CheckSupport();

    Ref<VornicEngine::Texture> LutTexture;
    Ref<VornicEngine::Material> ccMaterial;

    bool rendersImage() const override { return true; }
    void OnRenderImage(VornicEngine::RenderTexture* source, VornicEngine::RenderTexture* destination) override;

protected:
    void OnEnable() override;
    void OnDisable() override { ccMaterial.Reset(); }
};
