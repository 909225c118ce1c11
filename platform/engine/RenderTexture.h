#pragma once
// VornicEngine::RenderTexture: a texture that cameras, command buffers and blits draw into. Here it
// is a size, a depth-buffer size and a format: no pixels are drawn, so a render target only says
// where drawing would have gone.
//
// The temporary pool (`GetTemporary` / `ReleaseTemporary`) hands out textures for the length of an
// effect and takes them back; a free one of the same size, depth and format is reused. The pool
// counts what is still taken (`temporaryTakenCount`), so a test sees any target an effect forgot.
// Releasing a texture that is not a taken temporary is refused with an error.

#include <cstdint>
#include <string>

#include "engine/Texture.h"
#include "system/Ref.h"

namespace VornicEngine {

// The engine's numbering of render-texture formats (the ones the client names).
enum class RenderTextureFormat : int32_t {
    ARGB32 = 0,
    Depth = 1,
    ARGBHalf = 2,
    RGB565 = 4,
    Default = 7,
    DefaultHDR = 9,
};

class RenderTexture final : public Texture {
    SYSTEM_TYPE(RenderTexture, Texture, "VornicEngine.RenderTexture")
public:
    // A texture of that size; negative sizes throw System::ArgumentException.
    RenderTexture(int32_t width, int32_t height, int32_t depth,
                  RenderTextureFormat format = RenderTextureFormat::Default);

    int32_t width() const override { return m_width; }
    int32_t height() const override { return m_height; }
    // Resizable until created (0 to 8192 pixels; else System::ArgumentException; once created
    // System::InvalidOperationException).
    void Setwidth(int32_t width) override;
    void Setheight(int32_t height) override;
    // Bits of the depth buffer (0 for none).
    int32_t depth() const { return m_depth; }
    RenderTextureFormat format() const { return m_format; }
    bool isTemporary() const { return m_temporary; }
    // Taken from the pool and not given back yet.
    bool isTaken() const { return m_taken; }
    // Create makes the texture's memory (a flag here). (The engine's Release of that memory is not
    // offered: the name is the reference count's.)
    bool Create() { return m_created = true; }
    bool IsCreated() const { return m_created; }

    // The target the engine draws into when nothing else is set (null: the screen).
    static RenderTexture* active();
    static void Setactive(RenderTexture* texture);

    // A pooled texture of that size, depth and format, taken until ReleaseTemporary. Its name and
    // filter mode are the caller's to set (a reused texture comes back named "TempBuffer",
    // bilinear).
    static RenderTexture* GetTemporary(int32_t width, int32_t height, int32_t depthBuffer = 0,
                                       RenderTextureFormat format = RenderTextureFormat::Default);
    // Gives a taken temporary back. A null texture is ignored; any other texture that is not taken
    // (never pooled, or released already) logs an error and changes nothing.
    static void ReleaseTemporary(RenderTexture* texture);
    // Temporaries taken and not given back.
    static int32_t temporaryTakenCount();
    // Temporaries handed out since the last ResetPool (reused ones counted again).
    static int32_t temporaryHandedOutCount();
    // Empties the pool (the Player's reset between tests).
    static void ResetPool();

private:
    int32_t m_width;
    int32_t m_height;
    int32_t m_depth;
    RenderTextureFormat m_format;
    bool m_temporary = false;
    bool m_taken = false;
    bool m_created = false;
};

}  // namespace VornicEngine
