#pragma once
// CommandBuffer_ClearWater: on a clear-water object. The scripts register the renderers that waded
// in (RendererEnter, RendererExit, RendererClear: static state shared by every water object); each
// camera that draws the water gets the command buffer "Grab screen and blur" after the opaque
// forward geometry, which redraws the registered renderers with their under-water materials and
// copies the screen into "_GrabBlurTexture" for the water shader. A registration change rebuilds
// the buffers on the next draw; the global switch `functionEnabled` removes them.
//
// Switching the function off removes only the buffers these components attached (those in the
// shared camera map), never other owners' buffers at the same point.

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

class CommandBuffer_ClearWater : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(CommandBuffer_ClearWater, VornicEngine::MonoBehaviour, "CommandBuffer_ClearWater")
    COMPONENT_COPY(CommandBuffer_ClearWater)
public:
    static inline const std::string kBufferName = "Grab screen and blur";
    static constexpr VornicEngine::CameraEvent kEvent = VornicEngine::CameraEvent::AfterForwardOpaque;

    CommandBuffer_ClearWater() = default;
    // A copy makes its own material.
    CommandBuffer_ClearWater(const CommandBuffer_ClearWater& other)
        : MonoBehaviour(other), m_BlurShader(other.m_BlurShader) {}

    static bool functionEnabled() { return m_functionEnabled; }
    static void SetfunctionEnabled(bool enabled);
    static void RendererEnter(VornicEngine::Renderer* renderer);
    static void RendererExit(VornicEngine::Renderer* renderer);
    static void RendererClear();
    // Removes the buffers from the cameras that still exist, empties the map, destroys the material.
    void Cleanup();

    // The scripts' entry points: enabled, disabled, and the water about to be drawn.
    void OnEnable() override { Cleanup(); }
    void OnDisable() override { Cleanup(); }
    void OnWillRenderObject() override;

    Ref<VornicEngine::Shader> m_BlurShader;
    Ref<VornicEngine::Material> m_Material;
    VornicEngine::Camera* m_Cam = nullptr;

    static inline bool m_functionEnabled = true;
    static inline std::vector<std::pair<Ref<VornicEngine::Camera>, Ref<VornicEngine::CommandBuffer>>> m_Cameras;
    static inline bool bAdvancedWater = true;
    static inline std::optional<std::vector<std::pair<Ref<VornicEngine::Renderer>, Ref<VornicEngine::Material>>>>
        rendererToMats;
    static inline int32_t rendererQueueInWater = 2900;
    static inline std::string underWaterShaderName = "Hidden/Character/Equip .. UnderWater";
    static inline std::optional<std::vector<std::pair<Ref<VornicEngine::Material>, int32_t>>> materialReferencedCounter;
    static inline bool isDirty = false;

    // Back to the initial static state (tests).
    static void ResetShared();

private:
    static void RemoveSharedBuffers();
};
