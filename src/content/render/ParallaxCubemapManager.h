#pragma once
// ParallaxCubemapManager: every frame, finds the cubemap nodes that influence the point of interest
// (the main camera by default) and gives each a blend factor so that neighbouring cubemaps fade
// into each other. A node whose inner volume holds the point is the only one chosen. The planar
// reflection draws the proxy geometry (`tGeometry`) with the chosen cubemaps.

#include <vector>

#include "content/render/ParallaxCubemapNode.h"
#include "engine/core/MonoBehaviour.h"

class ParallaxCubemapManager : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(ParallaxCubemapManager, VornicEngine::MonoBehaviour, "ParallaxCubemapManager")
    COMPONENT_COPY(ParallaxCubemapManager)
public:
    // Chooses the nodes for the point of interest and computes their factors.
    void CubemapsBlendingWeightsCalc();
    // The factors of the chosen nodes (Algorithms of the blend).
    void BlendMapFactorCalc();
    void SetGeometryProxyParam() {}

    Ref<VornicEngine::Transform> tPOI;
    std::vector<Ref<ParallaxCubemapNode>> nodesList;
    std::vector<Ref<ParallaxCubemapNode>> selectedInfluenceVolumes;
    bool bFinish = false;
    Ref<ParallaxCubemapNode> curNode;
    Ref<VornicEngine::Transform> tGeometry;
    Ref<VornicEngine::Mesh> geometryMesh;
    Ref<VornicEngine::Material> geometryMat;
    Ref<VornicEngine::MaterialPropertyBlock> mpb;

protected:
    void Start() override;
    void Update() override { CubemapsBlendingWeightsCalc(); }
};
