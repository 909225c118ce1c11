/*
 * Collects clip holders during loading and adds their clips on waking. ProcessAsset gathers
 * matches in cusAssets, OnProcessAssetEnd moves them into animations, and Awake reads that list
 * once, so holders delivered after Awake add no clips.
 */
#include "world/animation/AnimationController.h"

#include <algorithm>
#include <cctype>

#include "engine/animation/Animation.h"
#include "world/animation/AnimationContainer.h"

SYSTEM_TYPE_CREATABLE(AnimationController);

namespace {
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has;
    // unsigned char keeps tolower within its valid range.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}
}  // namespace

void AnimationController::ProcessAsset(const Ref<VornicEngine::Object>& asset, const std::string& AssetPath) {
    // The list is created even for an asset that matches nothing, and OnProcessAssetEnd then
    // replaces animations with an empty list.
    if (!cusAssets.get()) cusAssets = std::vector<Ref<VornicEngine::GameObject>>();
    auto* go = dynamic_cast<VornicEngine::GameObject*>(asset.Get());
    for (const std::string& path : cusAssetsPath)
        if (SameIgnoringCase(path, AssetPath) && go != nullptr) cusAssets.get()->emplace_back(go);
}

void AnimationController::OnProcessAssetEnd() {
    // With no asset processed, animations keeps its contents.
    if (!cusAssets.get()) return;
    animations = std::move(*cusAssets.get());
    cusAssets = std::nullopt;
}

void AnimationController::Awake() {
    auto* anim = GetComponent<VornicEngine::Animation>();
    if (anim == nullptr) return;
    for (const auto& holder : animations) {
        if (!VornicEngine::IsAlive(holder)) continue;
        auto* container = holder->GetComponent<AnimationContainer>();
        if (container == nullptr) continue;
        for (const auto& clip : container->animContainer)
            if (VornicEngine::IsAlive(clip)) anim->AddClip(clip, clip->name());
    }
}
