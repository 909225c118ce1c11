/*
 * Tracks render targets as plain data: checks sizes and sample counts, remembers the active target
 * and lends out temporary textures. GetTemporary takes a free matching texture from the pool or
 * adds one, and ReleaseTemporary marks it free while the pool keeps it for reuse. The taken flag
 * on a texture and the pool's taken count have to change together. The pool, the active target and
 * the enabled switch are static state without a lock.
 */
#include "engine/render/RenderTexture.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/Shader.h"
#include "system/Exception.h"

namespace VornicEngine {
namespace {

// The Refs in textures keep temporaries alive between uses, so GetTemporary can return a bare
// pointer. A release lowers taken but not handedOut: take, release and take the same kind again
// gives taken 1, handedOut 2 and one texture.
struct Pool {
    std::vector<Ref<RenderTexture>> textures;
    int32_t taken = 0;
    int32_t handedOut = 0;
    Ref<RenderTexture> active;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

RenderTexture::RenderTexture(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format,
                             RenderTextureReadWrite readWrite)
    : m_width(width), m_height(height), m_depth(depth), m_format(format), m_readWrite(readWrite) {
    if (width < 0 || height < 0 || width > 8192 || height > 8192) {
        throw System::ArgumentException("render texture size " + std::to_string(width) + "x" + std::to_string(height) +
                                        " is out of 0..8192");
    }
}

// Turning the flag off resets the dimension only if it is Cube; a Tex3D texture stays a volume.
void RenderTexture::SetisCubemap(bool on) {
    if (on)
        m_dimension = TextureDimension::Cube;
    else if (isCubemap())
        m_dimension = TextureDimension::Tex2D;
}

void RenderTexture::SetisVolume(bool on) {
    if (on)
        m_dimension = TextureDimension::Tex3D;
    else if (isVolume())
        m_dimension = TextureDimension::Tex2D;
}

void RenderTexture::SetantiAliasing(int32_t samples) {
    if (samples == 0) samples = 1;
    if (samples != 1 && samples != 2 && samples != 4 && samples != 8) {
        throw System::ArgumentException("render texture anti-aliasing " + std::to_string(samples) +
                                        " is not 1, 2, 4 or 8");
    }
    m_antiAliasing = samples;
}

void RenderTexture::GenerateMips() {
    if (!m_useMipMap) throw System::InvalidOperationException("render texture " + name() + " has no mip levels");
}

void RenderTexture::SetGlobalShaderProperty(const std::string& propertyName) {
    Shader::SetGlobalTexture(propertyName, Ref<Texture>(this));
}

namespace {
bool s_enabled = true;
}  // namespace

bool RenderTexture::enabled() { return s_enabled; }
void RenderTexture::Setenabled(bool on) { s_enabled = on; }

namespace {

void CheckResize(bool created, int32_t size) {
    // Tested before the size, so a created texture given 9000 throws InvalidOperationException,
    // not ArgumentException.
    if (created) throw System::InvalidOperationException("a created render texture cannot be resized");
    if (size < 0 || size > 8192)
        throw System::ArgumentException("render texture size " + std::to_string(size) + " is out of 0..8192");
}

}  // namespace

void RenderTexture::Setwidth(int32_t width) {
    CheckResize(m_created, width);
    m_width = width;
}

void RenderTexture::Setheight(int32_t height) {
    CheckResize(m_created, height);
    m_height = height;
}

RenderTexture* RenderTexture::active() { return IsAlive(ThePool().active) ? ThePool().active.Get() : nullptr; }
void RenderTexture::Setactive(RenderTexture* texture) { ThePool().active = Ref<RenderTexture>(texture); }

RenderTexture* RenderTexture::GetTemporary(int32_t width, int32_t height, int32_t depthBuffer,
                                           RenderTextureFormat format, RenderTextureReadWrite readWrite,
                                           int32_t antiAliasing) {
    Pool& pool = ThePool();
    // Stored sample counts are never 0, so an unconverted 0 would match nothing and add a texture
    // at each call.
    if (antiAliasing == 0) antiAliasing = 1;
    RenderTexture* found = nullptr;
    for (const Ref<RenderTexture>& t : pool.textures) {
        if (!t->m_taken && IsAlive(t) && t->m_width == width && t->m_height == height && t->m_depth == depthBuffer &&
            t->m_format == format && t->m_readWrite == readWrite && t->m_antiAliasing == antiAliasing) {
            found = t.Get();
            break;
        }
    }
    if (found == nullptr) {
        auto made = MakeRef<RenderTexture>(width, height, depthBuffer, format, readWrite);
        // Runs before the push, so a bad sample count throws and leaves the pool as it was.
        made->SetantiAliasing(antiAliasing);
        pool.textures.push_back(made);
        found = made.Get();
        found->m_temporary = true;
    }
    found->Setname("TempBuffer");
    found->SetfilterMode(FilterMode::Bilinear);
    found->m_taken = true;
    // Counts as created from here on, so resizing it throws until ReleaseBuffers is called.
    found->m_created = true;
    ++pool.taken;
    ++pool.handedOut;
    return found;
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    if (texture == nullptr) return;
    // Without the taken test, a second release would lower the count twice for one loan.
    if (!texture->m_temporary || !texture->m_taken) {
        Debug::LogError("RenderTexture.ReleaseTemporary: " + texture->name() + " is not a taken temporary texture");
        return;
    }
    texture->m_taken = false;
    --ThePool().taken;
}

int32_t RenderTexture::temporaryTakenCount() { return ThePool().taken; }
int32_t RenderTexture::temporaryHandedOutCount() { return ThePool().handedOut; }

void RenderTexture::ResetPool() {
    Pool& pool = ThePool();
    // A texture may outlive the pool through another Ref; with its flag cleared, a late release is
    // refused instead of pushing the new count to -1.
    for (const Ref<RenderTexture>& t : pool.textures) t->m_taken = false;
    pool.textures.clear();
    pool.taken = 0;
    pool.handedOut = 0;
    pool.active.Reset();
}

}  // namespace VornicEngine
