/*
 * Runs a camera's image through one owned material in two draws. The first enable builds the
 * material and records whether its shader is supported; later enables only consult that record.
 * Without a live material, frames are copied unchanged.
 */
#include "content/render/RadialBlur.h"

#include "content/render/RenderEffectSupport.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"

using namespace VornicEngine;

bool RadialBlur::CreateMaterials() {
    DestroyMaterials();
    Shader* shader = Shader::Find(kShaderName);
    m_blurMaterial = MakeRef<Material>(shader);
    m_blurMaterial->SethideFlags(HideFlags::DontSave);
    bOpen = shader != nullptr && shader->isSupported();
    // Set even when the shader is unsupported, so OnEnable does not try again and just disables
    // the component.
    bCreated = true;
    return bOpen;
}

void RadialBlur::DestroyMaterials() {
    if (m_blurMaterial) Object::DestroyImmediate(m_blurMaterial);
    m_blurMaterial.Reset();
}

void RadialBlur::OnEnable() {
    if (!bCreated) {
        if (!CreateMaterials()) Setenabled(false);
    } else if (!bOpen) {
        Setenabled(false);
    }
}

void RadialBlur::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (source == nullptr || !IsAlive(m_blurMaterial)) {
        Graphics::Blit(source, destination);
        return;
    }
    // Scoped to this call, so the second draw, which reads it, must be issued before the function
    // returns.
    RenderEffects::ScopedTemporaryTexture combined(source->width() / 2, source->height() / 2, 0, source->format());
    combined->Setname("AM-CombinedTemp1");
    combined->SetfilterMode(FilterMode::Point);
    Graphics::Blit(source, combined.get(), m_blurMaterial.Get(), 0);
    m_blurMaterial->SetTexture("_BlurTex", Ref<Texture>(combined.get()));
    Graphics::Blit(source, destination, m_blurMaterial.Get(), 1);
}
