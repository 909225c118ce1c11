/*
 * Runs a camera's image through one material, or copies it unchanged when there is none.
 * SetCCMaterial does the shader checks once, when a material is handed in, so OnRenderImage only
 * has to ask CCMaterial() whether that material still lives.
 */
#include "content/render/ColorCorrection.h"

#include "engine/core/Debug.h"
#include "engine/render/Graphics.h"
#include "engine/app/SystemInfo.h"

using namespace VornicEngine;

void ColorCorrection::SetCCMaterial(Material* material) {
    if (material == nullptr || material->shader() == nullptr) {
        Debug::LogWarning("Error creating Color Correction " +
                          (material != nullptr ? material->name() : std::string()) + "material. Effect disabled.");
        ccMaterial.Reset();
        return;
    }
    if (!material->shader()->isSupported()) {
        Debug::LogWarning(material->shader()->name() +
                          "Color Correction shader not supported on this platform. Effect disabled.");
        ccMaterial.Reset();
        return;
    }
    // The flags go onto the caller's own material, since no copy is made here.
    material->SethideFlags(HideFlags::HideAndDontSave);
    ccMaterial = Ref<Material>(material);
}

bool ColorCorrection::CheckSupport() {
    if (SystemInfo::supportsImageEffects()) return true;
    Debug::LogError("The Color Correction effect is not supported on this platform.");
    return false;
}

void ColorCorrection::OnEnable() {
    // The device check runs on enabling only; OnRenderImage does not repeat it.
    if (!CheckSupport()) Setenabled(false);
}

void ColorCorrection::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (Material* material = CCMaterial()) {
        Graphics::Blit(source, destination, material, 0);
    } else {
        Graphics::Blit(source, destination);
    }
}
