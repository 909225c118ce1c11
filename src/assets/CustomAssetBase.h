#pragma once
// CustomAssetBase: the scene component through which a bundle of special type CustomAssetHolder
// receives its dependencies named "#CUSASSET$". The asset manager calls ProcessAsset once per
// component and custom dependency, then OnProcessAssetEnd once, before the main asset goes to its
// requester; a subclass decides what to keep (for example the entries whose path equals one of
// cusAssetsPath, compared ignoring case).

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "system/Ref.h"

// Abstract: each concrete kind places its own COMPONENT_COPY.
class CustomAssetBase : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(CustomAssetBase, VornicEngine::MonoBehaviour, "CustomAssetBase")
public:
    // The dependency paths this component wants; part of the scene object's stored template.
    std::vector<std::string> cusAssetsPath;

    virtual void ProcessAsset(const Ref<VornicEngine::Object>& asset, const std::string& AssetPath) = 0;
    virtual void OnProcessAssetEnd() = 0;
};
