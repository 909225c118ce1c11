#pragma once
// VornicEngine::Cubemap: a six-faced texture of one face size, as data (the faces' pixels are the
// game's assets and are not kept here).

#include <cstdint>
#include <string>

#include "engine/render/Texture.h"

namespace VornicEngine {

class Cubemap final : public Texture {
    SYSTEM_TYPE(Cubemap, Texture, "VornicEngine.Cubemap")
public:
    Cubemap(std::string name, int32_t faceSize) : Texture(std::move(name)), m_size(faceSize) {}

    int32_t width() const override { return m_size; }
    int32_t height() const override { return m_size; }
    TextureDimension dimension() const override { return TextureDimension::Cube; }

private:
    int32_t m_size;
};

}  // namespace VornicEngine
