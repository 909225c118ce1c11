#pragma once
// AnimationController: takes the scene objects delivered as its asset's custom dependencies (the
// paths it lists in cusAssetsPath, compared ignoring case) and, when it wakes, adds the clips of
// their AnimationContainers to its object's legacy animation component, each under its own name.

#include <optional>
#include <string>
#include <vector>

#include "assets/CustomAssetBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"

class AnimationController : public CustomAssetBase {
    SYSTEM_TYPE(AnimationController, CustomAssetBase, "AnimationController")
    COMPONENT_COPY(AnimationController)
public:
    void ProcessAsset(const Ref<VornicEngine::Object>& asset, const std::string& AssetPath) override;
    void OnProcessAssetEnd() override;

    std::vector<Ref<VornicEngine::GameObject>> animations;
    // Filled while the controller's own asset loads.
    VornicEngine::NotCopied<std::optional<std::vector<Ref<VornicEngine::GameObject>>>> cusAssets;

protected:
    void Awake() override;
};
