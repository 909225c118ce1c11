#pragma once
// ParallaxCubemapNode: a local cubemap with an influence volume, a sphere (inner and outer radius)
// or a box (inner and outer full sizes per axis) around `tInfluenceProxy`. Its weight for a point is
// 0 inside the inner volume, rises to 1 at the outer border and is larger outside; the
// ParallaxCubemapManager turns the weights into blend factors.

#include "engine/render/Cubemap.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"

class ParallaxCubemapNode : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(ParallaxCubemapNode, VornicEngine::MonoBehaviour, "ParallaxCubemapNode")
    COMPONENT_COPY(ParallaxCubemapNode)
public:
    enum class InfluenceType : int32_t { Sphere = 0, Cube = 1 };

    // The weight for the world position POI, stored in curWeight (the blend factor is reset to 0).
    float GetInfluenceWeights(const VornicEngine::Vector3& POI);
    static float GetMax(const VornicEngine::Vector3& v);

    Ref<VornicEngine::Transform> tInfluenceProxy;
    bool bInfluenceCube = false;
    InfluenceType influenceType = InfluenceType::Sphere;
    Ref<VornicEngine::Transform> tGeometryProxy;
    Ref<VornicEngine::Transform> tCubemap;
    std::string sCubemapName;
    Ref<VornicEngine::Cubemap> cubemap;
    float curWeight = 0.0f;
    float curBlendFactor = 0.0f;
    VornicEngine::Vector3 fCubeOuterLength;
    VornicEngine::Vector3 fCubeInnerLength;
    float fSphereOuterRadius = 0.0f;
    float fSphereInnerRadius = 0.0f;
    Ref<VornicEngine::Mesh> geometryMesh;
    Ref<VornicEngine::Material> geometryMat;
    Ref<VornicEngine::MaterialPropertyBlock> mpb;

    // The influence volume's frame: the proxy, or the node's own transform without one.
    VornicEngine::Transform* influenceFrame() const;
    // The capture position: the cubemap transform's, or the node's own without one.
    VornicEngine::Vector3 capturePosition() const;

protected:
    void Start() override {
        curWeight = 0.0f;
        curBlendFactor = 0.0f;
    }
};
