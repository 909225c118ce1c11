#pragma once
// CBEncodeHDR: sits on a camera and owns, per camera, the command buffer "EncodeHDR" that runs
// before the opaque image effects: it copies the screen into "_ScreenCopyTexture" (half size on
// the two lowest quality levels), clears the copy and redraws every registered glowing renderer
// into it with its bloom material, publishes the copy as "_HDRTexture" and gives it back. Any
// registration change marks it dirty; the next render drops and rebuilds every camera's buffer.
// BloomCmptReg (on a glowing renderer) registers with it.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/render/Renderer.h"

// The registration record: what a glowing renderer is redrawn with.
struct HDRRenderer {
    Ref<VornicEngine::Material> m_Material;
    int32_t m_SubMeshIndex = 0;
};

class CBEncodeHDR : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(CBEncodeHDR, VornicEngine::MonoBehaviour, "CBEncodeHDR")
    COMPONENT_COPY(CBEncodeHDR)
public:
    static inline const std::string kBufferName = "EncodeHDR";

    // Stores a new record under the renderer, replacing an earlier one.
    void RegisterBloomComponent(VornicEngine::Renderer* renderer, VornicEngine::Material* material,
                                int32_t subMeshIndex);
    void UnRegisterBloomComponent(VornicEngine::Renderer* renderer);
    // Removes each buffer from its camera (cameras gone since are skipped), forgets them and clears
    // bDirty.
    void Cleanup();

    bool bDirty = true;
    VornicEngine::Camera* m_Cam = nullptr;

    // The cameras that carry a buffer, and the registered renderers in registration order.
    const std::vector<std::pair<Ref<VornicEngine::Camera>, Ref<VornicEngine::CommandBuffer>>>& cameras() const {
        return m_Cameras;
    }
    const std::vector<std::pair<Ref<VornicEngine::Renderer>, HDRRenderer>>& renderers() const { return m_Renderers; }

protected:
    void OnEnable() override { Cleanup(); }
    void OnDisable() override { Cleanup(); }
    void OnPreRender() override;

private:
    bool HasBufferFor(const VornicEngine::Camera* camera) const;

    // Buffers belong to the original's cameras; a copy builds its own on its first render.
    VornicEngine::NotCopied<std::vector<std::pair<Ref<VornicEngine::Camera>, Ref<VornicEngine::CommandBuffer>>>>
        m_Cameras;
    std::vector<std::pair<Ref<VornicEngine::Renderer>, HDRRenderer>> m_Renderers;
};
