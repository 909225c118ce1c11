#pragma once
// BloomCmptReg: sits on a glowing renderer and registers it with the scene's CBEncodeHDR, with a
// bloom material made from the shader "* Character/PBR Player Simple Bloom" and the properties of
// the renderer's first "Simple" material. Enabling, disabling and refreshing mark the manager
// dirty, so its buffers are rebuilt before the next render.

#include <cstdint>

#include "content/render/CBEncodeHDR.h"
#include "engine/render/Material.h"
#include "engine/core/MonoBehaviour.h"

class BloomCmptReg : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(BloomCmptReg, VornicEngine::MonoBehaviour, "BloomCmptReg")
    COMPONENT_COPY(BloomCmptReg)
public:
    static inline const std::string kBloomShader = "* Character/PBR Player Simple Bloom";

    // Unregisters, drops the material and registers again with a fresh one.
    void RefreshMaterial();

    Ref<VornicEngine::Material> m_Material;
    int32_t subMeshIndex = 0;
    // The manager found last (not copied: a copy looks for its own).
    VornicEngine::NotCopied<Ref<CBEncodeHDR>> m_Manager;

protected:
    void OnEnable() override { Register(); }
    void OnDisable() override;

private:
    void Register();
    CBEncodeHDR* Manager();
};
