/*
 * Start gathers the scene's nodes and the proxy's drawing data; each update then selects nodes and
 * weights them. GetInfluenceWeights leaves its result in the node's curWeight, which
 * BlendMapFactorCalc reads, so the selection has to run first. The results are the selected list,
 * each selected node's curBlendFactor, curNode and bFinish.
 */
#include "content/render/ParallaxCubemapManager.h"

#include "content/render/RenderEffectSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

using namespace VornicEngine;

void ParallaxCubemapManager::Start() {
    nodesList.clear();
    for (ParallaxCubemapNode* node : RenderEffects::FindAllInScene<ParallaxCubemapNode>()) nodesList.emplace_back(node);
    if (IsAlive(tGeometry)) {
        if (auto* filter = tGeometry->gameObject()->GetComponent<MeshFilter>())
            geometryMesh = Ref<Mesh>(filter->sharedMesh());
        if (auto* renderer = tGeometry->gameObject()->GetComponent<Renderer>()) {
            geometryMat = Ref<Material>(renderer->material());
        }
        mpb = MakeRef<MaterialPropertyBlock>();
    }
    if (Camera* main = Camera::main()) tPOI = Ref<Transform>(main->transform());
}

void ParallaxCubemapManager::CubemapsBlendingWeightsCalc() {
    // The camera found at start may have been destroyed since, so the main camera is looked up
    // again.
    if (!IsAlive(tPOI)) {
        tPOI.Reset();
        if (Camera* main = Camera::main()) tPOI = Ref<Transform>(main->transform());
    }
    selectedInfluenceVolumes.clear();
    bFinish = false;
    if (!tPOI) return;
    const Vector3 poi = tPOI->position();
    for (const Ref<ParallaxCubemapNode>& node : nodesList) {
        if (!IsAlive(node)) continue;
        const float w = node->GetInfluenceWeights(poi);
        // An inner volume wins outright: assign drops neighbours already collected, and the break
        // leaves later nodes unevaluated, with their old weights.
        if (w <= 0.0f) {
            selectedInfluenceVolumes.assign(1, node);
            break;
        }
        if (w < 1.0f) selectedInfluenceVolumes.push_back(node);
    }
    BlendMapFactorCalc();
}

void ParallaxCubemapManager::BlendMapFactorCalc() {
    const size_t n = selectedInfluenceVolumes.size();
    // With nothing selected, bFinish stays false and curNode keeps its earlier value.
    if (n == 0) return;
    if (n == 1) {
        selectedInfluenceVolumes.front()->curBlendFactor = 1.0f;
        curNode = selectedInfluenceVolumes.front();
        bFinish = true;
        return;
    }
    float sum = 0.0f;
    float inverseSum = 0.0f;
    for (const Ref<ParallaxCubemapNode>& node : selectedInfluenceVolumes) {
        sum += node->curWeight;
        inverseSum += 1.0f - node->curWeight;
    }
    const Vector3 poi = IsAlive(tPOI) ? tPOI->position() : Vector3::zero();
    curNode.Reset();
    float nearest = 0.0f;
    for (const Ref<ParallaxCubemapNode>& node : selectedInfluenceVolumes) {
        const float d = Vector3::Distance(node->transform()->position(), poi);
        // The null test takes the first node unconditionally; on equal distances the earlier node
        // stays.
        if (curNode == nullptr || d < nearest) {
            curNode = node;
            nearest = d;
        }
    }
    float total = 0.0f;
    for (const Ref<ParallaxCubemapNode>& node : selectedInfluenceVolumes) {
        const float w = node->curWeight;
        // A lower weight earns a larger share. Weights 0.25 and 0.75 make both sums 1 and give
        // 0.5625 and 0.0625, which scale to 0.9 and 0.1. With two or more nodes selected, each
        // weight lies strictly between 0 and 1, so neither sum is 0.
        node->curBlendFactor = (1.0f - w / sum) / static_cast<float>(n - 1) * (1.0f - w) / inverseSum;
        total += node->curBlendFactor;
    }
    const float scale = total != 0.0f ? 1.0f / total : 1.0f;
    for (const Ref<ParallaxCubemapNode>& node : selectedInfluenceVolumes) node->curBlendFactor *= scale;
    bFinish = true;
}
