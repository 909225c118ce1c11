#pragma once
// VornicEngine::LightmapData: one entry of the scene's lightmaps: the colour texture and the
// directional texture (either may be none).

#include "engine/render/Texture2D.h"
#include "system/Object.h"
#include "system/Ref.h"

namespace VornicEngine {

class LightmapData : public System::Object {
    SYSTEM_TYPE(LightmapData, System::Object, "VornicEngine.LightmapData")
public:
    LightmapData() = default;
    LightmapData(Ref<Texture2D> color, Ref<Texture2D> dir) : m_color(std::move(color)), m_dir(std::move(dir)) {}

    const Ref<Texture2D>& lightmapColor() const { return m_color; }
    void SetlightmapColor(Ref<Texture2D> texture) { m_color = std::move(texture); }
    const Ref<Texture2D>& lightmapDir() const { return m_dir; }
    void SetlightmapDir(Ref<Texture2D> texture) { m_dir = std::move(texture); }

private:
    Ref<Texture2D> m_color;
    Ref<Texture2D> m_dir;
};

}  // namespace VornicEngine
