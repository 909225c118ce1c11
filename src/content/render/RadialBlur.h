#pragma once
// RadialBlur: blurs a camera's image radially with the shader "Hidden/RadialBlur1" in two passes
// over a half-size intermediate texture "AM-CombinedTemp1" (pass 0 into it, pass 1 from the source
// to the destination with it as "_BlurTex"). The material is made once, on the first enable; an
// unsupported shader keeps the component disabled.

#include "engine/render/Material.h"
#include "engine/core/MonoBehaviour.h"

class RadialBlur : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(RadialBlur, VornicEngine::MonoBehaviour, "RadialBlur")
    COMPONENT_COPY(RadialBlur)
public:
    static inline const std::string kShaderName = "Hidden/RadialBlur1";

    RadialBlur() = default;
    // A copy makes its own material on its first enable.
    RadialBlur(const RadialBlur& other) : MonoBehaviour(other) {}

    // Destroys an existing material, makes one from the shader and returns whether it is supported.
    bool CreateMaterials();
    void DestroyMaterials();

    bool bOpen = false;
    bool bCreated = false;
    Ref<VornicEngine::Material> m_blurMaterial;

    bool rendersImage() const override { return true; }
    void OnRenderImage(VornicEngine::RenderTexture* source, VornicEngine::RenderTexture* destination) override;

protected:
    void OnEnable() override;
    void OnDestroy() override { DestroyMaterials(); }
};
