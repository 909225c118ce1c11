#pragma once
// VornicEngine::CommandBuffer: a named list of drawing commands that a camera replays at one of its
// points of the frame (CameraEvent). The commands are kept as data, in the order they were added,
// for tests to read back; nothing is drawn.
//
// When a camera replays a buffer (Camera::Render), the commands that touch resources take effect:
// GetTemporaryRT takes a texture from the render-texture pool under its property id,
// ReleaseTemporaryRT gives it back, SetGlobalTexture publishes what an id names. A temporary the
// buffer does not release itself goes back to the pool once the camera has drawn its scene, as
// the engine does.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "system/Object.h"
#include "system/Ref.h"

namespace VornicEngine {

// The points of a camera's frame where buffers run (the engine's numbering).
enum class CameraEvent : int32_t {
    BeforeDepthTexture = 0,
    AfterDepthTexture = 1,
    BeforeDepthNormalsTexture = 2,
    AfterDepthNormalsTexture = 3,
    BeforeGBuffer = 4,
    AfterGBuffer = 5,
    BeforeLighting = 6,
    AfterLighting = 7,
    BeforeFinalPass = 8,
    AfterFinalPass = 9,
    BeforeForwardOpaque = 10,
    AfterForwardOpaque = 11,
    BeforeImageEffectsOpaque = 12,
    AfterImageEffectsOpaque = 13,
    BeforeSkybox = 14,
    AfterSkybox = 15,
    BeforeForwardAlpha = 16,
    AfterForwardAlpha = 17,
    BeforeImageEffects = 18,
    AfterImageEffects = 19,
    AfterEverything = 20,
};
inline constexpr int32_t kCameraEventCount = 21;

// Render targets the engine names itself.
enum class BuiltinRenderTextureType : int32_t { None = 0, CurrentActive = 1, CameraTarget = 2 };

// A render target: a built-in one, a temporary by property id, or a texture.
struct RenderTargetIdentifier {
    RenderTargetIdentifier() = default;
    RenderTargetIdentifier(BuiltinRenderTextureType builtinType) : type(builtinType) {}  // NOLINT: as the engine
    RenderTargetIdentifier(int32_t propertyId) : nameID(propertyId) {}                   // NOLINT: as the engine
    RenderTargetIdentifier(Texture* tex) : texture(tex) {}                               // NOLINT: as the engine

    BuiltinRenderTextureType type = BuiltinRenderTextureType::None;
    int32_t nameID = -1;
    Ref<Texture> texture;

    bool operator==(const RenderTargetIdentifier& o) const {
        return type == o.type && nameID == o.nameID && texture.Get() == o.texture.Get();
    }
};

class CommandBuffer final : public System::Object {
    SYSTEM_TYPE(CommandBuffer, System::Object, "VornicEngine.Rendering.CommandBuffer")
public:
    enum class Kind : int32_t {
        GetTemporaryRT,
        ReleaseTemporaryRT,
        Blit,
        SetRenderTarget,
        ClearRenderTarget,
        DrawRenderer,
        SetGlobalTexture,
    };
    // One recorded command; only the fields of its kind are meaningful.
    struct Command {
        Kind kind = Kind::Blit;
        int32_t nameID = -1;  // GetTemporaryRT, ReleaseTemporaryRT, SetGlobalTexture (the global's id)
        int32_t width = 0, height = 0, depthBuffer = 0;
        FilterMode filter = FilterMode::Point;
        RenderTextureFormat format = RenderTextureFormat::Default;
        RenderTargetIdentifier source;       // Blit; SetGlobalTexture (what is published)
        RenderTargetIdentifier destination;  // Blit; SetRenderTarget (colour)
        RenderTargetIdentifier depth;        // SetRenderTarget
        Ref<Material> material;              // Blit (may be null), DrawRenderer
        int32_t pass = -1;                   // Blit, DrawRenderer (-1: all passes)
        Ref<Renderer> renderer;              // DrawRenderer
        int32_t subMeshIndex = 0;            // DrawRenderer
        bool clearDepth = false, clearColor = false;
        Color backgroundColor;  // ClearRenderTarget
    };

    CommandBuffer() = default;

    const std::string& name() const { return m_name; }
    void Setname(std::string name) { m_name = std::move(name); }
    const std::vector<Command>& commands() const { return m_commands; }
    int32_t sizeInBytes() const { return static_cast<int32_t>(m_commands.size() * sizeof(Command)); }
    // Times a camera has replayed the buffer.
    int32_t executionCount() const { return m_executions; }

    void GetTemporaryRT(int32_t nameID, int32_t width, int32_t height, int32_t depthBuffer = 0,
                        FilterMode filter = FilterMode::Point,
                        RenderTextureFormat format = RenderTextureFormat::Default);
    void ReleaseTemporaryRT(int32_t nameID);
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
              Material* material = nullptr, int32_t pass = -1);
    void SetRenderTarget(const RenderTargetIdentifier& color, const RenderTargetIdentifier& depth);
    void SetRenderTarget(const RenderTargetIdentifier& color) { SetRenderTarget(color, color); }
    void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& backgroundColor);
    void DrawRenderer(Renderer* renderer, Material* material, int32_t subMeshIndex = 0, int32_t shaderPass = -1);
    void SetGlobalTexture(const std::string& name, const RenderTargetIdentifier& value);
    // Drops every command.
    void Clear() { m_commands.clear(); }

    // The camera's replay (Camera::Render): takes and releases the temporaries, publishes textures.
    void Execute();
    // The camera's end of drawing: gives back the temporaries the buffer still holds.
    void ReleaseLeftovers();

private:
    std::string m_name;
    std::vector<Command> m_commands;
    int32_t m_executions = 0;
    // The temporaries this buffer holds while it is replayed, by property id.
    std::map<int32_t, RenderTexture*> m_taken;
};

}  // namespace VornicEngine
