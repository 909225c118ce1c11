#pragma once
// ReflectionWater: on each water tile. When a tile is about to be drawn, the scene is rendered
// mirrored in the water plane for the main camera, at most once per frame for all tiles together,
// into a quarter (Low) or half (Medium) size texture, and that one texture is bound to the tile's
// material. The reflection camera has an oblique near plane, so nothing below the water shows, and
// never draws the layer "Water".

#include <map>
#include <string>

#include "engine/render/Camera.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/render/RenderTexture.h"
#include "engine/core/Transform.h"

namespace VornicStandardAssets::Water {

class ReflectionWater : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(ReflectionWater, VornicEngine::MonoBehaviour, "VornicStandardAssets.Water.ReflectionWater")
    COMPONENT_COPY(ReflectionWater)
public:
    enum class Quality : int32_t { Low = 0, Medium = 1 };

    ReflectionWater() = default;
    // A copy makes its own reflection camera.
    ReflectionWater(const ReflectionWater& other)
        : MonoBehaviour(other),
          reflectionMask(other.reflectionMask),
          clearColor(other.clearColor),
          reflectionSampler(other.reflectionSampler),
          clipPlaneOffset(other.clipPlaneOffset),
          material(other.material),
          quality(other.quality),
          clearFlag(other.clearFlag) {}

    // camera = the main camera.
    static void ResetCamera();
    // Binds the frame's reflection for currentCam (rendering it when no tile has this frame).
    void WaterTileBeingRendered(VornicEngine::Transform* tr, VornicEngine::Camera* currentCam);
    // False when cam was already reflected this frame (by any tile); otherwise renders and is true.
    bool RenderHelpCameras(VornicEngine::Camera* cam);
    static void SaneCameraSettings(VornicEngine::Camera* camera);
    static float Sgn(float a);

    // The scripts' entry points: the tile about to be drawn, and the late frame.
    void OnWillRenderObject() override;
    void LateUpdate() override { m_HelperCameras.clear(); }

    int32_t reflectionMask = 0x701;
    VornicEngine::Color clearColor{0.5f, 0.5f, 0.5f, 1.0f};
    std::string reflectionSampler = "_ReflectionTex";
    float clipPlaneOffset = 0.07f;
    VornicEngine::Vector3 m_Oldpos;
    Ref<VornicEngine::Camera> m_ReflectionCamera;
    Ref<VornicEngine::Material> material;
    Quality quality = Quality::Low;
    VornicEngine::CameraClearFlags clearFlag = VornicEngine::CameraClearFlags::SolidColor;

    static inline Ref<VornicEngine::Camera> camera;
    static inline std::map<VornicEngine::Camera*, bool> m_HelperCameras;
    static inline Ref<VornicEngine::RenderTexture> lastRT;

    // The mask the reflection draws: reflectionMask without the layer "Water".
    int32_t ReflectedLayers() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void CreateReflectionCameraFor(VornicEngine::Camera* cam);
    void RenderReflectionFor(VornicEngine::Camera* cam);
    void Bind(VornicEngine::Camera* cam);
};

}  // namespace VornicStandardAssets::Water
