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

#include "engine/math/Vector2.h"

#include "engine/render/RenderBuffer.h"
#include "engine/render/Texture.h"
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

// How the colours are read and written: as the project's colour space says, linear, or sRGB.
enum class RenderTextureReadWrite : int32_t { Default = 0, Linear = 1, sRGB = 2 };

class RenderTexture final : public Texture {
    SYSTEM_TYPE(RenderTexture, Texture, "VornicEngine.RenderTexture")
public:
    // A texture of that size; sizes outside 0..8192 throw System::ArgumentException.
    RenderTexture(int32_t width, int32_t height, int32_t depth,
                  RenderTextureFormat format = RenderTextureFormat::Default,
                  RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default);

    int32_t width() const override { return m_width; }
    int32_t height() const override { return m_height; }
    // Resizable until created (0 to 8192 pixels; else System::ArgumentException; once created
    // System::InvalidOperationException).
    void Setwidth(int32_t width) override;
    void Setheight(int32_t height) override;
    // Bits of the depth buffer (0 for none).
    int32_t depth() const { return m_depth; }
    void Setdepth(int32_t depth) { m_depth = depth; }
    RenderTextureFormat format() const { return m_format; }
    void Setformat(RenderTextureFormat format) { m_format = format; }
    // Settings kept as data (nothing is drawn): power-of-two size, mip levels and their automatic
    // generation, the depth of a volume, random-write access. sRGB follows the read/write mode the
    // texture was made with.
    bool isPowerOfTwo() const { return m_powerOfTwo; }
    void SetisPowerOfTwo(bool on) { m_powerOfTwo = on; }
    bool sRGB() const { return m_readWrite == RenderTextureReadWrite::sRGB; }
    bool useMipMap() const { return m_useMipMap; }
    void SetuseMipMap(bool on) { m_useMipMap = on; }
    bool autoGenerateMips() const { return m_autoGenerateMips; }
    void SetautoGenerateMips(bool on) { m_autoGenerateMips = on; }
    int32_t volumeDepth() const { return m_volumeDepth; }
    void SetvolumeDepth(int32_t depth) { m_volumeDepth = depth; }
    bool enableRandomWrite() const { return m_randomWrite; }
    void SetenableRandomWrite(bool on) { m_randomWrite = on; }
    // Any dimension code is kept; the cube-map and volume flags are that dimension seen as a
    // flag (setting one true makes it the dimension, false makes the texture flat again).
    TextureDimension dimension() const override { return m_dimension; }
    void Setdimension(TextureDimension dimension) override { m_dimension = dimension; }
    bool isCubemap() const { return m_dimension == TextureDimension::Cube; }
    void SetisCubemap(bool on);
    bool isVolume() const { return m_dimension == TextureDimension::Tex3D; }
    void SetisVolume(bool on);
    // Samples per pixel: 1, 2, 4 or 8 (0 reads as 1); anything else throws System::ArgumentException.
    int32_t antiAliasing() const { return m_antiAliasing; }
    void SetantiAliasing(int32_t samples);
    // Handles of the two buffers, and of the native depth buffer (0 until created).
    RenderBuffer colorBuffer() const { return {GetInstanceID(), RenderBuffer::Kind::Color}; }
    RenderBuffer depthBuffer() const { return {GetInstanceID(), RenderBuffer::Kind::Depth}; }
    int64_t GetNativeDepthBufferPtr() const { return m_created ? GetInstanceID() : 0; }
    // Nothing is drawn, so there are no contents to discard or restore.
    void DiscardContents() {}
    void DiscardContents(bool /*discardColor*/, bool /*discardDepth*/) {}
    void MarkRestoreExpected() {}
    // Needs mip levels (System::InvalidOperationException without); there are no pixels to filter.
    void GenerateMips();
    // Makes this texture the global shader texture of that name.
    void SetGlobalShaderProperty(const std::string& propertyName);
    // The half-texel offset of the graphics interface: none here.
    Vector2 GetTexelOffset() const { return {0.0f, 0.0f}; }
    // A stencil buffer comes with 24 depth bits; null asks of the screen, which has one.
    static bool SupportsStencil(const RenderTexture* texture) { return texture == nullptr || texture->m_depth >= 24; }
    // Whether render textures are drawn at all (the engine's switch; on).
    static bool enabled();
    static void Setenabled(bool on);
    bool isTemporary() const { return m_temporary; }
    // Taken from the pool and not given back yet.
    bool isTaken() const { return m_taken; }
    // Create makes the texture's memory (a flag here). (The engine's Release of that memory is not
    // offered: the name is the reference count's.)
    bool Create() { return m_created = true; }
    bool IsCreated() const { return m_created; }
    // The engine's Release of that memory, under another name here.
    void ReleaseBuffers() { m_created = false; }

    // The target the engine draws into when nothing else is set (null: the screen).
    static RenderTexture* active();
    static void Setactive(RenderTexture* texture);

    // A pooled texture of that size, depth and format, taken until ReleaseTemporary. Its name and
    // filter mode are the caller's to set (a reused texture comes back named "TempBuffer",
    // bilinear).
    static RenderTexture* GetTemporary(int32_t width, int32_t height, int32_t depthBuffer = 0,
                                       RenderTextureFormat format = RenderTextureFormat::Default,
                                       RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default,
                                       int32_t antiAliasing = 1);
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
    RenderTextureReadWrite m_readWrite;
    TextureDimension m_dimension = TextureDimension::Tex2D;
    int32_t m_antiAliasing = 1;
    int32_t m_volumeDepth = 1;
    bool m_powerOfTwo = false;
    bool m_useMipMap = false;
    bool m_autoGenerateMips = true;
    bool m_randomWrite = false;
    bool m_temporary = false;
    bool m_taken = false;
    bool m_created = false;
};

}  // namespace VornicEngine
