/*
 * Ties a renderer's bloom material to the lifetime of its component. Enabling builds the material
 * if needed and hands it to the manager; disabling withdraws the renderer but keeps the material
 * for the next enable.
 */
#include "content/render/BloomCmptReg.h"

#include "content/render/RenderEffectSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

using namespace VornicEngine;

CBEncodeHDR* BloomCmptReg::Manager() {
    // The scene is searched only when the cached manager is missing or destroyed.
    if (!IsAlive(m_Manager.get())) m_Manager = Ref<CBEncodeHDR>(RenderEffects::FindFirstInScene<CBEncodeHDR>());
    return IsAlive(m_Manager.get()) ? m_Manager.get().Get() : nullptr;
}

void BloomCmptReg::Register() {
    Renderer* renderer = gameObject()->GetComponent<Renderer>();
    if (!IsAlive(m_Material)) {
        m_Material = MakeRef<Material>(Shader::Find(kBloomShader));
        subMeshIndex = 0;
        if (renderer != nullptr) {
            const auto& shared = renderer->sharedMaterials();
            for (size_t i = 0; i < shared.size(); ++i) {
                if (IsAlive(shared[i]) && shared[i]->shaderName().find("Simple") != std::string::npos) {
                    m_Material->CopyPropertiesFromMaterial(*shared[i]);
                    // Remembers the slot the properties came from, so the redraw covers that
                    // submesh; without a match it stays 0.
                    subMeshIndex = static_cast<int32_t>(i);
                    break;
                }
            }
        }
    }
    CBEncodeHDR* manager = Manager();
    if (manager == nullptr) return;
    manager->RegisterBloomComponent(renderer, m_Material.Get(), subMeshIndex);
    manager->bDirty = true;
}

void BloomCmptReg::OnDisable() {
    // Uses the cached manager without searching, since registration went through that one.
    CBEncodeHDR* manager = IsAlive(m_Manager.get()) ? m_Manager.get().Get() : nullptr;
    if (manager == nullptr) return;
    manager->UnRegisterBloomComponent(gameObject()->GetComponent<Renderer>());
    manager->bDirty = true;
}

void BloomCmptReg::RefreshMaterial() {
    if (CBEncodeHDR* manager = Manager()) {
        manager->UnRegisterBloomComponent(gameObject()->GetComponent<Renderer>());
        manager->bDirty = true;
    }
    // Register() builds a material only when none is alive, so the old one must go first.
    m_Material.Reset();
    Register();
}
