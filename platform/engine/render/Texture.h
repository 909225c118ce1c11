#pragma once
// VornicEngine::Texture: the base of every texture a material can hold (Texture2D, RenderTexture,
// Cubemap): a size and the sampling settings. What the pixels are is each kind's business.

#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace VornicEngine {

enum class FilterMode : int32_t { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode : int32_t { Repeat = 0, Clamp = 1 };
// What kind of image a texture is (the engine's numbering).
enum class TextureDimension : int32_t {
    Unknown = -1,
    None = 0,
    Any = 1,
    Tex2D = 2,
    Tex3D = 3,
    Cube = 4,
    Tex2DArray = 5
};

class Texture : public Object {
    SYSTEM_TYPE(Texture, Object, "VornicEngine.Texture")
public:
    Texture() = default;
    explicit Texture(std::string name) : Object(std::move(name)) {}
    Texture(const Texture&) = default;

    virtual int32_t width() const = 0;
    virtual int32_t height() const = 0;
    // A kind whose size the scripts may set overrides these (a render texture before it is created);
    // any other kind refuses with System::NotSupportedException.
    virtual void Setwidth(int32_t width);
    virtual void Setheight(int32_t height);
    // A flat image unless the kind says otherwise; a kind whose dimension the scripts may set
    // overrides the setter (a render texture), any other kind refuses with NotSupportedException.
    virtual TextureDimension dimension() const { return TextureDimension::Tex2D; }
    virtual void Setdimension(TextureDimension dimension);
    // Kept as data: the anisotropic level (the global limits below apply when sampling) and the
    // mip-map bias.
    int32_t anisoLevel() const { return m_anisoLevel; }
    void SetanisoLevel(int32_t level) { m_anisoLevel = level; }
    float mipMapBias() const { return m_mipMapBias; }
    void SetmipMapBias(float bias) { m_mipMapBias = bias; }
    // The forced minimum and the global maximum anisotropic level of every texture.
    static void SetGlobalAnisotropicFilteringLimits(int32_t forcedMin, int32_t globalMax);
    static int32_t globalAnisotropicMin();
    static int32_t globalAnisotropicMax();
    FilterMode filterMode() const { return m_filterMode; }
    void SetfilterMode(FilterMode mode) { m_filterMode = mode; }
    TextureWrapMode wrapMode() const { return m_wrapMode; }
    void SetwrapMode(TextureWrapMode mode) { m_wrapMode = mode; }

private:
    FilterMode m_filterMode = FilterMode::Bilinear;
    TextureWrapMode m_wrapMode = TextureWrapMode::Repeat;
    int32_t m_anisoLevel = 1;
    float m_mipMapBias = 0.0f;
};

}  // namespace VornicEngine
