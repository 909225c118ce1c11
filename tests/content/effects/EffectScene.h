#pragma once
// Helpers shared by the effect tests: the pool's detail settings and budget put back to their
// start values, effect trees built in code, and frame stepping with exact (binary) time steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/effects/FxCacheMan.h"
#include "content/effects/FxLOD.h"
#include "content/effects/FxOne.h"
#include "engine/core/Application.h"
#include "engine/core/LogType.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "support/LogCapture.h"

namespace EffectScene {

// 0.25 s is exact in binary, so game times add up without rounding.
constexpr float kFrame = 0.25f;

inline void Step(int frames = 1, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) VornicEngine::Player::Instance().Step(dt);
}

// Steps until game time reaches `seconds` (a multiple of kFrame ahead of now).
inline void StepTo(float seconds) {
    while (VornicEngine::Time::time() < seconds) Step();
}

inline void ResetPoolSettings() {
    FxCacheMan::s_instance = Ref<FxCacheMan>();
    FxCacheMan::SetHighLodLevel(10);
    FxCacheMan::SetMidLodLevel(5);
    FxCacheMan::SetlodLevel(10);
    for (int32_t lod = 0; lod < FxCacheMan::kLodRows; ++lod) {
        const int32_t max[] = {5, 3, 1};
        for (int32_t cost = 0; cost < FxCacheMan::kCostColumns; ++cost) {
            FxCacheMan::SetMaxLodCostLevelCount(lod, cost, max[cost]);
            FxCacheMan::SetCurLodCostLevelCount(lod, cost, 0);
        }
    }
}

inline Ref<VornicEngine::GameObject> Child(VornicEngine::GameObject& parent, const std::string& name) {
    auto go = MakeRef<VornicEngine::GameObject>(name);
    go->transform()->SetParent(parent.transform(), false);
    return go;
}

// An effect whose FxLOD has the given cost level and one key object per priority, named "key0",
// "key1", ...; its first child "mesh" has a mesh renderer with `material`.
inline Ref<VornicEngine::GameObject> MakeEffect(int32_t costLevel, const std::vector<int32_t>& priorities,
                                                Ref<VornicEngine::Material> material = {}) {
    auto root = MakeRef<VornicEngine::GameObject>("effect");
    auto mesh = Child(*root, "mesh");
    mesh->AddComponent<VornicEngine::MeshRenderer>()->SetsharedMaterial(std::move(material));
    auto* lod = root->AddComponent<FxLOD>();
    lod->costLevel = costLevel;
    lod->priorities = priorities;
    for (size_t i = 0; i < priorities.size(); ++i) {
        lod->allKeyGameObjects.push_back(Child(*root, "key" + std::to_string(i)));
    }
    return root;
}

// Which key objects are active, as "101".
inline std::string ActiveKeys(const FxLOD& lod) {
    std::string s;
    for (const auto& key : lod.allKeyGameObjects) s += key->activeSelf() ? '1' : '0';
    return s;
}

}  // namespace EffectScene
