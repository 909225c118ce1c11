#pragma once
// VornicEngine::AssetBundleCreateRequest: a bundle creation that completes in a later frame; the
// bundle is null when the bytes were not a container.
#include <functional>

#include "engine/core/FrameOperation.h"
#include "system/Ref.h"

namespace VornicEngine {

class AssetBundle;

class AssetBundleCreateRequest : public FrameOperation {
    SYSTEM_TYPE(AssetBundleCreateRequest, FrameOperation, "VornicEngine.AssetBundleCreateRequest")
public:
    explicit AssetBundleCreateRequest(std::function<Ref<AssetBundle>()> create) {
        SetWork([this, create = std::move(create)] { m_assetBundle = create(); });
    }
    Ref<AssetBundle> assetBundle() const { return isDone() ? m_assetBundle : Ref<AssetBundle>(); }

private:
    Ref<AssetBundle> m_assetBundle;
};

}  // namespace VornicEngine
