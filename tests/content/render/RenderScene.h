#pragma once
// The render-effect tests' fixture: a fresh engine with a 1920 x 1080 screen, an empty shader
// registry, the graphics support flags and the effects' shared static state back at their start
// values, the log captured; helpers to make cameras, renderers and quads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/render/CommandBuffer_ClearWater.h"
#include "content/render/InteractiveGrassManager.h"
#include "content/render/LightmapToCharacter.h"
#include "content/render/ReflectionWater.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/app/SystemInfo.h"
#include "support/SceneFixture.h"

namespace RenderTests {

using namespace VornicEngine;

class RenderScene : public RestTest::SceneFixture {
protected:
    RenderScene() {
        ResetShared();
        Screen::SetResolution(1920, 1080, false);
    }
    ~RenderScene() override {
        Player::Instance().Reset();
        ResetShared();
    }

    static void ResetShared() {
        Shader::ResetRegistry();
        SystemInfo::Reset();
        CommandBuffer_ClearWater::ResetShared();
        InteractiveGrassManager::grasses.clear();
        InteractiveGrassManager::moveObjects.clear();
        InteractiveGrassManager::enabled = true;
        LightmapToCharacter::Reset();
        VornicStandardAssets::Water::ReflectionWater::camera.Reset();
        VornicStandardAssets::Water::ReflectionWater::m_HelperCameras.clear();
        VornicStandardAssets::Water::ReflectionWater::lastRT.Reset();
    }

    // A camera object; "Main Camera" is tagged as the main camera.
    static Camera* MakeCamera(const std::string& name, float depth = 0.0f) {
        auto go = MakeRef<GameObject>(name);
        if (name == "Main Camera") go->Settag("MainCamera");
        Camera* camera = go->AddComponent<Camera>();
        camera->Setdepth(depth);
        return camera;
    }

    // An object with a mesh renderer drawing `material` on `layer`.
    static Ref<GameObject> MakeRenderer(const std::string& name, Ref<Material> material, int32_t layer = 0) {
        auto go = MakeRef<GameObject>(name);
        go->Setlayer(layer);
        go->AddComponent<MeshFilter>()->SetsharedMesh(MakeRef<Mesh>(name));
        go->AddComponent<MeshRenderer>()->SetsharedMaterial(std::move(material));
        return go;
    }

    static Ref<Material> MakeMaterial(const std::string& shaderName, const std::vector<std::string>& slots = {}) {
        auto material = MakeRef<Material>(shaderName + " material", shaderName, slots);
        material->Setshader(Shader::Add(shaderName));
        return material;
    }

    // Temporary render textures still taken from the pool.
    static int32_t Taken() { return RenderTexture::temporaryTakenCount(); }
};

}  // namespace RenderTests
