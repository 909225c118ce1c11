#pragma once
// ParallaxPlanarReflection: on a flat reflective surface. When the camera named "Main Camera" is
// about to draw it, the scene is rendered mirrored in the surface's plane into a quarter-size
// texture by one auxiliary reflection camera (at most once per viewing camera and frame), and the
// texture is bound to the surface material's `reflectionSampler`. With a cubemap manager, the
// reflection also draws the manager's proxy geometry with up to three blended cubemaps.

#include <map>
#include <optional>
#include <string>

#include "content/render/ParallaxCubemapManager.h"
#include "engine/render/Camera.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/core/MonoBehaviour.h"

class ParallaxPlanarReflection : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(ParallaxPlanarReflection, VornicEngine::MonoBehaviour, "ParallaxPlanarReflection")
    COMPONENT_COPY(ParallaxPlanarReflection)
public:
    static inline const std::string kViewingCameraName = "Main Camera";

    ParallaxPlanarReflection() = default;
    // A copy makes its own reflection camera and keeps no per-frame record.
    ParallaxPlanarReflection(const ParallaxPlanarReflection& other)
        : MonoBehaviour(other),
          reflectionMask(other.reflectionMask),
          reflectSkybox(other.reflectSkybox),
          clearColor(other.clearColor),
          reflectionSampler(other.reflectionSampler),
          clipPlaneOffset(other.clipPlaneOffset),
          pcManager(other.pcManager) {}

    void PlaneBeingRendered(VornicEngine::Transform* tr, VornicEngine::Camera* currentCam);
    void RenderHelpCameras(VornicEngine::Camera* currentCam);
    void CreateReflectionCameraFor(VornicEngine::Camera* cam);
    void CreateTextureFor(VornicEngine::Camera* cam);
    static void SetStandardCameraParameter(VornicEngine::Camera* cam, int32_t mask);

    int32_t reflectionMask = -1;
    bool reflectSkybox = false;
    VornicEngine::Color clearColor = VornicEngine::Color::black();
    std::string reflectionSampler = "_Ref";
    float clipPlaneOffset = 0.07f;
    VornicEngine::Vector3 oldpos;
    Ref<VornicEngine::Camera> reflectionCamera;
    Ref<VornicEngine::Material> sharedMaterial;
    std::optional<std::map<VornicEngine::Camera*, bool>> helperCameras;
    Ref<ParallaxCubemapManager> pcManager;

protected:
    void Start() override;
    void OnWillRenderObject() override;
    void LateUpdate() override {
        if (helperCameras) helperCameras->clear();
    }

private:
    void RenderReflectionFor(VornicEngine::Camera* cam, VornicEngine::Camera* reflectCamera);
    void DrawCubemapProxy(VornicEngine::Camera* reflectCamera);
};
