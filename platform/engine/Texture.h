#pragma once
// VornicEngine::Texture: the base of every texture a material can hold (Texture2D, RenderTexture,
// Cubemap): a size and the sampling settings. What the pixels are is each kind's business.

#include <cstdint>
#include <string>

#include "engine/Object.h"

namespace VornicEngine {

enum class FilterMode : int32_t { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode : int32_t { Repeat = 0, Clamp = 1 };

class Texture : public Object {
    SYSTEM_TYPE(Texture, Object, "VornicEngine.Texture")
public:
    Texture() = default;
    explicit Texture(std::string name) : Object(std::move(name)) {}
    Texture(const Texture&) = default;

    virtual int32_t width() const = 0;
    virtual int32_t height() const = 0;
    FilterMode filterMode() const { return m_filterMode; }
    void SetfilterMode(FilterMode mode) { m_filterMode = mode; }
    TextureWrapMode wrapMode() const { return m_wrapMode; }
    void SetwrapMode(TextureWrapMode mode) { m_wrapMode = mode; }

private:
    FilterMode m_filterMode = FilterMode::Bilinear;
    TextureWrapMode m_wrapMode = TextureWrapMode::Repeat;
};

}  // namespace VornicEngine
