#pragma once
// VornicEngine::BoneWeight: the skinning of one vertex: up to four bones (indices into the mesh's
// bind poses) and their weights.

#include <cstdint>

#include "system/Boxed.h"

namespace VornicEngine {

struct BoneWeight {
    float weight0 = 0.0f;
    float weight1 = 0.0f;
    float weight2 = 0.0f;
    float weight3 = 0.0f;
    int32_t boneIndex0 = 0;
    int32_t boneIndex1 = 0;
    int32_t boneIndex2 = 0;
    int32_t boneIndex3 = 0;

    bool operator==(const BoneWeight&) const = default;
};

}  // namespace VornicEngine

SYSTEM_VALUE_TYPE(VornicEngine::BoneWeight, "VornicEngine.BoneWeight");
