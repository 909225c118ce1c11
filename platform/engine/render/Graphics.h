#pragma once
// VornicEngine::Graphics: the immediate drawing calls, kept as data. `Blit` records a full-screen
// copy from a texture into a render target (null: the screen) through a material pass, with the
// material's texture bindings as they were at the call; `DrawMesh` records a mesh drawn for the
// next camera render (or one camera) with a copy of its property block. Nothing is drawn.
//
// A blit from or into a temporary texture that has been given back to the pool is a fault of the
// caller: it is logged as an error and still recorded. The logs keep the latest 2048 to 4096
// records.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "system/Ref.h"

namespace VornicEngine {

class Camera;

class Graphics {
public:
    struct BlitRecord {
        Ref<Texture> source;
        Ref<RenderTexture> destination;  // null: the screen
        int32_t sourceWidth = 0, sourceHeight = 0;
        int32_t destinationWidth = 0, destinationHeight = 0;
        Ref<Material> material;  // null: a plain copy
        int32_t pass = -1;
        // The material's texture slots at the call.
        std::map<std::string, Ref<Texture>> textures;
        // The material's float properties at the call.
        std::map<std::string, float> floats;
    };
    struct MeshRecord {
        Ref<Mesh> mesh;
        Matrix4x4 matrix;
        Ref<Material> material;
        int32_t layer = 0;
        Ref<Camera> camera;  // null: every camera
        int32_t subMeshIndex = 0;
        Ref<MaterialPropertyBlock> properties;  // a copy, null without one
        // The global shader keywords at the call.
        std::vector<std::string> keywords;
    };

    static void Blit(Texture* source, RenderTexture* destination, Material* material = nullptr, int32_t pass = -1);
    static void DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int32_t layer,
                         Camera* camera = nullptr, int32_t subMeshIndex = 0,
                         const MaterialPropertyBlock* properties = nullptr);

    static const std::vector<BlitRecord>& blits();
    static const std::vector<MeshRecord>& meshDraws();
    // Forgets the records (tests, and the Player's reset).
    static void ClearLog();
};

}  // namespace VornicEngine
